// The save, load and import buttons through the main class: dialogs in order, what is written, and what
// a refused file or a failed write leaves behind.
#include "app/layout_files.hpp"
#include "app/main_window.hpp"
#include "formats/edit_data_file.hpp"
#include "formats/layout_package.hpp"
#include "platform/file_dialog_service.hpp"
#include "support/file_content.hpp"
#include "support/zip_build.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "support/main_window_driver.hpp"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using kiv::app::MainWindow;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::platform::FileDialogRequest;
using kiv::platform::ScriptedFileDialogService;
using kiv::ui::MessageBoxDialog;
using kiv::views::CollectionCommand;

namespace {

// The fixture drives the main class without a user. File dialogs take their answers in turn from
// `dialogs->answers` and record each request in `dialogs->asked`, while message boxes and import
// size boxes are met by static hooks. A test queues its answers first, sends a command, then reads
// the recorded boxes, the log and the folder. The dialog service and the hooks are shared by the
// whole process, so SetUp must install them before the window exists and TearDown must take them
// away again.
class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps its own reference, so a test can queue answers and read the requests
        // after the service has been handed over.
        dialogs = std::make_shared<ScriptedFileDialogService>();
        kiv::platform::setFileDialogService(dialogs);
        // Paths built from TEMP then stay inside this test's own folder, which goes away with the
        // fixture. The test of the unsafe layout name looks for a stray picture there.
        qputenv("TEMP", temp.path().toUtf8());
        // Every message box is answered at once; the test sees what it said.
        MessageBoxDialog::setShownHook([this](MessageBoxDialog &box) {
            // The four vectors grow together, one entry for each box, so the same index in each of
            // them describes the same box. The values are recorded before the box is given its
            // answer.
            messages.push_back(box.message());
            titles.push_back(box.title());
            states.push_back(box.buttons());
            errorIcons.push_back(box.icon() == MessageBoxDialog::Icon::Error);
            answerBoxLater(box, firstAnswer(box));
        });
        // The import size box has a hook of its own, separate from the message box hook. A test
        // may put another in its place later, as the test of the canvas size note does.
        acceptImportSizes();
        // The callback writes into `logged` through `this`, so the window must not outlive the
        // fixture. Level and text are joined by one space, which gives entries such as "WARNING
        // edit-data file not loaded: ...".
        tool = std::make_unique<MainWindow>(
            [this](const std::string &level, const std::string &message) { logged.push_back(level + " " + message); });
        tool->setSettingsPath(settingsPath);
    }
    void TearDown() override
    {
        // The window goes first, while the scripted dialogs and hooks are still there for whatever
        // its destruction sets off. The message hook captures `this` and has to be cleared before
        // the next test, or it would write into a fixture that is gone.
        tool.reset();
        MessageBoxDialog::setShownHook({});
        kiv::views::ImportSizeDialog::setShownHook({});
        kiv::platform::setFileDialogService(nullptr);
    }

    // Runs the command directly, with no button or shortcut in between. The tests read the result
    // as soon as this returns, so a command has to be finished by then.
    void send(kiv::views::CollectionCommand command) { tool->runCommand(command); }
    // Only joins the strings: the file need not exist, which the tests of missing files rely on.
    // The name is read as Latin-1, so keep it to plain ASCII.
    QString path(const char *name) const { return temp.path() + QLatin1Char('/') + QString::fromLatin1(name); }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the window
    // and the dialogs.
    QTemporaryDir temp;
    QString settingsPath = QStringLiteral("/nonexistent/setup.ini"); // missing file: defaults
    std::shared_ptr<ScriptedFileDialogService> dialogs;
    std::vector<QString> messages;
    std::vector<QString> titles;
    std::vector<MessageBoxDialog::Buttons> states;
    std::vector<bool> errorIcons;
    std::vector<std::string> logged; // "LEVEL message"
    std::unique_ptr<MainWindow> tool;
};

} // namespace

