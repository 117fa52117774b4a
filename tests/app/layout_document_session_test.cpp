// The layout document as the editor uses it, with real events: one selection shared by the canvas
// and the layer list, the tool's states and modifiers, a held arrow key as one step, and an undo
// that redraws only the windows it changes.
#include "support/main_window_session.hpp"

#include "ui/views/editor_actions.hpp"
#include "ui/views/window_tool.hpp"

#include <QAction>
#include <QSignalSpy>

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QUndoStack>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::core::LayoutData;
using kiv::core::WindowRatio;
using kiv::views::LayoutCanvasPainter;
using kiv::views::WindowTool;

namespace {

// Three windows side by side, apart from each other.
CustomLayoutList threeApart()
{
    CustomLayoutList list;
    CustomLayout record;
    record.name = kiv::core::customLayoutName(1);
    // The windows are 8 cells wide with 4 free cells between them, and all end at row 10. That
    // leaves the lower part of the canvas empty, where the tests press at (0.5, 0.9) to hit no
    // window.
    record.layout = LayoutData{CanvasSize{1920, 1080}, std::vector<WindowRatio>{cells(2, 2, 10, 10), cells(14, 2, 22, 10),
                                                                                 cells(26, 2, 34, 10)}};
    list.set(1, std::make_shared<const CustomLayout>(record));
    return list;
}

// Each test starts with the three-window layout open in the editor and acts on it through the
// canvas, the layer list or the buttons. The helpers turn window and row indexes into screen
// positions at the moment of use, so they stay right after a window has moved.
class DocumentSession : public MainWindowSession {
public:
    void SetUp() override
    {
        // The base class comes first, since loading a collection and opening its card need the
        // main window it sets up.
        MainWindowSession::SetUp();
        load(threeApart());
        openCard(1);
    }
    kiv::views::WindowLayerTree *tree() const { return editor()->layerTree(); }
    QUndoStack *stack() const { return tool->editorUndoStack(); }
    // The centre of window `k` on the canvas.
    QPoint centre(int k) const
    {
        // The index is not checked, so k must be below the number of drawn windows. The position
        // is read from what the canvas has drawn, not from the model.
        const auto &r = shownCanvas().drawnWindows()[std::size_t(k)];
        return QPoint(int((r.sx + r.ex) / 2), int((r.sy + r.ey) / 2));
    }
    void pressWith(QPoint p, Qt::KeyboardModifiers mods)
    {
        // Press and release fall on the same point, so the tool sees a click with modifiers and no
        // drag.
        QTest::mousePress(canvasTarget(), Qt::LeftButton, mods, p);
        QTest::mouseRelease(canvasTarget(), Qt::LeftButton, mods, p);
    }
    void clickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        // Item views take mouse events on their viewport, not on the outer widget, so the click is
        // sent there.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, mods, tree()->rowRect(row).center());
    }
    // A key as the keyboard sends it while held: the first press, then repeats.
    void holdKey(Qt::Key key, int repeats)
    {
        QWidget *target = editor()->canvas();
        // The loop sends repeats + 1 presses: 4 repeats make five, and only the first lacks the
        // auto-repeat flag. The single release comes after them all, which is what lets the editor
        // see one held key.
        for (int k = 0; k <= repeats; ++k) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), k > 0);
            QApplication::sendEvent(target, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // The indexes come in the order in which the windows were selected, not sorted.
    std::vector<int> selection() const { return document().selection(); }
};

} // namespace

