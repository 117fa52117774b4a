// Image factory: icon sets with placeholders, accumulation, and the drawn check, arrow and pill images.
#include "ui/framework/image_factory.hpp"

#include "support/test_language.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kiv::ui::ScreenImages;

namespace {

// Tests compare pixels to these two colours exactly, without tolerance, so a changed shade in the
// placeholder drawing must be changed here too.
const QColor PLACEHOLDER_FILL(150, 150, 150);
const QColor PLACEHOLDER_RED(250, 30, 30);

// Converts the whole pixmap on each call, which is fine for a handful of points. Loops over every
// pixel convert once and read from the QImage instead.
QColor at(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}

// Samples three points: the untouched corner, the frame's top-left corner, and the centre, which
// the diagonal crosses. At width 32 these are (0,0), (2,2) and (16,16). The centre uses the width
// for both coordinates, so the pixmap must be square. A null pixmap yields invalid colours and so
// counts as no placeholder.
bool isPlaceholder(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    const int w = image.width(), gx = w / 16;
    return image.pixelColor(0, 0) == PLACEHOLDER_FILL && image.pixelColor(gx, gx) == PLACEHOLDER_RED
           && image.pixelColor(w / 2, w / 2) == PLACEHOLDER_RED;
}

// Runs each test in an empty working folder (no icon folder), restoring the old one afterwards.
struct WorkingFolder : ::testing::Test {
    QTemporaryDir dir;
    // Read while the fixture is constructed, before SetUp changes the folder; reading it later
    // would record the temporary one.
    QString previous = QDir::currentPath();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs in the wrong
    // folder.
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(dir.path())); }
    // Runs before dir is destroyed, so the process has left the temporary folder by the time it is
    // removed. Some platforms refuse to delete a current folder.
    void TearDown() override { QDir::setCurrent(previous); }

    // Copies the shipped icons into the working folder.
    void installIcons()
    {
        const QString from = QStringLiteral(KIV_SOURCE_DIR "/runtime/icon");
        for (const char *sub : {"btn_img", "msg_img"}) {
            const QString s = QString::fromLatin1(sub);
            QDir().mkpath(dir.path() + QStringLiteral("/icon/") + s);
            for (const QString &f : QDir(from + QLatin1Char('/') + s).entryList(QDir::Files))
                QFile::copy(from + QLatin1Char('/') + s + QLatin1Char('/') + f,
                            dir.path() + QStringLiteral("/icon/") + s + QLatin1Char('/') + f);
        }
    }
};

TEST_F(WorkingFolder, PlaceholderFrameDiagonalAndFillAtEverySize)
{
    for (int size : {32, 46, 64}) {
        const QImage img = ScreenImages::placeholderImage(QSize(size, size));
        ASSERT_EQ(img.size(), QSize(size, size));
        // The margin scales with the size by integer division: 32 gives g = 2 and far = 30, 46
        // gives 2 and 44, 64 gives 4 and 60.
        const int g = size / 16, far = size - g;
        for (int x = g; x <= far; ++x) {  // frame, two pixels wide, inward from inclusive corners
            for (int y : {g, g + 1, far - 1, far}) {
                EXPECT_EQ(img.pixelColor(x, y), PLACEHOLDER_RED) << size << ": " << x << "," << y;
                // Swapping the coordinates checks the left and right sides with the same loop that
                // checks top and bottom.
                EXPECT_EQ(img.pixelColor(y, x), PLACEHOLDER_RED) << size << ": " << y << "," << x;
            }
        }
        // Starts and stops two pixels inside the margin because the frame already covers the ends.
        // At size 32, x runs from 4 to 28 and the points from (4,28) to (28,4), their coordinates
        // summing to 32.
        for (int x = g + 2; x <= far - 2; ++x)  // the diagonal from (W - g, g) to (g, H - g)
            EXPECT_EQ(img.pixelColor(x, size - x), PLACEHOLDER_RED) << size << ": " << x;
        EXPECT_EQ(img.pixelColor(0, 0), PLACEHOLDER_FILL);
        EXPECT_EQ(img.pixelColor(size - 1, size - 1), PLACEHOLDER_FILL);
        EXPECT_EQ(img.pixelColor(g + 4, g + 3), PLACEHOLDER_FILL);    // inside, off the diagonal
        EXPECT_EQ(img.pixelColor(far - 3, far - 4), PLACEHOLDER_FILL);
    }
}

