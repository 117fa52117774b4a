// PNG reader: pixels of a written picture, and the refusals of bad or oversized input.
#include "formats/png_reader.hpp"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

std::vector<std::uint8_t> pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(PngReader, PixelsOfRgbAndPalettePictures)
{
    QImage image(7, 3, QImage::Format_RGB888);
    image.fill(QColor(245, 245, 245));
    image.setPixelColor(6, 2, QColor(100, 10, 1));
    for (const QImage &picture : {image, image.convertToFormat(QImage::Format_Indexed8)}) {
        std::string error;
        const auto read = readPng(pngOf(picture), 100, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, 7);
        EXPECT_EQ(read->height, 3);
        EXPECT_EQ(std::vector<std::uint8_t>(read->at(0, 0), read->at(0, 0) + 3), (std::vector<std::uint8_t>{245, 245, 245}));
        EXPECT_EQ(std::vector<std::uint8_t>(read->at(6, 2), read->at(6, 2) + 3), (std::vector<std::uint8_t>{100, 10, 1}));
    }
}

TEST(PngReader, Refusals)
{
    QImage big(300, 200, QImage::Format_RGB888);
    big.fill(Qt::black);
    auto truncated = pngOf(big);
    truncated.resize(truncated.size() / 2);
    const struct {
        const char *label;
        std::vector<std::uint8_t> bytes;
        std::size_t maxPixels;
        const char *reason;
    } cases[] = {
        {"empty", {}, 1000, "not a readable PNG"},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a'}, 1000, "not a readable PNG"},
        {"more pixels than allowed", pngOf(big), 300 * 200 - 1, "300 x 200 is out of range"},
        {"cut short", truncated, 300 * 200, "not a readable PNG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(readPng(c.bytes, c.maxPixels, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
