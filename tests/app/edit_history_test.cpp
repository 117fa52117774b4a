// The edit history through the main class with real mouse and key events: every editor command and
// every card-list command is one step that undo takes back byte for byte and redo puts again; a new
// edit after an undo drops the redo branch; Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in both views; the
// selections the user sees after undo, redraws and loads.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "app/layout_list_view.hpp"
#include "core/layer_row_text.hpp"
#include "core/layout_collection.hpp"
#include "formats/edit_data.hpp"
#include "formats/edit_data_file.hpp"
#include "formats/layout_package.hpp"
#include "platform/file_dialog_service.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "support/main_window_driver.hpp"
#include "support/main_window_session.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using kiv::app::MainWindow;
using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;
using kiv::platform::ScriptedFileDialogService;
using kiv::ui::MessageBoxDialog;
using kiv::views::CustomLayoutEditor;
using kiv::views::CustomLayoutEditorCanvas;

namespace {

// Three layouts whose windows use both the list and the tuple form and whole numbers, so that a
// restore that loses a form shows in the saved bytes.
CustomLayoutList mixedForms()
{
    CustomLayoutList list;
    for (long long n = 1; n <= 3; ++n) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        // Stored layouts share these three windows by position: the first lies in the top left
        // corner, the second at x 0.5 to 0.75 along the top edge, the third in the lower left
        // quarter. The tests aim their clicks by these ratios, so moving a window here breaks
        // them.
        std::vector<WindowRatio> windows{
            WindowRatio{{0.0, 0.0, 0.25, 0.25}, SeqForm::Tuple, 0b0011},
            WindowRatio::list(0.5, 0.0, 0.75, 0.25),
            WindowRatio{{0.0, 0.5, 0.5, 1.0}, SeqForm::List, 0b1000},
        };
        // n is at most 3, so this only cuts the list: layout 1 keeps just the tuple window, layout
        // 2 adds a list one, and only layout 3 has all three.
        windows.resize(std::size_t(n)); // layout n has n windows
        record.layout = LayoutData{CanvasSize{1920, 1080, SeqForm::List}, windows};
        list.set(n, std::make_shared<const CustomLayout>(record));
    }
    return list;
}

// Adds nothing to the session and only names the suite. The command tables reach the helpers
// through an EditHistory reference, which compiles only while the helpers they use are public.
class EditHistory : public MainWindowSession {};

// One row of a command table. The tests call prepare and run twice, the second time after an undo,
// so both must work again from the state the undo leaves.
struct Command {
    const char *name;
    std::function<void(EditHistory &)> prepare; // selections and display options: never a step
    std::function<void(EditHistory &)> run;     // exactly one step
    const char *undoText = nullptr;             // the step's name in the Edit menu, where checked
};

} // namespace

