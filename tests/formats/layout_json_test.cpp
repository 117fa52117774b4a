// layout.json: the exact text form, string escapes and float forms.
#include "formats/layout_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kiv::formats;
using kiv::core::WindowRatio;

namespace {

// Joins the lines with CR LF between them and none after the last, as the writer ends its text.
// The separator goes in only once `out` holds something, so the first line must not be empty.
std::string crlf(std::initializer_list<const char *> lines)
{
    std::string out;
    for (const char *line : lines) {
        if (!out.empty())
            out += "\r\n";
        out += line;
    }
    return out;
}

} // namespace

TEST(LayoutJson, TwoLayoutExampleByteForByte)
{
    // The first layout mixes a list window with a tuple window, and both must come out as plain
    // arrays. Whole coordinates keep their ".0", and "window" is the number of windows, 2 and then
    // 0.
    const std::vector<LayoutJsonEntry> entries = {
        {"Lobby001", {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0.5, 0, 1, 0.5)}, "Lobby001.png"},
        {"Lobby002", {}, "Lobby002.png"},
    };
    const std::string expected = crlf({
        "{",
        "    \"mv_layout\": [",
        "        {",
        "            \"name\": \"Lobby001\",",
        "            \"layout\": [",
        "                [",
        "                    0.0,",
        "                    0.0,",
        "                    0.5,",
        "                    0.5",
        "                ],",
        "                [",
        "                    0.5,",
        "                    0.0,",
        "                    1.0,",
        "                    0.5",
        "                ]",
        "            ],",
        "            \"window\": 2,",
        "            \"thumbnail\": \"Lobby001.png\"",
        "        },",
        "        {",
        "            \"name\": \"Lobby002\",",
        "            \"layout\": [],",
        "            \"window\": 0,",
        "            \"thumbnail\": \"Lobby002.png\"",
        "        }",
        "    ]",
        "}",
    });
    EXPECT_EQ(writeLayoutJson(entries), expected);
}

TEST(LayoutJson, NoLayouts)
{
    EXPECT_EQ(writeLayoutJson({}), "{\r\n    \"mv_layout\": []\r\n}");
}

TEST(LayoutJson, FloatsInTheirShortestForm)
{
    const std::string text = writeLayoutJson(
        {{"x", {WindowRatio::list(0.025, 1.0 / 3, 1e-05, 0.1 + 0.2)}, "x.png"}});
    // The leading space keeps a match from starting inside a longer number. 0.1 + 0.2 is the last
    // of the four, so CR LF follows it instead of a comma.
    for (const char *number : {"0.025,", "0.3333333333333333,", "1e-05,", "0.30000000000000004\r\n"})
        EXPECT_NE(text.find(std::string(" ") + number), std::string::npos) << number;
}

TEST(LayoutJson, StringsAreAsciiWithEscapes)
{
    struct Case {
        std::string utf8;
        std::string json;
    } cases[] = {
        {"Lobby001", "\"Lobby001\""},
        {"caf\xC3\xA9", "\"caf\\u00e9\""},
        {"\xE3\x83\xAD\xE3\x83\x93\xE3\x83\xBC", "\"\\u30ed\\u30d3\\u30fc\""},
        {"\xF0\x9F\x98\x80", "\"\\ud83d\\ude00\""},
        {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
        {"\n\r\t\b\f\x01\x1f\x7f", "\"\\n\\r\\t\\b\\f\\u0001\\u001f\\u007f\""},
        {"bad\xFF" "end\xC3", "\"bad\\ufffdend\\ufffd\""},
        {"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""}, // an encoded surrogate is not UTF-8
    };
    for (const Case &c : cases)
        EXPECT_EQ(jsonAsciiString(c.utf8), c.json) << c.utf8;

    // The literals are split after \xA9 so that the digits of "001" are not read as part of the
    // hex escape.
    const std::string text = writeLayoutJson({{"Caf\xC3\xA9" "001", {}, "Caf\xC3\xA9" "001.png"}});
    EXPECT_NE(text.find("\"name\": \"Caf\\u00e9001\","), std::string::npos);
    EXPECT_NE(text.find("\"thumbnail\": \"Caf\\u00e9001.png\""), std::string::npos);
}
