// Thumbnail renderer: letter-box pixels of the worked examples, argument checks, draw order, PNG.
#include "formats/thumbnail.hpp"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <climits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

// Distinct colours so every drawn part can be told apart.
const Rgb BACK{0, 0, 255};
// Outline colour of both the monitor and the windows, so a probe with this colour does not tell
// which of the two it hit.
const Rgb OUTLINE{255, 0, 0};
const Rgb FILL{0, 255, 0};
// Equals the renderer's start value for the monitor's fill; the argument builders below never set
// that colour.
const Rgb MONITOR{100, 100, 100};

// Bounds are inclusive on all four sides. With no matching pixel the bounds stay -1 and the count
// 0.
struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;
    // Takes part in the comparison, so a shape with a hole or a missing corner differs from a
    // solid one even when the bounds agree.
    long count = 0;
    friend bool operator==(const Box &, const Box &) = default;
};

// Lets a failed comparison print the bounds and the count instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const Box &b)
{
    return os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ") n=" << b.count;
}

// A solid rectangle: its bounds, and as many pixels as the bounds hold.
Box solid(int l, int t, int r, int b)
{
    // Both ends count, hence the + 1: (5, 6)-(194, 112) is 190 x 107 = 20,330 pixels.
    return {l, t, r, b, static_cast<long>(r - l + 1) * (b - t + 1)};
}

// Needs a Format_RGB888 image, three bytes a pixel in the order red, green, blue; other formats
// must be converted first.
Rgb at(const QImage &img, int x, int y)
{
    const uchar *p = img.constScanLine(y) + x * 3;
    return {p[0], p[1], p[2]};
}

// Bounds and count of the pixels that have (or, with `invert`, do not have) the colour.
Box boxOf(const QImage &img, const Rgb &c, bool invert = false)
{
    Box b;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Skips a pixel when its match equals `invert`: the non-matching ones normally, the
            // matching ones when inverted.
            if ((at(img, x, y) == c) == invert)
                continue;
            // The first hit has to seed the bounds, because a minimum taken against the initial -1
            // would stay at -1.
            if (b.count == 0) {
                b.left = b.right = x;
                b.top = b.bottom = y;
            }
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
            ++b.count;
        }
    return b;
}

// Builds a tuple of integers. The argument type also holds doubles, which the renderer refuses
// even when whole, so those tests write the tuple out by hand.
ArgTuple whole(std::initializer_list<long long> values)
{
    ArgTuple t;
    for (long long v : values)
        t.emplace_back(v);
    return t;
}

// Image size, offset and outline width stay unset, so a fresh renderer uses 200 x 120, margins of
// 5 and an outline of 1.
LayoutImageArgs baseArgs(long long mw, long long mh, std::vector<std::vector<double>> windows)
{
    LayoutImageArgs a;
    a.canvasSize = whole({mw, mh});
    // An empty list still counts as a window list and lets the monitor be drawn; only a missing
    // list stops at the background.
    a.layoutGuide = std::move(windows);
    a.backColor = whole({BACK.r, BACK.g, BACK.b});
    a.outlineColor = whole({OUTLINE.r, OUTLINE.g, OUTLINE.b});
    a.fillColor = whole({FILL.r, FILL.g, FILL.b});
    return a;
}

LayoutImageArgs smallArgs(long long mw, long long mh, std::vector<std::vector<double>> windows)
{
    LayoutImageArgs a = baseArgs(mw, mh, std::move(windows));
    // Margins of 2 leave a drawing area of 56 x 32.
    a.imageSize = whole({60, 36});
    a.offset = whole({2, 2});
    return a;
}

// The renderer's raster as a QImage, so the checks below can also read decoded PNG files.
QImage toImage(const RgbRaster &raster)
{
    // QImage pads its rows to 4 bytes, so the raster is copied row by row rather than as one
    // block.
    QImage img(raster.width, raster.height, QImage::Format_RGB888);
    for (int y = 0; y < raster.height; ++y)
        std::copy_n(raster.row(y), raster.width * 3, img.scanLine(y));
    return img;
}

