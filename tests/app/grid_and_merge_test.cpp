// The grid dialog and merging windows in the editor, through the main window with real mouse and
// key events: the live preview, the refused grids, the windows placed, one undo step each, and a
// merge that says why it cannot be made.
#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "core/window_grid.hpp"
#include "platform/screen_metrics.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/views/arrange_menu.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/grid_dialog.hpp"
#include "ui/views/template_menu.hpp"
#include "support/main_window_driver.hpp"
#include "support/shown_editor.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using kiv::core::CanvasSize;
using kiv::core::CustomLayout;
using kiv::core::LayoutData;
using kiv::core::SeqForm;
using kiv::core::WindowRatio;

namespace {

// The tests here drive a shown editor only through clicks and keys, then read the result from
// three places: the windows of the open layout, the canvas items tagged grid_preview, and the
// editor's undo stack. The helpers walk the same path as a user: a toolbar button opens a menu,
// and a click in the middle of a menu entry runs it. A preview has to show up only as tagged
// items, while a placed grid or a merge has to show up as changed windows plus one entry on the
// stack.
class GridAndMerge : public ShownEditor {
protected:
    QUndoStack *history() const { return tool->editorUndoStack(); }
    int previewItems() const { return int(editor()->canvas()->findWithTag(QStringLiteral("grid_preview")).size()); }

    // The template button, then the menu's grid entry, as a user opens the dialog.
    kiv::views::GridDialog *openGridDialog()
    {
        // The menu must open without blocking, because the lines below run while it is still on
        // screen and need its shown geometry.
        QTest::mouseClick(editor()->widget("ButtonWindowTemplateOnEdit"), Qt::LeftButton);
        kiv::views::TemplateMenu *menu = editor()->templateMenu();
        EXPECT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->gridAction()).center());
        // Callers check the result for null themselves: gtest's ASSERT macros cannot be used in a
        // function that returns a value, so this helper can only record a failure and go on.
        return editor()->gridDialog();
    }
    static void type(QSpinBox *box, int value)
    {
        box->setFocus();
        // Selecting the old text makes the digits replace it; otherwise typing 5 over 3 could give
        // 35 or 53. The Tab afterwards leaves the box and so ends the edit.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The arrange button, then the menu's merge entry.
    void chooseMerge()
    {
        QTest::mouseClick(editor()->widget("ButtonWindowArrangeOnEdit"), Qt::LeftButton);
        kiv::views::ArrangeMenu *menu = editor()->arrangeMenu();
        // A failed ASSERT leaves only this helper, not the calling test, so callers still check
        // the outcome of the merge.
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(menu->mergeAction()->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->mergeAction()).center());
    }

};

} // namespace

TEST_F(GridAndMerge, TheDialogPreviewsRefusesAndPlacesTheGridAsOneStep)
{
    // One window that no grid would produce lets the test tell an untouched layout from a placed
    // grid, and gives the undo something to bring back.
    openLayout({WindowRatio::list(0.1, 0.1, 0.2, 0.2)});
    kiv::views::GridDialog *dialog = openGridDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(previewItems(), 9) << "3 x 3 at first";

    type(dialog->rowsBox(), 5);
    type(dialog->columnsBox(), 5);
    type(dialog->marginBox(), 8);
    type(dialog->gapBox(), 8);
    EXPECT_EQ(previewItems(), 25) << "the preview follows the numbers";
    EXPECT_TRUE(dialog->placeButton()->isEnabled());
    EXPECT_TRUE(dialog->statusLabel()->text().contains(QStringLiteral("25"))) << dialog->statusLabel()->text().toStdString();

    // 5 rows by 7 columns is 35 windows, over the limit of 32. A refused grid must also clear the
    // 25 items drawn before it.
    type(dialog->columnsBox(), 7);
    EXPECT_FALSE(dialog->placeButton()->isEnabled()) << "35 windows";
    EXPECT_EQ(dialog->statusLabel()->text(),
              QCoreApplication::translate("kiv::core::WindowGrid", "A layout cannot have more than 32 windows."));
    EXPECT_EQ(previewItems(), 0);
    // The columns go back to 5 first, so that the window count is fine again and only the margin
    // can be refused. Two margins of 600 take 1200 of the 1080 pixels of height but leave 720 of
    // the 1920 of width, hence the message about rows.
    type(dialog->columnsBox(), 5);
    type(dialog->marginBox(), 600);
    EXPECT_FALSE(dialog->placeButton()->isEnabled());
    EXPECT_EQ(dialog->statusLabel()->text(),
              QCoreApplication::translate("kiv::core::WindowGrid",
                                          "The margin and the gaps leave no room for the rows on this monitor."));
    type(dialog->marginBox(), 8);
    EXPECT_EQ(windows().size(), 1u) << "the preview changes nothing";
    EXPECT_EQ(history()->count(), 0);

    QTest::mouseClick(dialog->placeButton(), Qt::LeftButton);
    // The expected windows come from makeGrid itself, so this checks that the typed numbers and
    // the canvas size reach it, not the geometry. Equality also shows that the grid replaces the
    // earlier window instead of joining it.
    EXPECT_EQ(windows(), kiv::core::makeGrid({5, 5, 8, 8, 1920, 1080}).windows);
    EXPECT_EQ(previewItems(), 0);
    ASSERT_EQ(history()->count(), 1);
    history()->undo();
    EXPECT_EQ(windows(), std::vector<WindowRatio>{WindowRatio::list(0.1, 0.1, 0.2, 0.2)});
}

