// The three rounding kinds and the Python-style float text.
#include "core/float_text.hpp"
#include "core/rounding.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace kiv::core;

// The digits of the shortest decimal text decide the tie. 2.675 is stored a little below its text,
// yet it goes to 2.68, and -2.5 goes to -3.0, away from zero.
TEST(Rounding, RoundTiesAwayFromZeroOnShortestText)
{
    struct Case { double n; int digit; double expected; };
    const Case cases[] = {
        {2.675, 2, 2.68}, {0.5, 0, 1.0}, {-2.5, 0, -3.0}, {-0.5, 0, -1.0}, {0.0005, 3, 0.001},
        {1.0 / 3.0, 3, 0.333}, {9.995, 2, 10.0}, {2.4, 0, 2.0}, {-0.0004, 3, -0.0}, {123.0, 2, 123.0},
    };
    // EXPECT_DOUBLE_EQ counts 0.0 and -0.0 as equal, so the -0.0 row checks the size of the result
    // and not its sign.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(roundDecimal(c.n, c.digit), c.expected) << c.n << " at " << c.digit;
}

// Here the stored binary value decides, so the same 2.675 lies below the tie and gives 2.67. True
// ties go to the even neighbour: 2.5 to 2.0, 3.5 to 4.0.
TEST(Rounding, HalfEvenOnBinaryValue)
{
    struct Case { double n; int digit; double expected; };
    const Case cases[] = {
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-0.5, 0, -0.0}, {2.675, 2, 2.67}, {33.96, 1, 34.0}, {33.94, 1, 33.9},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.n, c.digit), c.expected) << c.n << " at " << c.digit;
}

TEST(Rounding, TruncateTowardZero)
{
    EXPECT_EQ(truncate(2.9), 2);
    EXPECT_EQ(truncate(-2.9), -2);
    // Just under 63 still gives 62, where rounding would give 63.
    EXPECT_EQ(truncate(62.99999999999999), 62);
}

// Exponent form begins at 1e16 and below 0.0001, with at least two exponent digits: 1e15 is
// written out, 1e-05 is not. A NaN loses its sign, an infinity keeps it.
TEST(FloatText, MatchesPythonRepr)
{
    struct Case { double v; const char *text; };
    const Case cases[] = {
        {0.0, "0.0"}, {1.0, "1.0"}, {0.025, "0.025"}, {1.0 / 3.0, "0.3333333333333333"},
        {1e-05, "1e-05"}, {1e16, "1e+16"}, {1e15, "1000000000000000.0"}, {-2.5, "-2.5"},
        {1e-09, "1e-09"}, {1e-10, "1e-10"},
        {0.0001, "0.0001"}, {1.5e-7, "1.5e-07"}, {1.2345e20, "1.2345e+20"}, {1e100, "1e+100"},
        {-0.0, "-0.0"}, {1920.0, "1920.0"}, {0.1 + 0.2, "0.30000000000000004"},
        {123.456, "123.456"}, {-1e-05, "-1e-05"}, {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {12345678901234567.0, "1.2345678901234568e+16"}, {0.00012, "0.00012"}, {100.0, "100.0"},
        {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"}, {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pythonFloatRepr(c.v), c.text);
}
