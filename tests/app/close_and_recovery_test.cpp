// Nothing lost: the question before closing with unsaved layouts (each answer, a cancelled save,
// a window-manager close of the box), and the crash-recovery copy (written after an edit, offered
// and restored at the next start, removed after a clean quit, damaged copies set aside).
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "app/recovery_store.hpp"
#include "core/layout_collection.hpp"
#include "formats/edit_data_file.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "support/main_window_driver.hpp"

#include "support/file_content.hpp"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <cmath>
#include <deque>
#include <memory>

using kiv::app::MainWindow;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::platform::ScriptedFileDialogService;
using kiv::ui::MessageBoxDialog;

namespace {

// An answer that closes the box from outside.
constexpr std::optional<BoxAnswer> CLOSE_BY_WINDOW_MANAGER;

class NothingLost : public ::testing::Test {
protected:
    void SetUp() override
    {
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        dialogs = std::make_shared<ScriptedFileDialogService>();
        kiv::platform::setFileDialogService(dialogs);
        qputenv("TEMP", temp.path().toUtf8());
        MessageBoxDialog::setShownHook([this](MessageBoxDialog &box) {
            shown.push_back({box.buttons(), box.message()});
            const std::optional<BoxAnswer> answer = answers.empty() ? box.defaultAnswer() : answers.front();
            if (!answers.empty())
                answers.pop_front();
            if (answer)
                answerBoxLater(box, *answer);
            else
                QTimer::singleShot(0, &box, [&box] { box.close(); });
        });
        QString error;
        ASSERT_TRUE(kiv::formats::saveEditDataFile(path("start.mvdata"), twoLayouts(), &error));
    }
    void TearDown() override
    {
        tool.reset();
        MessageBoxDialog::setShownHook({});
        kiv::platform::setFileDialogService(nullptr);
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
    }