// A new window holds no layouts, so Save has to stop before its first dialog. No answer is queued,
// and a request would still show up in `asked`.
TEST_F(FileCommandsTest, SaveOfAnEmptyCollectionAsksNothingAndWritesNothing)
{
    send(CollectionCommand::Save);
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(FileCommandsTest, SaveAsksForTheEditDataThenProposesThePackageBesideIt)
{
    // The layouts come from memory, not from a file, so the document has no path yet and Save must
    // ask for both files.
    tool->collectionDocument().open(twoLayouts(), {});
    // The two names differ in their first letter on purpose. The proposal is made from the first
    // answer, "lobby.mvpak", while the file written is the one chosen in the second dialog,
    // "Lobby.mvpak", so the checks can tell the two apart.
    dialogs->answers = {path("lobby.mvdata"), path("Lobby.mvpak")};
    send(CollectionCommand::Save);
    // An ASSERT, because the lines below index both requests and would read past the end if one
    // were missing.
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked[0].title, QString::fromUtf8("レイアウト編集データ"));
    EXPECT_EQ(dialogs->asked[0].filter, QString::fromUtf8("マルチビューデータ ファイル (*.mvdata)"));
    EXPECT_EQ(dialogs->asked[0].defaultSuffix, QStringLiteral("mvdata"));
    EXPECT_EQ(dialogs->asked[1].title, QString::fromUtf8("レイアウトデータ"));
    EXPECT_EQ(dialogs->asked[1].filter, QString::fromUtf8("MVlayout ファイル (*.mvpak)"));
    EXPECT_EQ(dialogs->asked[1].initialDir, temp.path());
    EXPECT_EQ(dialogs->asked[1].proposedName, QStringLiteral("lobby.mvpak"));
    EXPECT_TRUE(QFile::exists(path("Lobby.mvpak")));
    QString error;
    auto loaded = kiv::formats::loadEditDataFile(path("lobby.mvdata"), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(*loaded, twoLayouts());
    EXPECT_TRUE(messages.empty());
    // Nothing of the staging is left beside the files.
    EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral(".kiv-saving*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The second case is the telling one: the edit-data path is already chosen when the package dialog
// is cancelled. Nothing may be written until both dialogs have been answered.
TEST_F(FileCommandsTest, CancellingEitherDialogWritesNothing)
{
    const struct {
        const char *what;
        std::deque<QString> answers;
        std::size_t asked;
    } cases[] = {
        {"the edit-data dialog", {QString()}, 1},
        {"the package dialog", {path("only.mvdata"), QString()}, 2},
    };
    tool->collectionDocument().open(twoLayouts(), {});
    for (const auto &c : cases) {
        // The service keeps its requests from one case to the next, so they are cleared to count
        // this case alone.
        dialogs->asked.clear();
        dialogs->answers = c.answers;
        send(CollectionCommand::Save);
        EXPECT_EQ(dialogs->asked.size(), c.asked) << c.what;
        // Names with a leading dot are listed only with QDir::Hidden, and AllEntries finds a
        // staging folder as well as a staging file.
        EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.mv*"), QStringLiteral(".kiv-saving*")},
                                                QDir::AllEntries | QDir::Hidden)
                        .isEmpty())
            << c.what;
        EXPECT_TRUE(messages.empty()) << c.what;
    }
}

TEST_F(FileCommandsTest, UnsafeLayoutNameStopsTheExportWithAMessage)
{
    CustomLayoutList list = twoLayouts();
    // The stored records are shared and const, so a change means copying the record, editing the
    // copy and setting it under the same number.
    CustomLayout evil = *list.find(2);
    // Used as part of a path, this name would climb one folder up from where the picture belongs.
    evil.name = "../evil";
    list.set(2, std::make_shared<const CustomLayout>(evil));
    tool->collectionDocument().open(list, {});
    dialogs->answers = {path("lobby.mvdata"), path("Lobby.mvpak")};
    send(CollectionCommand::Save);
    // Both dialogs are still asked: the name is refused when the pair is written, not when Save
    // begins.
    EXPECT_EQ(dialogs->asked.size(), 2u);
    EXPECT_FALSE(QFile::exists(path("Lobby.mvpak")));
    EXPECT_FALSE(QFile::exists(path("lobby.mvdata"))) << "neither file of a failed pair";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("evil")));
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/evil.png")));
}

