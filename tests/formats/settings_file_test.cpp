// Settings file: INI syntax as configparser reads it, and the rules of the "image" section.
#include "formats/settings_file.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using namespace kiv::formats;

namespace {

ThumbnailSettings with(void (*change)(ThumbnailSettings &))
{
    ThumbnailSettings s;
    change(s);
    return s;
}

} // namespace

TEST(SettingsFile, ImageSectionValues)
{
    const ThumbnailSettings defaults;
    struct Case {
        const char *text;
        ThumbnailSettings expected;
    } cases[] = {
        {"", defaults},
        {"[other]\nback_color = (1,2,3)\n", defaults},
        {"[Image]\nback_color = (1,2,3)\n", defaults}, // section names keep their case
        {"[image]\nback_color = (300,10,20)\n", with([](auto &s) { s.backColor = {0, 10, 20}; })},
        // Each side of the colour limit: 255 is a colour (white thumbnails), 256 is read as 0.
        {"[image]\nback_color = (255,255,255)\n", with([](auto &s) { s.backColor = {255, 255, 255}; })},
        {"[image]\nback_color = (256,255,0)\n", with([](auto &s) { s.backColor = {0, 255, 0}; })},
        {"[image]\nback_color = ( 1, 2, 3)\n", defaults},
        {"[image]\nback_color = (1,2)\n", defaults},
        {"[image]\nback_color = (1,2,3,4)\n", defaults},
        {"[image]\nback_color = (1000,2,3)\n", defaults},
        {"[image]\nback_color = (001,02,3)\n", with([](auto &s) { s.backColor = {1, 2, 3}; })},
        {"[image]\nBACK_COLOR = (1,2,3)\n", with([](auto &s) { s.backColor = {1, 2, 3}; })},
        {"[image]\noutline_color: (7,8,9)\nfill_color=(4,5,6)\n",
         with([](auto &s) { s.outlineColor = {7, 8, 9}, s.fillColor = {4, 5, 6}; })},
        // No inline comments: the "; red" belongs to the value, which then has the wrong form.
        {"[image]\nback_color = (1,2,3) ; red\n", defaults},
        {"# look\n; of the thumbnails\n[image]\n  # indented comment\nback_color = (1,2,3)\n",
         with([](auto &s) { s.backColor = {1, 2, 3}; })},
        {"[image]\noutline_width = 0\n", defaults},
        {"[image]\noutline_width = 11\n", defaults},
        {"[image]\noutline_width = -2\n", defaults},
        {"[image]\noutline_width = 10\n", with([](auto &s) { s.outlineWidth = 10; })},
        {"[image]\noutline_width = +4\n", with([](auto &s) { s.outlineWidth = 4; })},
        {"[image]\noutline_width = 99999999999999999999\n", defaults},
        // An indented line continues the value above it.
        {"[image]\noutline_width =\n    4\n", with([](auto &s) { s.outlineWidth = 4; })},
        {"[image]\nback_color = (1,2,3)\n  (4,5,6)\n", defaults},
        // [DEFAULT] supplies keys to every section, and the section's own key wins.
        {"[DEFAULT]\noutline_width = 5\nfill_color = (1,1,1)\n[image]\nfill_color = (2,2,2)\n",
         with([](auto &s) { s.outlineWidth = 5, s.fillColor = {2, 2, 2}; })},
        {"[DEFAULT]\noutline_width = 5\n", defaults},
        // %(key)s refers to another key of the section or of [DEFAULT]; %% is a percent sign.
        {"[DEFAULT]\nc = (9,8,7)\n[image]\nfill_color = %(C)s\nback_color = (1,2,3)%%\n",
         with([](auto &s) { s.fillColor = {9, 8, 7}; })},
        {"\xEF\xBB\xBF[image]\r\nback_color = (1,2,3)\r\n", with([](auto &s) { s.backColor = {1, 2, 3}; })},
        {"[image]\rback_color = (1,2,3)\r", with([](auto &s) { s.backColor = {1, 2, 3}; })},
        // Blanks around a value are Python's: tab to carriage return and 0x1c to 0x1f, and the
        // control characters just outside those ranges are part of the value.
        {"[image]\nback_color =\t\v(1,2,3)\f\x1c\x1f\n", with([](auto &s) { s.backColor = {1, 2, 3}; })},
        {"[image]\nback_color = \x08(1,2,3)\n", defaults},
        {"[image]\nback_color = (1,2,3)\x0e\n", defaults},
        {"[image]\nback_color = \x1b(1,2,3)\n", defaults},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<ThumbnailSettings> s = parseThumbnailSettings(c.text, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(*s, c.expected);
    }
}

TEST(SettingsFile, ErrorsStopTheCommand)
{
    struct Case {
        const char *text;
        const char *reason;
    } cases[] = {
        {"back_color = (1,2,3)\n[image]\n", "line 1"},
        {"[image]\nback_color = (1,2,3)\nBack_Color = (4,5,6)\n", "line 3"},
        {"[image]\n[other]\n[image]\n", "twice"},
        {"[DEFAULT]\nw = 1\n[DEFAULT]\nw = 2\n", "twice"},
        {"[image]\nback_color\n", "line 2"},
        {"[image]\n= (1,2,3)\n", "line 2"},
        {"[image]\noutline_width = 2.5\n", "outline_width"},
        {"[image]\noutline_width = thick\n", "outline_width"},
        {"[image]\noutline_width =\n", "outline_width"},
        {"[image]\nfill_color = %(missing)s\n", "missing"},
        {"[image]\nfill_color = 50%\n", "fill_color"},
        {"[image]\nfill_color = %(fill_color)s\n", "deeply"},
        {"[image]\nfill_color = %(a)s\na = %(b)s%(b)s%(b)s%(b)s%(b)s%(b)s%(b)s%(b)s\n"
         "b = %(c)s%(c)s%(c)s%(c)s%(c)s%(c)s%(c)s%(c)s\nc = %(d)s%(d)s%(d)s%(d)s%(d)s%(d)s%(d)s%(d)s\n"
         "d = %(e)s%(e)s%(e)s%(e)s%(e)s%(e)s%(e)s%(e)s\ne = %(f)s%(f)s%(f)s%(f)s%(f)s%(f)s%(f)s%(f)s\n"
         "f = %(g)s%(g)s%(g)s%(g)s%(g)s%(g)s%(g)s%(g)s\ng = %(h)s%(h)s%(h)s%(h)s%(h)s%(h)s%(h)s%(h)s\n"
         "h = xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n", "expands"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseThumbnailSettings(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SettingsFile, KeysOtherSectionsAndUnreadKeysDoNotMatter)
{
    // A broken reference in a key the export does not read is never expanded.
    std::string error;
    const auto s = parseThumbnailSettings(
        "[image]\nSVG_profile = 100%\nimage_size = (1,2)\noffset = %(nothing)s\n[other]\nx = %\n", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(*s, ThumbnailSettings{});
}

TEST(SettingsFile, FileReading)
{
    QTemporaryDir dir;
    std::string error;
    const auto path = [&](const char *name) { return std::filesystem::path(dir.filePath(QString::fromUtf8(name)).toStdString()); };

    EXPECT_EQ(readSettingsFile(path("missing.ini"), &error), ThumbnailSettings{});
    EXPECT_EQ(readSettingsFile(std::filesystem::path(dir.path().toStdString()), &error), ThumbnailSettings{});

    QFile broken(dir.filePath(QStringLiteral("broken.ini")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[image]\noutline_width = wide\n");
    broken.close();
    EXPECT_FALSE(readSettingsFile(path("broken.ini"), &error));
    EXPECT_NE(error.find("broken.ini"), std::string::npos) << error;

    // The settings file shipped with the program states the defaults.
    const auto shipped = readSettingsFile(KIV_SOURCE_DIR "/runtime/source/custom_mv_layout/setup.ini", &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(*shipped, ThumbnailSettings{});
}
