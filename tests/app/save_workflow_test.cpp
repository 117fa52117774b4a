// The file workflow of a desktop editor, through the shown main window with real keys: Save As asks
// once for the edit-data file and proposes the package beside it, Ctrl+S then saves both without a
// dialog, a failed save leaves the earlier pair byte for byte, the title names the file and marks
// unsaved work, a quiet notice says the save worked, the dialogs remember their folder, the Load
// button lists recent files, and the keys of every command (F1 included) answer.
#include "app/custom_layout_editor_view.hpp"
#include "app/layout_files.hpp"
#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "app/start_arguments.hpp"
#include "app/version_provenance.hpp"
#include "formats/edit_data_file.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/screen_metrics.hpp"
#include "support/file_content.hpp"
#include "support/main_window_driver.hpp"
#include "ui/framework/message_box.hpp"
#include "support/message_box_answers.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/card_list_view.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using kiv::app::MainWindow;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::platform::ScriptedFileDialogService;
using kiv::ui::MessageBoxDialog;
using kiv::views::CollectionCommand;

namespace {

QByteArray bytesIn(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveWorkflow : public ::testing::Test {
protected:
    void SetUp() override
    {
        kiv::platform::setPrimaryScreenSizeOverride(QSize(1920, 1080));
        QFile::remove(kiv::app::UserPreferences::defaultPath()); // no folder or file from another test
        dialogs = std::make_shared<ScriptedFileDialogService>();
        kiv::platform::setFileDialogService(dialogs);
        qputenv("TEMP", temp.path().toUtf8());
        MessageBoxDialog::setShownHook([this](MessageBoxDialog &box) {
            messages.push_back(box.message());
            titles.push_back(box.title());
            answerBoxLater(box, box.defaultAnswer());
        });
        tool = std::make_unique<MainWindow>();
        tool->setSettingsPath(QStringLiteral("/nonexistent/setup.ini"));
        tool->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
        QApplication::setActiveWindow(tool->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool->window()));
    }
    void TearDown() override
    {
        tool.reset();
        MessageBoxDialog::setShownHook({});
        kiv::platform::setFileDialogService(nullptr);
        kiv::platform::setPrimaryScreenSizeOverride(QSize());
    }

    QString path(const QString &name) const { return temp.path() + QLatin1Char('/') + name; }
    // A key pressed in the window, active again after any box that took the focus.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QApplication::setActiveWindow(tool->window());
        QTest::keyClick(tool->window(), Qt::Key(key), modifiers);
    }
    // The collection gets a copy of its first layout: an unsaved change.
    void change()
    {
        clickCard(*tool, 1);
        tool->runCommand(CollectionCommand::CopyLayout);
    }
    // Save As into `folder` under "lobby".
    void saveAs(const QString &folder)
    {
        QDir().mkpath(folder);
        dialogs->answers = {folder + QStringLiteral("/lobby.mvdata"), folder + QStringLiteral("/lobby.mvpak")};
        key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QLabel *notice() const { return tool->cardList()->view()->notice(); }
    // The collection replaced, keeping the files it is saved to, its cards drawn.
    void setCollection(const CustomLayoutList &list)
    {
        tool->collectionDocument().open(list, tool->collectionDocument().file());
    }

    QTemporaryDir temp;
    std::shared_ptr<ScriptedFileDialogService> dialogs;
    std::vector<QString> messages;
    std::vector<QString> titles;
    std::unique_ptr<MainWindow> tool;
};

} // namespace

TEST_F(SaveWorkflow, CtrlSSavesBothFilesWithoutADialogOnceTheCollectionHasThem)
{
    setCollection(twoLayouts());
    saveAs(temp.path());
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked[1].proposedName, QStringLiteral("lobby.mvpak"));
    EXPECT_EQ(dialogs->asked[1].initialDir, temp.path());
    ASSERT_TRUE(notice() && notice()->isVisible());
    EXPECT_TRUE(notice()->text().contains(QStringLiteral("lobby.mvdata"))) << notice()->text().toStdString();
    EXPECT_TRUE(notice()->text().contains(QStringLiteral("lobby.mvpak")));
    EXPECT_TRUE(messages.empty()) << "a save says so quietly, in no box";

    change();
    const QByteArray packageBefore = bytesIn(path(QStringLiteral("lobby.mvpak")));
    key(Qt::Key_S);
    EXPECT_EQ(dialogs->asked.size(), 2u) << "Ctrl+S asks nothing more";
    QString error;
    const auto saved = kiv::formats::loadEditDataFile(path(QStringLiteral("lobby.mvdata")), &error);
    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(*saved, tool->collection().layouts());
    EXPECT_EQ(saved->size(), 3u);
    EXPECT_NE(bytesIn(path(QStringLiteral("lobby.mvpak"))), packageBefore) << "the package follows the collection";
    EXPECT_FALSE(tool->hasUnsavedChanges());
}

