// mvlayout dump and build, run as the built program: output, round trips, refusals and usage.
#include "formats/edit_data.hpp"
#include "support/file_content.hpp"
#include "support/mvlayout_run.hpp"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kiv::core;

namespace {

// Runs the dump and build commands as processes of their own and checks that a collection file
// turned into JSON and back keeps its content. `data` finds the stored fixture files; other inputs
// are written into a temporary directory for the test. The round trips compare bytes where they
// can and values where JSON cannot carry the file's structure. The refusal tests expect exit code
// 1 with a reason, while a wrong command line gives the usage text and exit code 2.
QString data(const char *name)
{
    return QStringLiteral(KIV_TEST_DATA_DIR "/pickle/%1.mvdata").arg(QLatin1String(name));
}

// The files that go through the dump and build round trip. A name added here must come back byte
// for byte, unless the test treats it apart as it does "shared_record".
const char *const kFixtures[] = {"one_layout",     "empty",     "shared_record", "non_ascii_names",
                                 "whole_numbers",  "numbers_5_2_9", "ninety_layouts", "no_layout",
                                 "bench_80x32",    "titles_and_labels"};

} // namespace

TEST(MvlayoutDump, PrintsTheCollectionAsJson)
{
    MvlayoutResult r = mvlayout({QStringLiteral("dump"), data("one_layout")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The two windows differ in form, one a list and one a tuple. JSON has only arrays, so "form"
    // keeps the difference for build to restore. Fractions such as 0.0 keep their decimal point,
    // which tells them from whole numbers.
    EXPECT_EQ(r.out, "{\"layouts\": [{\"number\": 1, \"name\": \"cmv001\", \"layout\": {\"canvas_size\": "
                     "[1920, 1080], \"window\": [{\"rect\": [0.0, 0.0, 0.5, 0.5], \"form\": \"list\"}, "
                     "{\"rect\": [0.5, 0.0, 1.0, 0.5], \"form\": \"tuple\"}]}}]}\n");

    // Parts a record lacks are left out; numbers stay in file order.
    r = mvlayout({QStringLiteral("dump"), data("no_layout")});
    // Layout 1 has a name but no layout part, and layout 3 has a canvas but no windows. Neither
    // gap is filled with null or an empty list, so build can leave it out again.
    EXPECT_EQ(r.out, "{\"layouts\": [{\"number\": 1, \"name\": \"cmv001\"}, {\"number\": 2, \"name\": "
                     "\"cmv002\", \"layout\": {\"canvas_size\": [1920, 1080], \"window\": [{\"rect\": "
                     "[0.0, 0.0, 0.5, 0.5], \"form\": \"list\"}]}}, {\"number\": 3, \"name\": \"cmv003\", "
                     "\"layout\": {\"canvas_size\": [3840, 2160]}}]}\n");
    r = mvlayout({QStringLiteral("dump"), data("numbers_5_2_9")});
    // The file's order 5, 2, 9 is not the numeric one, so sorted output would fail here.
    EXPECT_LT(r.out.find("\"number\": 5"), r.out.find("\"number\": 2"));
    EXPECT_LT(r.out.find("\"number\": 2"), r.out.find("\"number\": 9"));
    EXPECT_NE(r.out.find("[0.0, 0.0, 0.2, 0.2]"), std::string::npos);

    // Whole numbers stay whole; an empty collection is an empty list.
    r = mvlayout({QStringLiteral("dump"), data("whole_numbers")});
    // 0 and 1 appear without a decimal point next to 0.5: each number keeps its own type, even
    // within one rectangle.
    EXPECT_NE(r.out.find("{\"rect\": [0, 0.5, 1, 1], \"form\": \"tuple\"}"), std::string::npos) << r.out;
    EXPECT_EQ(mvlayout({QStringLiteral("dump"), data("empty")}).out, "{\"layouts\": []}\n");
}

TEST(MvlayoutBuild, DumpThenBuildGivesTheSameFile)
{
    QTemporaryDir dir;
    for (const char *name : kFixtures) {
        SCOPED_TRACE(name);
        const QString json = dir.filePath(QLatin1String(name) + QStringLiteral(".json"));
        const QString out = dir.filePath(QLatin1String(name) + QStringLiteral(".mvdata"));
        MvlayoutResult dump = mvlayout({QStringLiteral("dump"), data(name)});
        // The test stops on a failed dump, since its output is the input of the build below.
        ASSERT_EQ(dump.exitCode, 0) << dump.err;
        writeContent(json, QByteArray::fromStdString(dump.out));
        MvlayoutResult build = mvlayout({QStringLiteral("build"), json, out});
        ASSERT_EQ(build.exitCode, 0) << build.err;
        // A successful build prints nothing on either stream.
        EXPECT_EQ(build.out + build.err, "");
        if (std::string(name) == "shared_record") {
            // JSON has no shared objects: the same values, written twice.
            const QByteArray built = contentOf(out);
            // The span only points at the bytes, so `built` has to be a named variable that
            // outlives the read.
            auto a = kiv::formats::readEditData(
                std::span(reinterpret_cast<const std::uint8_t *>(built.constData()), std::size_t(built.size())),
                nullptr);
            ASSERT_TRUE(a);
            // Layouts 1 and 3 share one record in the fixture. After the round trip they are two
            // records, so equal values are all that can be asked, and the byte comparison below is
            // skipped.
            EXPECT_EQ(*a->find(1), *a->find(3));
            continue;
        }
        EXPECT_EQ(contentOf(out), contentOf(data(name)));
    }
}

// Names outside the Basic Multilingual Plane (an emoji, a CJK Extension B kanji) come out of dump
// as their UTF-8 and go back into the very same bytes.
TEST(MvlayoutBuild, NamesOutsideTheBmpSurviveDumpAndBuild)
{
    QTemporaryDir dir;
    CustomLayoutList list;
    const char *const names[] = {"cmv\U0001F3A5", "\U00020BB7\u91CE\u5BB6"};
    // Both layouts use the same one window, a quarter of the canvas. Only the names matter here.
    const std::vector<WindowRatio> quarter{WindowRatio::list(0, 0, 0.5, 0.5)};
    for (long long n = 1; n <= 2; ++n)
        list.set(n, std::make_shared<const CustomLayout>(CustomLayout{names[n - 1], LayoutData{CanvasSize{}, quarter}}));
    // The original is written by the library directly and not by the build command, so the last
    // comparison does not measure build against itself.
    const std::vector<std::uint8_t> bytes = kiv::formats::writeEditData(list);
    const QString original = dir.filePath(QStringLiteral("names.mvdata"));
    writeContent(original, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));

    MvlayoutResult dump = mvlayout({QStringLiteral("dump"), original});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"name\": \"cmv\xF0\x9F\x8E\xA5\""), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"name\": \"\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6\""), std::string::npos)
        << dump.out;

    const QString json = dir.filePath(QStringLiteral("names.json"));
    const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.mvdata"));
    writeContent(json, QByteArray::fromStdString(dump.out));
    MvlayoutResult build = mvlayout({QStringLiteral("build"), json, rebuilt});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(contentOf(rebuilt), contentOf(original));
}

