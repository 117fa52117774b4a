// mvlayout import, run as the built program: a package back to an edit-data file, the canvas
// notes, refusals that leave the output alone, and usage.
#include "formats/edit_data.hpp"
#include "formats/layout_package.hpp"
#include "support/file_content.hpp"
#include "support/scoped_environment.hpp"
#include "support/mvlayout_run.hpp"
#include "support/hostile_package.hpp"
#include "support/zip_build.hpp"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Builds packages, either with the project's exporter or by hand as zip bytes, passes them to the
// mvlayout program and judges the run by its exit code, its two output streams and the edit data
// read back from the output file. The fixture gives each test two fresh folders: one for packages
// and results, one for TEMP to name, so that scratch files stay apart from the files under test. A
// wrong command line must end with exit code 2 and the usage text. A refused package must neither
// change an existing output nor create a new one.
class ImportCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid() && dir.isValid()); }
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir temp;
    QTemporaryDir dir;
    // Must stay below temp: members are initialised in the order of declaration, and this one
    // reads temp's path. It is also destroyed first, while the folder still exists.
    ScopedEnvironment tempVariable{"TEMP", QFile::encodeName(temp.path())};
};

// The number goes only into the record's name. The key in a list is given separately to set(), so
// tests pass the same number twice. The canvas is always in tuple form.
CustomLayoutPtr layout(long long n, long long w, long long h, std::vector<WindowRatio> windows)
{
    return std::make_shared<const CustomLayout>(
        CustomLayout{customLayoutName(n), LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)}});
}

// The reader gets a view into bytes, which therefore has to live until the call returns. Callers
// assert that the result holds a list before they dereference it.
std::optional<CustomLayoutList> editDataAt(const QString &path)
{
    const QByteArray bytes = contentOf(path);
    return kiv::formats::readEditData(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())}, nullptr);
}

} // namespace

TEST_F(ImportCli, WritesThePackagesLayoutsNumberedFromOne)
{
    // Stored under 4 and 9: the import numbers them 1 and 2 and gives back their names.
    CustomLayoutList list;
    // 1.0 / 3 has no finite decimal form, so the exact comparison at the end shows that the double
    // survives its way through the package's text.
    list.set(4, layout(4, 1024, 768, {WindowRatio::tuple(0.1, 0.2, 0.3, 1.0 / 3)}));
    list.set(9, layout(9, 1920, 1080, {}));
    QString error;
    ASSERT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file("Lobby.mvpak"), &error)) << error.toStdString();

    const MvlayoutResult r = mvlayout({QStringLiteral("import"), file("Lobby.mvpak"), file("back.mvdata")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    const auto back = editDataAt(file("back.mvdata"));
    ASSERT_TRUE(back);
    // Each keeps the name the package gave it as its title.
    CustomLayoutList expected;
    // The window went in as a tuple but is expected back as a list, the one form a JSON array can
    // give. The copy is needed because layout() returns a pointer to a const record, whose title
    // could not be set.
    auto first = std::make_shared<CustomLayout>(*layout(4, 1024, 768, {WindowRatio::list(0.1, 0.2, 0.3, 1.0 / 3)}));
    // The title is the package's file name without its suffix, then the stored number in three
    // digits: Lobby.mvpak and 4 give Lobby004. The old number thus lives on in the title although
    // the key becomes 1.
    first->title = "Lobby004";
    auto second = std::make_shared<CustomLayout>(*layout(9, 1920, 1080, {}));
    second->title = "Lobby009";
    expected.set(1, first);
    expected.set(2, second);
    EXPECT_TRUE(*back == expected);
}

TEST_F(ImportCli, ACanvasNotRecoveredIsNotedOnStderr)
{
    const std::string json = "{\"mv_layout\": [{\"name\": \"P001\", \"layout\": [], \"thumbnail\": \"P001.png\"}]}";
    // The JSON names P001.png but the zip has no such entry, so nothing in the package tells the
    // canvas shape and the import has to fall back.
    writeContent(file("P.mvpak"), zipOf({{"P/", ""}, {"P/layout.json", json}}));
    const MvlayoutResult r = mvlayout({QStringLiteral("import"), file("P.mvpak"), file("out.mvdata")});
    // A canvas that had to be assumed is a note, not an error: the exit code stays 0 and the file
    // is written.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "mvlayout: note: layout 1 \"P001\": the thumbnail \"P001.png\" is missing; 1920 x 1080 used\n");
    const auto back = editDataAt(file("out.mvdata"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->find(1)->layout->canvasSize, (CanvasSize{1920, 1080, SeqForm::Tuple}));
}

TEST_F(ImportCli, AGivenSizeReplacesTheGuessesOfItsAspect)
{
    // A 4K and a 4:3 layout come back as 1920 x 1080 and 1024 x 768; each --size fixes its aspect.
    CustomLayoutList list;
    // Layouts 1 and 3 are both 16:9 and layout 2 is 4:3. With one size for each aspect, a single
    // --size has to reach layouts 1 and 3 and pass over layout 2.
    list.set(1, layout(1, 3840, 2160, {WindowRatio::tuple(0.25, 0.25, 0.5, 0.5)}));
    list.set(2, layout(2, 1600, 1200, {}));
    list.set(3, layout(3, 2560, 1440, {}));
    QString error;
    ASSERT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file("Hall.mvpak"), &error)) << error.toStdString();

    // One entry holds the options, the canvas expected for the 16:9 layouts, the one expected for
    // the 4:3 layout, and the exact stderr text. 1280x1024 is 5:4, which no layout here has, so it
    // changes nothing and leaves only a note.
    const struct {
        const char *label;
        QStringList options;
        CanvasSize wide;
        CanvasSize square;
        const char *err;
    } cases[] = {
        {"no size", {}, {1920, 1080}, {1024, 768}, ""},
        {"16:9", {QStringLiteral("--size"), QStringLiteral("3840x2160")}, {3840, 2160}, {1024, 768}, ""},
        {"both aspects, = form",
         {QStringLiteral("--size=3840x2160"), QStringLiteral("--size"), QStringLiteral("1600x1200")},
         {3840, 2160},
         {1600, 1200},
         ""},
        {"an aspect the package does not have", {QStringLiteral("--size"), QStringLiteral("1280x1024")},
         {1920, 1080}, {1024, 768},
         "mvlayout: note: no layout of the aspect of 1280x1024; --size 1280x1024 used nowhere\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Every case writes the same out.mvdata, so from the second one on the import also has to
        // replace an existing file.
        const MvlayoutResult r = mvlayout(QStringList{QStringLiteral("import"), file("Hall.mvpak"), file("out.mvdata")} + c.options);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        const auto back = editDataAt(file("out.mvdata"));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->size(), 3u);
        // The expected size is rebuilt with SeqForm::Tuple because the table gives only width and
        // height.
        EXPECT_EQ(back->find(1)->layout->canvasSize, (CanvasSize{c.wide.width, c.wide.height, SeqForm::Tuple}));
        // Layout 3 was drawn at 2560 x 1440 but comes back at the size of layout 1, since only the
        // aspect is known after the export.
        EXPECT_EQ(back->find(3)->layout->canvasSize, (CanvasSize{c.wide.width, c.wide.height, SeqForm::Tuple}));
        EXPECT_EQ(back->find(2)->layout->canvasSize, (CanvasSize{c.square.width, c.square.height, SeqForm::Tuple}));
        // The windows are fractions of the canvas: they stay where they were.
        EXPECT_EQ(back->find(1)->layout->window->at(0).v, (std::array<double, 4>{0.25, 0.25, 0.5, 0.5}));
    }
}