TEST_F(SaveWorkflow, TheTitleNamesTheFileAndMarksUnsavedWork)
{
    const QString program = MainWindow::programTitle();
    EXPECT_EQ(tool->windowTitle(), program + QStringLiteral("[*]"));
    EXPECT_EQ(tool->windowHandle()->title(), program);

    setCollection(twoLayouts());
    saveAs(temp.path());
    EXPECT_EQ(tool->windowTitle(), QStringLiteral("lobby.mvdata[*] \u2014 ") + program);
    EXPECT_FALSE(tool->isWindowModified());
    EXPECT_EQ(tool->windowHandle()->title(), QStringLiteral("lobby.mvdata \u2014 ") + program);

    change();
    EXPECT_TRUE(tool->isWindowModified());
    EXPECT_EQ(tool->windowHandle()->title(), QStringLiteral("lobby.mvdata* \u2014 ") + program);
    tool->collectionUndoStack()->undo(); // back to what was saved
    EXPECT_FALSE(tool->isWindowModified());

    // An edit in the editor is unsaved work too.
    clickCard(*tool, 1);
    tool->runCommand(CollectionCommand::EditLayout);
    ASSERT_TRUE(tool->editorShown());
    tool->editorView()->view()->editorCanvas()->selectWindow(0);
    tool->editorView()->view()->editorCanvas()->controller().deleteSelectedWindows();
    EXPECT_TRUE(tool->isWindowModified());
}

// A failed save keeps the earlier pair byte for byte: the package refused after the edit-data file
// was written aside, and the edit-data file's place taken by a folder after the package was moved
// into place.
TEST_F(SaveWorkflow, AFailedSaveLeavesTheEarlierPairAsItWas)
{
    const struct {
        const char *what;
        bool unsafeName;
        bool folderInTheWay;
    } cases[] = {
        {"the package refused", true, false},
        {"the edit-data file cannot be put in place", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')));
        setCollection(twoLayouts());
        saveAs(folder);
        const QString editPath = folder + QStringLiteral("/lobby.mvdata");
        const QString packagePath = folder + QStringLiteral("/lobby.mvpak");
        QByteArray editBefore = bytesIn(editPath);
        const QByteArray packageBefore = bytesIn(packagePath);
        ASSERT_FALSE(editBefore.isEmpty());
        ASSERT_FALSE(packageBefore.isEmpty());

        CustomLayoutList changed = twoLayouts();
        if (c.unsafeName) {
            CustomLayout evil = *changed.find(2);
            evil.name = "../evil";
            changed.set(2, std::make_shared<const CustomLayout>(evil));
        } else {
            changed.erase(2);
        }
        setCollection(changed);
        if (c.folderInTheWay) {
            ASSERT_TRUE(QFile::remove(editPath));
            ASSERT_TRUE(QDir().mkpath(editPath + QStringLiteral("/inside")));
            editBefore.clear();
        }
        messages.clear();
        key(Qt::Key_S);
        EXPECT_EQ(messages.size(), 1u) << "the failure is told";
        EXPECT_EQ(bytesIn(packagePath), packageBefore);
        EXPECT_EQ(bytesIn(editPath), editBefore);
        EXPECT_TRUE(QDir(folder).entryList({QStringLiteral(".kiv-saving*")}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << "nothing of the staging is left";
    }
}

TEST_F(SaveWorkflow, ASaveIntoAFolderThatIsNotThereIsToldAndWritesNothing)
{
    // Either file may be asked for in a folder that does not exist (a name typed into the dialog):
    // the save stops before anything is written, naming that folder.
    const struct {
        const char *what;
        const char *editFolder;
        const char *packageFolder;
    } cases[] = {
        {"the package's folder", "here1", "gone1"},
        {"the edit-data file's folder", "gone2", "here2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setCollection(twoLayouts());
        const QString edit = path(QString::fromLatin1(c.editFolder)) + QStringLiteral("/lobby.mvdata");
        const QString package = path(QString::fromLatin1(c.packageFolder)) + QStringLiteral("/lobby.mvpak");
        const QString here = path(QString::fromLatin1(c.editFolder[0] == 'h' ? c.editFolder : c.packageFolder));
        const QString gone = path(QString::fromLatin1(c.editFolder[0] == 'g' ? c.editFolder : c.packageFolder));
        ASSERT_TRUE(QDir().mkpath(here));
        dialogs->answers = {edit, package};
        messages.clear();
        key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(gone))) << messages[0].toStdString();
        EXPECT_TRUE(QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(gone));
    }
}

TEST_F(SaveWorkflow, TheDialogsOpenWhereTheLastFileWas)
{
    setCollection(twoLayouts());
    const QString site = path(QStringLiteral("site"));
    saveAs(site);
    dialogs->asked.clear();
    dialogs->answers = {QString()};
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].initialDir, site);
    EXPECT_EQ(dialogs->asked[0].proposedName, QStringLiteral("lobby.mvdata"));

    // A new window (a new run) remembers the folder too: Ctrl+O opens there.
    tool.reset();
    tool = std::make_unique<MainWindow>();
    tool->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->window()));
    QApplication::setActiveWindow(tool->window());
    dialogs->asked.clear();
    dialogs->answers = {QString()};
    key(Qt::Key_O);
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].initialDir, site);
}