// Each command gets a freshly opened card 3. Its bytes are taken before and after the run, then
// compared after undo and after redo. Cancel ends the round, so the collection loaded once serves
// the whole table.
TEST_F(EditHistory, EveryEditorCommandIsOneStepThatUndoAndRedoReplayExactly)
{
    const std::vector<Command> commands{
        {"new window", [](EditHistory &) {},
         [](EditHistory &t) {
             // The button and the click on the canvas together must count as one step. The point
             // (0.8, 0.8) lies outside all the windows of layout 3, so the click does not land on
             // an existing one.
             t.editorButton("ButtonWindowNewOnEdit");
             t.click(t.at(0.8, 0.8));
         }},
        {"move drag of 20 motions", [](EditHistory &) {},
         [](EditHistory &t) { t.drag(t.at(0.125, 0.125), QPoint(int(t.shownCanvas().frame().w() / 80), 0), 20); }},
        {"corner resize drag", [](EditHistory &) {},
         [](EditHistory &t) { t.drag(t.at(0.25, 0.25), QPoint(0, int(t.shownCanvas().frame().h() / 80)), 20); }},
        {"guide snap",
         [](EditHistory &t) {
             // Pressed only while the guides are off, because prepare runs a second time after the
             // undo and must find them on again.
             if (!t.shownCanvas().options().showGuides)
                 t.editorButton("ButtonCheckGuideLine");
             // The point (0.6, 0.1) is inside the second window, which spans x 0.5 to 0.75 and y 0
             // to 0.25. The rows for trash, up and down select the same window.
             t.click(t.at(0.6, 0.1));
         },
         [](EditHistory &t) { QTest::mouseDClick(t.canvasTarget(), Qt::LeftButton, {}, t.at(0.6, 0.1)); }},
        {"trash", [](EditHistory &t) { t.click(t.at(0.6, 0.1)); }, [](EditHistory &t) { t.editorButton("ButtonWindowTrashOnEdit"); }},
        {"up", [](EditHistory &t) { t.click(t.at(0.6, 0.1)); }, [](EditHistory &t) { t.editorButton("ButtonUp"); }},
        {"down", [](EditHistory &t) { t.click(t.at(0.6, 0.1)); }, [](EditHistory &t) { t.editorButton("ButtonDown"); }},
        {"reference resolution",
         [](EditHistory &t) { qobject_cast<QComboBox *>(t.editor()->widget("ComboReference"))->setCurrentIndex(0); },
         [](EditHistory &t) { t.editorButton("ButtonParamDecision"); }},
    };
    load(mixedForms());
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        openCard(3);
        QUndoStack *stack = tool->editorUndoStack();
        ASSERT_EQ(stack->count(), 0);
        command.prepare(*this);
        // If prepare left a step of its own, the count of 1 checked after the run would no longer
        // prove that the command made exactly one.
        ASSERT_EQ(stack->count(), 0);
        const QByteArray before = editorBytes();
        command.run(*this);
        ASSERT_EQ(stack->count(), 1);
        const QByteArray after = editorBytes();
        // A command that changed nothing would pass the undo and redo comparisons below without
        // testing them.
        ASSERT_NE(before, after);
        expectViewsFollowModel();

        stack->undo();
        EXPECT_EQ(editorBytes(), before);
        expectViewsFollowModel();
        stack->redo();
        EXPECT_EQ(editorBytes(), after);
        expectViewsFollowModel();

        // A new edit after an undo drops the step that could have been redone.
        stack->undo();
        // The selection is made afresh, so the second run does not depend on what the undo left
        // selected.
        command.prepare(*this);
        command.run(*this);
        // The undo left the stack at index 0 with one step to redo. The new step replaces that
        // one, so the count stays 1 instead of growing to 2.
        EXPECT_EQ(stack->count(), 1);
        EXPECT_FALSE(stack->canRedo());

        answers = {BoxAnswer::Yes};                // Yes: drop the edit
        editorButton("ButtonCancel"); // ends the layout's history
        EXPECT_EQ(stack->count(), 0);
        EXPECT_EQ(tool->collection().layouts(), mixedForms()) << "Cancel stores nothing";
    }
}

TEST_F(EditHistory, UndoShowsTheReferenceSizeItPutsBack)
{
    load(mixedForms());
    openCard(1);
    auto *reference = qobject_cast<QComboBox *>(editor()->widget("ComboReference"));
    // Choosing an entry makes no step and is not yet the edit; the button on the next line applies
    // it.
    reference->setCurrentIndex(0);
    editorButton("ButtonParamDecision");
    ASSERT_EQ(document().referenceSize().width, 1024);
    tool->editorUndoStack()->undo();
    EXPECT_EQ(document().referenceSize().width, 1920);
    EXPECT_EQ(reference->currentText(), QStringLiteral("1920x1080(HD1080)"));
}

