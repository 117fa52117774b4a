// Package import: export -> import round trips, canvas sizes from thumbnails, and every refusal
// of a damaged or hostile package.
#include "formats/layout_package_reader.hpp"
#include "support/hostile_package.hpp"
#include "support/zip_build.hpp"
#include "support/scoped_environment.hpp"

#include "core/reference_resolution.hpp"
#include "formats/layout_json.hpp"
#include "formats/layout_json_reader.hpp"
#include "formats/layout_package.hpp"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUtf8StringView>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace kiv::formats;
using namespace kiv::core;

namespace {

// Only a view: the array must outlive its use. A temporary passed straight into the
// readLayoutPackage call qualifies, since it lives until the end of that full expression.
std::span<const std::uint8_t> spanOf(const QByteArray &b)
{
    return {reinterpret_cast<const std::uint8_t *>(b.constData()), static_cast<std::size_t>(b.size())};
}

CustomLayoutPtr record(const std::string &name, long long w, long long h, std::vector<WindowRatio> windows)
{
    auto r = std::make_shared<CustomLayout>();
    r->name = name;
    r->layout = LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)};
    return r;
}

// The canvas an import gives for an aspect of the reference table.
CanvasSize usualFor(std::string_view aspect)
{
    // A thumbnail shows only the shape of the canvas, so the import picks one usual size per
    // aspect. at() throws for an aspect not listed here, so a reference row with a new aspect
    // needs an entry in this map too.
    static const std::map<std::string_view, CanvasSize> usual{
        {"16:9(1.78)", {1920, 1080}}, {"16:10(1.60)", {1920, 1200}},
        {"4:3(1.33)", {1024, 768}},   {"5:4(1.25)", {1280, 1024}}};
    return usual.at(aspect);
}

// One list to export and what must come back. `names` and `canvases` run parallel to the entries
// of `list` by position, so a case that adds a layout must add to both.
struct RoundTrip {
    const char *label;
    const char *packageFile;
    CustomLayoutList list;
    std::vector<std::string> names;      // expected after import
    std::vector<CanvasSize> canvases;    // expected after import
};

