// The editor's keys and its window clipboard with real key events: every key on the canvas, each
// edit one undo step, nothing without a selected window, each command key its action's shortcut
// (off with its action, alive only where the focus is), copy in one layout and paste in another,
// the window limit on paste, and a canvas size outside the reference table.
#include "support/main_window_session.hpp"

#include "core/reference_resolution.hpp"
#include "ui/views/editor_actions.hpp"
#include "ui/views/window_layer_tree.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QUndoStack>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::core::LayoutData;
using kiv::core::WindowRatio;
using kiv::views::EditorCommand;

namespace {

// areaLayout 1: a window of 10 x 10 cells at (10, 10) on top of one of 8 x 8 at the corner. areaLayout 2:
// one window. areaLayout 3: the window limit. areaLayout 4: a monitor outside the reference table.
CustomLayoutList keyLayouts()
{
    CustomLayoutList list;
    // Stores one layout under number `n`. The list holds shared pointers to const records, so
    // `record` is filled completely before it is copied into one.
    auto add = [&](long long n, CanvasSize size, std::vector<WindowRatio> windows) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = LayoutData{size, std::move(windows)};
        list.set(n, std::make_shared<const CustomLayout>(record));
    };
    // The first window in a list is the topmost, so index 0 here is the 10 x 10 window and index 1
    // the one in the corner. The tests rely on this order when they name a window by its index.
    add(1, {1920, 1080}, {cells(10, 10, 20, 20), cells(0, 0, 8, 8)});
    add(2, {1920, 1080}, {cells(30, 30, 40, 40)});
    // All 32 windows share one rectangle: the tests need the count, not the places, and one more
    // window would exceed the limit.
    add(3, {1920, 1080}, std::vector<WindowRatio>(32, cells(0, 0, 4, 4)));
    add(4, {1000, 1000}, {cells(0, 0, 20, 20)});
    return list;
}

class EditorKeys : public MainWindowSession {
protected:
    // Back to the card list, dropping the layout's edits (Cancel asks first where there are some).
    void cancelEditor()
    {
        // The answer is queued before the click because the box opens during it. Cancel without
        // edits asks nothing and would leave the Yes unused, so the list is cleared to keep it
        // from answering a later box.
        answers = {BoxAnswer::Yes};
        editorButton("ButtonCancel");
        answers.clear();
    }

public:
    // Keys are sent to the canvas itself, which holds the focus, while the mouse events go to
    // `canvasTarget()`.
    QWidget *canvasWidget() const { return editor()->canvas(); }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(canvasWidget(), Qt::Key(k), mods); }
    std::vector<WindowRatio> windows() const { return document().windows(); }
    // The undo steps of the layout being edited, separate from the undo stack of the card list's
    // collection.
    QUndoStack *stack() const { return tool->editorUndoStack(); }
    QAction *action(EditorCommand command) const { return editor()->editorActions()->action(command); }
};

} // namespace

// Each case opens layout 1 afresh, selects a window by a click, presses one key and compares the
// windows, the selection and the undo stack. Undo must then give back the exact bytes from before
// the key, so the next case starts from the same layout.
TEST_F(EditorKeys, EveryCanvasKeyIsOneUndoStep)
{
    const WindowRatio top = cells(10, 10, 20, 20);
    const WindowRatio corner = cells(0, 0, 8, 8);
    struct Case {
        const char *name;
        int select; // the window clicked first
        int key;
        Qt::KeyboardModifiers mods;
        std::vector<WindowRatio> expected;
        // The index expected after the key; -1 stands for no selection.
        int selectedAfter;
    };
    // A plain arrow shifts both edges by one cell, so 10..20 becomes 11..21; with Shift just the
    // right or bottom edge moves, giving 10..21. Page Down on window 0 and Page Up on window 1 end
    // in the same order, but the selection follows the moved window: to index 1 in the first case,
    // to 0 in the second.
    const Case cases[] = {
        {"right", 0, Qt::Key_Right, {}, {cells(11, 10, 21, 20), corner}, 0},
        {"left", 0, Qt::Key_Left, {}, {cells(9, 10, 19, 20), corner}, 0},
        {"down", 0, Qt::Key_Down, {}, {cells(10, 11, 20, 21), corner}, 0},
        {"up", 0, Qt::Key_Up, {}, {cells(10, 9, 20, 19), corner}, 0},
        {"keypad arrow", 0, Qt::Key_Right, Qt::KeypadModifier, {cells(11, 10, 21, 20), corner}, 0},
        {"grow right", 0, Qt::Key_Right, Qt::ShiftModifier, {cells(10, 10, 21, 20), corner}, 0},
        {"shrink right", 0, Qt::Key_Left, Qt::ShiftModifier, {cells(10, 10, 19, 20), corner}, 0},
        {"grow bottom", 0, Qt::Key_Down, Qt::ShiftModifier, {cells(10, 10, 20, 21), corner}, 0},
        {"shrink bottom", 0, Qt::Key_Up, Qt::ShiftModifier, {cells(10, 10, 20, 19), corner}, 0},
        {"delete", 0, Qt::Key_Delete, {}, {corner}, -1},
        {"page down", 0, Qt::Key_PageDown, {}, {corner, top}, 1},
        {"page up", 1, Qt::Key_PageUp, {}, {corner, top}, 0},
    };
    load(keyLayouts());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openCard(1);
        click(c.select == 0 ? at(0.375, 0.375) : at(0.1, 0.1));
        ASSERT_EQ(document().currentWindow(), c.select);
        ASSERT_TRUE(canvasWidget()->hasFocus()) << "a click gives the canvas the keys";
        // Taken after the click, so that the comparison after undo covers the key's edit alone.
        const QByteArray before = editorBytes();

        key(c.key, c.mods);
        EXPECT_EQ(values(windows()), values(c.expected));
        // Exactly one also proves that the stack was empty when the card was opened: a step left
        // from the previous case would make it two.
        EXPECT_EQ(stack()->count(), 1);
        if (c.selectedAfter >= 0)
            EXPECT_EQ(document().currentWindow(), c.selectedAfter);
        else
            EXPECT_FALSE(document().currentWindow());
        expectViewsFollowModel();
        stack()->undo();
        EXPECT_EQ(editorBytes(), before);
        expectViewsFollowModel();
        cancelEditor();
    }
}

