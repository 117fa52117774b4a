// The Layout Filter's matching of typed text against layout names.
#include "core/layout_name_filter.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

TEST(LayoutNameFilter, PartOfTheNameWithoutCaseOrSurroundingBlanks)
{
    struct Case {
        const char *name;
        const char *typed;
        bool matches;
    };
    const Case cases[] = {
        {"cmv057", "", true},        {"cmv057", "   ", true},     {"cmv057", "57", true},
        {"cmv057", "CMV", true},     {"cmv057", " v05 ", true},   {"cmv057", "cmv0571", false},
        {"cmv057", "75", false},     {"cmv057", "cmv 057", false}, {"", "a", false},
        {"Studio A", "studio a", true}, // blanks inside the text count
        {"\xe3\x82\xb9\xe3\x82\xbf\xe3\x82\xb8\xe3\x82\xaa", "\xe3\x82\xbf\xe3\x82\xb8", true}, // UTF-8 bytes match as they are
    };
    for (const auto &c : cases)
        EXPECT_EQ(nameMatchesFilter(c.name, normalizedNameFilter(c.typed)), c.matches)
            << c.name << " / '" << c.typed << "'";
}