TEST_F(DocumentSession, TheCanvasAndTheListShowOneSelection)
{
    struct Step {
        const char *what;
        std::function<void(DocumentSession &)> act;
        std::vector<int> selected;
    };
    // The steps run in this order on one session, and each expects the selection the step before
    // it left. For example, {1, 2, 0} becomes {2, 0} when window 1 is taken out. Moving or
    // dropping a step changes what the later ones should expect.
    const Step steps[] = {
        {"a click on a window", [](DocumentSession &s) { s.click(s.centre(1)); }, {1}},
        {"Ctrl+click adds", [](DocumentSession &s) { s.pressWith(s.centre(2), Qt::ControlModifier); }, {1, 2}},
        {"Shift+click adds", [](DocumentSession &s) { s.pressWith(s.centre(0), Qt::ShiftModifier); }, {1, 2, 0}},
        {"Ctrl+click removes", [](DocumentSession &s) { s.pressWith(s.centre(1), Qt::ControlModifier); }, {2, 0}},
        {"a row of the list", [](DocumentSession &s) { s.clickRow(1); }, {1}},
        {"Ctrl+click on a row", [](DocumentSession &s) { s.clickRow(2, Qt::ControlModifier); }, {1, 2}},
        {"a click on empty canvas", [](DocumentSession &s) { s.click(s.at(0.5, 0.9)); }, {}},
        {"Shift+click with nothing selected", [](DocumentSession &s) { s.pressWith(s.centre(2), Qt::ShiftModifier); },
         {2}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        std::vector<int> chosen = selection();
        // The document's order is compared first, as it is part of the expectation. Only then is
        // the copy sorted, because the list reports its rows from top to bottom.
        EXPECT_EQ(chosen, step.selected);
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(tree()->selectedRows(), QList<int>(chosen.begin(), chosen.end()));
        expectViewsFollowModel();
    }
}

TEST_F(DocumentSession, AnUndoMovesTheSelectionBackInBothViews)
{
    click(centre(0));
    editorButton("ButtonWindowTrashOnEdit");
    ASSERT_EQ(document().windowCount(), 2);
    EXPECT_TRUE(tree()->selectedRows().isEmpty());
    stack()->undo();
    // The delete left nothing selected, so the undo has to restore the selection along with the
    // window.
    EXPECT_EQ(selection(), (std::vector<int>{0}));
    EXPECT_EQ(tree()->selectedRows(), (QList<int>{0}));
    expectViewsFollowModel();
}

TEST_F(DocumentSession, TheToolFollowsPressesAndModifiers)
{
    struct Case {
        const char *what;
        std::function<QPoint(DocumentSession &)> where;
        Qt::KeyboardModifiers mods;
        WindowTool::State pressed;
    };
    const Case cases[] = {
        {"a window's body", [](DocumentSession &s) { return s.centre(1); }, {}, WindowTool::State::Moving},
        {"a window's corner mark",
         [](DocumentSession &s) {
             const auto &r = s.shownCanvas().drawnWindows()[1];
             return QPoint(int(r.ex), int(r.ey));
         },
         {}, WindowTool::State::Resizing},
        {"empty canvas", [](DocumentSession &s) { return s.at(0.5, 0.9); }, {}, WindowTool::State::BandSelecting},
        // With Ctrl or Shift a press only changes the selection; nothing is dragged.
        {"Ctrl on a body", [](DocumentSession &s) { return s.centre(1); }, Qt::ControlModifier, WindowTool::State::Idle},
        {"Shift on a body", [](DocumentSession &s) { return s.centre(1); }, Qt::ShiftModifier, WindowTool::State::Idle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, window 1 would stay selected from one case to the next, and the Ctrl press
        // would start from a different selection than the case describes.
        canvas()->clearSelection();
        QTest::mousePress(canvasTarget(), Qt::LeftButton, c.mods, c.where(*this));
        // The state has to be read between press and release, since the release puts the tool back
        // to Idle in every case.
        EXPECT_EQ(shownCanvas().tool().state(), c.pressed);
        QTest::mouseRelease(canvasTarget(), Qt::LeftButton, c.mods, c.where(*this));
        EXPECT_EQ(shownCanvas().tool().state(), WindowTool::State::Idle);
    }

    // A press on a member of a group moves the group.
    canvas()->setSelection({0, 2});
    // Window 2 is already in the selection {0, 2}, so the plain press keeps the group and drags it
    // whole instead of selecting window 2 alone.
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(shownCanvas().tool().state(), WindowTool::State::MovingGroup);
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, centre(2));

    // New: the tool waits for the press that places the window, and a right press drops it.
    editorButton("ButtonWindowNewOnEdit");
    EXPECT_EQ(shownCanvas().tool().state(), WindowTool::State::Placing);
    QTest::mousePress(canvasTarget(), Qt::RightButton, {}, at(0.5, 0.9));
    EXPECT_EQ(shownCanvas().tool().state(), WindowTool::State::Idle);
    // The count is still the three windows of the start, so the dropped placement added none.
    EXPECT_EQ(document().windowCount(), 3);
}

TEST_F(DocumentSession, AHeldArrowKeyIsOneStepAndAPressAgainIsAnother)
{
    click(centre(0));
    // Counts are compared with this value, not with zero, so the test does not depend on what the
    // stack held before.
    const int before = stack()->count();
    holdKey(Qt::Key_Right, 4);
    // Five presses move the window five cells to the right: 2 to 10 becomes 7 to 15, with the rows
    // unchanged. It now reaches past cell 14, where window 1 begins, so a neighbour does not stop
    // a move.
    EXPECT_EQ(document().windows()[0].v, cells(7, 2, 15, 10).v);
    EXPECT_EQ(stack()->count(), before + 1);
    EXPECT_EQ(stack()->undoText(), QString::fromUtf8("ウィンドウの移動")); // "Move window" in the suite's Japanese
    // The release at the end of the first hold closed that step, so a new press in the same
    // direction must not be merged into it. Two undos are then needed to get back to cell 2.
    holdKey(Qt::Key_Right, 0);
    EXPECT_EQ(stack()->count(), before + 2);
    stack()->undo();
    stack()->undo();
    EXPECT_EQ(document().windows()[0], cells(2, 2, 10, 10));
    expectViewsFollowModel();
}

TEST_F(DocumentSession, ADragIsOneStepAndAClickIsNone)
{
    const int before = stack()->count();
    click(centre(1));
    EXPECT_EQ(stack()->count(), before);
    drag(centre(1), QPoint(10, 0), 12);
    EXPECT_EQ(stack()->count(), before + 1);
    EXPECT_EQ(stack()->undoText(), QString::fromUtf8("ウィンドウの移動")); // "Move window" in the suite's Japanese
    // Only the fact that the window left its place is checked, not where the drag put it.
    EXPECT_NE(document().windows()[1], cells(14, 2, 22, 10));
    stack()->undo();
    EXPECT_EQ(document().windows()[1], cells(14, 2, 22, 10));
    expectViewsFollowModel();
}

TEST_F(DocumentSession, AnUndoRedrawsOnlyTheWindowsItChanges)
{
    click(centre(1));
    QTest::keyClick(editor()->canvas(), Qt::Key_Down);
    auto *c = editor()->canvas();
    // The item lists are taken after the move and before the undo. A redrawn window gets new
    // items, so an equal list afterwards means the window was left alone, and a different one
    // means it was drawn again.
    const QList<int> untouched0 = c->findWithTag(LayoutCanvasPainter::groupTag(0));
    const QList<int> untouched2 = c->findWithTag(LayoutCanvasPainter::groupTag(2));
    const QList<int> moved = c->findWithTag(LayoutCanvasPainter::groupTag(1));
    stack()->undo();
    EXPECT_EQ(c->findWithTag(LayoutCanvasPainter::groupTag(0)), untouched0);
    EXPECT_EQ(c->findWithTag(LayoutCanvasPainter::groupTag(2)), untouched2);
    EXPECT_NE(c->findWithTag(LayoutCanvasPainter::groupTag(1)), moved);
    expectViewsFollowModel();
}

TEST_F(DocumentSession, EachWindowCommandIsOneActionForItsButtonsAndItsKey)
{
    kiv::views::EditorActions *actions = editor()->editorActions();
    // The spy watches the shared action itself, so a button or key that deleted windows by another
    // route would leave the count below 3.
    QSignalSpy deletes(actions->action(kiv::views::EditorCommand::DeleteWindows), &QAction::triggered);
    // The Trash button of the canvas strip, the one of the layer panel and the Delete key.
    click(centre(2));
    // The windows go from the last to the first, so the indexes of those still to be deleted do
    // not shift.
    editorButton("ButtonWindowTrashOnEdit");
    click(centre(1));
    editorButton("ButtonWindowTrash");
    click(centre(0));
    QTest::keyClick(editor()->canvas(), Qt::Key_Delete);
    EXPECT_EQ(deletes.count(), 3);
    EXPECT_EQ(document().windowCount(), 0);

    // With several windows selected, Up and Down are off: their buttons and keys do nothing.
    stack()->undo();
    // Three undos, one for each delete, bring back the three windows that the next part needs.
    stack()->undo();
    stack()->undo();
    canvas()->setSelection({0, 1});
    QAction *raise = actions->action(kiv::views::EditorCommand::RaiseWindow);
    EXPECT_FALSE(raise->isEnabled());
    EXPECT_FALSE(editor()->widget("ButtonUp")->isEnabled());
    // This is a copy, so it still holds the old order after the keys below have changed the
    // document.
    const auto before = document().windows();
    QTest::keyClick(editor()->canvas(), Qt::Key_PageUp);
    EXPECT_EQ(document().windows(), before);
    canvas()->setSelection({1});
    EXPECT_TRUE(raise->isEnabled());
    EXPECT_TRUE(editor()->widget("ButtonUp")->isEnabled());
    QTest::keyClick(editor()->canvas(), Qt::Key_PageUp);
    // Raising moves a window towards the front of the vector: window 1 now stands at index 0.
    EXPECT_EQ(document().windows()[0], before[1]);
}