// Each key is pressed twice: with its action disabled nothing may happen, and with it enabled the
// action must fire exactly once. A key handler on the canvas that bypassed the action would show
// up in the first half.
TEST_F(EditorKeys, EachCommandKeyIsItsActionAndGoesOffWithIt)
{
    struct Case {
        const char *name;
        QKeySequence key;
        EditorCommand command;
    };
    const Case cases[] = {
        {"delete", QKeySequence(QKeySequence::Delete), EditorCommand::DeleteWindows},
        {"page up", QKeySequence(Qt::Key_PageUp), EditorCommand::RaiseWindow},
        {"page down", QKeySequence(Qt::Key_PageDown), EditorCommand::LowerWindow},
        {"select all", QKeySequence(QKeySequence::SelectAll), EditorCommand::SelectAllWindows},
        {"copy", QKeySequence(QKeySequence::Copy), EditorCommand::CopyWindows},
        {"paste", QKeySequence(QKeySequence::Paste), EditorCommand::PasteWindows},
    };
    load(keyLayouts());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openCard(1);
        click(at(0.1, 0.1)); // the lower window: Page Up and Page Down both have somewhere to go
        ASSERT_EQ(document().currentWindow(), 1);
        // The spy is set up before the action is disabled, so its count runs through both halves:
        // 0 first, then 1.
        QSignalSpy triggered(action(c.command), &QAction::triggered);
        const QByteArray before = editorBytes();
        // A marker that a copy slipping past the disabled action would overwrite. It is set anew
        // in each round because the enabled Copy replaces it.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));

        action(c.command)->setEnabled(false);
        QTest::keySequence(canvasWidget(), c.key);
        EXPECT_EQ(triggered.count(), 0);
        EXPECT_EQ(editorBytes(), before) << "no second path behind the action";
        // Select All leaves the windows alone, so its effect would show in the selection: it would
        // become both windows instead of window 1.
        EXPECT_EQ(document().selection(), (kiv::core::WindowSelection{1}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        EXPECT_TRUE(canvasWidget()->hasFocus());

        action(c.command)->setEnabled(true);
        QTest::keySequence(canvasWidget(), c.key);
        EXPECT_EQ(triggered.count(), 1);
        // Copy and Select All leave no step while Delete leaves one, so the loop undoes whatever
        // is there before the layout is closed.
        while (stack()->canUndo())
            stack()->undo();
        cancelEditor();
    }
}

// The shortcuts differ in reach: Delete, Page Up, Page Down and Select All need the focus on the
// canvas, while Copy and Paste also work with the focus on the layer list.
TEST_F(EditorKeys, WindowKeysActOnTheCanvasAndCopyAndPasteAnywhereInTheEditingArea)
{
    load(keyLayouts());
    openCard(1);
    click(at(0.375, 0.375));
    QWidget *list = editor()->layerTree();
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    for (QKeySequence key : {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_PageDown),
                             QKeySequence(Qt::Key_PageUp), QKeySequence(QKeySequence::SelectAll)})
        QTest::keySequence(list, key);
    EXPECT_EQ(document().windowCount(), 2);
    EXPECT_EQ(stack()->count(), 0) << "the list keeps its own keys";

    // The selection is set in code because a click on the window would give the canvas the focus,
    // and the point here is that the list has it.
    canvas()->setSelection({0});
    list->setFocus();
    QTest::keySequence(list, QKeySequence::Copy);
    QTest::keySequence(list, QKeySequence::Paste);
    // The paste is added last, below the others, one cell right and down: 10..20 becomes 11..21.
    // Copy is no edit, so the stack holds one step.
    EXPECT_EQ(values(windows()), values({cells(10, 10, 20, 20), cells(0, 0, 8, 8), cells(11, 11, 21, 21)}));
    EXPECT_EQ(stack()->count(), 1);
    cancelEditor();

    // Back in the card list the editor's keys are gone with its page.
    ASSERT_FALSE(tool->editorShown());
    ASSERT_EQ(document().windowCount(), 0);
    // The clipboard still holds the copied window, so a paste that reached the hidden editor would
    // raise the count from 0 to 1.
    QTest::keySequence(tool->window(), QKeySequence::Paste);
    EXPECT_EQ(document().windowCount(), 0);
}

