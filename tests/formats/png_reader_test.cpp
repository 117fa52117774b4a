// PNG reader: pixels of a written picture, and the refusals of bad or oversized input.
#include "formats/png_reader.hpp"
#include "support/png_build.hpp"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>

using namespace kiv::formats;

namespace {

// The iterator pair copies the string's full length, so the zero bytes inside a PNG survive.
std::vector<std::uint8_t> bytesOf(const std::string &s)
{
    return {s.begin(), s.end()};
}

// Qt encodes the picture in memory, so the reader is checked against an encoder that is not its
// own.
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
    // At 3 bytes a pixel a row is 21 bytes, which QImage pads to 24; the PNG must carry only the
    // 21.
    QImage image(7, 3, QImage::Format_RGB888);
    image.fill(QColor(245, 245, 245));
    // The odd pixel is the last one of the last row, so a wrong row stride or a lost final row
    // shows up as a wrong colour.
    image.setPixelColor(6, 2, QColor(100, 10, 1));
    // The same picture goes through twice: once as RGB and once with indexed pixels, which the
    // reader must turn back into RGB.
    for (const QImage &picture : {image, image.convertToFormat(QImage::Format_Indexed8)}) {
        std::string error;
        const auto read = readPng(pngOf(picture), 100, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, 7);
        EXPECT_EQ(read->height, 3);
        // at(x, y) points at three consecutive bytes, red, green and blue; copying them into a
        // vector lets a failure print all three.
        EXPECT_EQ(std::vector<std::uint8_t>(read->at(0, 0), read->at(0, 0) + 3), (std::vector<std::uint8_t>{245, 245, 245}));
        EXPECT_EQ(std::vector<std::uint8_t>(read->at(6, 2), read->at(6, 2) + 3), (std::vector<std::uint8_t>{100, 10, 1}));
    }
}

