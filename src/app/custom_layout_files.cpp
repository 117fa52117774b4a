// File commands of the card list.
#include "app/custom_layout_files.hpp"

#include "core/layout_import.hpp"
#include "formats/edit_data_file.hpp"
#include "formats/layout_package_reader.hpp"
#include "formats/layout_package_save.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/screen_layout.hpp"

#include <algorithm>

namespace kiv::app {

namespace {

// Runs the card list's save, load and import commands: each asks for a path, leaves the file
// format to the formats code and reports a failure in a message box. Saving has two stages, the
// package and then the edit data, and the second starts only when the first has succeeded. Loading
// and importing hand back a complete list or nullopt, so replacing the collection is left to the
// caller and a cancelled or failed command gives it nothing to apply.
constexpr char EDIT_DATA_DIALOG_TITLE[] = "レイアウト編集データ";
constexpr char EDIT_DATA_SUFFIX[] = "mvdata";
constexpr char EDIT_DATA_FILTER[] = "Mulitiview Data files (*.mvdata)";
constexpr char ERROR_TITLE[] = "エラー";
constexpr char WARNING_TITLE[] = "警告";

// Saving and loading edit data share this request, so both start in the same folder with the same
// suffix and filter; only the kind differs.
platform::FileDialogRequest editDataRequest(platform::FileDialogRequest::Kind kind)
{
    platform::FileDialogRequest request;
    request.kind = kind;
    request.title = QString::fromUtf8(EDIT_DATA_DIALOG_TITLE);
    request.initialDir = platform::documentsFolder();
    request.defaultSuffix = QString::fromLatin1(EDIT_DATA_SUFFIX);
    request.filter = QString::fromLatin1(EDIT_DATA_FILTER);
    return request;
}

} // namespace

custom_layout_files::custom_layout_files(ui::screen_layout *screen, LogFunction log)
    : m_screen(screen), m_log(std::move(log))
{
}

void custom_layout_files::showError(const QString &message)
{
    // The log function is optional, and calling an empty std::function would throw, so it is
    // tested before each use.
    if (m_log)
        m_log("WARNING", message.toStdString());
    showMessage(QStringLiteral("error"), QString::fromUtf8(ERROR_TITLE), message);
}

// Shows the error box without logging. loadFile uses it because it has already logged a text of
// its own; showError would log the same failure a second time.
void custom_layout_files::showBox(const QString &message)
{
    showMessage(QStringLiteral("error"), QString::fromUtf8(ERROR_TITLE), message);
}

void custom_layout_files::showMessage(const QString &kind, const QString &title, const QString &message)
{
    // With no screen the box falls back to the standard size mode, so messages do not depend on
    // one being present.
    ui::CommonMessageBoxDialog box(m_screen, m_screen ? m_screen->size_mode : std::string(core::STANDARD_SIZE),
                                   title, message, 1, kind);
}

bool custom_layout_files::saveCommand(const core::CustomLayoutList &list, const QString &settingsPath)
{
    // This comes before any dialog, so an unreadable settings file, or nothing to save, ends the
    // command before the user has picked a path.
    const formats::LayoutSaveStart start = formats::beginLayoutSave(list, settingsPath);
    if (start.kind == formats::LayoutSaveStart::Nothing)
        return false;
    if (start.kind == formats::LayoutSaveStart::Failed) {
        showError(QStringLiteral("設定ファイルを読めません。\n") + start.error);
        return false;
    }
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Save;
    request.title = QString::fromUtf8(formats::PACKAGE_DIALOG_TITLE);
    request.initialDir = platform::documentsFolder();
    request.defaultSuffix = QString::fromLatin1(formats::PACKAGE_DIALOG_SUFFIX);
    request.filter = QString::fromLatin1(formats::PACKAGE_DIALOG_FILTER);
    const QString packagePath = platform::fileDialogs().ask(m_screen ? m_screen->dialog.data() : nullptr, request);
    QString error;
    // The path is passed on even when it is empty, unlike in the other commands here, so
    // finishPackageStep decides what a cancelled package dialog means.
    if (!formats::finishPackageStep(list, start.settings, packagePath, &error)) {
        showError(QStringLiteral("レイアウトデータを保存できませんでした。\n") + error);
        return false;
    }
    // The command's result is that of the edit-data stage. Cancelling this second dialog returns
    // false although the package step is already done, so true means that the edit data was
    // written.
    return _save_layout_(list);
}

bool custom_layout_files::_save_layout_(const core::CustomLayoutList &list)
{
    // Checked again here, ahead of the dialog, so that an empty list never asks for a file name.
    if (list.empty())
        return false;
    const QString path = platform::fileDialogs().ask(m_screen ? m_screen->dialog.data() : nullptr,
                                                     editDataRequest(platform::FileDialogRequest::Kind::Save));
    if (path.isEmpty())
        return false;
    QString error;
    if (!formats::saveEditDataFile(path, list, &error)) {
        showError(QStringLiteral("レイアウト編集データを保存できませんでした。\n") + error);
        return false;
    }
    return true;
}

std::optional<core::CustomLayoutList> custom_layout_files::_load_layout_()
{
    const QString path = platform::fileDialogs().ask(m_screen ? m_screen->dialog.data() : nullptr,
                                                     editDataRequest(platform::FileDialogRequest::Kind::Open));
    if (path.isEmpty())
        return std::nullopt;
    return loadFile(path);
}

std::optional<core::CustomLayoutList> custom_layout_files::loadFile(const QString &path)
{
    QString error;
    QString reason;
    // Two texts come back from a failed load: error goes to the log, reason to the user.
    auto list = formats::loadEditDataFile(path, &error, &reason);
    if (!list) {
        if (m_log)
            m_log("WARNING", "edit-data file not loaded: " + error.toStdString());
        showBox(QStringLiteral("レイアウト編集データを読み込めませんでした。\n") + reason);
    }
    return list;
}

std::optional<core::CustomLayoutList> custom_layout_files::importPackage(const core::CustomLayoutList &current)
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Kind::Open;
    request.title = QString::fromUtf8(formats::PACKAGE_DIALOG_TITLE);
    request.initialDir = platform::documentsFolder();
    request.defaultSuffix = QString::fromLatin1(formats::PACKAGE_DIALOG_SUFFIX);
    request.filter = QString::fromLatin1(formats::PACKAGE_DIALOG_FILTER);
    const QString path = platform::fileDialogs().ask(m_screen ? m_screen->dialog.data() : nullptr, request);
    if (path.isEmpty())
        return std::nullopt;

