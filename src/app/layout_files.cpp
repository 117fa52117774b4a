// File commands of the card list.
#include "app/layout_files.hpp"

#include "core/layout_import.hpp"
#include "formats/edit_data_file.hpp"
#include "formats/layout_package.hpp"
#include "formats/layout_package_reader.hpp"
#include "formats/layout_package_save.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/screen_layout.hpp"
#include "ui/views/import_size_dialog.hpp"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace kiv::app {

namespace {

// Saves, loads and imports the files of the card list, asking for paths through the platform's
// file dialogs and showing failures in an error box. A save settles both paths first; writePair
// then stages the edit-data file and the package and renames them into place as a pair. An import
// reads the package in an ImportJob on a worker thread while the calling thread runs a local event
// loop; atomics carry progress and cancel, and the plain results are read after the join. Load and
// import return a list, or nothing when refused or cancelled, and leave it to the caller to adopt
// it.
constexpr char EDIT_DATA_SUFFIX[] = "mvdata";

// encodeName yields the bytes Qt itself uses for the name on Unix, so names with non-ASCII letters
// mean the same file to std::filesystem and to Qt.
std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Guards the progress hook, which the worker thread reads while another thread may be setting it.
std::mutex &hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

LayoutFiles::ImportProgressHook &importProgressHook()
{
    static LayoutFiles::ImportProgressHook hook;
    return hook;
}

// One import on a worker thread: what the progress box shows and what the worker gives back.
struct ImportJob {
    // The path and the limits are filled in before the thread starts and are not changed
    // afterwards, so they need no atomics.
    QString path;
    formats::PackageLimits limits;
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
    // Set by the Cancel button on the calling thread and read by the worker whenever progress is
    // reported, so a cancel takes effect at the next report and not at once.
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    // Written by the worker before `finished`, read after the join.
    QString readError;
    std::string reason;
    std::optional<formats::ImportedPackage> package;

    void run()
    {
        // On failure readError holds the text and package stays empty; importPackageFile therefore
        // tests readError before it looks at package.
        const auto bytes = formats::readFileBytes(path, formats::kPackageMaxFileSize, &readError);
        if (!bytes)
            return;
        const formats::PackageProgress progress = [this](std::size_t d, std::size_t t) {
            done = d;
            total = t;
            callProgressHook(d, t);
            return !cancel.load();
        };
        package = formats::readLayoutPackage(
            {reinterpret_cast<const std::uint8_t *>(bytes->constData()), static_cast<std::size_t>(bytes->size())},
            &reason, limits, progress);
    }

    static void callProgressHook(std::size_t d, std::size_t t)
    {
        // The hook is copied under the lock and called after the lock is released, so a slow hook
        // blocks nobody and a hook may itself replace the hook without a deadlock.
        LayoutFiles::ImportProgressHook hook;
        {
            std::lock_guard<std::mutex> lock(hookMutex());
            hook = importProgressHook();
        }
        if (hook)
            hook(d, t);
    }
};

platform::FileDialogRequest editDataRequest(platform::FileDialogRequest::Kind kind)
{
    platform::FileDialogRequest request;
    request.kind = kind;
    request.title = LayoutFiles::tr("Layout Edit Data");
    request.defaultSuffix = QString::fromLatin1(EDIT_DATA_SUFFIX);
    // The file type's name is the one the edit-data files have always been offered under.
    request.filter = LayoutFiles::tr("Mulitiview Data files (*.mvdata)");
    return request;
}

} // namespace

// The screen is kept as a plain pointer and may be null; showMessage and askFile then work without
// a parent window, and the message box uses the standard size.
LayoutFiles::LayoutFiles(ui::ScreenLayout *screen, LogFunction log)
    : m_screen(screen), m_log(std::move(log))
{
}

void LayoutFiles::showError(const QString &message)
{
    if (m_log)
        m_log("WARNING", message.toStdString());
    showMessage(ui::MessageBoxDialog::Icon::Error, tr("Error"), message);
}

// Shows the box without logging, for loadFile, which has already logged a different and more
// detailed text.
void LayoutFiles::showBox(const QString &message)
{
    showMessage(ui::MessageBoxDialog::Icon::Error, tr("Error"), message);
}

void LayoutFiles::showMessage(ui::MessageBoxDialog::Icon icon, const QString &title, const QString &message)
{
    ui::MessageBoxDialog box(m_screen ? m_screen->dialog.data() : nullptr, icon, title, message,
                             ui::MessageBoxDialog::Buttons::Ok,
                             core::normalizeSizeMode(m_screen ? m_screen->screenSizeMode
                                                              : std::string(core::STANDARD_SIZE)));
    box.exec();
}