TEST(MvlayoutBuild, BuildsFromHandWrittenJson)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("in.json"));
    const QString out = dir.filePath(QStringLiteral("out.mvdata"));
    // Any key order; "form" left out means a list; a canvas size held as a list.
    writeContent(json, R"({"layouts": [
        {"layout": {"window": [{"rect": [0.1, -0.0, 1e-7, 1]}], "canvas_size": [1280, 720],
                    "canvas_form": "list"}, "number": 12, "name": "Wall"},
        {"number": 3}]})");
    MvlayoutResult build = mvlayout({QStringLiteral("build"), json, out});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    MvlayoutResult dump = mvlayout({QStringLiteral("dump"), out});
    // Dump puts the keys in its own order whatever order they were typed in. "canvas_form" is
    // printed because it is a list; a tuple, as in the first test, goes without it. The sign of
    // -0.0 survives, 1e-7 is written 1e-07, and the whole number 1 stays whole. Layout 3 is not
    // given a name, and it stays behind 12.
    EXPECT_EQ(dump.out, "{\"layouts\": [{\"number\": 12, \"name\": \"Wall\", \"layout\": {\"canvas_size\": "
                        "[1280, 720], \"canvas_form\": \"list\", \"window\": [{\"rect\": [0.1, -0.0, "
                        "1e-07, 1], \"form\": \"list\"}]}}, {\"number\": 3}]}\n");
}

