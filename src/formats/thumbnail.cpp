// The thumbnail renderer: argument checks, letter-box arithmetic, rectangle drawing, PNG writing.
#include "formats/thumbnail.hpp"

#include "formats/file_io.hpp"
#include "formats/png_writer.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kiv::formats {

namespace {

const long long *wholeNumber(const ArgNumber &n)
{
    return std::get_if<long long>(&n);
}

// A pair of whole numbers, each 0 or more.
std::optional<std::pair<int, int>> checkedPair(const ArgTuple &t)
{
    if (t.size() != 2)
        return std::nullopt;
    const long long *a = wholeNumber(t[0]);
    const long long *b = wholeNumber(t[1]);
    if (!a || !b || *a < 0 || *b < 0 || *a > INT_MAX || *b > INT_MAX)
        return std::nullopt;
    return std::pair<int, int>(static_cast<int>(*a), static_cast<int>(*b));
}

// A triple of whole numbers, each 0 to 255.
std::optional<Rgb> checkedColour(const ArgTuple &t)
{
    if (t.size() != 3)
        return std::nullopt;
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const long long *v = wholeNumber(t[static_cast<std::size_t>(i)]);
        if (!v || *v < 0 || *v > 255)
            return std::nullopt;
        c[i] = static_cast<int>(*v);
    }
    return Rgb{c[0], c[1], c[2]};
}

double asDouble(const ArgNumber &n)
{
    if (const long long *v = wholeNumber(n))
        return static_cast<double>(*v);
    return std::get<double>(n);
}

// Pictures of more pixels than this are refused rather than allocated.
constexpr long long kMaxPixels = 1LL << 26;

// A number as the messages show it.
std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Truncation toward zero of a finite value; far-off coordinates are held where they still lie
// outside any image, so a window beyond the canvas stays clipped instead of overflowing.
long long pixel(double v)
{
    constexpr double LIMIT = 1e9;
    return static_cast<long long>(std::trunc(std::clamp(v, -LIMIT, LIMIT)));
}

// Fills the rectangle with both corners inclusive and covers its `width` outermost rows and
// columns with the outline colour. Parts outside the image are clipped; an inverted rectangle
// (right < left or bottom < top) draws nothing.
void drawRectangle(RgbRaster &img, long long left, long long top, long long right, long long bottom,
                   const Rgb &fill, const Rgb &outline, int width)
{
    if (right < left || bottom < top)
        return;
    const long long x0 = std::max(left, 0LL);
    const long long x1 = std::min(right, static_cast<long long>(img.width) - 1);
    const long long y0 = std::max(top, 0LL);
    const long long y1 = std::min(bottom, static_cast<long long>(img.height) - 1);
    if (x1 < x0 || y1 < y0)
        return;
    // Two row patterns, an outline row and a middle row, copied onto every row they cover.
    const auto span = static_cast<std::size_t>(x1 - x0 + 1) * 3;
    std::vector<std::uint8_t> edgeRow(span), middleRow(span);
    auto put = [](std::uint8_t *p, const Rgb &c) {
        p[0] = static_cast<std::uint8_t>(c.r);
        p[1] = static_cast<std::uint8_t>(c.g);
        p[2] = static_cast<std::uint8_t>(c.b);
    };
    for (long long x = x0; x <= x1; ++x) {
        const auto at = static_cast<std::size_t>(x - x0) * 3;
        put(edgeRow.data() + at, outline);
        put(middleRow.data() + at, x < left + width || x > right - width ? outline : fill);
    }
    for (long long y = y0; y <= y1; ++y) {
        const bool edge = y < top + width || y > bottom - width;
        std::memcpy(img.row(static_cast<int>(y)) + x0 * 3, (edge ? edgeRow : middleRow).data(), span);
    }
}

} // namespace