TEST_F(FileCommandsTest, FailedEditDataSaveKeepsTheEarlierFileAndSaysSo)
{
    tool->collectionDocument().open(twoLayouts(), {});
    // The earlier file lies in a folder that can no longer be written.
    QDir(temp.path()).mkdir(QStringLiteral("locked"));
    const QString target = path("locked/data.mvdata");
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // Creating or replacing a file needs write permission on its folder, so taking that away
    // blocks the save although the earlier file itself could be written.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(path("locked/probe"));
    // The test tries a write instead of asking who the user is. If the probe opens, the
    // permissions do not hold; the target then lies in a missing folder, and what counts is the
    // message and that neither file appears.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.close();
        QFile::remove(path("locked/probe"));
        // Root ignores folder permissions: aim at a folder that does not exist instead.
        dialogs->answers = {path("missing/data.mvdata"), path("data.mvpak")};
    } else {
        dialogs->answers = {target, path("data.mvpak")};
    }
    send(CollectionCommand::Save);
    // The folder gets its permissions back before the first ASSERT, because a failed ASSERT leaves
    // the test at once and the temporary folder could then not be emptied.
    QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(path("missing/data.mvdata")));
    EXPECT_FALSE(QFile::exists(path("data.mvpak")));
}

TEST_F(FileCommandsTest, LoadReplacesTheCollectionAndClearsTheSelection)
{
    tool->collectionDocument().select({2});
    dialogs->answers = {QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata")};
    send(CollectionCommand::Load);
    ASSERT_EQ(tool->collection().layouts().size(), 3u);
    // A first number of 5 shows that a load keeps the numbers of the file. An import, by contrast,
    // gives new ones.
    EXPECT_EQ(tool->collection().layouts().entries()[0].first, 5);
    EXPECT_TRUE(tool->collection().selection().empty());
}

TEST_F(FileCommandsTest, RefusedOrCancelledLoadChangesNothingButRedraws)
{
    tool->collectionDocument().open(twoLayouts(), {});
    QFile bad(path("bad.mvdata"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bytes are the start of a pickle stream, 0x80 and protocol 4, followed by the opcode "c",
    // which names a module and a function to look up. Plain layout data needs no such lookup, so
    // the file is refused.
    bad.write(QByteArray::fromHex("8004") + QByteArray("c__builtin__\neval\n"));
    bad.close();
    dialogs->answers = {path("bad.mvdata")};
    send(CollectionCommand::Load);
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
    EXPECT_EQ(messages.size(), 1u) << "a refused load is told";

    // A cancelled dialog redraws the list: the cards are back after they were cleared.
    tool->cardCanvas()->deleteAll();
    // The first load used up the only answer, and an empty queue counts as a cancelled dialog. As
    // the canvas was emptied just before, a count above zero can only come from a redraw.
    send(CollectionCommand::Load);
    EXPECT_GT(tool->cardCanvas()->itemCount(), 0);
    EXPECT_EQ(tool->collection().listed().size(), 2u);
}

// A missing settings file means defaults, as in the other tests, but one that cannot be parsed
// stops the command with a single message.
TEST_F(FileCommandsTest, SettingsSyntaxErrorStopsBeforeAnyFileDialog)
{
    tool->collectionDocument().open(twoLayouts(), {});
    const QString settings = path("setup.ini");
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("back_color = (0,0,0)\n[image]\n"); // a line before the first section
    file.close();
    tool->setSettingsPath(settings);
    // Both answers are ready, so a Save that carried on after the error would write its files and
    // fail the checks below.
    dialogs->answers = {path("lobby.mvdata"), path("Lobby.mvpak")};
    send(CollectionCommand::Save);
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("*.mv*")}, QDir::Files).isEmpty());
}