TEST(MvlayoutDump, TitlesAndLabelsComeOutWhereTheFileHasThemAndGoBackIn)
{
    const MvlayoutResult r = mvlayout({QStringLiteral("dump"), data("titles_and_labels")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Labels stand in an array of their own after the windows, one per window in the same order,
    // and not inside the window objects. The title belongs to the record and so follows the closed
    // "layout" object.
    EXPECT_NE(r.out.find("\"form\": \"tuple\"}], \"labels\": [\"Stage cam\", \"\u4f1a\u8b70\u5ba4 \U0001F3A5\"]}, "
                         "\"title\": \"Lobby main wall\"}"),
              std::string::npos)
        << r.out;
    // A layout without either has neither key; a control character is escaped as JSON does.
    EXPECT_NE(r.out.find("{\"number\": 2, \"name\": \"cmv002\", \"layout\": {\"canvas_size\": [1920, 1080], "
                         "\"window\": [{\"rect\": [0.0, 0.0, 1.0, 1.0], \"form\": \"list\"}]}}"),
              std::string::npos)
        << r.out;
    // A window without a label still takes its place as "", or the next label would move to the
    // wrong window. The doubled backslash in this literal stands for one in the output: the JSON
    // escape \t followed by "here".
    EXPECT_NE(r.out.find("\"labels\": [\"\", \"Tab\\there\"]"), std::string::npos) << r.out;

    // Typed by hand in any order, they are taken back (the dump-build round trip of the fixture
    // is in DumpThenBuildGivesTheSameFile).
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("in.json"));
    const QString out = dir.filePath(QStringLiteral("out.mvdata"));
    // "labels" comes before "window" here, so its length can be checked only once both keys are
    // known.
    writeContent(json, R"({"layouts": [{"title": "Control room 3", "number": 1, "layout": {
        "labels": ["Hidden feed", ""], "window": [{"rect": [0, 0, 1, 1]}, {"rect": [0, 0, 0.5, 0.5]}]}}]})");
    const MvlayoutResult build = mvlayout({QStringLiteral("build"), json, out});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    const QByteArray built = contentOf(out);
    const auto list = kiv::formats::readEditData(
        std::span(reinterpret_cast<const std::uint8_t *>(built.constData()), std::size_t(built.size())), nullptr);
    ASSERT_TRUE(list);
    // The comparison is with an optional, so a missing title would not pass for an empty one.
    EXPECT_EQ(list->find(1)->title, std::optional<std::string>("Control room 3"));
    // at() throws when a window is missing, which fails the test instead of reading past the end.
    EXPECT_EQ(list->find(1)->windows()->at(0).label, "Hidden feed");
    EXPECT_EQ(list->find(1)->windows()->at(1).label, "");
}

TEST(MvlayoutBuild, RefusedInputPrintsOneLineAndExitsOne)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.mvdata"));
    // The output file exists beforehand with known content, so that a refused build can be seen to
    // leave it alone.
    writeContent(out, "earlier");
    struct Case {
        const char *json;
        const char *reason;
    };
    // The cases go from the whole text inwards: broken JSON, the top object, a layout entry, its
    // canvas, its windows, then title and labels. Unknown keys are refused and not ignored, so a
    // slip such as "nmae" cannot lose a name silently. 9007199254740993 is 2^53 + 1, the first
    // whole number that a double cannot hold. Labels must match the windows in number, so one
    // label without any window is refused as well.
    const Case cases[] = {
        {"{\"layouts\": [", "not JSON: parse error"},
        {"[]", "the JSON is not an object with \"layouts\""},
        {"{\"layouts\": {}}", "\"layouts\" is not an array"},
        {"{\"layouts\": [], \"extra\": 1}", "unexpected key \"extra\" in the top object"},
        {"{\"layouts\": [{\"name\": \"a\"}]}", "layouts entry 1: no \"number\""},
        {"{\"layouts\": [{\"number\": \"1\"}]}", "\"number\" is not a whole number"},
        {"{\"layouts\": [{\"number\": 1.5}]}", "\"number\" is not a whole number"},
        {"{\"layouts\": [{\"number\": 1}, {\"number\": 1}]}", "layout 1: the number appears twice"},
        {"{\"layouts\": [{\"number\": 2, \"nmae\": \"a\"}]}", "layout 2: unexpected key \"nmae\""},
        {"{\"layouts\": [{\"number\": 2, \"name\": 5}]}", "layout 2: \"name\" is not text"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": []}]}", "\"layout\" is not an object"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"canvas_size\": [1, 2, 3]}}]}",
         "\"canvas_size\" is not an array of two whole numbers"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"canvas_size\": [1.5, 2]}}]}",
         "\"canvas_size\" is not an array of two whole numbers"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"canvas_form\": \"list\"}}]}",
         "\"canvas_form\" without \"canvas_size\""},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": {}}}]}", "\"window\" is not an array"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1]}]}}]}",
         "layout 2: window 1: \"rect\" is not an array of four numbers"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, null]}]}}]}",
         "\"rect\" is not an array of four numbers"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1], \"form\": "
         "\"set\"}]}}]}",
         "window 1: \"form\" is not \"list\" or \"tuple\""},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1], \"z\": 1}]}}]}",
         "unexpected key \"z\" in window 1"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 9007199254740993]}]}}]}",
         "too large to keep exactly"},
        {"{\"layouts\": [{\"number\": 2, \"title\": [\"Lobby\"]}]}", "layout 2: \"title\" is not text"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1]}], \"labels\": \"Cam\"}}]}",
         "layout 2: \"labels\" is not an array"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1]}], \"labels\": [1]}}]}",
         "layout 2: label 1 is not text"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1]}], \"labels\": []}}]}",
         "layout 2: \"labels\" holds 0 labels for 1 windows"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"labels\": [\"Cam\"]}}]}",
         "\"labels\" holds 1 labels for 0 windows"},
        {"{\"layouts\": [{\"number\": 2, \"layout\": {\"window\": [{\"rect\": [0, 0, 1, 1], \"label\": \"Cam\"}]}}]}",
         "unexpected key \"label\" in window 1"},
    };
    const QString json = dir.filePath(QStringLiteral("in.json"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        writeContent(json, c.json);
        expectRefused(mvlayout({QStringLiteral("build"), json, out}), c.reason);
        // Checked after each case, since a single refused input that emptied or replaced the file
        // would lose the earlier work.
        EXPECT_EQ(contentOf(out), "earlier");
    }
    expectRefused(mvlayout({QStringLiteral("build"), dir.filePath(QStringLiteral("absent.json")), out}),
                  "cannot open");
    // The JSON is valid this time, so only the output path, in a directory that does not exist,
    // can be the cause.
    writeContent(json, "{\"layouts\": []}");
    expectRefused(mvlayout({QStringLiteral("build"), json, dir.filePath(QStringLiteral("no/dir/x.mvdata"))}),
                  "cannot write");
}

