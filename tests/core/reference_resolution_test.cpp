// A monitor size outside the reference table: its entry text, its aspect text and reading it back.
#include "core/reference_resolution.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

TEST(ReferenceResolution, SizeOutsideTheTable)
{
    struct Case {
        long long w, h;
        const char *key;
        const char *aspect;
    };
    for (const Case &c : {Case{1000, 1000, "1000x1000", "1:1(1.00)"}, Case{1366, 768, "1366x768", "683:384(1.78)"},
                          Case{3840, 1080, "3840x1080", "32:9(3.56)"}, Case{1080, 1920, "1080x1920", "9:16(0.56)"}}) {
        EXPECT_EQ(sizeKey(c.w, c.h), c.key);
        EXPECT_EQ(aspectText(c.w, c.h), c.aspect);
        EXPECT_EQ(sizeFromKey(c.key), (std::pair{c.w, c.h}));
    }
    // Only the text sizeKey makes: a table row, a sign, a zero, an exponent or an overflow is not one.
    for (const char *other : {"1920x1080(HD1080)", "x5", "5x", "0x5", "5x0", "-1x5", "+1x5", "1e3x5", "5x5x5", "",
                              "99999999999999999999x5", " 5x5"})
        EXPECT_FALSE(sizeFromKey(other)) << other;
}