    const QString failed = QStringLiteral("レイアウトデータを読み込めませんでした。\n");
    QString error;
    const auto bytes = formats::readFileBytes(path, formats::kPackageMaxFileSize, &error);
    if (!bytes) {
        showError(failed + error);
        return std::nullopt;
    }
    // The collection's limit is checked from layout.json, before any thumbnail is read.
    const long long room = std::max(0LL, core::MV_CUSTOM_LAYOUT_LIMIT - static_cast<long long>(current.size()));
    formats::PackageLimits limits;
    // The clamp to zero matters for this cast. If the limit were 100 and 103 layouts were present,
    // the difference of -3 would turn into a huge unsigned number and lift the limit; clamped, it
    // allows 0 more.
    limits.layouts.maxLayouts = static_cast<std::size_t>(room);
    // With room for 3 layouts the text starts "only 3 fit under the limit of", so a refusal can
    // tell the user how many would still go in.
    limits.layouts.layoutRoomText =
        "only " + std::to_string(room) + " fit under the limit of " + std::to_string(core::MV_CUSTOM_LAYOUT_LIMIT);
    std::string reason;
    // The reader gets a pointer and a length into bytes, not a copy, so bytes has to outlive this
    // call.
    const auto package = formats::readLayoutPackage(
        {reinterpret_cast<const std::uint8_t *>(bytes->constData()), static_cast<std::size_t>(bytes->size())},
        &reason, limits);
    if (!package) {
        showError(failed + QString::fromStdString(reason));
        return std::nullopt;
    }
    // The result holds either the combined list or a refusal. The current list is only read, so a
    // refusal leaves it as it was.
    auto result = core::appendImportedLayouts(current, package->records());
    if (const auto *refused = std::get_if<core::ImportRefused>(&result)) {
        showError(failed + QString::fromStdString(refused->reason));
        return std::nullopt;
    }
    // Canvas notes do not stop the import: each one goes to the log, while the user sees a single
    // summary, and only if it has any text.
    if (m_log) {
        m_log("INFO", "imported " + std::to_string(package->layouts.size()) + " layouts from " + path.toStdString());
        for (const std::string &note : package->canvasNotes)
            m_log("WARNING", "import: " + note);
    }
    if (const std::string summary = formats::canvasSummary(*package); !summary.empty())
        showMessage(QStringLiteral("warning"), QString::fromUtf8(WARNING_TITLE), QString::fromStdString(summary));
    // The refusal has returned above, so the list can be taken out here; moving it avoids a copy.
    return std::get<core::CustomLayoutList>(std::move(result));
}

} // namespace kiv::app