// All commands share one collection history, unlike the editor test, where each opened card starts
// empty. Every round therefore has to undo its way back to the loaded layouts before the next
// begins.
TEST_F(EditHistory, EveryCardListCommandIsOneStepThatUndoAndRedoReplayExactly)
{
    const std::vector<Command> commands{
        {"new and decision", [](EditHistory &) {},
         [](EditHistory &t) {
             // The new window is a step in the editor's own history, but the card list must gain
             // just one step, made when the decision stores the layout.
             t.listButton("ButtonLayoutNew");
             t.editorButton("ButtonWindowNewOnEdit");
             t.click(t.at(0.5, 0.5));
             t.editorButton("ButtonDecision");
         },
         "レイアウトの追加"},
        {"decision on a stored layout", [](EditHistory &t) { t.openCard(2); },
         [](EditHistory &t) {
             t.drag(t.at(0.125, 0.125), QPoint(20, 20), 3);
             t.editorButton("ButtonDecision");
         },
         "レイアウトの変更"},
        {"copy", [](EditHistory &t) { t.clickCard(1); }, [](EditHistory &t) { t.listButton("ButtonLayoutCopy"); }},
        {"delete", [](EditHistory &t) { t.clickCard(2); }, [](EditHistory &t) { t.listButton("ButtonLayoutTrash"); }},
        {"import", [](EditHistory &t) { t.clickCard(1); },
         [](EditHistory &t) {
             CustomLayoutList package;
             package.set(1, mixedForms().find(2));
             QString error;
             // A failed assertion leaves only this lambda, not the test. The import then never
             // runs, and the check of the stack index after the run stops the test.
             ASSERT_TRUE(kiv::formats::exportLayoutPackage(package, {}, t.path("Hall.mvpak"), &error))
                 << error.toStdString();
             // The path is queued before the button is pressed, because the scripted file dialog
             // answers from this queue.
             t.dialogs->answers.push_back(t.path("Hall.mvpak"));
             t.listButton("ButtonDataImport");
         }},
        // Opening a file is no step: it starts a new history (file_lifecycle_test).
    };
    load(mixedForms());
    QUndoStack *stack = tool->collectionUndoStack();
    for (const Command &command : commands) {
        SCOPED_TRACE(command.name);
        command.prepare(*this);
        // The index is compared, not the count: steps undone in an earlier round stay on the stack
        // until the next push. With one such step the count is 1 before and after a new command,
        // while the index goes from 0 to 1.
        const int steps = stack->index();
        const QByteArray before = collectionBytes();
        // Taken after prepare, since undo must bring back the selection the command started from
        // as well as the layouts.
        const std::vector<long long> selectionBefore = tool->collection().selection();
        command.run(*this);
        ASSERT_FALSE(tool->editorShown());
        ASSERT_EQ(stack->index(), steps + 1);
        ASSERT_FALSE(stack->canRedo());
        if (command.undoText) {
            EXPECT_EQ(stack->undoText(), QString::fromUtf8(command.undoText));
        }
        const QByteArray after = collectionBytes();
        ASSERT_NE(before, after);

        stack->undo();
        EXPECT_EQ(collectionBytes(), before);
        EXPECT_EQ(tool->collection().selection(), selectionBefore);
        EXPECT_EQ(drawnSelection(), tool->collection().selection());
        stack->redo();
        EXPECT_EQ(collectionBytes(), after);
        EXPECT_EQ(drawnSelection(), tool->collection().selection());

        stack->undo();
        command.prepare(*this);
        command.run(*this);
        EXPECT_FALSE(stack->canRedo());
        // Back to the start for the next command.
        while (stack->canUndo() && collectionBytes() != bytesOf(mixedForms()))
            stack->undo();
        // The loop also ends when nothing is left to undo, so this confirms that it really reached
        // the loaded layouts.
        ASSERT_EQ(collectionBytes(), bytesOf(mixedForms()));
    }
}

TEST_F(EditHistory, UndoingADeletePutsTheLayoutBackUnderItsNumberSelected)
{
    load(mixedForms());
    clickCard(2);
    listButton("ButtonLayoutTrash");
    ASSERT_EQ(tool->collection().layouts().size(), 2u);
    EXPECT_EQ(*tool->collection().layouts().find(2)->name, "cmv002"); // the former cmv003, renumbered
    keys(QKeySequence::Undo);
    ASSERT_EQ(tool->collection().layouts(), mixedForms());
    EXPECT_EQ(tool->collection().selection(), std::vector<long long>{2});
    EXPECT_EQ(drawnSelection(), std::vector<long long>{2});
}