TEST_F(WorkingFolder, MissingIconFolderGivesPlaceholdersOfTheModeSize)
{
    ScreenImages standard;
    const auto &icons = standard.defineBtnIcon("LAYOUT_SETTING");
    EXPECT_EQ(icons.size(), 11u); // with the import and print buttons' icons
    EXPECT_EQ(icons.count("icon_window_info"), 0u);
    for (const auto &[key, pixmap] : icons) {
        EXPECT_EQ(pixmap.size(), QSize(32, 32)) << key;
        EXPECT_TRUE(isPlaceholder(pixmap)) << key;
    }
    ScreenImages magnify("MAGNIFY_SIZE");
    const auto &big = magnify.defineBtnIcon("CUSTOM_EDITOR");
    EXPECT_EQ(big.size(), 10u); // with the template and arrange icons
    EXPECT_EQ(big.at("icon_window_info").size(), QSize(46, 46));
    EXPECT_TRUE(isPlaceholder(big.at("icon_window_info")));

    // Message icons are 64 pixels square in both modes; the size mode affects the button icons
    // checked above.
    standard.createMsgBoxIconImage();
    for (const QPixmap *icon : {&standard.iconError, &standard.iconWarning, &standard.iconInformation,
                                &standard.iconQuestion}) {
        EXPECT_EQ(icon->size(), QSize(64, 64));
        EXPECT_TRUE(isPlaceholder(*icon));
    }
}

TEST_F(WorkingFolder, ShippedIconsLoadAndScale)
{
    installIcons();
    ScreenImages magnify("MAGNIFY_SIZE");
    for (const auto &[key, pixmap] : magnify.defineBtnIcon("CUSTOM_EDITOR")) {
        EXPECT_EQ(pixmap.size(), QSize(46, 46)) << key;
        EXPECT_FALSE(isPlaceholder(pixmap)) << key;
    }
    magnify.createMsgBoxIconImage();
    EXPECT_EQ(magnify.iconQuestion.size(), QSize(64, 64));
    EXPECT_FALSE(isPlaceholder(magnify.iconQuestion));
}

// At 200 % (and 150 %, which rounds up to the twin) a button or a message icon shows the picture
// drawn at twice the pixels, not its 1x picture enlarged; at 100 % the same picture as ever. So
// do the drawn ones: the layer list's Up and Down and the message box's text buttons.
TEST_F(WorkingFolder, ButtonIconsCarryATwinAtTwiceThePixels)
{
    installIcons();
    ScreenImages images("STANDARD_SIZE");
    // A copy, not a reference, so that the drawn images added below do not end up in the factory's
    // own set.
    std::map<std::string, QPixmap> icons = images.defineBtnIcon("CUSTOM_EDITOR");
    images.createUpDownButtonImage(QStringLiteral("white"), QStringLiteral("#4472C4"));
    images.createMsgBoxIconImage();
    for (const auto &[key, image] : images.replaceButtonImage)
        icons.emplace(key, image);
    icons.emplace("question", images.iconQuestion);
    icons.emplace("error", images.iconError);
    icons.emplace("Yes", images.btnYesObjImg);
    icons.emplace("Cancel", images.btnCancelObjImg);
    for (const auto &[key, image] : icons) {
        SCOPED_TRACE(key);
        const QIcon icon = ScreenImages::sharpIcon(image);
        const QPixmap once = icon.pixmap(image.size(), 1.0);
        // QImage treats different pixel formats as unequal even when the colours match, so both
        // sides are brought to ARGB32 first.
        EXPECT_EQ(once.toImage().convertToFormat(QImage::Format_ARGB32),
                  image.toImage().convertToFormat(QImage::Format_ARGB32));
        // A 32 pixel icon must come back as 48 pixels at 1.5 and 64 at 2.0.
        for (const qreal scale : {1.5, 2.0}) {
            const QPixmap sharp = icon.pixmap(image.size(), scale);
            EXPECT_EQ(sharp.size(), image.size() * scale) << scale;
            const QImage enlarged =
                image.toImage().scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Size alone would not prove the twin was used, as an enlarged 1x picture has the same
            // size. The pixels must differ from such an enlargement.
            EXPECT_NE(sharp.toImage().convertToFormat(QImage::Format_ARGB32),
                      enlarged.convertToFormat(QImage::Format_ARGB32));
        }
    }
    // An image without a twin stays what it was.
    const QPixmap plain = QPixmap::fromImage(ScreenImages::placeholderImage(QSize(32, 32)));
    // QIcon does not scale a pixmap up beyond its own size, so a doubled request still returns 32
    // pixels.
    EXPECT_EQ(ScreenImages::sharpIcon(plain).pixmap(QSize(32, 32), 2.0).size(), QSize(32, 32));
}