// Returns the two paths written, or nothing when there was nothing to save, the user cancelled a
// dialog or an error was shown. The caller cannot tell these apart from the result.
std::optional<editing::CollectionFile> LayoutFiles::save(const core::CustomLayoutList &list,
                                                        const QString &settingsPath, SaveKind kind,
                                                        const editing::CollectionFile &file)
{
    // Comes before the dialogs, so the user is not asked for names when there is nothing to save
    // or the settings cannot be read.
    const formats::LayoutSaveStart start = formats::beginLayoutSave(list, settingsPath);
    if (start.kind == formats::LayoutSaveStart::Nothing)
        return std::nullopt;
    if (start.kind == formats::LayoutSaveStart::Failed) {
        showError(tr("The settings file cannot be read.") + QLatin1Char('\n') + start.error);
        return std::nullopt;
    }
    // Save As asks for both files; Save asks only for a file the collection does not have yet. The
    // package is proposed beside the edit-data file, under its name.
    const bool askAll = kind == SaveKind::SaveAs;
    QString editPath = file.editDataPath;
    // A plain Save with a known edit-data path but no package path skips this question and asks
    // just for the package.
    if (askAll || editPath.isEmpty()) {
        platform::FileDialogRequest request = editDataRequest(platform::FileDialogRequest::Kind::Save);
        request.initialDir = m_preferences.lastFolder();
        request.proposedName = editPath.isEmpty() ? QString() : QFileInfo(editPath).fileName();
        editPath = askFile(request);
        if (editPath.isEmpty())
            return std::nullopt;
    }
    QString packagePath = file.packagePath;
    if (askAll || packagePath.isEmpty()) {
        platform::FileDialogRequest request = packageRequest(platform::FileDialogRequest::Kind::Save);
        request.initialDir = QFileInfo(editPath).absolutePath();
        // completeBaseName drops only the last suffix: "wall.v2.mvdata" proposes "wall.v2"
        // followed by the package suffix.
        request.proposedName = QFileInfo(editPath).completeBaseName() + QLatin1Char('.') +
                               QString::fromLatin1(formats::PACKAGE_DIALOG_SUFFIX);
        packagePath = askFile(request);
        if (packagePath.isEmpty())
            return std::nullopt;
    }
    if (!writePair(list, start.settings, editPath, packagePath))
        return std::nullopt;
    // Reached only when both files are in place, so a failed save does not enter the recent files.
    m_preferences.rememberFolderOf(editPath);
    m_preferences.addRecentFile(editPath);
    return editing::CollectionFile{editPath, packagePath};
}