// Each call uses a new renderer, so no value carries over from an earlier picture. A failed call
// is recorded but does not stop the test.
QImage render(const LayoutImageArgs &args)
{
    LayoutImageMaker r;
    std::string error;
    EXPECT_TRUE(r.createLayoutImage(args, &error)) << error;
    return toImage(r.image());
}

// Everything that is not background is the monitor rectangle; its fill lies `2w` inside it.
void expectMonitor(const QImage &img, Box monitor, int width)
{
    // Works only on a picture without windows, since a window would cover part of the fill and
    // lower its count. With width 1, a monitor (5, 6)-(194, 112) has its fill at (7, 8)-(192,
    // 110).
    EXPECT_EQ(boxOf(img, BACK, true), monitor);
    EXPECT_EQ(boxOf(img, MONITOR), solid(monitor.left + 2 * width, monitor.top + 2 * width,
                                         monitor.right - 2 * width, monitor.bottom - 2 * width));
}

// The single window's fill lies `w` inside its rectangle, and the band around it is outline.
void expectWindow(const QImage &img, Box window, int width)
{
    // The fill is searched in the whole image, so this also fails if a second window was drawn
    // anywhere.
    EXPECT_EQ(boxOf(img, FILL), solid(window.left + width, window.top + width,
                                      window.right - width, window.bottom - width));
    for (int y = window.top; y <= window.bottom; ++y)
        for (int x = window.left; x <= window.right; ++x) {
            const bool band = x < window.left + width || x > window.right - width
                || y < window.top + width || y > window.bottom - width;
            if (band) {
                // Outline pixels cannot be counted over the image, as the monitor has the same
                // colour; the band is therefore checked pixel by pixel. The assertion leaves this
                // helper at the first wrong one, which keeps the output short.
                ASSERT_EQ(at(img, x, y), OUTLINE) << x << "," << y;
            }
        }
}

} // namespace

// Later tests lean on these values wherever an argument is left out or refused.
TEST(Thumbnail, StartValues)
{
    LayoutImageMaker r;
    EXPECT_EQ(r.imageSize, (std::pair<int, int>(200, 120)));
    EXPECT_EQ(r.offset, (std::pair<int, int>(5, 5)));
    EXPECT_EQ(r.backColor, (Rgb{245, 245, 245}));
    EXPECT_EQ(r.outlineColor, (Rgb{0, 0, 0}));
    EXPECT_EQ(r.fillColor, (Rgb{240, 240, 230}));
    EXPECT_EQ(r.backFillColor, (Rgb{100, 100, 100}));
    EXPECT_EQ(r.outlineWidth, 1);
    EXPECT_FALSE(r.isSave);
}