TEST_F(WorkingFolder, UnreadableFileGivesPlaceholder)
{
    QDir().mkpath(QStringLiteral("icon/btn_img"));
    QFile bad(QStringLiteral("icon/btn_img/32x32_ok.gif"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The signature is a genuine GIF one but the rest is plain text, so the file exists and looks
    // right, and the failure comes in decoding.
    bad.write("GIF89a but not really");
    // Closing flushes the bytes to disk before the factory reads the file.
    bad.close();
    ScreenImages factory;
    EXPECT_TRUE(isPlaceholder(factory.defineBtnIcon("LAYOUT_SETTING").at("icon_ok")));
}

TEST_F(WorkingFolder, IconSetsAccumulateAndKeepTheFirstImageOfAKey)
{
    ScreenImages factory;
    factory.defineBtnIcon("LAYOUT_SETTING");  // no icon folder yet: placeholders
    // The cache key identifies the pixmap's content. Two placeholders look alike, so comparing
    // pixels could not tell a kept image from a redrawn one.
    const qint64 okKey = factory.btnImage.at("icon_ok").cacheKey();
    installIcons();
    // The files exist now, yet defining the same set again must not replace its placeholders.
    factory.defineBtnIcon("LAYOUT_SETTING");
    const auto &icons = factory.defineBtnIcon("CUSTOM_EDITOR");
    // The sets hold 11 and 10 icons and share 7 keys, so the union is 11 + 10 - 7 = 14. The three
    // new keys are the ones checked as loaded below.
    EXPECT_EQ(icons.size(), 14u);
    EXPECT_EQ(icons.at("icon_ok").cacheKey(), okKey);
    EXPECT_TRUE(isPlaceholder(icons.at("icon_ok")));
    EXPECT_TRUE(isPlaceholder(icons.at("icon_mem_in")));
    EXPECT_FALSE(isPlaceholder(icons.at("icon_window_info")));  // new key: loaded now
    EXPECT_FALSE(isPlaceholder(icons.at("icon_template")));
    EXPECT_FALSE(isPlaceholder(icons.at("icon_arrange")));
}

TEST_F(WorkingFolder, CheckImagesShowGrayOnlyOnTopAndLeft)
{
    ScreenImages factory;
    const QColor gray(128, 128, 128), white(255, 255, 255), black(0, 0, 0), silver(192, 192, 192);
    // The constructor alone has drawn these; no create call is needed first.
    ASSERT_EQ(factory.chkImage.size(), 3u);
    const QPixmap &on = factory.chkImage.at("On");
    ASSERT_EQ(on.size(), QSize(18, 18));
    for (int i = 1; i < 17; ++i) {
        EXPECT_EQ(at(on, i, 0), gray) << i;  // top edge
        EXPECT_EQ(at(on, 0, i), gray) << i;                    // left edge
        // At i = 1 these points are (17,1) and (1,17), the ends of the rising stroke of the X,
        // which are black.
        if (i != 1) {
            EXPECT_EQ(at(on, 17, i), white) << i;  // no right edge
            EXPECT_EQ(at(on, i, 17), white) << i;  // no bottom edge
        }
        EXPECT_EQ(at(on, i, i), black) << i;       // the X
        EXPECT_EQ(at(on, i, 18 - i), black) << i;
    }
    EXPECT_EQ(at(on, 0, 0), black);
    EXPECT_EQ(at(on, 17, 17), black);  // the X runs into the bottom-right corner
    EXPECT_EQ(at(on, 17, 1), black);

    const QPixmap &onOff = factory.chkImage.at("OnOff");
    // The same two points, centre and bottom-right corner, tell the states apart: black for On,
    // silver for OnOff, white for Off.
    EXPECT_EQ(at(onOff, 9, 9), silver);
    EXPECT_EQ(at(onOff, 17, 17), silver);
    const QPixmap &off = factory.chkImage.at("Off");
    EXPECT_EQ(at(off, 9, 9), white);
    EXPECT_EQ(at(off, 17, 17), white);
    EXPECT_EQ(at(off, 5, 0), gray);

    // Kept last, since redrawing changes the 18 pixel images that the checks above rely on.
    factory.createCheckButtonImage(QSize(20, 20));
    EXPECT_EQ(factory.chkImage.at("Off").size(), QSize(20, 20));
}

TEST_F(WorkingFolder, ArrowTrianglesSitAtTheirCorners)
{
    ScreenImages factory;
    // The first colour fills the triangle, the second the background.
    factory.createUpDownButtonImage(QStringLiteral("white"), QStringLiteral("#4472C4"));
    const QColor fg(255, 255, 255), bg(0x44, 0x72, 0xC4);
    const QPixmap &up = factory.replaceButtonImage.at("Up");
    const QPixmap &down = factory.replaceButtonImage.at("Down");
    ASSERT_EQ(up.size(), QSize(140, 30));
    // Each case is one pixel, mostly paired across an edge: on Up's row 26, x = 54 is background
    // and 55 is triangle. Down is Up flipped vertically, y becoming 29 - y, so the tip moves from
    // row 3 to row 26.
    struct Case {
        const QPixmap *image;
        int x, y;
        QColor colour;
    } cases[] = {
        {&up, 69, 3, fg},     {&up, 55, 26, fg},   {&up, 85, 26, fg},   {&up, 70, 20, fg},
        {&up, 69, 2, bg},     {&up, 54, 26, bg},   {&up, 86, 26, bg},   {&up, 69, 27, bg},
        {&up, 0, 0, bg},      {&up, 139, 29, bg},
        {&down, 69, 26, fg},  {&down, 55, 3, fg},  {&down, 85, 3, fg},  {&down, 69, 27, bg},
        {&down, 55, 2, bg},   {&down, 54, 3, bg},
    };
    for (const Case &c : cases)
        EXPECT_EQ(at(*c.image, c.x, c.y), c.colour) << (c.image == &up ? "Up " : "Down ") << c.x << "," << c.y;
}

TEST_F(WorkingFolder, PillButtonsCarryTheirTextAtTheComputedPosition)
{
    // Both x values centre the text at half the third argument per character: 3 * 8 = 24 gives (80
    // - 24) / 2 = 28, and 7 * 8 = 56 gives 12. The length does not affect y.
    EXPECT_EQ(ScreenImages::pillTextPosition(80, 24, 16, 3), QPoint(28, 5));
    EXPECT_EQ(ScreenImages::pillTextPosition(80, 24, 16, 7), QPoint(12, 5));

    {
        // The design's positions, worked out for the English words.
        const ScopedTestLanguage english(QStringLiteral("en"));
        ScreenImages factory;
        factory.createMsgBoxIconImage();
        const QColor gray(128, 128, 128), white(255, 255, 255);
        struct Case {
            const QPixmap *image;
            int textX;
        } cases[] = {{&factory.btnYesObjImg, 28}, {&factory.btnNoObjImg, 28}, {&factory.btnOkObjImg, 28},
                     {&factory.btnCancelObjImg, 12}};
        for (const Case &c : cases) {
            const QImage img = c.image->toImage();
            ASSERT_EQ(img.size(), QSize(80, 24));
            EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);   // outside the left circle
            EXPECT_EQ(img.pixelColor(79, 23).alpha(), 0);
            // The round ends have a radius of half the height, 12, so the rectangle between them
            // starts at x = 12 and reaches the top row.
            EXPECT_EQ(img.pixelColor(12, 0), gray);       // the middle rectangle's corner
            EXPECT_EQ(img.pixelColor(0, 12), gray);       // the left circle
            EXPECT_EQ(img.pixelColor(79, 12), gray);      // the right circle
            // Starting values lie just outside the image, so a pill without any text fails the
            // upper limits below.
            int left = 80, top = 24;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 80; ++x)
                    if (img.pixelColor(x, y).red() > 200) {
                        left = std::min(left, x);
                        top = std::min(top, y);
                    }
            // Glyphs begin slightly right of and below the drawing position by an amount that
            // depends on the font, hence a range: 28 to 31 for "Yes", 12 to 15 for "Cancel".
            EXPECT_GE(left, c.textX);
            EXPECT_LE(left, c.textX + 3);
            EXPECT_GE(top, 5);
            EXPECT_LE(top, 9);
        }
        // The two-letter texts end in a blank, so they start where "Yes" does.
        EXPECT_EQ(factory.btnNoObjImg.size(), factory.btnYesObjImg.size());
    }
    // In every language the word lies inside its pill, clear of the round ends.
    for (const char *language : {"en", "ja"}) {
        const ScopedTestLanguage chosen(QString::fromLatin1(language));
        ScreenImages words;
        words.createMsgBoxIconImage();
        for (const QPixmap *pill : {&words.btnYesObjImg, &words.btnNoObjImg, &words.btnOkObjImg, &words.btnCancelObjImg}) {
            const QImage img = pill->toImage();
            int left = img.width(), right = -1;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y).red() > 200) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            // The limits are symmetric, keeping six columns free at each side: in an 80 pixel pill
            // the text must stay within x = 6 to 73.
            EXPECT_GE(left, 6) << language;
            EXPECT_LE(right, img.width() - 7) << language;
        }
    }
}