TEST_F(GridAndMerge, CancelLeavesTheWindowsAndTakesThePreviewAway)
{
    // The layout starts empty, so a single window left behind by the cancelled preview would show.
    openLayout({}, {1080, 1920, SeqForm::Tuple});
    kiv::views::GridDialog *dialog = openGridDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->request().width, 1080) << "a portrait monitor counts its own pixels";
    EXPECT_EQ(previewItems(), 9);
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(previewItems(), 0);
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(history()->count(), 0);
}

TEST_F(GridAndMerge, MergeMakesOneWindowOrSaysWhyNot)
{
    const auto grid = kiv::core::makeGrid({3, 3, 0, 0, 1920, 1080}).windows;
    openLayout(grid);

    // Window 1 and window 5 (corners of a 2 x 2 block): the block would hide windows 2 and 4.
    document().setSelection({0, 4});
    chooseMerge();
    ASSERT_EQ(messages.size(), 1u);
    // The box wraps its lines: the words are compared without the spaces and breaks.
    const auto words = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // The message counts windows from 1 while selections count from 0. Indexes 1 and 3 are both in
    // the way, and the first of them is named, as window 2.
    EXPECT_EQ(words(messages.front()),
              words(QCoreApplication::translate("kiv::views::CustomLayoutEditor",
                                                "The merged window would hide window %1, which is not selected. "
                                                "Select it too, or move it out of the frame of the selected windows.")
                        .arg(2)))
        << messages.front().toStdString();
    EXPECT_EQ(windows(), grid);
    EXPECT_EQ(history()->count(), 0);

    // The selection starts with index 4 on purpose: the merged window still lands at the front,
    // and its frame runs from the corner of cell 0 to the far corner of cell 4, two thirds of the
    // canvas each way. Nine windows less four, plus the merged one, leaves 6.
    document().setSelection({4, 0, 1, 3});
    chooseMerge();
    ASSERT_EQ(windows().size(), 6u) << "1 + 5";
    EXPECT_EQ(windows().front(), WindowRatio::list(0, 0, grid[4].x1(), grid[4].y1()));
    EXPECT_EQ(document().selection(), (kiv::core::WindowSelection{0}));
    ASSERT_EQ(history()->count(), 1);
    history()->undo();
    EXPECT_EQ(windows(), grid);

    // One window selected: nothing to merge.
    document().setSelection({2});
    // chooseMerge cannot be used here, as it asserts that the entry is enabled. The menu is opened
    // by hand and closed again at the end.
    QTest::mouseClick(editor()->widget("ButtonWindowArrangeOnEdit"), Qt::LeftButton);
    EXPECT_FALSE(editor()->arrangeMenu()->mergeAction()->isEnabled());
    editor()->arrangeMenu()->close();
}
