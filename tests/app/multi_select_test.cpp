// Several windows at once with real mouse and key events: Ctrl+click, Shift+click, the rubber band,
// Ctrl+A, layer rows, Escape and a click on empty space; then the group's drag, arrows, delete,
// copy and paste across layouts and the arrange menu, each one undo step.
#include "support/main_window_session.hpp"

#include "ui/views/arrange_menu.hpp"

#include <QAction>
#include <QUndoStack>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;
using kiv::core::LayoutData;
using kiv::core::WindowRatio;
using kiv::core::WindowSelection;

namespace {

const WindowRatio A = cells(0, 0, 10, 10);
const WindowRatio B = cells(20, 0, 30, 10);
const WindowRatio C = cells(0, 20, 10, 30);

// areaLayout 1: windows A, B and C; layout 2: one window at the far corner.
CustomLayoutList threeWindows()
{
    CustomLayoutList list;
    auto add = [&](long long n, std::vector<WindowRatio> windows) {
        CustomLayout record;
        record.name = kiv::core::customLayoutName(n);
        record.layout = LayoutData{CanvasSize{1920, 1080}, std::move(windows)};
        list.set(n, std::make_shared<const CustomLayout>(record));
    };
    add(1, {A, B, C});
    add(2, {cells(30, 30, 40, 40)});
    return list;
}

class MultiSelect : public MainWindowSession {
public:
    void SetUp() override
    {
        MainWindowSession::SetUp();
        load(threeWindows());
        openCard(1);
    }
    // Canvas points in windows A, B, C and on the empty monitor.
    QPoint inA() const { return at(0.125, 0.125); }
    QPoint inB() const { return at(0.625, 0.125); }
    QPoint inC() const { return at(0.125, 0.625); }
    QPoint empty() const { return at(0.9, 0.9); }
    void clickWith(QPoint p, Qt::KeyboardModifiers mods)
    {
        QTest::mousePress(canvasTarget(), Qt::LeftButton, mods, p);
        QTest::mouseRelease(canvasTarget(), Qt::LeftButton, mods, p);
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(editor()->canvas(), Qt::Key(k), mods); }
    WindowSelection selected() const { return canvas()->selection(); }
    std::vector<WindowRatio> windows() const { return document().windows(); }
    QUndoStack *stack() const { return tool->editorUndoStack(); }
    bool groupFrameShown() const { return !editor()->canvas()->findWithTag(QStringLiteral("group_frame")).isEmpty(); }
    bool upEnabled() const { return editor()->widget("ButtonUp")->isEnabled(); }
    // The layer rows selected, as window numbers from 1.
    std::vector<int> selectedRowNumbers() const
    {
        std::vector<int> numbers;
        for (int row : editor()->layerTree()->selectedRows())
            numbers.push_back(editor()->layerTree()->rowValues(row).value(0).toInt());
        return numbers;
    }
};

} // namespace

TEST_F(MultiSelect, CtrlAndShiftClicksBuildAGroupThatTheRowsFollow)
{
    click(inA());
    ASSERT_EQ(selected(), WindowSelection{0});
    EXPECT_FALSE(groupFrameShown());
    EXPECT_TRUE(upEnabled());

    clickWith(inC(), Qt::ControlModifier);
    EXPECT_EQ(selected(), (WindowSelection{0, 2}));
    EXPECT_TRUE(groupFrameShown());
    EXPECT_EQ(selectedRowNumbers(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(upEnabled()) << "Up and Down act on one window only";

    clickWith(inB(), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (WindowSelection{0, 2, 1}));
    clickWith(inB(), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (WindowSelection{0, 2, 1})) << "Shift only adds";
    clickWith(inB(), Qt::ControlModifier);
    EXPECT_EQ(selected(), (WindowSelection{0, 2})) << "Ctrl takes a selected window out";
    clickWith(inA(), Qt::ControlModifier);
    EXPECT_EQ(selected(), WindowSelection{2}) << "one left is a plain selection";
    EXPECT_FALSE(groupFrameShown());
    EXPECT_TRUE(upEnabled());
    EXPECT_EQ(selectedRowNumbers(), std::vector<int>{3});
    EXPECT_EQ(stack()->count(), 0) << "selecting is no edit";
}

TEST_F(MultiSelect, RubberBandCtrlAEscapeAndEmptyClicks)
{
    // From the empty monitor up and left over A and B, not as far down as C.
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, at(0.9, 0.4));
    for (double f = 0.85; f >= 0.05; f -= 0.05)
        QTest::mouseMove(canvasTarget(), at(f, 0.4 - (0.9 - f) * 0.4));
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, at(0.05, 0.05));
    EXPECT_EQ(selected(), (WindowSelection{0, 1}));
    EXPECT_TRUE(editor()->canvas()->findWithTag(QStringLiteral("rubber_band")).isEmpty());
    EXPECT_EQ(document().windowCount(), 3) << "the band moved nothing";

    click(empty());
    EXPECT_TRUE(selected().empty()) << "a click on empty space clears";
    EXPECT_FALSE(groupFrameShown());

    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected(), (WindowSelection{0, 1, 2}));
    key(Qt::Key_Escape);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(selectedRowNumbers().empty());

    // A plain click, also on a member of a group, still selects one window with its corner marks.
    key(Qt::Key_A, Qt::ControlModifier);
    click(inB());
    EXPECT_EQ(selected(), WindowSelection{1});
    EXPECT_EQ(document().currentWindow(), 1);
    EXPECT_EQ(stack()->count(), 0);
}