TEST_F(ImportCli, AMalformedSizeIsRefusedWithUsageAndExitTwo)
{
    // The package itself is good, so a refusal below can only come from the options.
    CustomLayoutList list;
    list.set(1, layout(1, 1920, 1080, {}));
    QString error;
    ASSERT_TRUE(kiv::formats::exportLayoutPackage(list, {}, file("P.mvpak"), &error)) << error.toStdString();
    // Refused are a missing or empty value, a missing or extra number, zero, a leading zero, a
    // capital X, a sign, a leading space and a six-digit width. The last case has two well-formed
    // sizes, but 3840x2160 and 1920x1080 are both 16:9, so they contradict each other for the same
    // layouts.
    const QStringList cases[] = {
        {QStringLiteral("--size")},
        {QStringLiteral("--size"), QStringLiteral("3840")},
        {QStringLiteral("--size"), QStringLiteral("3840x")},
        {QStringLiteral("--size"), QStringLiteral("x2160")},
        {QStringLiteral("--size"), QStringLiteral("0x2160")},
        {QStringLiteral("--size"), QStringLiteral("03840x2160")},
        {QStringLiteral("--size"), QStringLiteral("3840X2160")},
        {QStringLiteral("--size"), QStringLiteral("3840x2160x1")},
        {QStringLiteral("--size"), QStringLiteral("-3840x2160")},
        {QStringLiteral("--size"), QStringLiteral("100000x2160")},
        {QStringLiteral("--size"), QStringLiteral(" 3840x2160")},
        {QStringLiteral("--size=")},
        {QStringLiteral("--size"), QStringLiteral("3840x2160"), QStringLiteral("--size"), QStringLiteral("1920x1080")},
    };
    for (const QStringList &options : cases) {
        SCOPED_TRACE(options.join(QLatin1Char(' ')).toStdString());
        const MvlayoutResult r = mvlayout(QStringList{QStringLiteral("import"), file("P.mvpak"), file("out.mvdata")} + options);
        EXPECT_EQ(r.exitCode, 2);
        // rfind with position 0 tests only the start of the text. Here a message about the size
        // comes first and the usage follows it, whereas a wrong set of arguments prints the usage
        // at once.
        EXPECT_EQ(r.err.rfind("mvlayout: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("usage: mvlayout"), std::string::npos) << r.err;
        EXPECT_FALSE(QFile::exists(file("out.mvdata")));
    }
}

TEST_F(ImportCli, RefusedPackagesLeaveTheOutputAlone)
{
    const struct {
        const char *label;
        QByteArray package;
        const char *reason;
    } cases[] = {
        {"not a zip", QByteArray("plain text"), "not a zip archive"},
        {"climbing name", zipOf({{"P/layout.json", "{\"mv_layout\": []}"}, {"P/../../x", "x"}}), "climbs out"},
        {"NaN", zipOf({{"P/layout.json", "{\"mv_layout\": [{\"name\": \"a\", \"layout\": [[NaN, 0, 1, 1]]}]}"}}),
         "not valid JSON"},
        // The editor's limit of 32 windows holds on the command line too, with the layout named.
        {"33 windows", QByteArray::fromStdString(hostile::zipOf({{"P/layout.json", [] {
             // Joins two documents into one. Dropping the last two characters removes the closing
             // "]}" of the first, and substr(15) skips the 15 characters of {"mv_layout": [ in the
             // second. Layouts 1 and 2 hold the permitted 32 windows and the third holds 33, so
             // the message must give its place in the joined list, 3, beside its own name, P1.
             std::string json = hostile::layoutJson(2, 32, "none.png");
             return json.substr(0, json.size() - 2) + ", " + hostile::layoutJson(1, 33, "none.png").substr(15);
         }()}})),
         "P.mvpak: layout 3 \"P1\" holds 33 windows, more than the 32 a layout may hold"},
    };
    const QByteArray earlier("earlier content");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        writeContent(file("P.mvpak"), c.package);
        writeContent(file("kept.mvdata"), earlier);
        // Each package is tried twice, since the two promises differ: an existing file keeps its
        // bytes, and a name not yet taken stays free.
        expectRefused(mvlayout({QStringLiteral("import"), file("P.mvpak"), file("kept.mvdata")}), c.reason);
        EXPECT_EQ(contentOf(file("kept.mvdata")), earlier);
        expectRefused(mvlayout({QStringLiteral("import"), file("P.mvpak"), file("new.mvdata")}), c.reason);
        EXPECT_FALSE(QFile::exists(file("new.mvdata")));
    }
    expectRefused(mvlayout({QStringLiteral("import"), file("absent.mvpak"), file("new.mvdata")}), "absent.mvpak");
}

TEST_F(ImportCli, TheIdatBombIsImportedInWellUnderASecond)
{
    // 80 layouts naming one thumbnail whose image stream inflates to a gigabyte (2 KB on disk).
    writeContent(file("P.mvpak"), QByteArray::fromStdString(hostile::idatBombPackage(80, 1000ull * 1000 * 1000)));
    // Started only after the package is written, so that building it does not count; starting the
    // program does.
    QElapsedTimer clock;
    clock.start();
    const MvlayoutResult r = mvlayout({QStringLiteral("import"), file("P.mvpak"), file("out.mvdata")});
    // Inflating the whole stream once for each layout would produce 80 x 1 GB, which cannot be
    // done within this limit.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto back = editDataAt(file("out.mvdata"));
    ASSERT_TRUE(back);
    // Speed alone is not enough: the package has to be accepted with all its layouts, not turned
    // away quickly.
    EXPECT_EQ(back->size(), 80u);
}

TEST(MvlayoutImport, AWrongCommandLinePrintsUsageAndExitsTwo)
{
    // None of these files exist, so the usage text also shows that the arguments are judged before
    // any file is opened. The cases are no path, one path, three paths and an unknown option.
    const QStringList cases[] = {
        {QStringLiteral("import")},
        {QStringLiteral("import"), QStringLiteral("a.mvpak")},
        {QStringLiteral("import"), QStringLiteral("a.mvpak"), QStringLiteral("b.mvdata"), QStringLiteral("c")},
        {QStringLiteral("import"), QStringLiteral("--force"), QStringLiteral("a.mvpak"), QStringLiteral("b.mvdata")},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const MvlayoutResult r = mvlayout(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.rfind("usage: mvlayout", 0), 0u) << r.err;
    }
    // Help that was asked for goes to stdout, while the usage after a mistake goes to stderr.
    const MvlayoutResult help = mvlayout({QStringLiteral("--help")});
    EXPECT_NE(help.out.find("mvlayout import PACKAGE.mvpak OUT.mvdata [--size WIDTHxHEIGHT]..."), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("--size 3840x2160 gives every layout of that size's aspect"), std::string::npos) << help.out;
}