TEST(PngReader, Refusals)
{
    QImage big(300, 200, QImage::Format_RGB888);
    big.fill(Qt::black);
    // Half the file still holds the signature and the header, so the size is readable and the
    // failure has to come from the image data.
    auto truncated = pngOf(big);
    truncated.resize(truncated.size() / 2);
    const struct {
        const char *label;
        std::vector<std::uint8_t> bytes;
        // The limit counts pixels, not bytes: 300 x 200 is 60,000, so 59,999 refuses the picture
        // for its size, while the cut file gets the full 60,000 and can fail only for being cut.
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
        // The reason is only a part of the message, so the reader may add detail after it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PngReader, EveryColourTypeDepthAndInterlacing)
{
    using png_build::png;
    using S = std::vector<std::uint32_t>;
    // A 9 x 5 picture: one pixel differs at (8, 4), the rest is one colour.
    auto odd = [](std::uint32_t x, std::uint32_t y) { return x == 8 && y == 4; };
    // Entry 0 is (16, 32, 48) and entry 1 is (200, 100, 50). The explicit length is the habit for
    // binary literals here, since a zero byte would otherwise end the string.
    const std::string palette = png_build::chunk("PLTE", std::string("\x10\x20\x30\xC8\x64\x32", 6));
    // One alpha byte for each palette entry: entry 0 is opaque, entry 1 has 128. On black, 200 *
    // 128 / 255 gives 100, and likewise 100 gives 50 and 50 gives 25.
    const std::string paletteAlpha = png_build::chunk("tRNS", std::string("\xFF\x80", 2));
    // Nine columns leave the last byte of a row partly used at low depths: at 1 bit, pixel 8 is
    // alone in the second byte. In the interlaced cases (8, 4) belongs to the third pass, which
    // takes columns 0, 4 and 8 of row 4. Samples of 16 bits are expected to come back as their
    // high byte, 0x1234 as 0x12.
    const struct {
        const char *label;
        std::string bytes;
        std::vector<std::uint8_t> plain, other; // RGB of most pixels and of (8, 4)
    } cases[] = {
        {"grey, 1 bit", png(9, 5, 1, 0, false, [&](auto x, auto y) { return S{odd(x, y) ? 1u : 0u}; }), {0, 0, 0}, {255, 255, 255}},
        {"grey, 8 bits", png(9, 5, 8, 0, false, [&](auto x, auto y) { return S{odd(x, y) ? 7u : 200u}; }), {200, 200, 200}, {7, 7, 7}},
        {"grey and alpha, composed on black",
         png(9, 5, 8, 4, false, [&](auto x, auto y) { return odd(x, y) ? S{200, 128} : S{10, 255}; }), {10, 10, 10}, {100, 100, 100}},
        {"RGBA, composed on black",
         png(9, 5, 8, 6, false, [&](auto x, auto y) { return odd(x, y) ? S{200, 100, 50, 128} : S{1, 2, 3, 255}; }),
         {1, 2, 3}, {100, 50, 25}},
        {"RGB, 16 bits", png(9, 5, 16, 2, false, [&](auto x, auto y) { return odd(x, y) ? S{0xFF00, 0x0100, 0x80FF} : S{0x1234, 0x5678, 0x9ABC}; }),
         {0x12, 0x56, 0x9A}, {0xFF, 0x01, 0x80}},
        {"palette with transparency", png(9, 5, 8, 3, false, [&](auto x, auto y) { return S{odd(x, y) ? 1u : 0u}; }, palette + paletteAlpha),
         {0x10, 0x20, 0x30}, {100, 50, 25}},
        {"RGB, interlaced", png(9, 5, 8, 2, true, [&](auto x, auto y) { return odd(x, y) ? S{9, 8, 7} : S{245, 245, 245}; }),
         {245, 245, 245}, {9, 8, 7}},
        {"palette, 2 bits, interlaced", png(9, 5, 2, 3, true, [&](auto x, auto y) { return S{odd(x, y) ? 1u : 0u}; }, palette),
         {0x10, 0x20, 0x30}, {200, 100, 50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // 45 is exactly 9 x 5, so a picture that just meets the limit must be accepted.
        const auto read = readPng(bytesOf(c.bytes), 45, &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->width, 9);
        EXPECT_EQ(read->height, 5);
        // Every pixel is compared, because an interlacing or bit-unpacking mistake may disturb
        // pixels far from the odd one.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(std::vector<std::uint8_t>(read->at(x, y), read->at(x, y) + 3), x == 8 && y == 4 ? c.other : c.plain)
                    << x << ", " << y;
    }
}

TEST(PngReader, TheImageStreamIsInflatedOnlyAsFarAsTheLastRow)
{
    // 200 x 120 pixels whose image stream goes on for a gigabyte (a 1 MB file): the rows need
    // 72,120 bytes of it. libpng's whole-image reader inflated all of it (seconds); this one stops.
    const std::string bomb = png_build::idatBomb(200, 120, 1000ull * 1000 * 1000);
    // Confirms that the input is small although its stream is huge; otherwise the timing below
    // would prove nothing.
    ASSERT_LT(bomb.size(), 1100u * 1000);
    // The clock starts after the bomb is built, so only the reading is timed.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    PngReadStats stats;
    const auto read = readPng(bytesOf(bomb), 200 * 120, &error, &stats);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width, 200);
    // The stream inflates to zeros, so the very last pixel must be black; reading it shows that
    // stopping early lost no row.
    EXPECT_EQ(std::vector<std::uint8_t>(read->at(199, 119), read->at(199, 119) + 3), (std::vector<std::uint8_t>{0, 0, 0}));
    // 72,000 is the pixel bytes alone: the 120 filter bytes, one for each row, are not in this
    // count.
    EXPECT_EQ(stats.inflatedBytes, 200u * 120 * 3);
    EXPECT_LT(seconds, 0.5) << "the stream past the last row was inflated";

    // A compressed text chunk that inflates to 100 MB before the image: skipped, not inflated.
    const std::string text = std::string("Comment\0\0", 9) + png_build::zerosStream(100ull * 1000 * 1000);
    // A tiny valid picture to carry the text chunks, so that nearly all the time and memory
    // measured below would be theirs.
    const std::string plain = png_build::png(4, 4, 8, 0, false, [](auto, auto) { return std::vector<std::uint32_t>{77}; });
    // And one of a million bytes, within what libpng would inflate: it would be held in memory.
    const std::string longText = std::string("Comment\0\0", 9) + png_build::zlibOf(std::string(1000 * 1000, '\0'));
    // The first 33 bytes are the signature (8) and the whole header chunk (4 length, 4 type, 13
    // data, 4 checksum). The text therefore sits right after the header, where the reader meets it
    // before any image data.
    const std::string withText =
        plain.substr(0, 33) + png_build::chunk("zTXt", text) + png_build::chunk("zTXt", longText) + plain.substr(33);
    const auto textStart = std::chrono::steady_clock::now();
    PngReadStats textStats;
    ASSERT_TRUE(readPng(bytesOf(withText), 16, &error, &textStats)) << error;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - textStart).count(), 0.1);
    // Half the size of the shorter text once inflated, so holding even that one in memory would
    // break the bound.
    EXPECT_LT(textStats.peakDecoderBytes, 500u * 1000) << "a text chunk was inflated";
}

TEST(PngReader, SizeLimitOnEachSideAndShortStreams)
{
    QImage big(300, 200, QImage::Format_RGB888);
    big.fill(Qt::black);
    std::string error;
    // The limit is inclusive: 60,000 pixels pass at 60,000 and fail at 59,999.
    EXPECT_TRUE(readPng(pngOf(big), 300 * 200, &error)) << error;
    EXPECT_FALSE(readPng(pngOf(big), 300 * 200 - 1, &error));
    EXPECT_EQ(error, "the picture's size 300 x 200 is out of range");

    // An image stream that ends a row early.
    const std::string rows = png_build::rawRows(4, 4, 8, 0, false, [](auto, auto) { return std::vector<std::uint32_t>{1}; });
    // Four rows of one filter byte and four samples are 20 bytes; 15 are kept, so the last row is
    // absent. The chunks and the compressed stream are themselves complete, which leaves the row
    // count as the only thing wrong.
    const std::string shortStream = png_build::signature() + png_build::header(4, 4, 8, 0, 0) +
                                    png_build::chunk("IDAT", png_build::zlibOf(rows.substr(0, rows.size() - 5))) +
                                    png_build::chunk("IEND", "");
    EXPECT_FALSE(readPng(bytesOf(shortStream), 16, &error));
    EXPECT_NE(error.find("not a readable PNG picture"), std::string::npos) << error;
    // No end chunk: the file is cut short.
    const std::string noEnd = shortStream.substr(0, shortStream.size() - 12);
    const std::string whole = png_build::png(4, 4, 8, 0, false, [](auto, auto) { return std::vector<std::uint32_t>{1}; });
    // An empty chunk takes 12 bytes (length, type, checksum), so this removes exactly the end
    // chunk. All the pixels are present, and the file is still refused.
    EXPECT_FALSE(readPng(bytesOf(whole.substr(0, whole.size() - 12)), 16, &error));
    EXPECT_EQ(error, "not a readable PNG picture: it is cut short");
    // The size is read from the header alone.
    const auto size = pngSize(bytesOf(whole));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 4u);
    EXPECT_EQ(size->height, 4u);
    // Input without the PNG signature gives no size instead of a zero one.
    EXPECT_FALSE(pngSize(bytesOf("GIF89a")));
    (void)noEnd;
}