    // A new editor; with a recovery folder it keeps recovery copies there.
    void startEditor(const QString &recoveryFolder = {})
    {
        tool = std::make_unique<MainWindow>(
            [this](const std::string &level, const std::string &message) { logged.push_back(level + " " + message); });
        if (!recoveryFolder.isEmpty())
            tool->enableRecovery(recoveryFolder);
        tool->start(QStringLiteral("/nonexistent/setup.ini"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
        QTest::qWait(50); // the start-up's own timers (recovery question, maximise)
    }
    QString path(const QString &name) const { return temp.path() + QLatin1Char('/') + name; }
    QString path(const char *name) const { return path(QString::fromLatin1(name)); }
    QString recoveryFolder() const { return path("state"); }
    QString recoveryCopy() const { return recoveryFolder() + QStringLiteral("/recovery.mvdata"); }
    // Two editors started one after the other on the recovery folder, each answering Yes to the
    // restore question: the collections they start with. Each must have been asked.
    std::pair<CustomLayoutList, CustomLayoutList> restoreInTwoEditors()
    {
        answers = {BoxAnswer::Yes};
        startEditor(recoveryFolder());
        EXPECT_EQ(shown.size(), 1u);
        const CustomLayoutList firstBack = tool->collection().layouts();
        auto second = std::make_unique<MainWindow>();
        answers = {BoxAnswer::Yes};
        second->enableRecovery(recoveryFolder());
        second->start(QStringLiteral("/nonexistent/setup.ini"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(second->window()));
        QTest::qWait(50);
        EXPECT_EQ(shown.size(), 2u) << "the other copy is offered to the next editor";
        return {firstBack, second->collection().layouts()};
    }

    void button(const char *name) { clickVisibleButton(tool->window(), name); }
    void loadStart()
    {
        dialogs->answers.push_back(path("start.mvdata"));
        button("ButtonDataLoad");
    }
    void clickCard(long long n, Qt::KeyboardModifiers modifiers = {}) { ::clickCard(*tool, n, modifiers); }
    // Copy of card 1: an unsaved change of the collection.
    void changeCollection()
    {
        loadStart();
        clickCard(1);
        button("ButtonLayoutCopy");
        ASSERT_EQ(tool->collection().layouts().size(), 3u);
    }
    // Opens card 2 and drags its window: the editor holds an edit.
    void editInEditor()
    {
        clickCard(2);
        button("ButtonLayoutSetting");
        auto *view = tool->editorView()->view();
        const auto &f = view->editorCanvas()->frame();
        QWidget *target = view->canvas()->viewport();
        const QPoint from(int(f.sx + f.w() / 4), int(f.sy + f.h() / 4));
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        QTest::mouseMove(target, from + QPoint(int(f.w() / 4), 0));
        QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(int(f.w() / 4), 0));
        ASSERT_EQ(tool->editorUndoStack()->count(), 1);
    }
    bool closeWindow() { return tool->window()->close(); }

    QTemporaryDir temp;
    std::shared_ptr<ScriptedFileDialogService> dialogs;
    std::deque<std::optional<BoxAnswer>> answers;
    struct Shown {
        MessageBoxDialog::Buttons buttons;
        QString message;
    };
    std::vector<Shown> shown;
    std::vector<std::string> logged;
    std::unique_ptr<MainWindow> tool;
};

} // namespace

TEST_F(NothingLost, ClosingWithoutChangesAsksNothing)
{
    const struct {
        const char *name;
        bool openEditor;
    } cases[] = {
        {"the card list", false},
        {"a layout open in the editor, not edited", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        startEditor();
        loadStart();
        if (c.openEditor) {
            clickCard(2);
            button("ButtonLayoutSetting");
            ASSERT_TRUE(tool->editorShown());
        }
        EXPECT_TRUE(closeWindow());
        EXPECT_TRUE(shown.empty());
        tool.reset();
    }
}

TEST_F(NothingLost, ClosingWithUnsavedLayoutsAsksAndFollowsTheAnswer)
{
    struct Case {
        const char *name;
        std::vector<std::optional<BoxAnswer>> answers;
        std::deque<QString> saveDialogs; // the collection came from start.mvdata: its package only
        bool closes;
        bool written;
    };
    const std::vector<Case> cases{
        {"yes saves, then quits", {BoxAnswer::Yes}, {QStringLiteral("start.mvpak")}, true, true},
        {"yes with the save dialog cancelled stays", {BoxAnswer::Yes}, {QString()}, false, false},
        {"no quits without saving", {BoxAnswer::No}, {}, true, false},
        {"cancel stays", {BoxAnswer::Cancel}, {}, false, false},
        {"a window-manager close of the box is cancel", {CLOSE_BY_WINDOW_MANAGER}, {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("start.mvpak"));
        QString written;
        ASSERT_TRUE(kiv::formats::saveEditDataFile(path("start.mvdata"), twoLayouts(), &written)); // as it began
        shown.clear();
        startEditor();
        changeCollection();
        answers.assign(c.answers.begin(), c.answers.end());
        dialogs->answers.clear();
        for (const QString &answer : c.saveDialogs)
            dialogs->answers.push_back(answer.isEmpty() ? QString() : path(answer));
        EXPECT_EQ(closeWindow(), c.closes);
        EXPECT_EQ(tool->window()->isVisible(), !c.closes);
        ASSERT_EQ(shown.size(), 1u) << shown.back().message.toStdString();
        EXPECT_EQ(shown[0].buttons, MessageBoxDialog::Buttons::YesNoCancel);
        EXPECT_EQ(QFile::exists(path("start.mvpak")), c.written);
        if (c.written) {
            QString error;
            const auto saved = kiv::formats::loadEditDataFile(path("start.mvdata"), &error);
            ASSERT_TRUE(saved) << error.toStdString();
            EXPECT_EQ(*saved, tool->collection().layouts());
            EXPECT_FALSE(tool->hasUnsavedChanges());
        }
        tool.reset();
    }
}

TEST_F(NothingLost, YesWhileEditingStoresTheEditedLayoutBeforeSaving)
{
    startEditor();
    loadStart();
    editInEditor();
    EXPECT_TRUE(tool->hasUnsavedChanges()); // the collection itself is as loaded
    answers = {BoxAnswer::Yes};
    // The loaded file is the collection's: only its package is asked for.
    dialogs->answers = {path("start.mvpak")};
    EXPECT_TRUE(closeWindow());
    ASSERT_FALSE(dialogs->asked.empty());
    EXPECT_EQ(dialogs->asked.back().title, QString::fromUtf8("レイアウトデータ")) << "the package dialog, last";
    EXPECT_EQ(dialogs->asked.back().proposedName, QStringLiteral("start.mvpak"));
    QString error;
    const auto saved = kiv::formats::loadEditDataFile(path("start.mvdata"), &error);
    ASSERT_TRUE(saved) << error.toStdString();
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_NE(saved->find(2)->layout, twoLayouts().find(2)->layout);
}

TEST_F(NothingLost, UndoingBackToTheSavedStateNeedsNoQuestion)
{
    startEditor();
    changeCollection();
    tool->collectionUndoStack()->undo();
    EXPECT_FALSE(tool->hasUnsavedChanges());
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(shown.empty());
}

TEST_F(NothingLost, RecoveryCopyIsWrittenAfterAnEditRestoredAfterACrashAndRemovedAtACleanQuit)
{
    startEditor(recoveryFolder());
    changeCollection();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(recoveryCopy()); }, 5000));
    QString error;
    auto copy = kiv::formats::loadEditDataFile(recoveryCopy(), &error);
    ASSERT_TRUE(copy) << error.toStdString();
    EXPECT_EQ(*copy, tool->collection().layouts());
    EXPECT_EQ(QFile::permissions(recoveryFolder()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // The layout being edited goes into the copy as its card.
    editInEditor();
    const auto edited = kiv::core::decidedRecord(2, tool->editorView()->view()->editorCanvas()->decisionRecord());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto now = kiv::formats::loadEditDataFile(recoveryCopy(), nullptr);
            return now && now->find(2) && now->find(2)->layout == edited->layout;
        },
        5000));
    const CustomLayoutList expected = *kiv::formats::loadEditDataFile(recoveryCopy(), nullptr);