TEST_F(FileCommandsTest, ARefusedLoadIsToldInTheErrorBoxWithAPlainReason)
{
    struct Case {
        const char *what;
        const char *file;
        // Empty content means that no file is written, so the load meets a missing file.
        QByteArray content;
        QString reason;
    };
    // A real edit-data file, cut in the middle of its stream.
    QFile good(QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // Half of a real file begins correctly and then ends too soon. That has to give a reason of
    // its own, different from that of a file which was never edit data.
    const QByteArray whole = good.readAll();
    const Case cases[] = {
        {"a text file", "notes.txt", QByteArray("layout notes\n"), QStringLiteral("notes.txt is not an edit-data file")},
        {"a truncated edit-data file", "cut.mvdata", whole.left(whole.size() / 2),
         QStringLiteral("cut.mvdata is cut short")},
        {"a file with a global", "global.mvdata", QByteArray::fromHex("8004") + QByteArray("c__builtin__\neval\n"),
         QStringLiteral("global.mvdata holds more than layout data")},
        {"a missing file", "missing.mvdata", QByteArray(), QStringLiteral("cannot open missing.mvdata")},
    };
    tool->collectionDocument().open(twoLayouts(), {});
    tool->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
    QPushButton *load = tool->window()->findChild<QPushButton *>(QStringLiteral("ButtonDataLoad"));
    ASSERT_TRUE(load);
    for (const Case &c : cases) {
        // All five records are cleared together, so index 0 below belongs to this case and to no
        // earlier one.
        messages.clear();
        titles.clear();
        states.clear();
        errorIcons.clear();
        logged.clear();
        if (!c.content.isEmpty()) {
            // The file is closed at the end of this block, which flushes the content to disk
            // before the load reads it.
            QFile file(path(c.file));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        dialogs->answers = {path(c.file)};
        QTest::mouseClick(load, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(titles[0], QStringLiteral("エラー")) << c.what;
        EXPECT_EQ(states[0], MessageBoxDialog::Buttons::Ok) << c.what;
        EXPECT_TRUE(errorIcons[0]) << c.what << ": the error kind shows the error icon";
        const QStringList lines = messages[0].split(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0), QStringLiteral("レイアウト編集データを読み込めませんでした。")) << c.what;
        EXPECT_TRUE(messages[0].contains(c.reason)) << c.what << ": " << messages[0].toStdString();
        EXPECT_FALSE(messages[0].contains(temp.path())) << c.what << ": the reason names the file, not its folder";
        ASSERT_EQ(logged.size(), 1u) << c.what;
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // the prefix.
        EXPECT_EQ(logged[0].rfind("WARNING edit-data file not loaded: ", 0), 0u) << logged[0];
        EXPECT_EQ(tool->collection().layouts(), twoLayouts()) << c.what;
    }
}

TEST_F(FileCommandsTest, AFileNamedAtStartOpensOrIsToldAndTheListStaysEmpty)
{
    tool->openFileAtStart(QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata"));
    EXPECT_EQ(tool->collection().layouts().size(), 3u);
    EXPECT_TRUE(messages.empty());

    // A second window is needed because `tool` now holds three layouts, and the point is that the
    // list stays empty. The message hook is static, so the box of this window lands in the same
    // vectors, at index 0.
    MainWindow fresh;
    fresh.openFileAtStart(path("missing.mvdata"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("missing.mvdata"))) << messages[0].toStdString();
    EXPECT_TRUE(fresh.collection().layouts().empty());
}

namespace {

// A package exported from `list` to `path`.
QString exportedPackage(const CustomLayoutList &list, const QString &path)
{
    QString error;
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a
    // failure the path is still returned and the test goes on, marked as failed.
    EXPECT_TRUE(kiv::formats::exportLayoutPackage(list, {}, path, &error)) << error.toStdString();
    return path;
}

} // namespace

TEST_F(FileCommandsTest, ImportAppendsThePackagesLayoutsUnderNewNumbers)
{
    // The package uses the numbers 1 and 2, which the open collection has too, so the import has
    // to renumber. Layout 1 has one window on 1024 x 768 and layout 2 has two on 1920 x 1080, so a
    // mix-up would show.
    CustomLayoutList package;
    for (long long n : {1, 2}) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{
            kiv::core::CanvasSize{n == 1 ? 1024 : 1920, n == 1 ? 768 : 1080},
            std::vector<kiv::core::WindowRatio>(static_cast<std::size_t>(n), kiv::core::WindowRatio::tuple(0.1, 0.2, 0.3, 0.4))};
        package.set(n, std::make_shared<const CustomLayout>(record));
    }
    tool->collectionDocument().open(twoLayouts(), {});
    // Unlike a load, an import keeps the selection; the last check looks for this one.
    tool->collectionDocument().select({1});
    dialogs->answers = {exportedPackage(package, path("Hall.mvpak"))};
    send(CollectionCommand::Import);

    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(dialogs->asked[0].filter, QString::fromUtf8("MVlayout ファイル (*.mvpak)"));
    EXPECT_TRUE(messages.empty());
    const CustomLayoutList &layouts = tool->collection().layouts();
    ASSERT_EQ(layouts.size(), 4u);
    for (long long n : {1, 2})
        EXPECT_EQ(*layouts.find(n), *twoLayouts().find(n));
    for (long long n : {3, 4}) {
        SCOPED_TRACE(n);
        const auto record = layouts.find(n);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, kiv::core::customLayoutName(n));
        EXPECT_EQ(record->layout->canvasSize, (n == 3 ? kiv::core::CanvasSize{1024, 768} : kiv::core::CanvasSize{1920, 1080}));
        // Number 3 was layout 1 of the package and has 3 - 2 = 1 window; number 4 was layout 2 and
        // has two.
        EXPECT_EQ(record->layout->window->size(), static_cast<std::size_t>(n - 2));
    }
    EXPECT_EQ(tool->collection().listed().size(), 4u); // the card list was redrawn
    EXPECT_EQ(tool->collection().selection(), std::vector<long long>{1});
}

TEST_F(FileCommandsTest, RefusedImportShowsOneLineAndChangesNothing)
{
    CustomLayoutList big;
    // With two layouts open, 78 more fit, which makes 80 in all. A package of 79 is therefore the
    // smallest that is refused here, and it is refused whole: the first 78 are not taken in.
    for (long long n = 1; n <= 79; ++n) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{}, std::vector<kiv::core::WindowRatio>{}};
        big.set(n, std::make_shared<const CustomLayout>(record));
    }
    writeContent(path("text.mvpak"), "not a package");
    const struct {
        const char *label;
        QString file;
        const char *reason;
    } cases[] = {
        {"not a zip", path("text.mvpak"), "not a zip archive"},
        {"absent", path("absent.mvpak"), "cannot open"},
        {"more than fit", exportedPackage(big, path("Big.mvpak")), "holds 79 layouts but only 78 fit"},
    };
    tool->collectionDocument().open(twoLayouts(), {});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        dialogs->answers = {c.file};
        send(CollectionCommand::Import);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_EQ(tool->collection().layouts(), twoLayouts());
    }

    messages.clear();
    // A null string stands for a dialog closed without a choice. It is no error, so no message is
    // shown.
    dialogs->answers = {QString()}; // cancelled
    send(CollectionCommand::Import);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
}