TEST_F(MultiSelect, LayerRowsSelectOnTheCanvas)
{
    auto *tree = editor()->layerTree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->rowRect(0).center());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      tree->rowRect(2).center());
    EXPECT_EQ(selected(), (WindowSelection{0, 2}));
    EXPECT_TRUE(groupFrameShown());
    // A click on the list's empty part keeps the rows of what the canvas shows.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, tree->viewport()->height() - 5));
    EXPECT_EQ(selectedRowNumbers(), (std::vector<int>{1, 3}));
}

TEST_F(MultiSelect, TheGroupDragsMovesAndDeletesAsOneStepEach)
{
    click(inA());
    clickWith(inB(), Qt::ControlModifier);
    const QByteArray before = editorBytes();

    // A drag of five cells right and two down, in many motions, is one step.
    const auto &frame = shownCanvas().frame();
    const double cellX = double(frame.w()) / 40, cellY = double(frame.h()) / 40;
    QTest::mousePress(canvasTarget(), Qt::LeftButton, {}, inA());
    for (int k = 1; k <= 10; ++k)
        QTest::mouseMove(canvasTarget(), inA() + QPoint(int(std::lround(k * cellX / 2)), int(std::lround(k * cellY / 5))));
    QTest::mouseRelease(canvasTarget(), Qt::LeftButton, {}, inA() + QPoint(int(std::lround(5 * cellX)), int(std::lround(2 * cellY))));
    EXPECT_EQ(values(windows()), values({cells(5, 2, 15, 12), cells(25, 2, 35, 12), C}));
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(selected(), (WindowSelection{0, 1})) << "the group stays selected";
    expectViewsFollowModel();

    // Arrows move the group; at the edge it stops as a whole.
    key(Qt::Key_Right);
    EXPECT_EQ(values(windows()), values({cells(6, 2, 16, 12), cells(26, 2, 36, 12), C}));
    for (int k = 0; k < 10; ++k)
        key(Qt::Key_Right);
    EXPECT_EQ(values(windows()), values({cells(10, 2, 20, 12), cells(30, 2, 40, 12), C}));
    EXPECT_EQ(stack()->count(), 6);

    // Delete takes both; the window left is number 1 in the list.
    key(Qt::Key_Delete);
    EXPECT_EQ(values(windows()), values({C}));
    ASSERT_EQ(editor()->layerTree()->rowCount(), 1);
    EXPECT_EQ(editor()->layerTree()->rowValues(0).value(0), QStringLiteral("1"));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(stack()->count(), 7);

    stack()->undo();
    EXPECT_EQ(selected(), (WindowSelection{0, 1})) << "undo gives the group back selected";
    expectViewsFollowModel();
    while (stack()->canUndo())
        stack()->undo();
    EXPECT_EQ(editorBytes(), before);
}

TEST_F(MultiSelect, AGroupIsCopiedAndPastedIntoAnotherLayout)
{
    click(inC());
    clickWith(inA(), Qt::ControlModifier);
    keys(QKeySequence::Copy);
    editorButton("ButtonDecision");
    openCard(2);
    click(empty()); // the canvas takes the keys; nothing selected
    keys(QKeySequence::Paste);
    // In layer order, one cell right and down.
    EXPECT_EQ(values(windows()), values({cells(30, 30, 40, 40), cells(1, 1, 11, 11), cells(1, 21, 11, 31)}));
    EXPECT_EQ(selected(), (WindowSelection{1, 2}));
    EXPECT_EQ(stack()->count(), 1);
    stack()->undo();
    EXPECT_EQ(document().windowCount(), 1);
}

TEST_F(MultiSelect, ArrangeCommandsAreOneStepAndNeedEnoughWindows)
{
    const auto &entries = kiv::views::arrangeEntries();
    auto index = [&](const char *name) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (kiv::views::arrangeName(entries[i]) == QString::fromUtf8(name))
                return int(i);
        ADD_FAILURE() << name;
        return 0;
    };
    kiv::views::ArrangeMenu *menu = editor()->arrangeMenu();
    click(inA());
    editor()->onButtonWindowArrangeClicked();
    EXPECT_FALSE(menu->commandAction(index("上揃え"))->isEnabled()) << "one window: nothing to align";
    menu->hide();

    clickWith(inC(), Qt::ControlModifier);
    clickWith(inB(), Qt::ControlModifier);
    editor()->onButtonWindowArrangeClicked();
    EXPECT_TRUE(menu->commandAction(index("左右に整列"))->isEnabled());
    EXPECT_FALSE(menu->commandAction(index("1 x 2 に並べる"))->isEnabled()) << "two cells for three windows";
    menu->commandAction(index("上揃え"))->trigger();
    EXPECT_EQ(values(windows()), values({A, B, cells(0, 0, 10, 10)}));
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(selected(), (WindowSelection{0, 2, 1}));
    menu->commandAction(index("2 x 2 に並べる"))->trigger();
    // Row by row in layer order.
    EXPECT_EQ(values(windows()), values({cells(0, 0, 15, 5), cells(15, 0, 30, 5), cells(0, 5, 15, 10)}));
    EXPECT_EQ(stack()->count(), 2);
    stack()->undo();
    stack()->undo();
    EXPECT_EQ(values(windows()), values({A, B, C}));
}