TEST_F(EditHistory, UndoAndRedoKeysActOnTheViewShown)
{
    load(mixedForms());
    const QByteArray loaded = collectionBytes();
    clickCard(1);
    listButton("ButtonLayoutCopy");
    const QByteArray copied = collectionBytes();
    ASSERT_NE(loaded, copied);

    const std::vector<std::pair<const char *, QKeySequence>> redoKeys{
        {"Ctrl+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, {"Ctrl+Y", QKeySequence(Qt::CTRL | Qt::Key_Y)}};
    // Each pass undoes the copy and redoes it, ending where it began, so the second shortcut is
    // tested from the same state as the first.
    for (const auto &[name, redo] : redoKeys) {
        SCOPED_TRACE(name);
        keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(collectionBytes(), loaded);
        keys(redo);
        EXPECT_EQ(collectionBytes(), copied);
    }

    // In the editor the same keys act on the layout, and leave the card list's history alone.
    openCard(2);
    const QByteArray opened = editorBytes();
    drag(at(0.125, 0.125), QPoint(30, 0), 4);
    const QByteArray moved = editorBytes();
    ASSERT_NE(opened, moved);
    for (const auto &[name, redo] : redoKeys) {
        SCOPED_TRACE(name);
        keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_EQ(editorBytes(), opened);
        // The copy is still a step that could be undone in the card list, so a key sent to the
        // wrong history would show here.
        EXPECT_EQ(collectionBytes(), copied);
        keys(redo);
        EXPECT_EQ(editorBytes(), moved);
    }
}

TEST_F(EditHistory, CardSelectionIsAlwaysDrawnAndNeverPointsPastTheList)
{
    load(mixedForms());
    clickCard(3);
    listButton("ButtonLayoutCopy");
    EXPECT_EQ(drawnSelection(), std::vector<long long>{3}) << "the redraw after Copy keeps the selection drawn";

    tool->window()->resize(tool->window()->width() + 40, tool->window()->height());
    // Lets the resize and the redraw it causes happen before the drawn selection is read.
    QApplication::processEvents();
    EXPECT_EQ(drawnSelection(), tool->collection().selection()) << "a resize redraws the selection too";

    clickCard(4);
    listButton("ButtonLayoutTrash");
    EXPECT_TRUE(tool->collection().selection().empty()) << "card 4 is gone, so is its selection";
    listButton("ButtonLayoutTrash"); // acts on nothing
    // The first delete removed the copy, which was card 4. Had the second press deleted anything,
    // fewer than the three loaded layouts would remain.
    EXPECT_EQ(tool->collection().layouts(), mixedForms());

    clickCard(2);
    answers = {BoxAnswer::No}; // the copy and the delete are unsaved work: opening asks, and No drops it
    load(mixedForms(), "again.mvdata");
    // Card 2 was selected and the newly loaded list has a card 2 as well, so the load itself must
    // clear the selection; a check for numbers past the end would not.
    EXPECT_TRUE(tool->collection().selection().empty());
    EXPECT_TRUE(drawnSelection().empty());
}

TEST_F(EditHistory, TheLayerListNeverLosesTheRowOfTheSelectedWindow)
{
    load(mixedForms());
    openCard(3);
    click(at(0.6, 0.1));
    ASSERT_EQ(document().currentWindow(), 1);
    auto *tree = editor()->layerTree();
    // Rows and windows share their index here: window 1 is row 1.
    ASSERT_EQ(tree->selectedRows(), QList<int>{1});

    // A click under the last row, then a Ctrl+click on the selected row.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, tree->viewport()->height() - 5));
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_EQ(tree->selectedRows(), QList<int>{1});
    const QRect row = tree->rowRect(1);
    // In Qt's extended selection a Ctrl+click on a selected row deselects it. The layer list must
    // keep the row, or the current window would have none marked.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_EQ(tree->selectedRows(), QList<int>{1});

    // Choosing another row still selects its window.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->rowRect(2).center());
    // Shows that the list still reacts to clicks, which the checks above would not notice if it
    // ignored them all.
    EXPECT_EQ(document().currentWindow(), 2);
}
