// The template menu's pictures: windows drawn from the bottom layer up, neighbours parted by a line.
#include "core/layout_templates.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/template_menu.hpp"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

using kiv::core::WindowRatio;
using kiv::views::CustomLayoutEditorCanvas;
using kiv::views::LayoutCanvasPainter;
using kiv::views::TemplateMenu;

namespace {

// Both colours come from the painter's own constants, so a change of palette changes the expected
// pixels with it.
QColor windowColour() { return QColor(LayoutCanvasPainter::kExistingColour); }
QColor lineColour() { return QColor(LayoutCanvasPainter::kWhite); }

} // namespace

TEST(TemplateMenuPicture, TheTopLayerShowsOverTheWindowsBelowIt)
{
    // Picture in picture: the small window is first in the list, so it is drawn last.
    const QImage image =
        TemplateMenu::picture({WindowRatio::list(0.5, 0.5, 1, 1), WindowRatio::list(0, 0, 1, 1)}, QSize(64, 36))
            .toImage();
    // In a 64 x 36 picture the ratio 0.5 falls on x = 32 and y = 18, so (32, 18) is the small
    // window's top left corner and (48, 18) lies halfway along its top edge. (16, 9) is in the
    // upper left quarter, which only the full-screen window covers.
    EXPECT_EQ(image.pixelColor(32, 18), lineColour()) << "the small window's corner";
    EXPECT_EQ(image.pixelColor(48, 18), lineColour()) << "its top edge";
    EXPECT_EQ(image.pixelColor(48, 27), windowColour()) << "its inside";
    EXPECT_EQ(image.pixelColor(16, 9), windowColour()) << "the full-screen window";
}

TEST(TemplateMenuPicture, NeighboursMeetOnOneLineWithoutAGap)
{
    const QImage image =
        TemplateMenu::picture({WindowRatio::list(0, 0, 0.5, 1), WindowRatio::list(0.5, 0, 1, 1)}, QSize(64, 36))
            .toImage();
    // Columns 0 and 63, the picture's outer edge, are left out.
    for (int x = 1; x < 63; ++x) {
        // The windows meet at 0.5 * 64 = 32. Column 31 is the left window's last and column 32 the
        // right one's first, and both carry the line.
        const bool line = x == 31 || x == 32;
        EXPECT_EQ(image.pixelColor(x, 18), line ? lineColour() : windowColour()) << x;
    }
}

TEST(TemplateMenuPicture, EveryTemplateHasAnEntryWithItsPicture)
{
    TemplateMenu menu;
    const auto &table = kiv::core::layoutTemplates();
    // The templates, a separator, and the grid generator's entry last.
    ASSERT_EQ(menu.actions().size(), qsizetype(table.size()) + 2);
    EXPECT_TRUE(menu.actions()[qsizetype(table.size())]->isSeparator());
    EXPECT_EQ(menu.actions().back(), menu.gridAction());
    for (int i = 0; i < int(table.size()); ++i) {
        QAction *entry = menu.templateAction(i);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->text(), QCoreApplication::translate("kiv::core::LayoutTemplates", table[std::size_t(i)].name.c_str()));
        // The pixmaps are compared as images, because QPixmap has no comparison by content.
        EXPECT_EQ(entry->icon().pixmap(TemplateMenu::PICTURE_SIZE).toImage(),
                  TemplateMenu::picture(table[std::size_t(i)].windows, TemplateMenu::PICTURE_SIZE).toImage())
            << table[std::size_t(i)].name;
    }
    // One past the last index must give null, not the separator that stands there.
    EXPECT_FALSE(menu.templateAction(int(table.size())));
}
