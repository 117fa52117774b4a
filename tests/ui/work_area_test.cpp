// Work-area base: a scrolled card canvas inside a nested view, sized by the area on every resize.
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/work_area.hpp"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace kiv;
using kiv::ui::AreaFrame;
using kiv::ui::TaggedCanvas;

namespace {

// A card view in the shape of the areaLayout Setting view: a title bar over a parameter bar and a
// scrolled canvas.
class CardView : public ui::WorkArea {
public:
    // The virtual call resolves to this class's own describeAreas, since the object is already a
    // CardView here. The layout therefore exists before the fixture calls createScreen.
    explicit CardView(const AreaFrame &area)
    {
        areaName = "WorkArea_Test_Layout";
        describeAreas();
        parentFrame = area;
    }
    // Two vertical levels: a 48 pixel title above CARD_AREA, which nests a 60 pixel parameter bar
    // above the editor. The relative 1.0 entries take what the absolute ones leave, so a 1000
    // pixel high area gives the editor 1000 - 48 - 60 = 892.
    void describeAreas() override
    {
        auto cards = std::make_shared<core::AreaLayout>();
        cards->orientation = core::VERTICAL;
        cards->structure = {"LAYOUT_PARAM_AREA", "LAYOUT_EDITOR_AREA"};
        cards->areaSize["LAYOUT_PARAM_AREA"] = {core::ABSOLUTE, 60};
        cards->areaSize["LAYOUT_EDITOR_AREA"] = {core::RELATIVE, 1.0};
        // Starting from an empty layout keeps a repeated call from appending to earlier entries.
        areaLayout = core::AreaLayout{};
        areaLayout.orientation = core::VERTICAL;
        areaLayout.structure = {"LAYOUT_EDITOR_TITLE_AREA", "CARD_AREA"};
        areaLayout.areaSize["LAYOUT_EDITOR_TITLE_AREA"] = {core::ABSOLUTE, 48};
        areaLayout.areaSize["CARD_AREA"] = {core::RELATIVE, 1.0};
        areaLayout.titleText["LAYOUT_EDITOR_TITLE_AREA"] = " Layout";
        areaLayout.nested["CARD_AREA"] = cards;
    }
    void placeWidgets() override
    {
        // The leaf frame must already be in frameArea, as at() throws for a missing name.
        inner = createInFrame(frameArea.at("LAYOUT_EDITOR_AREA").inFrame);
        canvas = new TaggedCanvas(inner);
        // This key is how the sizing calls in replaceWidgets find the canvas.
        widgets["CanvasLayout"] = canvas;
        scroll = createScroll(inner, canvas);
    }
    void replaceWidgets() override
    {
        // Areas are resized first so that the canvas calls below work from the new size, not the
        // previous one.
        resizeLayout();
        setCanvasFrameSize("LAYOUT_EDITOR_AREA", "CanvasLayout");
        canvasResize("LAYOUT_EDITOR_AREA", "CanvasLayout", scroll);
    }

    // These three stay null until placeWidgets has run.
    QFrame *inner = nullptr;
    TaggedCanvas *canvas = nullptr;
    QScrollBar *scroll = nullptr;
};

// Members are destroyed in reverse order, so the view goes first and the window, which parents the
// frames, goes last.
struct MainWindow : ::testing::Test {
    QWidget window;
    ui::ScreenLayout main{core::STANDARD_SIZE, true};
    std::unique_ptr<CardView> view;

