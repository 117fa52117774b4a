// The main window on the usual screens, from a small laptop to a 4K monitor (run once more with
// QT_SCALE_FACTOR=2): both views keep every control inside the window with no sideways scrolling,
// no two controls overlap, every text fits; the cards reflow to the width and the editor's monitor
// picture scales to the room left beside the layer panel.
#include "app/custom_layout_editor_view.hpp"
#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "platform/fonts.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "support/control_walk.hpp"
#include "support/main_window_driver.hpp"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace kiv;

namespace {

struct Screen {
    int width;
    int height;
};

std::string screenName(const ::testing::TestParamInfo<Screen> &info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// 80 layouts: more cards than any of the screens shows at once.
core::CustomLayoutList manyLayouts()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= core::MV_CUSTOM_LAYOUT_LIMIT; ++n) {
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        record.layout = core::LayoutData{core::CanvasSize{1920, 1080},
                                         std::vector<core::WindowRatio>{core::WindowRatio::list(0.0, 0.0, 0.5, 0.5)}};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

class ScreenFit : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        platform::installFontSubstitutions();
        tool = shownWindowOfSize(QSize(GetParam().width, GetParam().height));
        tool->collectionDocument().open(manyLayouts(), {});
        QApplication::processEvents();
    }

    // Everything a user sees fits: inside the window, no overlaps, no cut texts, no sideways
    // scroll bar anywhere.
    void expectFits(const char *view)
    {
        SCOPED_TRACE(view);
        QApplication::processEvents();
        QStringList faults = test::layoutFaults(tool->content());
        faults << test::outsideWindowFaults(tool->content(), tool.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(tool->findChild<QScrollArea *>(), nullptr) << "the views are the window's content";
        EXPECT_LE(tool->content()->width(), tool->width());
    }

    std::unique_ptr<app::MainWindow> tool;
};

TEST_P(ScreenFit, CardListReflowsToTheWidthAndScrollsOnlyUpAndDown)
{
    expectFits("card list");
    ui::TaggedCanvas *cards = tool->cardCanvas();
    // As many columns as whole tiles fit, and the last card of a row inside the canvas.
    const int columns = cards->QWidget::width() / 252;
    ASSERT_GE(columns, 1);
    const auto first = cards->bbox(QStringLiteral("NO_1"));
    const auto lastOfRow = cards->bbox(QStringLiteral("NO_%1").arg(columns));
    const auto nextRow = cards->bbox(QStringLiteral("NO_%1").arg(columns + 1));
    ASSERT_TRUE(first && lastOfRow && nextRow);
    EXPECT_EQ(lastOfRow->top(), first->top());
    EXPECT_LE(lastOfRow->right(), cards->QWidget::width());
    EXPECT_GT(nextRow->top(), first->top());
    EXPECT_EQ(cards->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_P(ScreenFit, EditorScalesItsMonitorPictureToTheRoomLeft)
{
    clickCard(*tool, 1);
    tool->runCommand(views::CollectionCommand::EditLayout);
    ASSERT_TRUE(tool->editorShown());
    expectFits("editor");
    // The monitor picture lies inside the canvas, and the canvas inside the window.
    views::CustomLayoutEditor *editor = tool->editorView()->view();
    ui::TaggedCanvas *canvas = editor->canvas();
    const core::OutFrame frame = editor->editorCanvas()->frame();
    EXPECT_GE(frame.sx, 0);
    EXPECT_LE(frame.ex, canvas->QWidget::width());
    EXPECT_LE(frame.ey, canvas->QWidget::height());
    EXPECT_GT(frame.ex - frame.sx, 200);
    // The layer list reads in the panel's font, at most a point below its labels.
    const QWidget *rows = editor->widget("TreeviewWindowLayer");
    const QWidget *label = editor->widget("LabelReplace");
    ASSERT_TRUE(rows && label);
    EXPECT_EQ(rows->font().family(), label->font().family());
    EXPECT_GE(rows->font().pointSizeF(), label->font().pointSizeF() - 1);
    EXPECT_GE(rows->font().pointSizeF(), 10);
}

// 1280 x 720: the smallest window content the views are laid out for (the bars hold the layout
// filter and the source aspect too); below it the content scrolls.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         ::testing::Values(Screen{1280, 720}, Screen{1366, 768}, Screen{1920, 1080},
                                           Screen{2560, 1440}, Screen{3840, 2160}),
                         screenName);

} // namespace
