// PNG writer: every colour count (palette bit depths 1 to 8, then RGB), odd widths whose last
// byte is partly filled, repeated rows; Qt's decoder must give back exactly the raster's pixels.
#include "formats/png_writer.hpp"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

// `colours` distinct colours spread over the picture, with runs of equal rows between them.
RgbRaster pattern(int width, int height, int colours)
{
    RgbRaster r(width, height, Rgb{0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int band = (y / 3) * width + x; // three equal rows at a time
            const int c = band % colours;
            std::uint8_t *p = r.row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(c * 7);
            p[1] = static_cast<std::uint8_t>(c / 7);
            p[2] = static_cast<std::uint8_t>(255 - c % 13);
        }
    return r;
}

} // namespace

TEST(PngWriter, DecodesToTheSamePixelsForEveryColourCount)
{
    struct Case {
        int colours;
        int width;
        int height;
        int depth;
        int colourType;
    } cases[] = {
        {1, 5, 4, 1, 3},     {2, 9, 7, 1, 3},    {3, 7, 5, 2, 3},    {4, 200, 120, 2, 3},
        {5, 13, 6, 4, 3},    {16, 17, 9, 4, 3},  {17, 31, 8, 8, 3},  {256, 64, 12, 8, 3},
        {257, 67, 13, 8, 2}, {1000, 60, 36, 8, 2}, {1, 1, 1, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours, " + std::to_string(c.width) + " x "
                     + std::to_string(c.height));
        const RgbRaster raster = pattern(c.width, c.height, std::min(c.colours, c.width * c.height));
        const std::string png = encodePng(raster);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[24], c.depth);
        EXPECT_EQ(png[25], c.colourType);

        const QImage img = QImage::fromData(QByteArray::fromStdString(png), "PNG")
                               .convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(img.size(), QSize(c.width, c.height));
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(img.constScanLine(y), raster.row(y), static_cast<std::size_t>(c.width) * 3), 0)
                << "row " << y;
    }
}

// Runs of one colour of every length and at every offset, between colours that differ in a single
// byte: the run scan must stop exactly where the colour changes.
TEST(PngWriter, RunsOfEveryLengthKeepTheirPixels)
{
    const Rgb colours[] = {{10, 20, 30}, {10, 20, 31}, {10, 21, 30}, {11, 20, 30}};
    for (int width = 1; width <= 70; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        RgbRaster raster(width, 23, Rgb{0, 0, 0});
        for (int y = 0; y < raster.height; ++y) {
            int x = 0;
            for (int run = 0; x < width; ++run) {
                const int length = 1 + (run * 7 + y) % 23;
                const Rgb &c = colours[(run + y) % 4];
                for (int i = 0; i < length && x < width; ++i, ++x) {
                    std::uint8_t *p = raster.row(y) + x * 3;
                    p[0] = static_cast<std::uint8_t>(c.r);
                    p[1] = static_cast<std::uint8_t>(c.g);
                    p[2] = static_cast<std::uint8_t>(c.b);
                }
            }
        }
        const QImage img = QImage::fromData(QByteArray::fromStdString(encodePng(raster)), "PNG")
                               .convertToFormat(QImage::Format_RGB888);
        ASSERT_EQ(img.size(), QSize(width, raster.height));
        for (int y = 0; y < raster.height; ++y)
            ASSERT_EQ(std::memcmp(img.constScanLine(y), raster.row(y), static_cast<std::size_t>(width) * 3), 0)
                << "row " << y;
    }
}