TEST_F(EditorKeys, TheCanvasShowsThatItHasTheKeys)
{
    load(keyLayouts());
    openCard(1);
    QWidget *view = canvasTarget();
    const QColor highlight = canvasWidget()->palette().color(QPalette::Highlight);
    // Reads one pixel just inside the left edge at half height, where the focus border is drawn.
    auto border = [&] { return view->grab().toImage().pixelColor(1, view->height() / 2); };
    canvasWidget()->clearFocus();
    EXPECT_NE(border(), highlight);
    click(at(0.9, 0.9));
    ASSERT_TRUE(canvasWidget()->hasFocus());
    EXPECT_EQ(border(), highlight);
}

TEST_F(EditorKeys, KeysStopAtTheEdgeAndTheMinimumAndDoNothingWithoutASelection)
{
    load(keyLayouts());
    openCard(2);
    // The window spans 30..40 and so touches the right and bottom edges; it is also alone in its
    // layout. None of the keys below has anywhere to move, grow or reorder it.
    click(at(0.875, 0.875));
    ASSERT_EQ(document().currentWindow(), 0);
    for (auto [k, mods] : {std::pair{Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier},
                           {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier},
                           {Qt::Key_PageUp, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier}})
        key(k, mods);
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40)}));
    EXPECT_EQ(stack()->count(), 0) << "a key that changes nothing is no step";
    // Ten presses on a width of ten cells: six bring it down to the minimum of four, and the last
    // four change nothing, hence six undo steps.
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(values(windows()), values({cells(30, 30, 34, 40)})) << "four cells is the minimum";
    EXPECT_EQ(stack()->count(), 6);
    cancelEditor();

    openCard(2);
    click(at(0.1, 0.1)); // empty monitor: nothing selected
    ASSERT_FALSE(document().currentWindow());
    for (int k : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Delete, Qt::Key_PageUp, Qt::Key_PageDown})
        key(k);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40)}));
    EXPECT_EQ(stack()->count(), 0);
    cancelEditor();
}