    // A crash: the editor goes without closing its window.
    tool.reset();
    ASSERT_TRUE(QFile::exists(recoveryCopy()));
    answers = {BoxAnswer::Yes};
    startEditor(recoveryFolder());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, MessageBoxDialog::Buttons::YesNo);
    EXPECT_EQ(tool->collection().layouts(), expected);
    EXPECT_TRUE(tool->hasUnsavedChanges());
    EXPECT_EQ(tool->cardCanvas()->findWithTag(QStringLiteral("NO_3")).isEmpty(), false);

    // A clean quit (No: the user chose to drop the layouts) leaves nothing to recover.
    answers = {BoxAnswer::No};
    EXPECT_TRUE(closeWindow());
    EXPECT_FALSE(QFile::exists(recoveryCopy()));
}

#if !defined(_WIN32) // a replaced copy is told by its new inode
TEST_F(NothingLost, ABurstOfEditsWritesTheCopyOnceASecondAfterTheLast)
{
    startEditor(recoveryFolder());
    changeCollection();
    clickCard(2);
    button("ButtonLayoutSetting");
    QTest::qWait(1500); // the copy of the collection's change is written and settled
    ASSERT_TRUE(QFile::exists(recoveryCopy()));

    // When each change came, and each copy written (a new file replaces the copy each time).
    QElapsedTimer clock;
    clock.start();
    qint64 lastChange = -1;
    // Undone when the test ends, before the clock goes: the editor's stack still tells its
    // clearing while the window is taken down.
    struct ScopedConnection {
        QMetaObject::Connection connection;
        ~ScopedConnection() { QObject::disconnect(connection); }
    } const changes{QObject::connect(tool->editorUndoStack(), &QUndoStack::indexChanged, tool.get(),
                                     [&] { lastChange = clock.elapsed(); })};
    auto stamp = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(recoveryCopy()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ino_t seen = stamp();
    std::vector<qint64> sinceChange; // for each copy written: how long after the change before it
    auto watch = [&](int ms) {
        const qint64 until = clock.elapsed() + ms;
        while (clock.elapsed() < until) {
            QTest::qWait(10);
            if (const ino_t now = stamp(); now != seen) {
                seen = now;
                sinceChange.push_back(clock.elapsed() - lastChange);
            }
        }
    };

    // One drag in the editor in ten steps 150 ms apart: 1.5 s of changes.
    auto *view = tool->editorView()->view();
    const auto &f = view->editorCanvas()->frame();
    QWidget *target = view->canvas()->viewport();
    const QPoint from(int(f.sx + f.w() / 4), int(f.sy + f.h() / 4));
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(target, from + QPoint(step * int(f.w() / 80), 0));
        watch(150);
    }
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(10 * int(f.w() / 80), 0));
    ASSERT_GE(lastChange, 0) << "the drag changed the layout";
    const std::size_t duringDrag = sinceChange.size();
    watch(2500);

    // Never at a step: only once the changes stop for about a second.
    for (qint64 ms : sinceChange)
        EXPECT_GE(ms, 900) << "a copy written " << ms << " ms after a change";
    EXPECT_EQ(sinceChange.size() - duringDrag, 1u) << "written once after the drag";
    const auto copy = kiv::formats::loadEditDataFile(recoveryCopy(), nullptr);
    ASSERT_TRUE(copy);
    const auto edited = kiv::core::decidedRecord(2, view->editorCanvas()->decisionRecord());
    EXPECT_EQ(copy->find(2)->layout, edited->layout);
}
#endif

