// mvlayout grid, run as the built program: the generator's windows in a one-layout edit-data file
// that dump and build carry round, and wrong numbers answered with the usage.
#include "core/window_grid.hpp"
#include "formats/edit_data.hpp"
#include "support/file_content.hpp"
#include "support/mvlayout_run.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Runs the grid command as a child process and reads the edit data it writes back through the
// library's own reader. Written windows are compared with makeGrid or with literal ratios, and
// files with each other byte for byte. Command lines are split from plain text, while the output
// path is appended as an argument of its own. Wrong numbers must give exit code 2, a reason, the
// usage and no file.
std::optional<CustomLayoutList> editDataAt(const QString &path)
{
    const QByteArray bytes = contentOf(path);
    return kiv::formats::readEditData(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())}, nullptr);
}

// Splits at each single space, so a double space would give an empty argument. Paths are added
// separately because a temporary folder's name may contain spaces.
QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' ')); }

} // namespace

TEST(MvlayoutGrid, WritesTheDialogsWindowsAsOneLayoutThatDumpAndBuildCarryRound)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("grid.mvdata"));
    // The width does not divide evenly: 1366 less two margins of 10 and six gaps of 8 is 1298,
    // which is 7 times 185 with 3 pixels left over. The height does: 768 - 20 - 16 = 732, or 3
    // times 244.
    const MvlayoutResult r = mvlayout(words("grid --rows 3 --columns 7 --gap 8 --margin 10 --size 1366x768 --out") << out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    const auto written = editDataAt(out);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), 1u);
    const CustomLayout &layout = *written->find(1);
    EXPECT_EQ(layout.name, "cmv001");
    ASSERT_TRUE(layout.layout);
    EXPECT_EQ(layout.layout->canvasSize, (CanvasSize{1366, 768, SeqForm::Tuple}));
    // The order here is rows, columns, margin, gap, width, height, so the margin 10 comes before
    // the gap 8, unlike on the command line above.
    EXPECT_EQ(layout.layout->window, makeGrid({3, 7, 10, 8, 1366, 768}).windows);

    // The options in any order, with "=" too.
    const QString again = dir.filePath(QStringLiteral("again.mvdata"));
    ASSERT_EQ(mvlayout(QStringList{QStringLiteral("grid"), QStringLiteral("--out=") + again} +
                       words("--size=1366x768 --margin 10 --columns=7 --gap 8 --rows 3"))
                  .exitCode,
              0);
    // Equal bytes show that neither the options' order nor the output's name gets into the file.
    EXPECT_EQ(contentOf(again), contentOf(out));

    const MvlayoutResult dump = mvlayout({QStringLiteral("dump"), out});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The canvas is a tuple in the file but appears in square brackets in the JSON; the byte
    // comparison at the end shows that build brings the tuple form back.
    EXPECT_NE(dump.out.find("\"canvas_size\": [1366, 768]"), std::string::npos) << dump.out;
    const QString json = dir.filePath(QStringLiteral("grid.json"));
    const QString built = dir.filePath(QStringLiteral("built.mvdata"));
    writeContent(json, QByteArray::fromStdString(dump.out));
    ASSERT_EQ(mvlayout({QStringLiteral("build"), json, built}).exitCode, 0);
    EXPECT_EQ(contentOf(built), contentOf(out));
}

TEST(MvlayoutGrid, DefaultsToNoGapAndNoMargin)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("g.mvdata"));
    ASSERT_EQ(mvlayout(words("grid --rows 2 --columns 2 --size 1080x1920 --out") << out).exitCode, 0);
    const auto written = editDataAt(out);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->find(1)->layout->window,
              (std::vector<WindowRatio>{WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(0.5, 0, 1, 0.5),
                                        WindowRatio::list(0, 0.5, 0.5, 1), WindowRatio::list(0.5, 0.5, 1, 1)}));
}

TEST(MvlayoutGrid, WrongNumbersGetTheUsageAndExitTwoWritingNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("never.mvdata"));
    // The limits are met closely: 3 x 11 is 33 windows, one over 32; two margins of 960 use up the
    // whole width of 1920; a single gap of 1080 between two rows uses up the height. "-8" must be
    // taken as the value of --gap, not as another option.
    const struct {
        const char *args;
        const char *reason;
    } cases[] = {
        {"grid --rows 3 --columns 11 --size 1920x1080 --out", "more than 32 windows"},
        {"grid --rows 0 --columns 3 --size 1920x1080 --out", "at least one row"},
        {"grid --rows 2 --columns 2 --margin 960 --size 1920x1080 --out", "no room for the columns"},
        {"grid --rows 2 --columns 1 --gap 1080 --size 1920x1080 --out", "no room for the rows"},
        {"grid --rows 2 --columns 2 --gap -8 --size 1920x1080 --out", "--gap \"-8\" is not a whole number"},
        {"grid --rows two --columns 2 --size 1920x1080 --out", "--rows \"two\""},
        {"grid --rows 2.5 --columns 2 --size 1920x1080 --out", "--rows \"2.5\""},
        {"grid --rows 2 --columns 2 --size 1920 --out", "--size \"1920\""},
        {"grid --rows 2 --columns 2 --size 0x1080 --out", "--size \"0x1080\""},
        {"grid --rows 2 --columns 2 --out", "needs --rows, --columns, --size and --out"},
        {"grid --rows 2 --columns 2 --size 1920x1080 --colour red --out", "does not know --colour"},
        {"grid --rows 2 --columns 2 --size 1920x1080 --out", nullptr}, // --out without its value
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        QStringList args = words(c.args);
        // Left out for the row with a null reason, so that its --out really ends the command line.
        if (c.reason)
            args << out;
        const MvlayoutResult r = mvlayout(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // rfind from position 0 can match only at the start, so this is a "starts with" check.
        EXPECT_EQ(r.err.rfind("mvlayout: ", 0), 0u) << r.err;
        if (c.reason) {
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        }
        EXPECT_NE(r.err.find("usage: mvlayout"), std::string::npos) << r.err;
        // All rows share this path, so a file written by one would fail the later ones too.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(MvlayoutGrid, HelpNamesTheCommandAndTheLeftoverRule)
{
    const MvlayoutResult help = mvlayout({QStringLiteral("--help")});
    EXPECT_NE(help.out.find("mvlayout grid --rows R --columns C [--gap PX] [--margin PX] --size WxH --out FILE.mvdata"),
              std::string::npos);
    // The text is matched together with its line break and ten-space indent, so rewrapping the
    // help means changing this string as well.
    EXPECT_NE(help.out.find("first\n          columns from the left"), std::string::npos) << help.out;
}
