// After New in the editor: a hint says how to place the window and how to drop it, and Escape
// drops it wherever the keyboard focus is (a right click as well); the hint fits the smallest window.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "platform/fonts.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/placing_hint.hpp"

#include "support/control_walk.hpp"
#include "support/main_window_driver.hpp"

#include <QApplication>
#include <QTest>

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kiv;

namespace {

class PlacingHintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::installFontSubstitutions();
        tool = shownWindowOfSize(QSize(app::MainWindow::SMALLEST_WIDTH, app::MainWindow::SMALLEST_HEIGHT));
        tool->runCommand(views::CollectionCommand::NewLayout);
        ASSERT_TRUE(tool->editorShown());
        editor = tool->editorView()->view();
    }
    bool placing() const { return editor->editorCanvas()->isPlacingNewWindow(); }

    std::unique_ptr<app::MainWindow> tool;
    views::CustomLayoutEditor *editor = nullptr;
};

TEST_F(PlacingHintTest, ShowsAfterNewAndFitsTheSmallestWindow)
{
    EXPECT_FALSE(editor->placingHint()->isVisible());
    clickVisibleButton(tool.get(), "ButtonWindowNewOnEdit");
    ASSERT_TRUE(placing());
    QApplication::processEvents();
    EXPECT_TRUE(editor->placingHint()->isVisible());
    // On one line, or a line for each part where the smallest window leaves too little room.
    QString shown = editor->placingHint()->text();
    shown.replace(QStringLiteral("—\n"), QStringLiteral("— "));
    EXPECT_EQ(shown, QCoreApplication::translate("kiv::views::PlacingHint",
                                                 "Click to place the window — Esc or right click to cancel — hold Alt while dragging to turn snapping off"));
    QStringList faults = test::layoutFaults(tool->content());
    faults << test::outsideWindowFaults(tool->content(), tool.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    // Placing the window ends the hint.
    const QRect frame = editor->canvas()->viewport()->rect();
    QTest::mouseClick(editor->canvas()->viewport(), Qt::LeftButton, {}, frame.center());
    QApplication::processEvents();
    EXPECT_FALSE(placing());
    EXPECT_FALSE(editor->placingHint()->isVisible());
}

TEST_F(PlacingHintTest, EscapeDropsThePendingWindowWhereverTheFocusIs)
{
    struct Case {
        const char *what;
        QWidget *focus;
    } cases[] = {
        {"the main window", tool.get()},
        {"the layer list", editor->widget("TreeviewWindowLayer")},
        {"the canvas", editor->canvas()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clickVisibleButton(tool.get(), "ButtonWindowNewOnEdit");
        ASSERT_TRUE(placing());
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(placing());
        EXPECT_FALSE(editor->placingHint()->isVisible());
    }
    // A right click on the canvas drops it as well, and the hint with it.
    clickVisibleButton(tool.get(), "ButtonWindowNewOnEdit");
    QTest::mouseClick(editor->canvas()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_FALSE(placing());
    EXPECT_FALSE(editor->placingHint()->isVisible());
}

} // namespace
