// Files from the desktop with real drop events: an edit-data file loads (after the unsaved-changes
// question), a package imports, anything else says why nothing happens; a package named on the
// command line imports.
#include "app/layout_files.hpp"
#include "formats/layout_package.hpp"
#include "support/file_content.hpp"
#include "support/main_window_session.hpp"
#include "support/test_language.hpp"
#include "ui/views/collection_actions.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUndoStack>
#include <QUrl>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;

namespace {

CustomLayoutList layoutsOf(std::initializer_list<std::pair<long long, long long>> sizes)
{
    CustomLayoutList list;
    long long n = 0;
    for (const auto &[w, h] : sizes) {
        ++n;
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = kiv::core::LayoutData{CanvasSize{w, h},
                                              std::vector<kiv::core::WindowRatio>{kiv::core::WindowRatio::list(0, 0, 0.5, 0.5)}};
        list.set(n, std::make_shared<const CustomLayout>(record));
    }
    return list;
}

class DesktopFilesTest : public MainWindowSession {
protected:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        kiv::views::ImportSizeDialog::setShownHook([this](kiv::views::ImportSizeDialog &box) {
            ++sizeBoxes;
            QTimer::singleShot(0, &box, [&box] { QTest::keyClick(box.buttonOk, Qt::Key_Return); });
        });
    }

    // Drags `files` over the main window and drops them there, as a file manager does; the file is
    // opened on the next turn of the event loop. False when the window refused the drag.
    bool drop(const QStringList &files, bool asText = false)
    {
        QMimeData data;
        if (asText) {
            data.setText(files.join(QLatin1Char('\n')));
        } else {
            QList<QUrl> urls;
            for (const QString &f : files)
                urls << QUrl::fromLocalFile(f);
            data.setUrls(urls);
        }
        QWidget *window = tool->window();
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QTest::qWait(20);
        return true;
    }
    QString saved(const CustomLayoutList &list, const char *name)
    {
        const QString file = path(name);
        QString error;
        EXPECT_TRUE(kiv::formats::saveEditDataFile(file, list, &error)) << error.toStdString();
        return file;
    }
    QString package(const CustomLayoutList &list, const char *name)
    {
        const QString file = path(name);
        QString error;
        EXPECT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file, &error)) << error.toStdString();
        return file;
    }
    // One unsaved step: a copy of card 1.
    void makeUnsavedWork()
    {
        clickCard(1);
        tool->runCommand(kiv::views::CollectionCommand::CopyLayout);
        ASSERT_TRUE(tool->hasUnsavedChanges());
    }

    ScopedTestLanguage english{QStringLiteral("en")};
    int sizeBoxes = 0;
};

} // namespace