    // The main frame has to exist before WORK_AREA can be looked up, and the view's screen has to
    // be placed before frameResize can size it.
    void SetUp() override
    {
        window.resize(1880, 1000);
        main.createMainFrame(&window);
        view = std::make_unique<CardView>(main.layoutFrame.at("WORK_AREA"));
        view->placeInFrame(view->createScreen());
        view->frameResize(main.layoutFrame.at("WORK_AREA"));
        window.show();
        settle();
    }
    void settle()
    {
        // Handling one event can post others, such as a resize that triggers a layout, so a single
        // pass may not be enough. Three is a fixed number of passes, not a wait for idle.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The view is given its new area explicitly; the window's own resize is not relied on to reach
    // it.
    void resizeTo(int w, int h)
    {
        window.resize(w, h);
        view->frameResize(main.resizeAreas(w, h).at("WORK_AREA"));
        settle();
    }
};

TEST_F(MainWindow, CanvasCellFillsItsAreaLessTheScrollbar)
{
    EXPECT_EQ(view->frameArea.at("LAYOUT_EDITOR_AREA").size, QSize(1880, 892));
    EXPECT_EQ(view->frameArea.at("LAYOUT_EDITOR_TITLE_AREA").size, QSize(1880, 48));
    EXPECT_GE(view->canvas->height(), 892);
    EXPECT_GE(view->canvas->width(), 1880 - view->scroll->width());
    // The scrollbar sits at the right edge, beside the canvas, as tall as it.
    const QRect bar(view->scroll->mapTo(&window, QPoint(0, 0)), view->scroll->size());
    // QRect::right() is left + width - 1, so adding one gives the outer edge.
    EXPECT_EQ(bar.right() + 1, 1880);
    EXPECT_EQ(view->canvas->mapTo(&window, QPoint(0, 0)), QPoint(0, 48 + 60));
    EXPECT_EQ(bar.height(), view->canvas->height());
    // The inner frame fills the leaf.
    EXPECT_EQ(view->inner->geometry(), view->frameArea.at("LAYOUT_EDITOR_AREA").inFrame->rect());
}

// At 2200x1300 the editor gets 1300 - 48 - 60 = 1192, while the parameter bar keeps its 60 and
// only widens.
TEST_F(MainWindow, ResizeRecollectsAreasAndGrowsTheCanvas)
{
    QFrame *leaf = view->frameArea.at("LAYOUT_EDITOR_AREA").inFrame;
    resizeTo(2200, 1300);
    EXPECT_EQ(view->frameArea.at("LAYOUT_EDITOR_AREA").size, QSize(2200, 1192));
    EXPECT_EQ(view->frameArea.at("LAYOUT_EDITOR_AREA").inFrame, leaf);  // same frame, new size
    EXPECT_EQ(view->frameArea.at("LAYOUT_PARAM_AREA").size, QSize(2200, 60));
    EXPECT_GE(view->canvas->height(), 1192);
    EXPECT_GE(view->canvas->width(), 2200 - view->scroll->width());
    // The title label spans the new width.
    auto *title = view->frameArea.at("LAYOUT_EDITOR_TITLE_AREA").inFrame->findChild<QLabel *>();
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(title, nullptr);
    EXPECT_GE(title->width(), 2200);
}

// Both directions are covered: moving the bar shifts the canvas origin to 300, and scrolling the
// canvas moves the bar. One unit is a tenth of the viewport height in integer division, so an 892
// pixel viewport would step 89, from 300 to 389.
TEST_F(MainWindow, ScrollbarFollowsTheCanvasView)
{
    view->canvas->setScrollRegion(0, 0, 1000, 5000);
    settle();
    EXPECT_GT(view->scroll->maximum(), 0);
    view->scroll->setValue(300);
    EXPECT_DOUBLE_EQ(view->canvas->canvasy(0), 300);
    view->canvas->yviewScroll(1);
    EXPECT_EQ(view->scroll->value(), 300 + view->canvas->viewport()->height() / 10);
}

// An unknown area or canvas key must neither throw nor change the canvas height. Events are
// settled before the comparison so that a deferred resize would show.
TEST_F(MainWindow, RulesIgnoreUnknownAreasAndKeys)
{
    const int before = view->canvas->height();
    view->setCanvasFrameSize("NO_SUCH_AREA", "CanvasLayout");
    view->setCanvasFrameSize("LAYOUT_EDITOR_AREA", "NoSuchCanvas");
    view->canvasResize("LAYOUT_EDITOR_AREA", "NoSuchCanvas", view->scroll);
    settle();
    EXPECT_EQ(view->canvas->height(), before);
}

} // namespace