TEST_F(WorkingFolder, WrongArgumentsAreProgrammingErrors)
{
    EXPECT_THROW(ScreenImages("LARGE_SIZE"), std::invalid_argument);
    EXPECT_THROW(ScreenImages("STANDARD_SIZE", std::string("STANDARD")), std::invalid_argument);
    EXPECT_NO_THROW(ScreenImages("STANDARD_SIZE", std::string("RED")));
    ScreenImages factory;
    EXPECT_THROW(factory.defineBtnIcon("MAIN_SCREEN"), std::invalid_argument);
    // The rejected name left nothing behind, so a caller that catches the exception does not find
    // a partly filled set.
    EXPECT_TRUE(factory.btnImage.empty());
    // One zero dimension is enough for rejection, even when the other is valid.
    EXPECT_THROW(factory.createCheckButtonImage(QSize(0, 18)), std::invalid_argument);
    // No x.gif exists here either, but a bad size raises an exception, whereas a missing icon file
    // merely yields a placeholder.
    EXPECT_THROW(ScreenImages::loadImage(QStringLiteral("x.gif"), QSize(-1, 5)), std::invalid_argument);
    // The second colour is valid, so the exception comes from the unknown first name.
    EXPECT_THROW(factory.createUpDownButtonImage(QStringLiteral("nocolour"), QStringLiteral("white")), std::invalid_argument);
}

} // namespace
