// The thumbnail renderer: argument checks, letter-box arithmetic, rectangle drawing, PNG writing.
#include "formats/thumbnail.hpp"

#include <QImageWriter>

#include <algorithm>
#include <climits>
#include <cmath>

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
void drawRectangle(QImage &img, long long left, long long top, long long right, long long bottom,
                   const Rgb &fill, const Rgb &outline, int width)
{
    if (right < left || bottom < top)
        return;
    const long long x0 = std::max(left, 0LL);
    const long long x1 = std::min(right, static_cast<long long>(img.width()) - 1);
    const long long y0 = std::max(top, 0LL);
    const long long y1 = std::min(bottom, static_cast<long long>(img.height()) - 1);
    if (x1 < x0 || y1 < y0)
        return;
    auto put = [](uchar *p, const Rgb &c) {
        p[0] = static_cast<uchar>(c.r);
        p[1] = static_cast<uchar>(c.g);
        p[2] = static_cast<uchar>(c.b);
    };
    for (long long y = y0; y <= y1; ++y) {
        uchar *row = img.scanLine(static_cast<int>(y));
        const bool edgeRow = y < top + width || y > bottom - width;
        for (long long x = x0; x <= x1; ++x) {
            const bool edge = edgeRow || x < left + width || x > right - width;
            put(row + x * 3, edge ? outline : fill);
        }
    }
}

} // namespace

bool create_mv_layout::create_MV_layout_image(const LayoutImageArgs &args, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };

    if (args.image_size)
        if (auto p = checkedPair(*args.image_size))
            image_size = *p;
    if (args.offset)
        if (auto p = checkedPair(*args.offset))
            offset = *p;
    const std::pair<const std::optional<ArgTuple> *, Rgb *> colours[] = {
        {&args.back_color, &back_color},
        {&args.outline_color, &outline_color},
        {&args.fill_color, &fill_color},
    };
    for (const auto &[arg, field] : colours)
        if (*arg)
            if (auto c = checkedColour(**arg))
                *field = *c;
    if (args.outline_width)
        if (const long long *w = wholeNumber(*args.outline_width); w && *w >= 1 && *w <= 10)
            outline_width = static_cast<int>(*w);
    if (args.path)
        file_path = *args.path;
    if (args.isSave)
        isSave = *args.isSave;

    const int W = image_size.first;
    const int H = image_size.second;
    m_image = QImage(W, H, QImage::Format_RGB888);
    if (m_image.isNull())
        return fail(QStringLiteral("cannot make an image of %1 × %2 pixels").arg(W).arg(H));
    m_image.fill(QColor(back_color.r, back_color.g, back_color.b));

    if (!args.canvas_size || args.canvas_size->size() != 2 || !args.layout_guide)
        return true;

    const double MW = asDouble((*args.canvas_size)[0]);
    const double MH = asDouble((*args.canvas_size)[1]);
    const double ox = offset.first;
    const double oy = offset.second;
    const double cw = W - 2 * ox;
    const double ch = H - 2 * oy;
    if (!(MW > 0 && MH > 0) || !std::isfinite(MW) || !std::isfinite(MH))
        return fail(QStringLiteral("the canvas size %1 × %2 has no area").arg(MW).arg(MH));
    if (!(cw > 0 && ch > 0))
        return fail(QStringLiteral("the margins leave no room in a %1 × %2 image").arg(W).arg(H));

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
                  pixel(H - 1 - oy - dy / 2), back_fill_color, outline_color, 2 * outline_width);

    // The last window first, so the first one (the top layer) ends up on top.
    const std::vector<std::vector<double>> &windows = *args.layout_guide;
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
                      fill_color, outline_color, outline_width);
    }

    if (isSave) {
        QImageWriter writer(file_path, QByteArrayLiteral("png"));
        // Qt maps quality 89 to zlib level 1: these flat pictures compress almost as well at the
        // fastest level, and deflate is most of the time an export takes.
        writer.setQuality(89);
        if (!writer.write(m_image))
            return fail(QStringLiteral("cannot write %1: %2").arg(file_path, writer.errorString()));
    }
    return true;
}

bool renderThumbnail(double canvasWidth, double canvasHeight,
                     const std::vector<std::vector<double>> &windows,
                     const ThumbnailSettings &settings, int width, int height, int margin,
                     const QString &path, QString *error)
{
    auto colour = [](const Rgb &c) { return ArgTuple{ArgNumber{static_cast<long long>(c.r)},
                                                     ArgNumber{static_cast<long long>(c.g)},
                                                     ArgNumber{static_cast<long long>(c.b)}}; };
    LayoutImageArgs args;
    args.canvas_size = ArgTuple{ArgNumber{canvasWidth}, ArgNumber{canvasHeight}};
    args.layout_guide = windows;
    args.image_size = ArgTuple{ArgNumber{static_cast<long long>(width)}, ArgNumber{static_cast<long long>(height)}};
    args.offset = ArgTuple{ArgNumber{static_cast<long long>(margin)}, ArgNumber{static_cast<long long>(margin)}};
    args.back_color = colour(settings.back_color);
    args.outline_color = colour(settings.outline_color);
    args.fill_color = colour(settings.fill_color);
    args.outline_width = ArgNumber{static_cast<long long>(settings.outline_width)};
    args.path = path;
    args.isSave = true;
    create_mv_layout renderer;
    return renderer.create_MV_layout_image(args, error);
}

} // namespace kiv::formats
