// The reference table and a monitor size outside it: lookups, entry texts, aspect texts.
#include "core/reference_resolution.hpp"

#include <gtest/gtest.h>

#include <cstdio>

using namespace kiv::core;

TEST(ReferenceResolution, SizeOutsideTheTable)
{
    struct Case {
        long long w, h;
        const char *key;
        const char *aspect;
    };
    for (const Case &c : {Case{1000, 1000, "1000x1000", "1:1(1.00)"}, Case{1366, 768, "1366x768", "683:384(1.78)"},
                          Case{3840, 1080, "3840x1080", "32:9(3.56)"}, Case{1080, 1920, "1080x1920", "9:16(0.56)"},
                          Case{960, 540, "960x540", "16:9(1.78)"}}) {
        EXPECT_EQ(sizeKey(c.w, c.h), c.key);
        EXPECT_EQ(aspectText(c.w, c.h), c.aspect);
        EXPECT_EQ(sizeFromKey(c.key), (std::pair{c.w, c.h}));
    }
    // Only the text sizeKey makes: a table row, a sign, a zero, an exponent or an overflow is not one.
    for (const char *other : {"1920x1080(HD1080)", "x5", "5x", "0x5", "5x0", "-1x5", "+1x5", "1e3x5", "5x5x5", "",
                              "99999999999999999999x5", " 5x5", "1920"})
        EXPECT_FALSE(sizeFromKey(other)) << other;
    // A monitor without a width or a height has no aspect to show.
    for (const auto &[w, h] : {std::pair{0LL, 1080LL}, std::pair{1920LL, 0LL}, std::pair{-1920LL, 1080LL}})
        EXPECT_EQ(aspectText(w, h), "") << w << "x" << h;
}

TEST(ReferenceResolution, TableRowsAndLookups)
{
    ASSERT_EQ(VIDEO_CANVAS_SIZE.size(), 17u);
    EXPECT_EQ(VIDEO_CANVAS_SIZE[DEFAULT_REFERENCE_ROW].key, "1920x1080(HD1080)");
    // Equality of the pair decides, not the aspect: 1366 x 768 is 16:9 like rows 1 and 9.
    EXPECT_EQ(referenceRowForSize(1366, 768), 5);
    EXPECT_EQ(referenceRowForSize(1920, 1080), 9);
    EXPECT_EQ(referenceRowForSize(1024, 768), 0);
    EXPECT_EQ(referenceRowForSize(3840, 2160), 16);
    EXPECT_EQ(referenceRowForSize(1000, 1000), std::nullopt);
    EXPECT_EQ(referenceRowForSize(1080, 1920), std::nullopt);
    EXPECT_EQ(referenceRowForKey("3840x2160(4K UHD)"), 16);
    EXPECT_EQ(referenceRowForKey("3840x2160"), std::nullopt);
    // Every shown aspect is its pair and width / height with two decimals.
    for (const auto &r : VIDEO_CANVAS_SIZE) {
        char text[32];
        std::snprintf(text, sizeof text, "%d:%d(%.2f)", r.aspectH, r.aspectV,
                      static_cast<double>(r.width) / r.height);
        EXPECT_EQ(r.aspectShown, text) << r.key;
    }
}