TEST_F(NothingLost, DecliningTheRecoveryDiscardsTheCopy)
{
    QDir().mkpath(recoveryFolder());
    QString error;
    ASSERT_TRUE(kiv::formats::saveEditDataFile(recoveryCopy(), twoLayouts(), &error));
    answers = {BoxAnswer::No};
    startEditor(recoveryFolder());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(tool->collection().layouts().empty());
    EXPECT_FALSE(QFile::exists(recoveryCopy()));
}

TEST_F(NothingLost, ADamagedCopyIsSetAsideAndTheEditorStartsNormally)
{
    QDir().mkpath(recoveryFolder());
    writeContent(recoveryCopy(), QByteArrayLiteral("not an edit-data file"));
    startEditor(recoveryFolder());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(tool->collection().layouts().empty());
    EXPECT_FALSE(QFile::exists(recoveryCopy()));
    const QStringList aside = QDir(recoveryFolder()).entryList({QStringLiteral("recovery.mvdata.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contentOf(recoveryFolder() + QLatin1Char('/') + aside[0]), QByteArrayLiteral("not an edit-data file"));
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().rfind("WARNING recovery copy not restored", 0), 0u) << logged.back();
}

TEST_F(NothingLost, AnUnusableStateFolderIsLoggedOnceAndTheEditorWorksOn)
{
    writeContent(recoveryFolder(), QByteArrayLiteral("a file where the folder should be"));
    startEditor(recoveryFolder());
    changeCollection();
    tool->writeRecoveryCopy();
    tool->writeRecoveryCopy();
    const auto warnings = std::count_if(logged.begin(), logged.end(),
                                        [](const std::string &line) { return line.rfind("WARNING crash recovery", 0) == 0; });
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(tool->collection().layouts().size(), 3u);
}

TEST_F(NothingLost, ACopyIsNotOfferedWhileAnotherEditorIsRunning)
{
    QDir().mkpath(recoveryFolder());
    QString error;
    ASSERT_TRUE(kiv::formats::saveEditDataFile(recoveryCopy(), twoLayouts(), &error));
    QLockFile other(recoveryFolder() + QStringLiteral("/editor.lock"));
    ASSERT_TRUE(other.tryLock(0));
    startEditor(recoveryFolder());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(QFile::exists(recoveryCopy())); // the other editor's copy is left alone
}

// Two editors of one user at once: each keeps a copy of its own, and after both are gone without a
// clean quit, the next two starts get back one editor's work each.
TEST_F(NothingLost, TwoEditorsEachGetTheirOwnWorkBackAfterACrash)
{
    const QString numbers = QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata");
    startEditor(recoveryFolder());
    changeCollection(); // three layouts: the two loaded and a copy
    auto second = std::make_unique<MainWindow>();
    second->enableRecovery(recoveryFolder());
    second->start(QStringLiteral("/nonexistent/setup.ini"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second->window()));
    EXPECT_TRUE(shown.empty()) << "the second editor finds no copy of a gone editor";
    second->openFileAtStart(numbers);
    second->collectionDocument().select({1});
    second->collectionDocument().copySelected();
    tool->writeRecoveryCopy();
    second->writeRecoveryCopy();
    const CustomLayoutList firstWork = tool->collection().layouts();
    const CustomLayoutList secondWork = second->collection().layouts();
    ASSERT_NE(firstWork, secondWork);
    EXPECT_EQ(QDir(recoveryFolder()).entryList({QStringLiteral("recovery*.mvdata")}).size(), 2);

    // Both go without closing their windows.
    second.reset();
    tool.reset();

    const auto [firstBack, secondBack] = restoreInTwoEditors();
    EXPECT_TRUE((firstBack == firstWork && secondBack == secondWork) ||
                (firstBack == secondWork && secondBack == firstWork));
}

// The same with two real editor processes killed outright (their locks stay behind, naming
// processes that are gone): each copy is offered once, to one of the next two editors.
TEST_F(NothingLost, TwoKilledEditorProcessesEachGiveTheirWorkBack)
{
    const QString files[2] = {QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata"),
                              QStringLiteral(KIV_TEST_DATA_DIR "/pickle/one_layout.mvdata")};
    CustomLayoutList work[2];
    QProcess editors[2];
    for (int k = 0; k < 2; ++k) {
        // What the editor will have: the file's layouts and a copy of the first.
        QString error;
        const auto loaded = kiv::formats::loadEditDataFile(files[k], &error);
        ASSERT_TRUE(loaded) << error.toStdString();
        kiv::core::LayoutCollection expected;
        expected.replaceCollection(*loaded);
        expected.setSelection({1});
        expected.copySelected();
        work[k] = expected.layouts();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        editors[k].setProcessEnvironment(environment);
        editors[k].setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
        editors[k].start(QStringLiteral(KIV_BINARY_DIR "/tests/recovering_editor"), {recoveryFolder(), files[k]});
    }
    ASSERT_NE(work[0], work[1]);
    for (QProcess &editor : editors) {
        ASSERT_TRUE(editor.waitForStarted(30000));
        while (!editor.canReadLine() && editor.state() == QProcess::Running)
            ASSERT_TRUE(editor.waitForReadyRead(30000)) << editor.readAllStandardError().toStdString();
        ASSERT_EQ(editor.readLine().trimmed(), QByteArrayLiteral("ready")) << editor.readAllStandardError().toStdString();
    }
    EXPECT_EQ(QDir(recoveryFolder()).entryList({QStringLiteral("recovery*.mvdata")}).size(), 2);
    for (QProcess &editor : editors) {
        editor.kill(); // no clean quit: the copies and the locks stay
        editor.waitForFinished();
    }

    const auto [firstBack, secondBack] = restoreInTwoEditors();
    EXPECT_TRUE((firstBack == work[0] && secondBack == work[1]) || (firstBack == work[1] && secondBack == work[0]));
}