TEST(MvlayoutDump, RefusedInputPrintsOneLineAndExitsOne)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.mvdata"));
    // The length is given so that exactly these five bytes are written, whatever they are.
    writeContent(list, QByteArray("\x80\x04]\x94.", 5));
    expectRefused(mvlayout({QStringLiteral("dump"), list}), "the top object is a list, not a mapping");

    const QString global = dir.filePath(QStringLiteral("global.mvdata"));
    // The literal is split after \x01 because a hex escape takes every hex digit that follows:
    // joined up, the "c" would be read as part of it. The "c" is then byte 6, counted from 0,
    // which is the place the message names.
    writeContent(global, QByteArray("\x80\x04}(K\x01" "cos\nsystem\n)Ru."));
    expectRefused(mvlayout({QStringLiteral("dump"), global}), "GLOBAL at byte 6");

    expectRefused(mvlayout({QStringLiteral("dump"), dir.filePath(QStringLiteral("absent.mvdata"))}),
                  "cannot open");

    // A value JSON has no text for.
    CustomLayoutList nan;
    // Writing the collection accepts NaN, so the file itself is good and the refusal comes from
    // dump. The message gives the layout's number, 4, and not its position in the file, and counts
    // windows from 1.
    nan.set(4, std::make_shared<CustomLayout>(CustomLayout{
                   "x", LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, NAN, 1)}}}));
    const auto bytes = kiv::formats::writeEditData(nan);
    const QString nanPath = dir.filePath(QStringLiteral("nan.mvdata"));
    writeContent(nanPath, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    expectRefused(mvlayout({QStringLiteral("dump"), nanPath}), "layout 4: window 1 holds nan");
}

TEST(Mvlayout, AWrongCommandLinePrintsUsageAndExitsTwo)
{
    // In turn: no command, an unknown one, dump with no file, with two files and with an unknown
    // option, then build with one path and with three. The named files are not created, yet the
    // result is usage and exit code 2, not "cannot open" and 1: the command line is judged before
    // a file is opened.
    const QStringList cases[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("dump")},
        {QStringLiteral("dump"), QStringLiteral("a.mvdata"), QStringLiteral("b.mvdata")},
        {QStringLiteral("dump"), QStringLiteral("--pretty"), QStringLiteral("a.mvdata")},
        {QStringLiteral("build"), QStringLiteral("a.json")},
        {QStringLiteral("build"), QStringLiteral("a.json"), QStringLiteral("b"), QStringLiteral("c")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        MvlayoutResult r = mvlayout(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // The usage text must come first on standard error, with nothing before it.
        EXPECT_EQ(r.err.rfind("usage: mvlayout", 0), 0u) << r.err;
    }

    // Help that was asked for is a success: it goes to standard output with exit code 0, and
    // standard error stays empty.
    MvlayoutResult help = mvlayout({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("mvlayout dump FILE.mvdata"), std::string::npos);
    EXPECT_NE(help.out.find("mvlayout build FILE.json OUT.mvdata"), std::string::npos);
}