bool LayoutImageMaker::createLayoutImage(const LayoutImageArgs &args, std::string *error)
{
    auto fail = [error](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };

    if (args.imageSize)
        if (auto p = checkedPair(*args.imageSize))
            imageSize = *p;
    if (args.offset)
        if (auto p = checkedPair(*args.offset))
            offset = *p;
    const std::pair<const std::optional<ArgTuple> *, Rgb *> colours[] = {
        {&args.backColor, &backColor},
        {&args.outlineColor, &outlineColor},
        {&args.fillColor, &fillColor},
    };
    for (const auto &[arg, field] : colours)
        if (*arg)
            if (auto c = checkedColour(**arg))
                *field = *c;
    if (args.outlineWidth)
        if (const long long *w = wholeNumber(*args.outlineWidth); w && *w >= 1 && *w <= 10)
            outlineWidth = static_cast<int>(*w);
    if (args.path)
        filePath = *args.path;
    if (args.isSave)
        isSave = *args.isSave;

    const int W = imageSize.first;
    const int H = imageSize.second;
    m_png.clear();
    if (W <= 0 || H <= 0 || static_cast<long long>(W) * H > kMaxPixels) {
        m_image = RgbRaster();
        return fail("cannot make an image of " + std::to_string(W) + " × " + std::to_string(H) + " pixels");
    }
    m_image = RgbRaster(W, H, backColor);

    if (!args.canvasSize || args.canvasSize->size() != 2 || !args.layoutGuide)
        return true;

    const double MW = asDouble((*args.canvasSize)[0]);
    const double MH = asDouble((*args.canvasSize)[1]);
    const double ox = offset.first;
    const double oy = offset.second;
    const double cw = W - 2 * ox;
    const double ch = H - 2 * oy;
    if (!(MW > 0 && MH > 0) || !std::isfinite(MW) || !std::isfinite(MH))
        return fail("the canvas size " + number(MW) + " × " + number(MH) + " has no area");
    if (!(cw > 0 && ch > 0))
        return fail("the margins leave no room in a " + std::to_string(W) + " × " + std::to_string(H) + " image");

    // Letter-box: fit the monitor into the drawing area with its aspect kept; dx and dy are what
    // is left over beside it, split equally on both sides.
    const double ca = cw / ch;
    const double ma = MW / MH;
    double sw = cw, sh = ch, dx = 0, dy = 0;
    if (ma > ca) {
        sh = cw / ma;
        dy = ch - sh;
    } else if (ma < ca) {
        sw = ch * ma;
        dx = cw - sw;
    }
    const double left = ox + dx / 2;
    const double top = oy + dy / 2;

    drawRectangle(m_image, pixel(left), pixel(top), pixel(W - 1 - ox - dx / 2),
                  pixel(H - 1 - oy - dy / 2), backFillColor, outlineColor, 2 * outlineWidth);

    // The last window first, so the first one (the top layer) ends up on top.
    const std::vector<std::vector<double>> &windows = *args.layoutGuide;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const std::vector<double> &w = *it;
        if (w.size() != 4 || !std::all_of(w.begin(), w.end(), [](double v) { return std::isfinite(v); }))
            continue;
        const long long x0 = pixel(sw * w[0]);
        const long long y0 = pixel(sh * w[1]);
        const long long x1 = pixel(sw * w[2]) - 1;
        const long long y1 = pixel(sh * w[3]) - 1;
        drawRectangle(m_image, pixel(left + static_cast<double>(x0)), pixel(top + static_cast<double>(y0)),
                      pixel(left + static_cast<double>(x1)), pixel(top + static_cast<double>(y1)),
                      fillColor, outlineColor, outlineWidth);
    }

    if (isSave) {
        std::string png = encodePng(m_image);
        std::string why;
        if (!writeWholeFile(filePath, png, &why))
            return fail(why);
        m_png = std::move(png);
    }
    return true;
}

bool renderThumbnail(double canvasWidth, double canvasHeight,
                     const std::vector<std::vector<double>> &windows,
                     const ThumbnailSettings &settings, int width, int height, int margin,
                     std::string *png, std::string *error)
{
    auto colour = [](const Rgb &c) { return ArgTuple{ArgNumber{static_cast<long long>(c.r)},
                                                     ArgNumber{static_cast<long long>(c.g)},
                                                     ArgNumber{static_cast<long long>(c.b)}}; };
    LayoutImageArgs args;
    args.canvasSize = ArgTuple{ArgNumber{canvasWidth}, ArgNumber{canvasHeight}};
    args.layoutGuide = windows;
    args.imageSize = ArgTuple{ArgNumber{static_cast<long long>(width)}, ArgNumber{static_cast<long long>(height)}};
    args.offset = ArgTuple{ArgNumber{static_cast<long long>(margin)}, ArgNumber{static_cast<long long>(margin)}};
    args.backColor = colour(settings.backColor);
    args.outlineColor = colour(settings.outlineColor);
    args.fillColor = colour(settings.fillColor);
    args.outlineWidth = ArgNumber{static_cast<long long>(settings.outlineWidth)};
    LayoutImageMaker renderer;
    if (!renderer.createLayoutImage(args, error))
        return false;
    *png = encodePng(renderer.image());
    return true;
}

} // namespace kiv::formats