TEST_F(EditorKeys, TabSelectsInLayerOrderAndEscapeDropsAPendingWindow)
{
    load(keyLayouts());
    openCard(1);
    click(at(0.9, 0.9));
    ASSERT_FALSE(document().currentWindow());
    key(Qt::Key_Tab);
    EXPECT_EQ(document().currentWindow(), 0) << "without a selection Tab starts at the top window";
    key(Qt::Key_Tab);
    EXPECT_EQ(document().currentWindow(), 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(document().currentWindow(), 0) << "wraps round";
    // Qt reports Shift+Tab as `Key_Backtab`. From the top window it wraps back to the last one.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(document().currentWindow(), 1);
    expectViewsFollowModel();
    EXPECT_TRUE(canvasWidget()->hasFocus()) << "Tab stays on the canvas";
    EXPECT_EQ(stack()->count(), 0) << "selecting is no edit";

    editorButton("ButtonWindowNewOnEdit");
    ASSERT_TRUE(shownCanvas().isPlacingNewWindow());
    // The preview of the pending window is drawn where the mouse is, so a move is needed before
    // there is anything for Escape to remove.
    QTest::mouseMove(canvasTarget(), at(0.7, 0.7));
    const QString preview = QStringLiteral("cw");
    ASSERT_FALSE(editor()->canvas()->findWithTag(preview).isEmpty());
    // The press on the button may have taken the focus, and Escape has to arrive at the canvas.
    canvasWidget()->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(shownCanvas().isPlacingNewWindow());
    EXPECT_TRUE(editor()->canvas()->findWithTag(preview).isEmpty());
    // The point is clear of both windows, so a placement still pending would add a third one here.
    click(at(0.7, 0.7));
    EXPECT_EQ(document().windowCount(), 2) << "the click after Escape places nothing";
    EXPECT_EQ(stack()->count(), 0);
}

// The clipboard outlives the editor page: the copy is taken in one layout, which is closed by
// Decision, and pasted in another.
TEST_F(EditorKeys, ACopyPastesIntoAnotherLayoutAfterDecision)
{
    load(keyLayouts());
    openCard(1);
    click(at(0.375, 0.375));
    keys(QKeySequence::Copy);
    // Windows are copied as ratios of the monitor, left, top, right, bottom: 10/40 = 0.25 and
    // 20/40 = 0.5.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[0.25, 0.25, 0.5, 0.5]"));
    editorButton("ButtonDecision");
    ASSERT_FALSE(tool->editorShown());

    openCard(2);
    click(at(0.875, 0.875));
    keys(QKeySequence::Paste);
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40), cells(11, 11, 21, 21)}))
        << "one cell right and down, below the other windows";
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_EQ(stack()->count(), 1);
    expectViewsFollowModel();
    // A second paste lands at 11..21 again, not at 12..22, because the offset is counted from the
    // copied window. It is still a step of its own, so two undos follow.
    keys(QKeySequence::Paste);
    EXPECT_EQ(values(windows()).back(), cells(11, 11, 21, 21).v) << "the copy is pasted, not the last paste";
    stack()->undo();
    stack()->undo();
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40)}));
    cancelEditor();

    // Where the copy does not fit one cell further on, it lands in place.
    openCard(2);
    click(at(0.875, 0.875));
    keys(QKeySequence::Copy);
    keys(QKeySequence::Paste);
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40), cells(30, 30, 40, 40)}));
    cancelEditor();
}

TEST_F(EditorKeys, PasteAtTheWindowLimitShowsTheLimitBox)
{
    load(keyLayouts());
    openCard(2);
    click(at(0.875, 0.875));
    keys(QKeySequence::Copy);
    // Closing the layout with Cancel does not empty the clipboard, so the copy is still there for
    // layout 3.
    cancelEditor();
    openCard(3);
    click(at(0.05, 0.05));
    keys(QKeySequence::Paste);
    EXPECT_EQ(document().windowCount(), 32);
    // The refused paste leaves no empty step on the undo stack.
    EXPECT_EQ(stack()->count(), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), QString::fromUtf8("Window数は32を超えることはできません。"));
}

TEST_F(EditorKeys, ASizeOutsideTheReferenceTableKeepsItsOwnEntry)
{
    load(keyLayouts());
    // The widgets are looked up once and used for both layouts: the editor keeps them from one
    // opening to the next.
    auto *reference = qobject_cast<QComboBox *>(editor()->widget("ComboReference"));
    auto *aspect = qobject_cast<QLabel *>(editor()->widget("LabelAspect"));
    openCard(4);
    EXPECT_EQ(reference->currentText(), QStringLiteral("1000x1000"));
    EXPECT_TRUE(aspect->text().endsWith(QStringLiteral("1:1(1.00)"))) << aspect->text().toStdString();
    editorButton("ButtonParamDecision");
    EXPECT_EQ(document().referenceSize().width, 1000);
    EXPECT_EQ(document().referenceSize().height, 1000);
    EXPECT_EQ(stack()->count(), 0) << "pressing without choosing keeps the size";

    // Choosing a row changes nothing in the document yet; the button below applies it as one undo
    // step.
    reference->setCurrentIndex(kiv::core::DEFAULT_REFERENCE_ROW);
    editorButton("ButtonParamDecision");
    EXPECT_EQ(document().referenceSize().width, 1920);
    EXPECT_EQ(reference->count(), kiv::core::REFERENCE_RESOLUTION_COUNT) << "the table's rows only";
    // Undo restores the size together with its extra row in the box, which had gone when a size
    // from the table was applied.
    stack()->undo();
    EXPECT_EQ(reference->currentText(), QStringLiteral("1000x1000"));
    EXPECT_EQ(document().referenceSize().width, 1000);
    cancelEditor();

    // A layout with a size from the table must not inherit the extra row that layout 4 had added.
    openCard(1);
    EXPECT_EQ(reference->count(), kiv::core::REFERENCE_RESOLUTION_COUNT);
    EXPECT_EQ(reference->currentIndex(), kiv::core::DEFAULT_REFERENCE_ROW);
}
