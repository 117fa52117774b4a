// Named styles: colours from the sheet, the area's font for labels, a screen's own font winning,
// and unknown names keeping Qt's default look.
#include "core/screen_tables.hpp"
#include "ui/framework/widget_style.hpp"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kiv;

namespace {

// Each test gets a fresh style built from the STANDARD colours and Standard-size fonts. The tests
// name their widgets and polish or render them without installing a sheet themselves, and TearDown
// clears the application-wide sheet so its rules cannot reach the next test.
class WidgetStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::ScreenColors colors;
        style = std::make_unique<ui::WidgetStyle>(*colors.getColorPattern(std::string("STANDARD")),
                                                    core::ScreenFonts().patternFor(core::SizeMode::Standard));
    }
    void TearDown() override { qApp->setStyleSheet(QString()); }
    std::unique_ptr<ui::WidgetStyle> style;
};

// Polishing comes first because the widget is never shown, and fonts or palettes read afterwards
// rely on it too. The sample is the middle of the second-to-last row, (100, 46) for a 200x48
// label, clear of the vertically centred text.
QColor shownBackground(QWidget &w)
{
    w.ensurePolished();
    QImage image(w.size(), QImage::Format_RGB32);
    w.render(&image);
    return image.pixelColor(w.width() / 2, w.height() - 2);
}

} // namespace

TEST_F(WidgetStyleTest, TitleLabelTakesItsAreaColoursAndFont)
{
    QLabel label(QStringLiteral(" Layout"));
    label.resize(200, 48);
    ui::setStyleName(&label, QStringLiteral("LAYOUT_EDITOR_TITLE_AREA.TLabel"));
    EXPECT_EQ(shownBackground(label), QColor(QStringLiteral("#8FAADC")));
    EXPECT_EQ(label.font().pointSize(), 24);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::white));
}

// In Qt a sheet font normally overrides setFont, so the 18 points must survive both naming and
// polishing.
TEST_F(WidgetStyleTest, ScreenFontWinsOverTheAreaFont)
{
    QLabel label(QStringLiteral("Division :"));
    QFont own = label.font();
    own.setPointSize(18);
    label.setFont(own);
    ui::setStyleName(&label, QStringLiteral("LAYOUT_EDITOR_AREA.TLabel"));
    label.ensurePolished();
    EXPECT_EQ(label.font().pointSize(), 18);
}

// The reference is an equally sized plain label, not a fixed colour, because the default look
// varies by platform.
TEST_F(WidgetStyleTest, UnknownStyleKeepsTheDefaultLook)
{
    QLabel plain(QStringLiteral("x"));
    plain.resize(50, 20);
    QLabel styled(QStringLiteral("x"));
    styled.resize(50, 20);
    ui::setStyleName(&styled, QStringLiteral("CUSTOM_EDITOR_BUTTON_AREA.TLabel"));
    EXPECT_EQ(shownBackground(styled), shownBackground(plain));
    EXPECT_EQ(styled.font(), plain.font());
}

TEST_F(WidgetStyleTest, SheetHasNoStylesForAreasWithoutFont)
{
    // The trailing dot catches the area with any widget suffix, while the quoted checks below need
    // the whole name.
    EXPECT_FALSE(style->getStyle().contains(QStringLiteral("POPUP_VIEW.")));
    EXPECT_FALSE(style->getStyle().contains(QStringLiteral("BUTTON_CP_NAME.")));
    EXPECT_TRUE(style->getStyle().contains(QStringLiteral("\"DIALOG_INFO_AREA_Entry.TEntry\"")));
    EXPECT_TRUE(style->getStyle().contains(QStringLiteral("\"Dialog.TFrame\"")));
}