TEST_F(FileCommandsTest, ImportSaysWhereTheCanvasSizeWasNotRecovered)
{
    // A package whose thumbnail is missing: the layout comes in at 1920 x 1080, and the size box
    // says so (no message box).
    const QString file = path("P.mvpak");
    writeContent(file, zipOf({{"P/layout.json", "{\"mv_layout\": [{\"name\": \"P001\", \"layout\": [[0, 0, 1, 1]]}]}"}}));
    QString note;
    // Takes the place of the hook from SetUp. The key press is put off with a zero timer so that
    // it arrives once the box handles events, and the note is read now, while the box is still
    // open.
    kiv::views::ImportSizeDialog::setShownHook([&note](kiv::views::ImportSizeDialog &box) {
        note = box.labelNote->text();
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(box.buttonOk, Qt::Key_Return); });
    });
    dialogs->answers = {file};
    send(CollectionCommand::Import);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(note.contains(QStringLiteral("1920 x 1080"))) << note.toStdString();
    ASSERT_EQ(tool->collection().layouts().size(), 1u);
    // The name in the package, "P001", is not kept: the layout is named after its new number, 1.
    EXPECT_EQ(tool->collection().layouts().find(1)->name, "cmv001");
    EXPECT_EQ(tool->collection().layouts().find(1)->layout->canvasSize, (kiv::core::CanvasSize{1920, 1080}));
}