// The cases use the numbers 1, 2, 3 and so on without gaps, because the round trip test expects an
// import to number its layouts by position from 1.
std::vector<RoundTrip> roundTrips()
{
    std::vector<RoundTrip> cases;
    {
        RoundTrip c{"one layout", "Lobby.mvpak", {}, {"cmv001"}, {{1920, 1080}}};
        c.list.set(1, record("cmv001", 1920, 1080,
                             {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0.5, 0.025, 1, 1.0 / 3)}));
        cases.push_back(std::move(c));
    }
    {
        RoundTrip c{"80 x 32", "Full.mvpak", {}, {}, {}};
        for (long long n = 1; n <= 80; ++n) {
            std::vector<WindowRatio> windows;
            for (int w = 0; w < 32; ++w) {
                // Windows stand in 8 columns and 4 rows; w / 8 is an integer division giving the
                // row. For n = 1 and w = 9, x is 0.125 + 0.00001 = 0.12501 and y is 1/7. Thirds,
                // sevenths and ninths have no finite decimal form, so a writer that rounds would
                // fail the exact comparison. The n * 1e-5 shift makes the layouts differ from one
                // another.
                const double x = (w % 8) / 8.0 + n * 1e-5, y = (w / 8) / 7.0;
                windows.push_back(WindowRatio::tuple(x, y, x + 0.1 / 3, y + 1.0 / 9));
            }
            c.list.set(n, record(customLayoutName(n), 1920, 1080, std::move(windows)));
            c.names.push_back(customLayoutName(n));
            c.canvases.push_back({1920, 1080});
        }
        cases.push_back(std::move(c));
    }
    {
        // A package named in Japanese; names the export did not make from "cmv" stay as they are.
        RoundTrip c{"non-ASCII names", "会議室.mvpak", {}, {"cmv001", "ホール", "会議室03a", "会議室会議室004"},
                    {{1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1080}}};
        c.list.set(1, record("cmv001", 1920, 1080, {WindowRatio::list(0.1, 0.2, 0.3, 0.4)}));
        c.list.set(2, record("ホール", 1920, 1080, {}));
        // Exported as 会議室03a: the prefix is swapped on the way out, but "03a" is not all digits,
        // so the import does not swap it back.
        c.list.set(3, record("cmv03a", 1920, 1080, {}));
        // Exported as 会議室会議室004: B followed by something that is not digits stays.
        c.list.set(4, record("cmvcmv004", 1920, 1080, {}));
        cases.push_back(std::move(c));
    }
    {
        // Without windows the thumbnail still has to show the shape of the canvas: 1024 x 768 must
        // come back as itself and not as the 1920 x 1080 fallback.
        RoundTrip c{"window-less layouts", "Empty.mvpak", {}, {"cmv001", "cmv002"}, {{1024, 768}, {1920, 1080}}};
        c.list.set(1, record("cmv001", 1024, 768, {}));
        c.list.set(2, record("cmv002", 1920, 1080, {}));
        cases.push_back(std::move(c));
    }
    {
        RoundTrip c{"every reference row", "Rows.mvpak", {}, {}, {}};
        long long n = 0;
        for (const ReferenceResolution &row : VIDEO_CANVAS_SIZE) {
            ++n;
            // The stored size is the row's own, while the expected one is the usual size for its
            // aspect, so a 16:9 row of any resolution is expected back as 1920 x 1080.
            c.list.set(n, record(customLayoutName(n), row.width, row.height,
                                 {WindowRatio::list(0, 0, 1, 1), WindowRatio::list(0.25, 0.25, 0.75, 0.75)}));
            c.names.push_back(customLayoutName(n));
            c.canvases.push_back(usualFor(row.aspectShown));
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

class PackageImport : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its two
    // folders.
    void SetUp() override { ASSERT_TRUE(temp.isValid() && out.isValid()); }
    // Exports into `out` and returns the bytes of the package. The name of `file` matters, since
    // its base becomes the prefix of the layout names inside. The checks are EXPECT because ASSERT
    // can only be used in a function returning void.
    QByteArray exported(const CustomLayoutList &list, const QString &file)
    {
        QString error;
        EXPECT_TRUE(exportLayoutPackage(list, {}, out.filePath(file), &error)) << error.toStdString();
        QFile f(out.filePath(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir temp;
    QTemporaryDir out;
    // Must stay declared after `temp`: members are initialised in order of declaration, and this
    // one reads temp.path().
    ScopedEnvironment tempVariable{"TEMP", QFile::encodeName(temp.path())};
};

// Checks what every refusal must have in common, which is no package and a non-empty reason on a
// single line, then returns the reason so that the caller can look for its own words in it.
std::string refusal(const QByteArray &zip)
{
    std::string error;
    const auto package = readLayoutPackage(spanOf(zip), &error);
    EXPECT_FALSE(package.has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
}

std::string layoutJson(const std::vector<LayoutJsonEntry> &entries)
{
    return writeLayoutJson(entries);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    // The buffer writes into `bytes`, which is declared first and so outlives it. With no file
    // name to take a suffix from, save() has to be told the format.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST_F(PackageImport, ExportThenImportGivesTheSameLayouts)
{
    for (const RoundTrip &c : roundTrips()) {
        SCOPED_TRACE(c.label);
        std::string error;
        // The package goes through the real exporter and a file on disk, so writer and reader are
        // tested against each other and not against a package made by hand.
        const auto package = readLayoutPackage(spanOf(exported(c.list, QString::fromUtf8(c.packageFile))), &error);
        ASSERT_TRUE(package) << error;
        // A note means that a canvas was guessed. None may appear here, or a fallback to 1920 x
        // 1080 could pass for a size read from the thumbnail.
        EXPECT_TRUE(package->canvasNotes.empty()) << package->canvasNotes.front();
        ASSERT_EQ(package->layouts.size(), c.list.size());
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            const auto &[number, got] = package->layouts.entries()[i];
            const CustomLayout &original = *c.list.entries()[i].second;
            EXPECT_EQ(number, static_cast<long long>(i + 1));
            EXPECT_EQ(got->name, c.names[i]);
            // Each of these is dereferenced below, so a missing one has to end the test here.
            ASSERT_TRUE(got->layout && got->layout->canvasSize && got->layout->window);
            EXPECT_EQ(*got->layout->canvasSize, c.canvases[i]) << *got->name;
            const CanvasSize &before = *original.layout->canvasSize;
            // Only a canvas that already had the usual size can come back unchanged; for the
            // others the original resolution is lost and just the aspect survives. Where width and
            // height agree, the whole value is compared with the original.
            if (before.width == c.canvases[i].width && before.height == c.canvases[i].height) {
                EXPECT_EQ(*got->layout->canvasSize, before);
            }
            const auto &windows = *got->layout->window;
            ASSERT_EQ(windows.size(), original.layout->window->size());
            for (std::size_t w = 0; w < windows.size(); ++w) {
                // Compared with == and no tolerance: the JSON carries the shortest digits that
                // read back as the same double. The form is not kept, as a JSON array cannot tell
                // a tuple from a list, so tuple windows return as lists too.
                EXPECT_EQ(windows[w].v, (*original.layout->window)[w].v); // exact doubles
                EXPECT_EQ(windows[w].form, SeqForm::List);                // as a newly placed window
            }
        }
    }
}

TEST_F(PackageImport, CanvasFallsBackWhereTheThumbnailTellsNothing)
{
    // An aspect the reference table does not have: the export draws it, the import cannot match it.
    CustomLayoutList wide;
    wide.set(1, record("cmv001", 2560, 1080, {WindowRatio::list(0, 0, 0.5, 1)}));
    std::string error;
    auto package = readLayoutPackage(spanOf(exported(wide, QStringLiteral("Wide.mvpak"))), &error);
    ASSERT_TRUE(package) << error;
    // 2560 x 1080 is about 2.37 to 1. The import still succeeds with the fallback size, and the
    // note is the one sign that the canvas was not recovered.
    EXPECT_EQ(*package->layouts.find(1)->layout->canvasSize, (CanvasSize{1920, 1080}));
    ASSERT_EQ(package->canvasNotes.size(), 1u);
    EXPECT_NE(package->canvasNotes[0].find("no aspect"), std::string::npos) << package->canvasNotes[0];

    // Shared by the cases below, which differ only in what stands at P/images/P001.png. The folder
    // P is the base name, so P001 becomes cmv001 in the editor.
    const std::string json = layoutJson({{"P001", {WindowRatio::list(0, 0, 1, 1)}, "P001.png"}});
    QImage small(60, 36, QImage::Format_RGB888);
    small.fill(Qt::gray);
    const struct {
        const char *label;
        std::vector<std::pair<std::string, std::string>> images;
        const char *note;
    } cases[] = {
        {"missing", {}, "is missing"},
        {"not a PNG", {{"P/images/P001.png", "GIF89a"}}, "not a readable PNG"},
        // At the thumbnail cap the entry is still read; one byte more and it is not.
        {"not a PNG, exactly 1 MiB", {{"P/images/P001.png", std::string(kThumbnailMaxSize, 'x')}}, "not a readable PNG"},
        {"over 1 MiB", {{"P/images/P001.png", std::string(kThumbnailMaxSize + 1, 'x')}}, "more than the 1048576 allowed"},
        {"another size", {{"P/images/P001.png", pngOf(small).toStdString()}}, "60 x 36"},
        {"only background", {{"P/images/P001.png", [] {
                                  // 200 x 120 is the size an export draws, so the picture passes
                                  // the size check and is turned down only because its pixels show
                                  // no monitor.
                                  QImage blank(200, 120, QImage::Format_RGB888);
                                  blank.fill(Qt::white);
                                  return pngOf(blank).toStdString();
                              }()}},
         "no monitor"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Folders first, then the image if the case has one, then layout.json, so the reader meets
        // layout.json last and cannot rely on finding it before the images.
        std::vector<std::pair<std::string, std::string>> entries{{"P/", ""}, {"P/images/", ""}};
        entries.insert(entries.end(), c.images.begin(), c.images.end());
        entries.emplace_back("P/layout.json", json);
        package = readLayoutPackage(spanOf(zipOf(entries)), &error);
        ASSERT_TRUE(package) << error;
        EXPECT_EQ(package->layouts.find(1)->name, "cmv001");
        EXPECT_EQ(*package->layouts.find(1)->layout->canvasSize, (CanvasSize{1920, 1080}));
        // A bad thumbnail never refuses the package: the layout keeps its name and windows, gets
        // 1920 x 1080, and exactly one note says why.
        ASSERT_EQ(package->canvasNotes.size(), 1u);
        EXPECT_NE(package->canvasNotes[0].find(c.note), std::string::npos) << package->canvasNotes[0];
    }
}

// Unlike a bad thumbnail, any of these refuses the import as a whole. The size pairs probe both
// sides of the cap: exactly 16 MiB of spaces is read and then fails as JSON, while one byte more
// is stopped by its size.
TEST(PackageImportRefusals, DamagedOrHostileArchives)
{
    const std::string json = layoutJson({{"P001", {WindowRatio::list(0, 0, 1, 1)}, "P001.png"}});
    const struct {
        const char *label;
        QByteArray zip;
        const char *reason;
    } cases[] = {
        {"not a zip", QByteArray("P/layout.json {}"), "not a zip archive"},
        {"empty file", QByteArray(), "not a zip archive"},
        {"no layout.json", zipOf({{"P/", ""}, {"P/images/", ""}, {"P/images/P001.png", "x"}}), "no \"P/layout.json\""},
        {"two top folders", zipOf({{"P/layout.json", json}, {"Q/layout.json", json}}), "two top folders"},
        {"file beside the folder", zipOf({{"P/layout.json", json}, {"readme.txt", "x"}}), "outside the package folder"},
        {"climbs out", zipOf({{"P/layout.json", json}, {"P/../evil.png", "x"}}), "climbs out"},
        {"starts above", zipOf({{"../P/layout.json", json}}), "climbs out"},
        {"absolute", zipOf({{"/P/layout.json", json}}), "absolute"},
        {"backslash", zipOf({{"P\\layout.json", json}}), "backslash"},
        {"drive letter", zipOf({{"C:/P/layout.json", json}}), "drive letter"},
        {"empty part", zipOf({{"P//layout.json", json}}), "empty part"},
        // libzip will not write a name twice: the second name is made the first's afterwards.
        {"an entry twice", [&] {
             QByteArray zip = zipOf({{"P/layout.json", json}, {"P/layout.jsoX", json}});
             // Replaces the name in the local header as well as in the central directory. Both
             // names have the same length, so the offsets in the archive stay right, and the
             // checksum covers the data and not the name.
             zip.replace("P/layout.jsoX", "P/layout.json");
             return zip;
         }(), "the entry \"P/layout.json\" appears twice"},
        {"layout.json over 16 MiB", zipOf({{"P/layout.json", std::string(kLayoutJsonMaxSize + 1, ' ')}}),
         "more than the 16777216 allowed"},
        {"layout.json of exactly 16 MiB is read", zipOf({{"P/layout.json", std::string(kLayoutJsonMaxSize, ' ')}}),
         "not valid JSON"},
        {"invalid JSON", zipOf({{"P/layout.json", "{\"mv_layout\": [}"}}), "not valid JSON"},
        {"a window of three", zipOf({{"P/layout.json", "{\"mv_layout\": [{\"name\": \"P001\", \"layout\": [[0, 0, 1]]}]}"}}),
         "window 1 is not a list of four numbers"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string error = refusal(c.zip);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A zip bomb that lies about its size: the central directory says 100 bytes, the data inflates
// to a megabyte. Reading stops at the declared size and the entry is refused.
TEST(PackageImportRefusals, DeclaredSizeThatLies)
{
    QByteArray zip = zipOf({{"P/layout.json", std::string(1 << 20, ' ')}});
    // Overwrites the uncompressed size in each header that starts with `signature`. The field is
    // four bytes, lowest first, so 100, 0, 0, 0 reads as 100. `sizeAt` counts from the start of
    // the signature, and the search resumes after its four bytes.
    auto patch = [&zip](const QByteArray &signature, int sizeAt) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            zip[at + sizeAt] = 100;
            zip[at + sizeAt + 1] = zip[at + sizeAt + 2] = zip[at + sizeAt + 3] = 0;
        }
    };
    // The uncompressed size lies 22 bytes into a local file header and 24 bytes into a central
    // directory record. Both are changed so that the two places agree on the false size.
    patch(QByteArray("PK\x03\x04", 4), 22);
    patch(QByteArray("PK\x01\x02", 4), 24);
    const std::string error = refusal(zip);
    EXPECT_NE(error.find("layout.json"), std::string::npos) << error;
}

TEST(LayoutJsonReader, RefusesWhatNoExportWrites)
{
    // Wraps the text of one layout in an otherwise valid document, so the refusal can only come
    // from that layout.
    auto one = [](const std::string &layout) {
        return "{\"mv_layout\": [" + layout + "]}";
    };
    std::string many = "{\"mv_layout\": [";
    // The loop includes 10000, which makes 10001 layouts, one more than the limit.
    for (int i = 0; i <= 10000; ++i)
        many += std::string(i ? "," : "") + "{\"name\": \"a\", \"layout\": []}";
    many += "]}";
    // The nesting limit is 16 levels. The top object, the mv_layout list and the layout object
    // take three, so 14 more brackets make 17 and are refused. 1e400 is beyond the range of a
    // double and is reported as invalid JSON, not read as infinity.
    const struct {
        const char *label;
        std::string text;
        const char *reason;
    } cases[] = {
        {"not JSON", "mv_layout", "not valid JSON"},
        {"trailing text", "{\"mv_layout\": []} x", "not valid JSON"},
        {"a list at the top", "[]", "holds array, not an object"},
        {"no mv_layout", "{\"layouts\": []}", "no \"mv_layout\" list"},
        {"mv_layout not a list", "{\"mv_layout\": {}}", "no \"mv_layout\" list"},
        {"layout not an object", one("3"), "layout 1 is number, not an object"},
        {"name a number", one("{\"name\": 1, \"layout\": []}"), "no text \"name\""},
        {"layout not a list", one("{\"name\": \"a\", \"layout\": {}}"), "no \"layout\" list"},
        {"window of five", one("{\"name\": \"a\", \"layout\": [[0, 0, 1, 1, 1]]}"), "not a list of four numbers"},
        {"window with text", one("{\"name\": \"a\", \"layout\": [[0, \"0\", 1, 1]]}"), "holds string"},
        {"window with null", one("{\"name\": \"a\", \"layout\": [[0, 0, null, 1]]}"), "holds null"},
        {"NaN", one("{\"name\": \"a\", \"layout\": [[NaN, 0, 1, 1]]}"), "not valid JSON"},
        {"Infinity", one("{\"name\": \"a\", \"layout\": [[0, 0, Infinity, 1]]}"), "not valid JSON"},
        {"overflowing number", one("{\"name\": \"a\", \"layout\": [[0, 0, 1e400, 1]]}"), "not valid JSON"},
        {"count that disagrees", one("{\"name\": \"a\", \"layout\": [], \"window\": 1}"), "says 1 but 0"},
        {"count not whole", one("{\"name\": \"a\", \"layout\": [], \"window\": 0.0}"), "not a whole number"},
        {"thumbnail a list", one("{\"name\": \"a\", \"layout\": [], \"thumbnail\": []}"), "not text"},
        {"more than 10,000 layouts", many, "the package holds 10001 layouts but at most 10000 can be imported"},
        {"deep nesting", std::string(100000, '['), "nests deeper"},
        {"nesting one deeper than allowed",
         one("{\"name\": \"a\", \"layout\": [], \"extra\": " + std::string(14, '[') + std::string(14, ']') + "}"),
         "nests deeper"},
        {"name with a line break in the reason", one("{\"name\": \"a\\nb\", \"layout\": 0}"), "layout 1 \"a?b\""},
        // The parser's own words quote what it read; a byte that is not text is not echoed.
        {"a raw byte", "{\"mv_layout\": [\xff]}", "[?'"},
        {"a raw byte in a name", one("{\"name\": \"caf\xe9\"}"), "last read: '\"caf?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(readLayoutJson(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The reason can quote bytes of the input, and \xff or a lone \xe9 copied into it would
        // make the message itself invalid text.
        EXPECT_TRUE(QUtf8StringView(error).isValidUtf8()) << error;
    }
}

TEST(LayoutJsonReader, ReadsBackWhatTheWriterWrites)
{
    // The windows are all in list form because the comparison below covers the whole window, and a
    // tuple would come back as a list.
    const std::vector<LayoutJsonEntry> entries{
        {"Lobby001", {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::list(1e-05, 0.1, 0.3333333333333333, 1)}, "Lobby001.png"},
        {"ホール", {}, "ホール.png"},
    };
    std::string error;
    const auto back = readLayoutJson(writeLayoutJson(entries), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*back)[i].name, entries[i].name);
        EXPECT_EQ((*back)[i].layout, entries[i].layout);
        EXPECT_EQ((*back)[i].thumbnail, entries[i].thumbnail);
    }
    // Whole numbers, no count and no thumbnail are accepted; unknown keys are ignored, even
    // nested as deep as allowed (16 levels).
    const auto loose = readLayoutJson("{\"mv_layout\": [{\"name\": \"x\", \"layout\": [[0, 0, 1, 1]], \"extra\": " +
                                          std::string(13, '[') + std::string(13, ']') + "}], \"version\": 2}",
                                      &error);
    // The other side of the nesting limit: three levels around "extra" and 13 brackets inside make
    // exactly 16.
    ASSERT_TRUE(loose) << error;
    EXPECT_EQ((*loose)[0].layout, (std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}));
    // A layout without a thumbnail key reads as an empty name, not as an error.
    EXPECT_EQ((*loose)[0].thumbnail, "");
}

TEST(LayoutJsonReader, EditorNames)
{
    // A name changes only if it is the base followed by nothing but digits, and the digits are
    // carried over as they stand: Lobby0100 gives cmv0100, zeros included. A bare base, a trailing
    // letter or another prefix leaves the name alone.
    const struct {
        const char *name, *base, *expected;
    } cases[] = {
        {"Lobby003", "Lobby", "cmv003"},  {"Lobby0100", "Lobby", "cmv0100"},
        {"Lobby", "Lobby", "Lobby"},      {"Lobby03a", "Lobby", "Lobby03a"},
        {"Hall001", "Lobby", "Hall001"},  {"cmv007", "Lobby", "cmv007"},
        {"会議室012", "会議室", "cmv012"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(editorLayoutName(c.name, c.base), c.expected) << c.name;
}

namespace {

// An overload for the packages that the hostile helpers build as std::string. As with the
// QByteArray one, the string must outlive the span.
std::span<const std::uint8_t> spanOf(const std::string &b)
{
    return {reinterpret_cast<const std::uint8_t *>(b.data()), b.size()};
}

// The limits the editor sets when `present` layouts are already in the collection.
PackageLimits editorLimits(std::size_t present)
{
    // `present` must not exceed 80, as the subtraction is unsigned and would wrap to a huge limit.
    // With 75 present, maxLayouts is 5 and the text reads "only 5 fit under the limit of 80",
    // which the reader puts after "the package holds 6 layouts but".
    PackageLimits limits;
    limits.layouts.maxLayouts = 80 - present;
    limits.layouts.layoutRoomText = "only " + std::to_string(80 - present) + " fit under the limit of 80";
    return limits;
}

double secondsOf(const std::function<void()> &work)
{
    // A steady clock, so a change of the system time during the work cannot alter the result.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(BoundedImport, EachDistinctThumbnailIsDecodedOnceAndOnlyAsFarAsItsRows)
{
    // 80 layouts naming one thumbnail whose image stream inflates to a gigabyte: before, each
    // layout decoded it again and each decode inflated all of it (16 layouts: 56 s).
    const std::string bomb = hostile::idatBombPackage(80, 1000ull * 1000 * 1000);
    // Shows that the package really is a bomb: two layers of compression bring a gigabyte of image
    // data down to a few kilobytes.
    EXPECT_LT(bomb.size(), 3200u);
    PackageReadCost cost;
    std::string error;
    std::optional<ImportedPackage> package;
    const double seconds = secondsOf([&] { package = readLayoutPackage(spanOf(bomb), &error, editorLimits(0), {}, &cost); });
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->layouts.size(), 80u);
    // All 80 layouts name the same image, so one decode has to serve them all.
    EXPECT_EQ(cost.thumbnailsDecoded, 1u);
    // The picture has 200 x 120 = 24000 pixels, counted once. Bounding the inflated bytes as well
    // proves that decoding stops after the picture's rows and does not run through the rest of the
    // stream.
    EXPECT_EQ(cost.pixels, 200u * 120);
    // The thumbnail's entry (about a megabyte), layout.json and the picture's rows.
    EXPECT_LT(cost.inflatedBytes, 1200u * 1000);
    EXPECT_LT(seconds, 1.0);
    // Sharing the decode must not share the note: each layout still gets its own, down to the last
    // one at index 79.
    ASSERT_EQ(package->canvasNotes.size(), 80u);
    EXPECT_NE(package->canvasNotes[79].find("no monitor"), std::string::npos) << package->canvasNotes[79];
}

TEST(BoundedImport, LayoutAndWindowLimitsAreCheckedBeforeAnyThumbnail)
{
    // Makes `layouts` layouts, the last with a window count of its own, by joining two texts. The
    // first loses its closing "]}", the second its opening {"mv_layout": [, which is 15 characters
    // long, so the cut depends on the exact text the helper writes. The second text starts
    // numbering again, which is why the last layout is named P1 even when it is layout 3.
    auto withWindows = [](int layouts, int windows, int lastWindows) {
        std::string json = hostile::layoutJson(layouts - 1, windows, "bomb.png");
        json = json.substr(0, json.size() - 2) + (layouts > 1 ? ", " : "") +
               hostile::layoutJson(1, lastWindows, "bomb.png").substr(15);
        return hostile::zipOf({{"P/images/bomb.png", png_build::idatBomb(200, 120, 0)}, {"P/layout.json", json}});
    };
    // The pairs sit on either side of each limit: 80 and 81 layouts, 5 and 6 where 75 are present,
    // 32 and 33 windows. The extra windows are in the last layout, so a check that looks only at
    // the first would miss them.
    const struct {
        const char *label;
        std::string package;
        PackageLimits limits;
        const char *reason; // "" where it is read
    } cases[] = {
        {"80 layouts into an empty collection", withWindows(80, 1, 1), editorLimits(0), ""},
        {"81 layouts into an empty collection", withWindows(81, 1, 1), editorLimits(0),
         "the package holds 81 layouts but only 80 fit under the limit of 80"},
        {"one thumbnail named 10,000 times", withWindows(10000, 0, 0), editorLimits(0),
         "the package holds 10000 layouts but only 80 fit under the limit of 80"},
        {"5 layouts where 5 fit", withWindows(5, 1, 1), editorLimits(75), ""},
        {"6 layouts where 5 fit", withWindows(6, 1, 1), editorLimits(75),
         "the package holds 6 layouts but only 5 fit under the limit of 80"},
        {"32 windows", withWindows(3, 32, 32), {}, ""},
        {"33 windows in the last layout", withWindows(3, 32, 33), {},
         "layout 3 \"P1\" holds 33 windows, more than the 32 a layout may hold"},
        {"half a million windows", withWindows(1, 0, 500000), {},
         "layout 1 \"P1\" holds 500000 windows, more than the 32 a layout may hold"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        PackageReadCost cost;
        std::string error;
        const auto package = readLayoutPackage(spanOf(c.package), &error, c.limits, {}, &cost);
        if (*c.reason == '\0') {
            ASSERT_TRUE(package) << error;
            // Every layout names bomb.png, so however many there are, one decode is counted.
            EXPECT_EQ(cost.thumbnailsDecoded, 1u);
            continue;
        }
        EXPECT_FALSE(package);
        EXPECT_EQ(error, c.reason);
        // Zero decodes is the point of the test: a package refused for its counts must not have
        // cost any image work first.
        EXPECT_EQ(cost.thumbnailsDecoded, 0u);
        EXPECT_EQ(cost.pixels, 0u);
    }
}

TEST_F(PackageImport, TheWholePackageStaysWithinItsBudget)
{
    // Three layouts of three canvas sizes: three distinct thumbnails.
    CustomLayoutList list;
    list.set(1, record("cmv001", 1920, 1080, {WindowRatio::list(0, 0, 0.5, 0.5)}));
    list.set(2, record("cmv002", 1024, 768, {WindowRatio::list(0, 0, 0.5, 0.5)}));
    list.set(3, record("cmv003", 1280, 1024, {WindowRatio::list(0, 0, 0.5, 0.5)}));
    const QByteArray package = exported(list, QStringLiteral("Three.mvpak"));
    // A first read under the default limits measures what the package needs. The limits below are
    // derived from that, so the test keeps its exact edges if the exporter's output changes in
    // size.
    PackageReadCost needed;
    std::string error;
    ASSERT_TRUE(readLayoutPackage(spanOf(package), &error, {}, {}, &needed)) << error;
    EXPECT_EQ(needed.thumbnailsDecoded, 3u);
    // Three pictures of 24000 pixels make 72000, which is where the 71999 in the message of the
    // "pixel short" case comes from.
    EXPECT_EQ(needed.pixels, 3u * 200 * 120);

    // Each case tightens one budget and leaves the other at its default, so the reason shows which
    // of the two ran out.
    auto limited = [](std::uint64_t bytes, std::uint64_t pixels) {
        PackageLimits limits;
        limits.maxInflatedBytes = bytes;
        limits.maxPixels = pixels;
        return limits;
    };
    const struct {
        const char *label;
        PackageLimits limits;
        const char *reason;
    } cases[] = {
        {"exactly the pixels it needs", limited(kPackageMaxInflatedBytes, needed.pixels), ""},
        {"a pixel short", limited(kPackageMaxInflatedBytes, needed.pixels - 1),
         "the package's thumbnails hold more than the 71999 pixels an import may decode"},
        {"exactly the bytes it inflates", limited(needed.inflatedBytes, kPackageMaxPixels), ""},
        {"a byte short", limited(needed.inflatedBytes - 1, kPackageMaxPixels),
         "the package inflates to more than the 0 MiB an import may read"},
    };
    // A package of layout.json alone, deflated: the entry itself is the whole budget.
    const std::string jsonText = hostile::layoutJson(2, 3, "none.png");
    // none.png is not in the archive, so layout.json is the only data to inflate and its length is
    // exactly the budget needed. The missing thumbnail costs a note, not the import.
    const std::string jsonOnly = hostile::zipOf({{"P/layout.json", jsonText}});
    // The message gives the limit in whole MiB, so a budget below one MiB shows as 0.
    const struct {
        const char *label;
        PackageLimits limits;
        const char *reason;
    } entryCases[] = {
        {"an entry of exactly the bytes left", limited(jsonText.size(), kPackageMaxPixels), ""},
        {"an entry a byte larger than what is left", limited(jsonText.size() - 1, kPackageMaxPixels),
         "the package inflates to more than the 0 MiB an import may read"},
    };
    for (const auto &c : entryCases) {
        SCOPED_TRACE(c.label);
        const auto read = readLayoutPackage(spanOf(jsonOnly), &error, c.limits);
        EXPECT_EQ(read.has_value(), *c.reason == '\0') << error;
        if (!read) {
            EXPECT_EQ(error, c.reason);
        }
    }
    // A budget equal to the need must be enough, and one less must refuse the whole package
    // instead of returning the layouts read so far.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const auto read = readLayoutPackage(spanOf(package), &error, c.limits);
        if (*c.reason == '\0') {
            EXPECT_TRUE(read) << error;
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error, c.reason);
    }
}

TEST(BoundedImport, TheInflateBudgetIsForTheWholePackageNotEachEntry)
{
    // Distinct thumbnails of 900,000 bytes each, every one far within its own cap and never
    // decoded (10 x 10 is not a large thumbnail's size): only their sum can pass the 64 MiB.
    const std::string thumbnail = png_build::signature() + png_build::header(10, 10, 8, 2, 0)
        + png_build::chunk("IEND", "");
    // The zeros follow the IEND chunk, where a PNG ends, so they add to the entry's size without
    // changing the picture.
    const std::string padded = thumbnail + std::string(900000 - thumbnail.size(), '\0');
    auto packageOf = [&](int layouts) {
        std::vector<std::pair<std::string, std::string>> entries{{"P/", ""}, {"P/images/", ""}};
        std::string json = "{\"mv_layout\": [";
        for (int n = 1; n <= layouts; ++n) {
            // Each layout has a thumbnail name of its own. With a shared name the entry would be
            // read once and the sum would never grow.
            const std::string name = "t" + std::to_string(n) + ".png";
            entries.emplace_back("P/images/" + name, padded);
            json += std::string(n > 1 ? ", " : "") + "{\"name\": \"P" + std::to_string(n)
                + "\", \"window\": 1, \"layout\": [[0, 0, 0.5, 0.5]], \"thumbnail\": \"" + name + "\"}";
        }
        entries.emplace_back("P/layout.json", json + "]}");
        return hostile::zipOf(entries);
    };
    const struct {
        int layouts;
        bool read;
    } cases[] = {{74, true}, {75, false}}; // 66.6 MB and 67.5 MB of thumbnails; 64 MiB is 67.1 MB
    // 64 MiB is 67,108,864 bytes. 74 thumbnails take 66,600,000 and leave about 500,000 for
    // layout.json, which is ample; 75 take 67,500,000 and pass the limit on their own.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.layouts) + " thumbnails");
        const std::string package = packageOf(c.layouts);
        PackageReadCost cost;
        std::string error;
        // The editor's limit of 80 layouts lies above both cases, so only the inflate budget can
        // refuse the second.
        const auto read = readLayoutPackage(spanOf(package), &error, editorLimits(0), {}, &cost);
        EXPECT_EQ(read.has_value(), c.read) << error;
        EXPECT_EQ(cost.thumbnailsDecoded, 0u);
        if (!c.read) {
            EXPECT_EQ(error, "the package inflates to more than the 64 MiB an import may read");
        }
    }
}

TEST_F(PackageImport, ProgressIsToldAndCancelStopsTheImport)
{
    CustomLayoutList list;
    for (long long n = 1; n <= 4; ++n)
        list.set(n, record(customLayoutName(n), 1920, 1080, {}));
    const QByteArray package = exported(list, QStringLiteral("Four.mvpak"));
    std::vector<std::pair<std::size_t, std::size_t>> told;
    std::string error;
    // The callback runs once before the first layout and once after each, so four layouts give
    // five calls. Returning true lets the import go on.
    ASSERT_TRUE(readLayoutPackage(spanOf(package), &error, {}, [&](std::size_t done, std::size_t total) {
        told.emplace_back(done, total);
        return true;
    })) << error;
    EXPECT_EQ(told, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // Stops at the first call, halfway and at the last call. Even with 4, when every thumbnail has
    // been decoded, a false from the final call still cancels the import and no package is
    // returned.
    for (std::size_t stopAt : {0u, 2u, 4u}) {
        SCOPED_TRACE(stopAt);
        PackageReadCost cost;
        EXPECT_FALSE(readLayoutPackage(spanOf(package), &error, {},
                                       [&](std::size_t done, std::size_t) { return done < stopAt; }, &cost));
        EXPECT_EQ(error, "the import was cancelled");
        // The number decoded equals the `done` value at which the callback said stop, so no
        // further thumbnail is decoded after a cancel.
        EXPECT_EQ(cost.thumbnailsDecoded, stopAt);
    }
}
