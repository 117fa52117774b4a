// The main window on the usual screens, from a small laptop to a 4K monitor (run once more at
// 150 % and 200 %): both views keep every control inside the window with no sideways scrolling,
// no two controls overlap, every text fits; the cards reflow to the width and the editor's monitor
// picture scales to the room left beside the layer panel. On the screens a user really has (title
// bar and panel taken off), neither view shows a scroll bar, cuts or stacks a control, or leaves
// one without a name.
#include "app/custom_layout_editor_view.hpp"
#include "app/layout_list_view.hpp"
#include "app/main_window.hpp"
#include "platform/fonts.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include "support/control_walk.hpp"
#include "support/main_window_driver.hpp"
#include "support/main_window_session.hpp"
#include "support/widget_checks.hpp"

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

namespace {

// Window content sizes, logical: a screen less a title bar and a 40-pixel panel. The same sizes
// run at 100 %, 150 % and 200 % (the ctest entries), the last size at 200 % being a 4K monitor's
// 3840 x 2120.
struct UserScreen {
    int width;
    int height;
};

constexpr UserScreen kUserScreens[] = {{1280, 660}, {1366, 728}, {1920, 1040}, {1920, 1060}};

// Three layouts of three windows each: cards with content, and rows in the editor's layer list.
core::CustomLayoutList fewLayouts()
{
    core::CustomLayoutList list;
    for (long long n = 1; n <= 3; ++n) {
        core::CustomLayout record;
        record.name = core::customLayoutName(n);
        record.layout = core::LayoutData{core::CanvasSize{1920, 1080},
                                         std::vector<core::WindowRatio>{cells(0, 0, 20, 20), cells(20, 0, 40, 20),
                                                                        cells(0, 20, 40, 40)}};
        list.set(n, std::make_shared<const core::CustomLayout>(record));
    }
    return list;
}

// One main window, resized to each screen in turn, with a few cards in its list.
class UserScreens : public MainWindowSession {
protected:
    void SetUp() override
    {
        platform::installFontSubstitutions();
        MainWindowSession::SetUp();
        if (HasFatalFailure())
            return;
        load(fewLayouts());
        // The size the screen has, even below the minimum the window set from the fixture's
        // larger screen; what the layouts need is told by the window's minimum size hint.
        tool->followResizes();
        tool->setMinimumSize(0, 0);
    }

    // Gives the window the screen's room; a window that will not take it says so.
    QStringList showAt(const UserScreen &screen)
    {
        tool->resize(screen.width, screen.height);
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        if (tool->size() == QSize(screen.width, screen.height))
            return {};
        return {QStringLiteral("the window will not be %1 x %2: it stays %3 x %4")
                    .arg(screen.width)
                    .arg(screen.height)
                    .arg(tool->width())
                    .arg(tool->height())};
    }

    std::string where(const UserScreen &screen) const
    {
        const qreal ratio = tool->devicePixelRatioF();
        return QStringLiteral("window %1 x %2 at device pixel ratio %3 (%4 x %5 pixels)")
            .arg(screen.width)
            .arg(screen.height)
            .arg(ratio)
            .arg(qRound(screen.width * ratio))
            .arg(qRound(screen.height * ratio))
            .toStdString();
    }

    // Scroll bars, cut and overlapping controls, hidden tool bar actions, and a window that asks
    // for more room than the screen has.
    void expectFitsEveryScreen(const test::WidgetCheckOptions &options = {})
    {
        for (const UserScreen &screen : kUserScreens) {
            SCOPED_TRACE(where(screen));
            QStringList faults = showAt(screen);
            const QSize least = tool->minimumSizeHint();
            if (least.width() > screen.width || least.height() > screen.height)
                faults << QStringLiteral("the window needs at least %1 x %2").arg(least.width()).arg(least.height());
            faults << test::fitFaults(tool.get(), options);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                          << faults.join(QLatin1Char('\n')).toStdString();
        }
    }

    void openLayoutWithASelectedWindow()
    {
        openCard(1);
        if (HasFatalFailure())
            return;
        click(at(0.25, 0.25));
        ASSERT_EQ(canvas()->selection(), std::vector<int>{0});
    }
};

TEST_F(UserScreens, CardListFitsEveryScreen)
{
    expectFitsEveryScreen();
}

// 80 cards run past every screen: the card list scrolls them, down only, and all else stays.
TEST_F(UserScreens, LongCardListScrollsOnlyDown)
{
    load(manyLayouts(), "many.mvdata");
    ASSERT_EQ(tool->collection().listed().size(), std::size_t(core::MV_CUSTOM_LAYOUT_LIMIT));
    // The cards scroll by the canvas's own bar or by the one beside it.
    expectFitsEveryScreen({{{tool->cardCanvas()->objectName(), Qt::Vertical},
                            {QStringLiteral("CardScrollBar"), Qt::Vertical}}});
}

// The layer list's last column, the windows' labels, lies past the panel's width and is scrolled
// to: that list may scroll sideways, nothing else may scroll.
TEST_F(UserScreens, EditorFitsEveryScreen)
{
    openLayoutWithASelectedWindow();
    ASSERT_FALSE(HasFatalFailure());
    expectFitsEveryScreen({{{QStringLiteral("TreeviewWindowLayer"), Qt::Horizontal}}});
}

// What a screen reader reads out: every visible control of both views has a name in words, and
// every button that shows only an icon a tooltip too.
TEST_F(UserScreens, EveryControlOfBothViewsHasAName)
{
    EXPECT_TRUE(showAt(kUserScreens[2]).isEmpty());
    QStringList list = test::accessibilityFaults(tool.get());
    EXPECT_TRUE(list.isEmpty()) << "card list, " << list.size() << " faults:\n"
                                << list.join(QLatin1Char('\n')).toStdString();
    openLayoutWithASelectedWindow();
    ASSERT_FALSE(HasFatalFailure());
    QStringList editor = test::accessibilityFaults(tool.get());
    EXPECT_TRUE(editor.isEmpty()) << "editor, " << editor.size() << " faults:\n"
                                  << editor.join(QLatin1Char('\n')).toStdString();
}

} // namespace