TEST_F(SaveWorkflow, TheLoadButtonListsRecentFilesWithMissingOnesGreyed)
{
    setCollection(twoLayouts());
    saveAs(path(QStringLiteral("a")));
    saveAs(path(QStringLiteral("b")));
    const QString third = QStringLiteral(KIV_TEST_DATA_DIR "/pickle/numbers_5_2_9.mvdata");
    dialogs->answers = {third};
    key(Qt::Key_O);
    ASSERT_EQ(tool->collection().layouts().size(), 3u);
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("a/lobby.mvdata"))));

    QStringList entries;
    QList<bool> enabled;
    QAction *chosen = nullptr;
    tool->setRecentMenuHookForTests([&](QMenu &menu) {
        for (QAction *action : menu.actions()) {
            entries << action->text();
            enabled << action->isEnabled();
        }
        chosen = menu.actions().value(1);
        if (chosen)
            chosen->trigger();
    });
    QWidget *load = tool->cardList()->view()->button(kiv::views::CollectionCommand::Load);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), load->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(load, &menuEvent);
    EXPECT_EQ(entries, (QStringList{QDir::toNativeSeparators(QFileInfo(third).absoluteFilePath()),
                                    QDir::toNativeSeparators(path(QStringLiteral("b/lobby.mvdata"))),
                                    QDir::toNativeSeparators(path(QStringLiteral("a/lobby.mvdata")))}));
    EXPECT_EQ(enabled, (QList<bool>{true, true, false}));
    // The second entry was chosen: its two layouts are back.
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
    EXPECT_EQ(tool->collectionDocument().file().editDataPath, path(QStringLiteral("b/lobby.mvdata")));
}

// Every command of the card list has its key, New is Ctrl+N in both views, and F1 tells the
// version, the licence, Qt's version, where the files are and every key.
TEST_F(SaveWorkflow, EveryCommandAnswersItsKey)
{
    key(Qt::Key_N);
    ASSERT_TRUE(tool->editorShown()) << "Ctrl+N in the card list: a new layout in the editor";
    auto *canvas = tool->editorView()->view()->editorCanvas();
    key(Qt::Key_N);
    EXPECT_TRUE(canvas->isPlacingNewWindow()) << "Ctrl+N in the editor: a new window to place";
    key(Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(messages.size(), 1u) << "F1 answers in the editor too";
    tool->editorView()->view()->onButtonCancelClicked();
    ASSERT_FALSE(tool->editorShown());

    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *dialogTitle; // the dialog the key opens
    } keys[] = {
        {Qt::Key_O, Qt::ControlModifier, "レイアウト編集データ"},
        {Qt::Key_I, Qt::ControlModifier, "レイアウトデータ"},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "レイアウト編集データ"},
    };
    setCollection(twoLayouts());
    for (const auto &k : keys) {
        dialogs->asked.clear();
        dialogs->answers = {QString()};
        key(k.key, k.modifiers);
        ASSERT_EQ(dialogs->asked.size(), 1u) << k.dialogTitle;
        EXPECT_EQ(dialogs->asked[0].title, QString::fromUtf8(k.dialogTitle));
    }

    messages.clear();
    key(Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(messages.size(), 1u);
    const QString about = QString(messages[0]).remove(QLatin1Char('\n'));
    for (const QString &part : {MainWindow::programTitle(), kiv::app::StartArgumentsText::licence(),
                                QString::fromLatin1(qVersion()),
                                QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText),
                                QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText),
                                QStringLiteral("Ctrl+Shift+S"), QStringLiteral("Ctrl+I"),
                                kiv::app::UserPreferences::defaultPath()})
        EXPECT_TRUE(about.contains(QString(part).remove(QLatin1Char('\n')))) << part.toStdString() << " in\n"
                                                                            << messages[0].toStdString();
}