TEST(Thumbnail, MonitorIsLetterBoxed)
{
    // Worked example for 1920x1080: margins of 5 leave 190 x 110, and the width decides the scale,
    // so the height is 106.875. Centring adds 1.5625 to the top margin, which puts the top at
    // 6.5625 and the last row at 6.5625 + 106.875 - 1 = 112.4375; the fractions drop to 6 and 112.
    // For 1024x768 the height decides and the spare room lies left and right.
    struct Case {
        const char *what;
        LayoutImageArgs args;
        Box monitor;
    } cases[] = {
        {"1920x1080 large", baseArgs(1920, 1080, {}), solid(5, 6, 194, 112)},
        {"1920x1080 small", smallArgs(1920, 1080, {}), solid(2, 2, 57, 32)},
        {"1024x768 large", baseArgs(1024, 768, {}), solid(26, 5, 172, 114)},
        {"aspect equal to the drawing area", baseArgs(190, 110, {}), solid(5, 5, 194, 114)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage img = render(c.args);
        EXPECT_EQ(img.format(), QImage::Format_RGB888);
        expectMonitor(img, c.monitor, 1);
    }
}

TEST(Thumbnail, WindowRectangles)
{
    // Window edges agree with fractions of the unrounded monitor size counted from its
    // whole-number corner. The top-left quarter ends at 6 + 53.4375 - 1 = 58.4375, so 58, and the
    // bottom-right one starts at 6 + 53.4375, so 59: neighbours neither overlap nor leave a gap. A
    // whole-canvas window ends at 111, one row above the monitor's last row.
    struct Case {
        const char *what;
        LayoutImageArgs args;
        Box window;
    } cases[] = {
        {"large, top-left quarter", baseArgs(1920, 1080, {{0, 0, 0.5, 0.5}}), solid(5, 6, 99, 58)},
        {"large, whole canvas", baseArgs(1920, 1080, {{0, 0, 1, 1}}), solid(5, 6, 194, 111)},
        {"large, bottom-right quarter", baseArgs(1920, 1080, {{0.5, 0.5, 1, 1}}), solid(100, 59, 194, 111)},
        {"small, top-left quarter", smallArgs(1920, 1080, {{0, 0, 0.5, 0.5}}), solid(2, 2, 29, 16)},
        {"1024x768, whole canvas", baseArgs(1024, 768, {{0, 0, 1, 1}}), solid(26, 5, 171, 114)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectWindow(render(c.args), c.window, 1);
    }
    // The quarter ends where the monitor's own fill shows again.
    const QImage img = render(baseArgs(1920, 1080, {{0, 0, 0.5, 0.5}}));
    // The window ends at column 99 and row 58, so these two pixels are its direct neighbours to
    // the right and below.
    EXPECT_EQ(at(img, 100, 30), MONITOR);
    EXPECT_EQ(at(img, 50, 59), MONITOR);
}

TEST(Thumbnail, OutlineWidthThree)
{
    LayoutImageArgs args = baseArgs(1920, 1080, {{0.25, 0.25, 0.75, 0.75}});
    // The LL matters: a double of the same value would be refused and the width would stay 1.
    args.outlineWidth = ArgNumber{3LL};
    const QImage img = render(args);
    // Monitor (5, 6)-(194, 112) with a 6-pixel outline; window (52, 32)-(146, 85) with 3 pixels.
    const struct {
        // Each pair straddles one inner edge of the monitor's outline, which covers columns 5 to
        // 10 and 189 to 194 and rows 6 to 11 and 107 to 112. The probes keep clear of the window.
        int x, y;
        Rgb colour;
    } probes[] = {
        {10, 60, OUTLINE}, {11, 60, MONITOR}, {189, 60, OUTLINE}, {188, 60, MONITOR},
        {100, 11, OUTLINE}, {100, 12, MONITOR}, {100, 107, OUTLINE}, {100, 106, MONITOR},
    };
    for (const auto &p : probes)
        EXPECT_EQ(at(img, p.x, p.y), p.colour) << p.x << "," << p.y;
    // Three pixels in from each side, the window's fill is (55, 35)-(143, 82).
    expectWindow(img, solid(52, 32, 146, 85), 3);
}

TEST(Thumbnail, FailingArgumentsAreIgnored)
{
    auto withWidth = [](ArgNumber w) {
        LayoutImageArgs a = baseArgs(1920, 1080, {});
        a.outlineWidth = w;
        return a;
    };
    // 0 and 11 lie just outside the accepted 1 to 10; 2.0 is in range but is a double, and the
    // type alone refuses it.
    for (ArgNumber w : {ArgNumber{0LL}, ArgNumber{11LL}, ArgNumber{2.0}}) {
        SCOPED_TRACE(std::visit([](auto v) { return std::to_string(v); }, w));
        expectMonitor(render(withWidth(w)), solid(5, 6, 194, 112), 1);
    }

    // A renderer keeps the values of its previous call where an argument fails its check.
    LayoutImageMaker r;
    // Sets every value to something other than the start values where it can, so keeping the
    // previous value is distinguishable from falling back to the default.
    LayoutImageArgs first = baseArgs(1920, 1080, {});
    first.imageSize = whole({100, 50});
    first.offset = whole({1, 1});
    ASSERT_TRUE(r.createLayoutImage(first));
    // One size for each kind of refusal: a double among the values, a negative value, and too few
    // values. The other arguments below fail in similar ways.
    for (ArgTuple size : {ArgTuple{200LL, 120.0}, whole({-1, 10}), whole({200})}) {
        LayoutImageArgs a;
        a.imageSize = size;
        a.offset = whole({-1, 3});
        a.backColor = whole({0, 0, 256});
        a.outlineColor = ArgTuple{1LL, 2LL, 3.0};
        a.fillColor = whole({1, 2});
        // The call still succeeds, since a refused argument is not an error. Without a canvas size
        // it only paints the background, and the same renderer runs through all rounds, so a value
        // wrongly accepted once would show later too.
        ASSERT_TRUE(r.createLayoutImage(a));
        EXPECT_EQ(toImage(r.image()).size(), QSize(100, 50));
        EXPECT_EQ(r.offset, (std::pair<int, int>(1, 1)));
        EXPECT_EQ(r.backColor, BACK);
        EXPECT_EQ(r.outlineColor, OUTLINE);
        EXPECT_EQ(r.fillColor, FILL);
        // The kept colour must also be the one painted, not just the one stored.
        EXPECT_EQ(r.image().at(0, 0), BACK);
    }
}

TEST(Thumbnail, WindowsOfThreeValuesAreSkipped)
{
    // Only the middle window has four values. Three and five are both skipped, and skipping the
    // first must not stop the ones after it.
    const QImage img = render(baseArgs(1920, 1080, {{0, 0, 0.5}, {0.5, 0.5, 1, 1}, {0.1, 0.1, 0.2, 0.2, 0.3}}));
    expectWindow(img, solid(100, 59, 194, 111), 1);
}

TEST(Thumbnail, FirstWindowIsDrawnLastAndLiesOnTop)
{
    const std::vector<double> a{0, 0, 0.5, 0.5};        // (5, 6)-(99, 58)
    const std::vector<double> b{0.25, 0.25, 0.75, 0.75}; // (52, 32)-(146, 85)
    // (52, 45) is b's left edge inside a's fill: whichever lies on top decides its colour.
    EXPECT_EQ(at(render(baseArgs(1920, 1080, {a, b})), 52, 45), FILL);
    // With b first in the list it is drawn last, so its left edge covers a's fill.
    EXPECT_EQ(at(render(baseArgs(1920, 1080, {b, a})), 52, 45), OUTLINE);
}

TEST(Thumbnail, WithoutCanvasPairOrWindowListOnlyTheBackgroundIsMade)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.png"));
    LayoutImageArgs noPair = baseArgs(1920, 1080, {});
    // A third value makes the canvas size unusable, although the first two would be fine.
    noPair.canvasSize = whole({1920, 1080, 1});
    LayoutImageArgs noGuide = baseArgs(1920, 1080, {});
    noGuide.layoutGuide.reset();
    for (LayoutImageArgs *a : {&noPair, &noGuide}) {
        // Saving is asked for, so the missing file shows that the call ends before the writing
        // step, still reporting success.
        a->path = path.toStdString();
        a->isSave = true;
        const QImage img = render(*a);
        EXPECT_EQ(boxOf(img, BACK, true).count, 0);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(Thumbnail, WritesAPngThatDecodesToThePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cmv001.png"));
    LayoutImageArgs a = baseArgs(1920, 1080, {{0, 0, 0.5, 0.5}, {0.5, 0.5, 1, 1}});
    a.path = path.toStdString();
    a.isSave = true;
    LayoutImageMaker r;
    ASSERT_TRUE(r.createLayoutImage(a));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    // Guards the reads at offsets 24 and 25 below.
    ASSERT_GT(png.size(), 26);
    // The length is given because the signature is binary data, not text.
    EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    // The header chunk follows the 8 signature bytes and a 4-byte length, so its type is at 12.
    // Width and height take 16 to 23, which puts the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    // Four colours: a palette image of two bits per pixel, decoding to the very same pixels.
    EXPECT_EQ(png[24], 2); // bit depth
    EXPECT_EQ(png[25], 3); // colour type: palette
    // The saved file must be byte for byte what png() returns.
    EXPECT_EQ(png.toStdString(), r.png());

    // A palette picture loads as indexed pixels; both sides need the same format before they can
    // be compared.
    const QImage back = QImage(path).convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(back, toImage(r.image()));
}

TEST(Thumbnail, RefusesWhatItCannotDrawOrWrite)
{
    std::string error;
    // Each side of the monitor's area: none across or down on the canvas or within the margins.
    const auto withOffset = [](long long x, long long y) {
        // On the default 200 x 120 image a margin is taken from both sides: 100 leaves no width,
        // 60 leaves no height, and (99, 59) leaves 2 x 2.
        LayoutImageArgs a = baseArgs(1920, 1080, {});
        a.offset = whole({x, y});
        return a;
    };
    const struct {
        const char *what;
        LayoutImageArgs args;
        std::string reason; // empty when it draws
    } areas[] = {
        {"a canvas 0 wide", baseArgs(0, 1080, {}), "the canvas size 0 × 1080 has no area"},
        {"a canvas 0 high", baseArgs(1920, 0, {}), "the canvas size 1920 × 0 has no area"},
        {"a canvas 1 x 1", baseArgs(1, 1, {}), ""},
        {"margins that leave no width", withOffset(100, 5), "the margins leave no room in a 200 × 120 image"},
        {"margins that leave no height", withOffset(5, 60), "the margins leave no room in a 200 × 120 image"},
        {"margins that leave 2 x 2 pixels", withOffset(99, 59), ""},
    };
    for (const auto &c : areas) {
        SCOPED_TRACE(c.what);
        LayoutImageMaker r;
        // The string is shared by all the cases; cleared here, it must still be empty after a call
        // that draws.
        error.clear();
        EXPECT_EQ(r.createLayoutImage(c.args, &error), c.reason.empty()) << error;
        EXPECT_EQ(error, c.reason);
    }

    LayoutImageArgs unwritable = baseArgs(1920, 1080, {});
    // The folder does not exist, so drawing succeeds and only the write can fail. The message has
    // to name the file.
    unwritable.path = "/nonexistent-folder/x.png";
    unwritable.isSave = true;
    LayoutImageMaker r2;
    error.clear();
    EXPECT_FALSE(r2.createLayoutImage(unwritable, &error));
    EXPECT_NE(error.find("x.png"), std::string::npos) << error;
}

TEST(Thumbnail, WindowsBeyondTheCanvasAreClipped)
{
    // The first window is drawn last and hides the other, whose 1e300 edge checks that a
    // coordinate far beyond the int range does no harm. The fill reaches (0, 0), so windows are
    // clipped to the image and not to the monitor or its margins.
    const QImage img = render(baseArgs(1920, 1080, {{-5, -5, 50, 50}, {0.1, 0.1, 1e300, 0.2}}));
    // The first window covers the whole image; its outline lies outside it.
    EXPECT_EQ(boxOf(img, FILL), solid(0, 0, 199, 119));
}

TEST(Thumbnail, ArgumentLimitsHoldOnEachSide)
{
    const long long most = INT_MAX;
    // The renderer starts from these; an argument that fails its check leaves its value as it is.
    const std::pair<int, int> size{20, 10};
    const std::pair<int, int> offset{5, 5};
    // Differs from the start value 1, so a reset to the default would not pass for a kept value.
    const int width = 3;
    const struct {
        const char *what;
        // An empty optional stands for an argument that was not given, which leaves the value as
        // it was, just like a refused one.
        std::optional<ArgTuple> imageSize;
        std::optional<ArgTuple> offset;
        std::optional<ArgNumber> outlineWidth;
        // Whether the call succeeds. A refused argument does not make it fail, but a size that
        // passes its check and cannot be made does.
        bool made;
        // A size of 0 is accepted and stored, and only then does making the image fail, so the
        // failing cases expect the new size here and not the old one.
        std::pair<int, int> expectedSize;
        std::pair<int, int> expectedOffset;
        int expectedWidth;
    } cases[] = {
        {"offset 0 across", {}, whole({0, 3}), {}, true, size, {0, 3}, width},
        {"offset 0 down", {}, whole({3, 0}), {}, true, size, {3, 0}, width},
        {"offset below 0 across", {}, whole({-1, 3}), {}, true, size, offset, width},
        {"offset below 0 down", {}, whole({3, -1}), {}, true, size, offset, width},
        {"offset with a fraction across", {}, ArgTuple{2.0, 3LL}, {}, true, size, offset, width},
        {"offset with a fraction down", {}, ArgTuple{3LL, 2.0}, {}, true, size, offset, width},
        {"offset of the largest int", {}, whole({most, most}), {}, true, size, {INT_MAX, INT_MAX}, width},
        {"offset past it across", {}, whole({most + 1, 3}), {}, true, size, offset, width},
        {"offset past it down", {}, whole({3, most + 1}), {}, true, size, offset, width},
        {"outline 1", {}, {}, ArgNumber{1LL}, true, size, offset, 1},
        {"outline 10", {}, {}, ArgNumber{10LL}, true, size, offset, 10},
        {"outline 0", {}, {}, ArgNumber{0LL}, true, size, offset, width},
        {"outline 11", {}, {}, ArgNumber{11LL}, true, size, offset, width},
        {"an image of one pixel", whole({1, 1}), {}, {}, true, {1, 1}, offset, width},
        {"an image 0 pixels wide", whole({0, 10}), {}, {}, false, {0, 10}, offset, width},
        {"an image 0 pixels high", whole({10, 0}), {}, {}, false, {10, 0}, offset, width},
        // The pixel cap, 2^26: the largest picture is made (192 MiB for a moment), one more row is not.
        {"an image of the most pixels", whole({8192, 8192}), {}, {}, true, {8192, 8192}, offset, width},
        {"an image of one row more", whole({8192, 8193}), {}, {}, false, {8192, 8193}, offset, width},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LayoutImageMaker r;
        r.imageSize = size;
        r.offset = offset;
        r.outlineWidth = width;
        // No canvas size is given, so each call stops after the background. That is why an offset
        // of INT_MAX succeeds here: the margins are never weighed against the image.
        LayoutImageArgs a;
        a.imageSize = c.imageSize;
        a.offset = c.offset;
        a.outlineWidth = c.outlineWidth;
        std::string error;
        EXPECT_EQ(r.createLayoutImage(a, &error), c.made) << error;
        EXPECT_EQ(r.imageSize, c.expectedSize);
        EXPECT_EQ(r.offset, c.expectedOffset);
        EXPECT_EQ(r.outlineWidth, c.expectedWidth);
        // The message quotes the stored size, the one that could not be made.
        if (!c.made) {
            EXPECT_EQ(error, "cannot make an image of " + std::to_string(c.expectedSize.first) + " × " +
                                 std::to_string(c.expectedSize.second) + " pixels");
        }
    }
}

TEST(Thumbnail, OnePixelWindowsAreDrawnAndWindowsOutsideTheImageAreNot)
{
    // A window one pixel wide or high is its outline alone, with the monitor on both sides.
    const struct {
        // Column check: 0.5 of 190 plus 5 is 100, and 0.506 gives 5 + 96.14 - 1 = 100.14, so the
        // window starts and ends at column 100. The row case ends at 59 in the same way.
        const char *what;
        std::vector<double> window;
        int x, y;   // a pixel of the window
        int dx, dy; // towards its neighbours
    } cases[] = {
        {"one pixel wide", {0.5, 0.25, 0.506, 0.75}, 100, 60, 1, 0},
        {"one pixel high", {0.25, 0.5, 0.75, 0.506}, 100, 59, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage img = render(baseArgs(1920, 1080, {c.window}));
        EXPECT_EQ(at(img, c.x, c.y), OUTLINE);
        // One step back and one step forward across the thin side; the monitor's fill there proves
        // that the outline did not widen to two pixels.
        EXPECT_EQ(at(img, c.x - c.dx, c.y - c.dy), MONITOR);
        EXPECT_EQ(at(img, c.x + c.dx, c.y + c.dy), MONITOR);
    }
    // Windows wholly left of or above the image leave it as it was.
    const QImage plain = render(baseArgs(1920, 1080, {}));
    // From -0.5 to -0.2 of the width ends at 5 - 38 - 1 = -34, left of the image and not merely of
    // the monitor; the other window ends above row 0 likewise. Comparing whole pictures catches a
    // stray edge drawn at the border.
    for (const std::vector<double> &w : {std::vector<double>{-0.5, 0.25, -0.2, 0.75}, std::vector<double>{0.25, -0.5, 0.75, -0.2}})
        EXPECT_EQ(render(baseArgs(1920, 1080, {w})), plain);
}