TEST_F(DesktopFilesTest, ADroppedEditDataFileLoadsWithoutAQuestionWhenNothingIsUnsaved)
{
    EXPECT_TRUE(tool->acceptDrops());
    load(layoutsOf({{1920, 1080}}));
    const QString file = saved(layoutsOf({{1024, 768}, {1920, 1200}, {1920, 1080}}), "Hall.MVDATA");
    ASSERT_TRUE(drop({file}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tool->collection().layouts(), layoutsOf({{1024, 768}, {1920, 1200}, {1920, 1080}}));
    EXPECT_EQ(tool->collection().listed().size(), 3u); // the cards were drawn
    EXPECT_FALSE(tool->hasUnsavedChanges());
    EXPECT_EQ(tool->collectionDocument().file().editDataPath, file);
}

TEST_F(DesktopFilesTest, ADroppedEditDataFileAsksFirstAboutUnsavedWork)
{
    const CustomLayoutList dropped = layoutsOf({{1024, 768}});
    const struct {
        const char *label;
        BoxAnswer answer;
        QStringList saveAs;          // the save's dialog: the loaded file's package
        bool loaded;
    } cases[] = {
        {"Cancel keeps the work", BoxAnswer::Cancel, {}, false},
        {"No drops the work and loads", BoxAnswer::No, {}, true},
        {"Yes saves, then loads", BoxAnswer::Yes, {QStringLiteral("start.mvpak")}, true},
        {"Yes with the save cancelled loads nothing", BoxAnswer::Yes, {QString()}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(path("start.mvpak"));
        // Loading asks about the work a case before kept: it is dropped.
        answers = {BoxAnswer::No};
        load(twoLayouts());
        answers.clear();
        makeUnsavedWork();
        const CustomLayoutList work = tool->collection().layouts();
        const QString file = saved(dropped, "dropped.mvdata");
        messages.clear();
        answers = {c.answer};
        for (const QString &name : c.saveAs)
            dialogs->answers.push_back(name.isEmpty() ? name : path(name.toUtf8().constData()));
        ASSERT_TRUE(drop({file}));
        ASSERT_GE(messages.size(), 1u);
        EXPECT_EQ(messages[0].remove(QLatin1Char('\n')),
                  QStringLiteral("There are unsaved changes.Save them before opening another file?"));
        EXPECT_EQ(tool->collection().layouts(), c.loaded ? dropped : work);
        EXPECT_EQ(tool->hasUnsavedChanges(), !c.loaded);
        if (c.answer == BoxAnswer::Yes && c.loaded) {
            // What was saved is the work the drop would have replaced.
            QString error;
            // The collection came from start.mvdata: the save writes it and its package.
            const auto back = kiv::formats::loadEditDataFile(path("start.mvdata"), &error, nullptr);
            ASSERT_TRUE(back) << error.toStdString();
            EXPECT_EQ(*back, work);
        }
        EXPECT_TRUE(dialogs->answers.empty());
        dialogs->answers.clear();
    }
}

TEST_F(DesktopFilesTest, ADroppedPackageIsImportedAsOneStep)
{
    load(twoLayouts());
    ASSERT_TRUE(drop({package(layoutsOf({{1024, 768}, {1920, 1080}}), "Lobby.mvpak")}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(sizeBoxes, 1);
    const CustomLayoutList &layouts = tool->collection().layouts();
    ASSERT_EQ(layouts.size(), 4u);
    EXPECT_EQ(layouts.find(3)->name, "cmv003");
    EXPECT_EQ(layouts.find(3)->layout->canvasSize, (CanvasSize{1024, 768}));
    EXPECT_EQ(tool->collection().listed().size(), 4u);
    // The import adds to the work, it never replaces it: no question, and one undo takes it back.
    EXPECT_EQ(tool->collectionUndoStack()->undoText(), QStringLiteral("Import"));
    QApplication::setActiveWindow(tool->window());
    keys(QKeySequence::Undo);
    EXPECT_EQ(tool->collection().layouts(), twoLayouts());
}

TEST_F(DesktopFilesTest, WhatCannotBeOpenedSaysWhyAndChangesNothing)
{
    load(twoLayouts());
    writeContent(path("notes.txt"), "text");
    const struct {
        const char *label;
        QStringList files;
        const char *says;
    } cases[] = {
        {"another type", {path("notes.txt")},
         "\"notes.txt\" was not opened: only layout edit data (.mvdata) and layout packages (.mvpak) can be opened here."},
        {"a file without a suffix", {path("layouts")}, "\"layouts\" was not opened: only layout edit data"},
        {"two files", {path("a.mvdata"), path("b.mvpak")}, "Drop one file at a time: 2 files were dropped, none was opened."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        ASSERT_TRUE(drop(c.files));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].remove(QLatin1Char('\n')).startsWith(QString::fromUtf8(c.says))) << messages[0].toStdString();
        EXPECT_EQ(tool->collection().layouts(), twoLayouts());
        EXPECT_EQ(sizeBoxes, 0);
    }

    // While a layout is open in the editor the collection does not change under it.
    openCard(1);
    messages.clear();
    ASSERT_TRUE(drop({package(layoutsOf({{1920, 1080}}), "P.mvpak")}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].remove(QLatin1Char('\n')).contains(QStringLiteral("finish the layout in the editor")));
    EXPECT_EQ(tool->collection().layouts().size(), 2u);
    EXPECT_EQ(sizeBoxes, 0);

    // Text and web addresses are not files: the window does not take the drag.
    EXPECT_FALSE(drop({path("a.mvdata")}, true));
}

TEST_F(DesktopFilesTest, APackageNamedOnTheCommandLineIsImported)
{
    // Also after a crash: the restored, unsaved layouts stay and the package's come after them.
    tool->collectionDocument().open(twoLayouts(), {}, /*saved=*/false); // as restored after a crash
    ASSERT_TRUE(tool->hasUnsavedChanges());
    tool->openFileAtStart(package(layoutsOf({{1920, 1200}}), "Site.MVPAK"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(sizeBoxes, 1);
    ASSERT_EQ(tool->collection().layouts().size(), 3u);
    EXPECT_EQ(tool->collection().layouts().find(3)->layout->canvasSize, (CanvasSize{1920, 1200}));

    // A package that cannot be read is told in the error box, as from the Import button.
    messages.clear();
    writeContent(path("broken.mvpak"), "not a zip");
    tool->openFileAtStart(path("broken.mvpak"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("not a zip archive"))) << messages[0].toStdString();
    EXPECT_EQ(tool->collection().layouts().size(), 3u);
}