bool LayoutFiles::writePair(const core::CustomLayoutList &list, const formats::ThumbnailSettings &settings,
                            const QString &editPath, const QString &packagePath)
{
    // Both files are written into hidden folders beside their places and moved there only when
    // both are complete: a failed save leaves the earlier pair as it was.
    QTemporaryDir editStage(QFileInfo(editPath).absolutePath() + QStringLiteral("/.kiv-saving-XXXXXX"));
    // Each stage lies in its target's own folder, so the renames below stay within one file
    // system. QTemporaryDir deletes its folder on every return, along with whatever is still in
    // it, such as a half-written file or the replaced package.
    QTemporaryDir packageStage(QFileInfo(packagePath).absolutePath() + QStringLiteral("/.kiv-saving-XXXXXX"));
    if (!editStage.isValid() || !packageStage.isValid()) {
        // Names the folder that could not be written; if both failed, it is the edit-data file's.
        const QString folder = QFileInfo(editStage.isValid() ? packagePath : editPath).absolutePath();
        showError(tr("The layout edit data could not be saved.") + QLatin1Char('\n') +
                  tr("cannot write into %1").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    const QString stagedEdit = editStage.filePath(QFileInfo(editPath).fileName());
    const QString stagedPackage = packageStage.filePath(QFileInfo(packagePath).fileName());
    QString error;
    if (!formats::saveEditDataFile(stagedEdit, list, &error)) {
        showError(tr("The layout edit data could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    if (!formats::exportLayoutPackage(list, settings, stagedPackage, &error)) {
        showError(tr("The layout package could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    // The package goes in place first, the earlier one kept aside until the edit-data file is in
    // place too; if that fails, the earlier package comes back.
    const QString previousPackage = packageStage.filePath(QStringLiteral("previous"));
    const bool hadPackage = QFileInfo::exists(packagePath);
    // One error code runs through the three renames, and each is tried only while it is clear. It
    // therefore still holds the first failure when the message is built.
    std::error_code failure;
    if (hadPackage)
        std::filesystem::rename(nativePath(packagePath), nativePath(previousPackage), failure);
    if (!failure)
        std::filesystem::rename(nativePath(stagedPackage), nativePath(packagePath), failure);
    if (!failure) {
        // The edit-data file goes last and replaces the earlier one in a single rename, so nothing
        // can fail after it and no copy of it has to be kept aside.
        std::filesystem::rename(nativePath(stagedEdit), nativePath(editPath), failure);
        if (failure) {
            std::error_code ignored;
            // Takes the new package out again, so the earlier one can return to its name; on a
            // first save no package is left without its edit-data file. The separate error code
            // keeps the original reason for the message.
            std::filesystem::rename(nativePath(packagePath), nativePath(stagedPackage), ignored);
        }
    }
    if (failure) {
        if (hadPackage) {
            std::error_code ignored;
            // If the very first rename failed, "previous" does not exist: this call then fails
            // without effect, and the earlier package is still in its place.
            std::filesystem::rename(nativePath(previousPackage), nativePath(packagePath), ignored);
        }
        showError(tr("The layout edit data could not be saved.") + QLatin1Char('\n') +
                  QString::fromLocal8Bit(failure.message()));
        return false;
    }
    return true;
}

// Callers treat an empty result as a cancelled dialog.
QString LayoutFiles::askFile(const platform::FileDialogRequest &request)
{
    return platform::fileDialogs().ask(m_screen ? m_screen->dialog.data() : nullptr, request);
}

QString LayoutFiles::chooseEditDataFile()
{
    platform::FileDialogRequest request = editDataRequest(platform::FileDialogRequest::Kind::Open);
    request.initialDir = m_preferences.lastFolder();
    return askFile(request);
}

std::optional<core::CustomLayoutList> LayoutFiles::loadFile(const QString &path)
{
    QString error;
    QString reason;
    // Two texts come back on failure: error goes to the log and reason to the user's box.
    auto list = formats::loadEditDataFile(path, &error, &reason);
    if (!list) {
        if (m_log)
            m_log("WARNING", "edit-data file not loaded: " + error.toStdString());
        showBox(tr("The layout edit data could not be loaded.") + QLatin1Char('\n') + reason);
    } else {
        m_preferences.rememberFolderOf(path);
        m_preferences.addRecentFile(path);
    }
    return list;
}

// Takes effect from the next progress report, even during a running import, because the hook is
// looked up anew each time. An empty function removes it.
void LayoutFiles::setImportProgressHookForTests(ImportProgressHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    importProgressHook() = std::move(hook);
}

platform::FileDialogRequest LayoutFiles::packageRequest(platform::FileDialogRequest::Kind kind)
{
    // Saving and importing a package ask in the same dialog.
    platform::FileDialogRequest request;
    request.kind = kind;
    request.title = tr("Layout Package");
    // A default that suits importing; save replaces it with the folder of the edit-data file.
    request.initialDir = m_preferences.lastFolder();
    request.defaultSuffix = QString::fromLatin1(formats::PACKAGE_DIALOG_SUFFIX);
    request.filter = tr("MVlayout files (*.mvpak)");
    return request;
}

std::optional<core::CustomLayoutList> LayoutFiles::importPackage(const core::CustomLayoutList &current)
{
    const QString path = askFile(packageRequest(platform::FileDialogRequest::Kind::Open));
    if (path.isEmpty())
        return std::nullopt;
    // Remembered before the package is read, so the next dialog opens there even if the import
    // fails.
    m_preferences.rememberFolderOf(path);
    return importPackageFile(current, path);
}

// Reads the package, appends its layouts to a copy of the present list and lets the user settle
// their sizes. The list passed in stays untouched, so returning nothing at any stage leaves the
// collection as it was.
std::optional<core::CustomLayoutList> LayoutFiles::importPackageFile(const core::CustomLayoutList &current,
                                                                     const QString &path)
{
    const QString failed = tr("The layout package could not be read.") + QLatin1Char('\n');
    // The collection's limit is checked from layout.json, before any thumbnail is read.
    const long long room = std::max(0LL, core::MV_CUSTOM_LAYOUT_LIMIT - static_cast<long long>(current.size()));
    auto job = std::make_shared<ImportJob>();
    job->path = path;
    // room is cut off at 0 above; a collection over the limit would otherwise give a negative
    // number, which this cast would turn into a huge allowance.
    job->limits.layouts.maxLayouts = static_cast<std::size_t>(room);
    job->limits.layouts.layoutRoomText =
        "only " + std::to_string(room) + " fit under the limit of " + std::to_string(core::MV_CUSTOM_LAYOUT_LIMIT);

    // The package is read on a worker thread; this one keeps handling events (drawing, timers)
    // in a local loop until the worker is done. For the first moments input waits (it is handled
    // afterwards); an import that takes longer shows a window-modal progress box with Cancel.
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    std::thread worker([job, waiting] {
        job->run();
        // Set before the quit is posted, so a loop ended by that message finds the flag already
        // true and the progress box is not shown for nothing.
        job->finished = true;
        // Queued so that quit runs on the thread that owns the loop. The join below keeps the loop
        // alive until the worker has posted this.
        QMetaObject::invokeMethod(waiting.data(), [waiting] {
            if (waiting)
                waiting->quit();
        }, Qt::QueuedConnection);
    });
    {
        QWidget *owner = m_screen ? m_screen->dialog.data() : nullptr;
        QProgressDialog box(tr("Reading the layout package…"), tr("Cancel"), 0, 0, owner);
        box.setObjectName(QStringLiteral("ImportProgress"));
        box.setWindowTitle(tr("Layout Package"));
        box.setWindowModality(Qt::WindowModal);
        // Without these two calls the box would reset and hide itself on reaching its maximum,
        // although the worker may still be busy.
        box.setAutoClose(false);
        box.setAutoReset(false);
        box.setMinimumDuration(std::numeric_limits<int>::max()); // shown below, not by its own clock
        QObject::connect(&box, &QProgressDialog::canceled, &box, [job] { job->cancel = true; });
        // Progress, and the end of the work, are looked at a few times a second; the worker's
        // own message ends the wait sooner.
        QTimer poll;
        poll.setInterval(40);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&box, &loop, job] {
            if (job->finished) {
                loop.quit();
                return;
            }
            const std::size_t total = job->total;
            // Until a total is known the box keeps its 0 to 0 range, which Qt shows as a busy bar.
            // done and total are separate atomics and may stem from different reports, so done is
            // capped: 7 of 5 is shown as 5.
            if (total > 0 && box.isVisible()) {
                box.setMaximum(static_cast<int>(total));
                box.setValue(static_cast<int>(std::min(job->done.load(), total)));
            }
        });
        poll.start();
        QTimer firstMoments;
        firstMoments.setSingleShot(true);
        QObject::connect(&firstMoments, &QTimer::timeout, &loop, &QEventLoop::quit);
        // An import that takes 120 ms ends the first loop by itself and shows no box; one that
        // takes two seconds is cut off here after 300 ms and goes on in the second loop with the
        // box visible.
        firstMoments.start(300);
        if (!job->finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        firstMoments.stop();
        if (!job->finished) {
            box.show();
            // Cancel does not end this loop; it just sets the flag, and the loop runs on until the
            // worker has finished.
            loop.exec();
        }
        poll.stop();
    }
    // After the join the worker's plain fields, readError, reason and package, can be read without
    // a lock.
    worker.join();

    // Tested first, so a cancel counts even if the worker had finished reading the package by
    // then.
    if (job->cancel) {
        if (m_log)
            m_log("INFO", "import of " + path.toStdString() + " cancelled");
        return std::nullopt;
    }
    if (!job->readError.isEmpty()) {
        showError(failed + job->readError);
        return std::nullopt;
    }
    const auto &package = job->package;
    if (!package) {
        showError(failed + QString::fromStdString(job->reason));
        return std::nullopt;
    }
    // Yields either the present layouts followed by the imported ones, or a refusal with its
    // reason.
    auto result = core::appendImportedLayouts(current, package->records());
    if (const auto *refused = std::get_if<core::ImportRefused>(&result)) {
        showError(failed + QString::fromStdString(refused->reason));
        return std::nullopt;
    }
    if (m_log) {
        m_log("INFO", "imported " + std::to_string(package->layouts.size()) + " layouts from " + path.toStdString());
        for (const std::string &note : package->canvasNotes)
            m_log("WARNING", "import: " + note);
    }
    // Every size came from a thumbnail: the user sees the guesses and may choose before anything
    // is added. The appended layouts are the ones after the present ones.
    const auto &appended = std::get<core::CustomLayoutList>(result);
    std::vector<long long> numbers;
    // Gathers the numbers of the added layouts alone: with 4 present and 6 after appending, these
    // are the entries at index 4 and 5.
    for (std::size_t i = current.size(); i < appended.entries().size(); ++i)
        numbers.push_back(appended.entries()[i].first);
    // A cancel here also returns nothing, so the layouts already reported as imported in the log
    // are dropped and a second log line says so.
    auto sized = views::ImportSizeDialog::ask(m_screen, appended, numbers, package->canvasNotes.size());
    if (!sized && m_log)
        m_log("INFO", "import of " + path.toStdString() + " cancelled in the size box");
    return sized;
}

} // namespace kiv::app