namespace {

// Ten layouts of distinct thumbnails; with the hook below, reading each one takes a while.
QString slowPackage(const QString &path)
{
    CustomLayoutList package;
    for (long long n = 1; n <= 10; ++n) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        // The window width grows with the number, from 0.05 to 0.5, so no two pictures are the
        // same.
        record.layout = kiv::core::LayoutData{kiv::core::CanvasSize{1920, 1080},
                                              std::vector<kiv::core::WindowRatio>{kiv::core::WindowRatio::tuple(0, 0, 0.05 * n, 0.5)}};
        package.set(n, std::make_shared<const CustomLayout>(record));
    }
    return exportedPackage(package, path);
}

// Makes every step of an import take 60 ms (on the worker thread) while it is alive.
struct SlowImport {
    SlowImport()
    {
        // The hook is static and reaches imports of every window, so the object has to live in the
        // test until the command has returned.
        kiv::app::LayoutFiles::setImportProgressHookForTests(
            [](std::size_t, std::size_t) { std::this_thread::sleep_for(std::chrono::milliseconds(60)); });
    }
    // Clearing the hook in the destructor also covers a test that leaves early through a failed
    // ASSERT.
    ~SlowImport() { kiv::app::LayoutFiles::setImportProgressHookForTests({}); }
};

// The import makes the box itself and the tests get no pointer to it, so it is looked up by object
// name among the top-level windows. A hidden box counts as none, and the result is then null.
QProgressDialog *visibleProgressBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QProgressDialog *>(w); box && box->isVisible()
                                                             && box->objectName() == QStringLiteral("ImportProgress"))
            return box;
    return nullptr;
}

} // namespace

TEST_F(FileCommandsTest, TheWindowStaysResponsiveWhileAPackageIsImported)
{
    const SlowImport slow;
    // The package is written before the clock starts, so the time measured below is that of the
    // import alone.
    dialogs->answers = {slowPackage(path("Slow.mvpak"))};
    // A timer of the window's thread: it only ticks while events are handled.
    int ticks = 0;
    int progressShown = 0;
    int highestValue = 0;
    QTimer tick;
    tick.setInterval(10);
    // This runs inside the send below, which returns only when the import is over. Ticks can be
    // counted only if the command lets events through while it waits.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        if (QProgressDialog *box = visibleProgressBox()) {
            ++progressShown;
            highestValue = std::max(highestValue, box->value());
        }
    });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    send(CollectionCommand::Import);
    const qint64 took = clock.elapsed();
    tick.stop();
    ASSERT_GE(took, 600); // eleven slow steps
    // A tick is due every 10 ms and a third of them is enough, which leaves room for a busy
    // machine: 660 ms would give 66 ticks at best, and 22 are asked for.
    EXPECT_GE(ticks, took / 10 / 3) << "the window's events waited for the import";
    EXPECT_GT(progressShown, 0) << "no progress box after " << took << " ms";
    EXPECT_GT(highestValue, 0);
    EXPECT_EQ(visibleProgressBox(), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool->collection().layouts().size(), 10u);
}

TEST_F(FileCommandsTest, CancelInTheProgressBoxStopsTheImportAndChangesNothing)
{
    const SlowImport slow;
    tool->collectionDocument().open(twoLayouts(), {});
    dialogs->answers = {slowPackage(path("Slow.mvpak"))};
    bool pressed = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog *box = visibleProgressBox();
        if (!box || pressed)
            return;
        const auto buttons = box->findChildren<QPushButton *>();
        // Inside the lambda a failed ASSERT leaves only the lambda. `pressed` then stays false,
        // and the check after the import fails as well.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QString::fromUtf8("キャンセル"));
        // Set before the click, so that a tick handled during the click cannot press the button a
        // second time.
        pressed = true;
        QTest::mouseClick(buttons[0], Qt::LeftButton);
    });
    watch.start();
    QElapsedTimer clock;
    clock.start();
    send(CollectionCommand::Import);
    watch.stop();
    EXPECT_TRUE(pressed);
    // The ten layouts alone would take 10 x 60 = 600 ms, so a shorter time proves that the import
    // stopped early.
    EXPECT_LT(clock.elapsed(), 600) << "the import went on after Cancel";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
    ASSERT_FALSE(logged.empty());
    // A cancelled import is told in the log only, as its last entry, and not in a message box.
    EXPECT_NE(logged.back().find("cancelled"), std::string::npos) << logged.back();
}
