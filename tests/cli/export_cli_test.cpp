// mvlayout export, run as the built program: the package, the settings option, errors and usage.
#include "formats/edit_data.hpp"
#include "support/zip_check.hpp"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kiv::core;

namespace {

// Starts the built export command as a child process and judges it by its exit code, its two
// output streams and what it leaves on disk. The fixture keeps two temporary folders apart: one
// for inputs and packages, one that the program sees as TEMP, so that leftovers there can be
// checked. Edit data is built in memory and written to a file for the program to read, and the
// package that comes out is opened again with libzip and QImage. The tests expect exit code 0 for
// a written package or help, 1 for refused input and 2 for a wrong command line.
struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class ExportCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid() && dir.isValid()); }

    // Puts "export" in front of args, so callers pass only what follows the command. A failed
    // start or a run over 60 seconds is recorded with EXPECT, because ASSERT cannot be used in a
    // function that returns a value; the result still goes back to the caller.
    ProcessResult mvlayout(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEMP"), temp.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KIV_BINARY_DIR "/src/cli/mvlayout"), QStringList{QStringLiteral("export")} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Only builds a path, nothing is created. The name is read as UTF-8, which the test with names
    // outside the BMP relies on.
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // A failed ASSERT leaves only this helper, so the calling test is marked failed but runs on.
    // The file is closed when f goes out of scope, so the bytes are written out before the program
    // is started.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Uses one fixed file name, so a second call within a test replaces the input of the first.
    QString editData(const CustomLayoutList &list)
    {
        const std::vector<std::uint8_t> bytes = kiv::formats::writeEditData(list);
        const QString path = file("layouts.mvdata");
        writeFile(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        return path;
    }

    static CustomLayoutList twoLayouts()
    {
        CustomLayoutList list;
        auto add = [&](long long n, std::vector<WindowRatio> windows) {
            list.set(n, std::make_shared<const CustomLayout>(
                            CustomLayout{customLayoutName(n), LayoutData{CanvasSize{}, std::move(windows)}}));
        };
        // One window is in list form and one in tuple form, so both sequence forms go through the
        // file. Layout 2 has no windows at all and must still get its pair of thumbnails.
        add(1, {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0.5, 0, 1, 0.5)});
        add(2, {});
        return list;
    }

    QTemporaryDir temp; // the program's TEMP
    QTemporaryDir dir;  // inputs and outputs
};

// Entry names of an archive, and the bytes of one entry.
std::vector<std::string> entryNames(const QString &path, const char *want = nullptr, QByteArray *data = nullptr)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    // ASSERT cannot be used in a function that returns a value, so the failure is added by hand
    // and an empty list is returned.
    if (!za) {
        ADD_FAILURE() << "not a zip: " << path.toStdString();
        return {};
    }
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        // Copied into a string, since st.name belongs to the archive and ends with zip_close. The
        // names keep the archive's order, and the tests compare that order too.
        names.emplace_back(st.name);
        // Every entry has to be stored without compression, folders included.
        EXPECT_EQ(st.comp_method, ZIP_CM_STORE) << st.name;
        // Without a matching entry, data stays as the caller passed it.
        if (want && data && names.back() == want) {
            zip_file_t *f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
            data->resize(static_cast<qsizetype>(st.size));
            zip_fread(f, data->data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(za);
    return names;
}

} // namespace

TEST_F(ExportCli, WritesThePackageWithDefaultLook)
{
    const QString input = editData(twoLayouts());
    const ProcessResult r = mvlayout({input, file("Lobby.mvpak")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    EXPECT_TRUE(r.out.isEmpty());

    QByteArray png;
    EXPECT_EQ(entryNames(file("Lobby.mvpak"), "Lobby/images/Lobby001.png", &png),
              (std::vector<std::string>{"Lobby/", "Lobby/images/", "Lobby/images/Lobby001.png",
                                        "Lobby/images/Lobby001s.png", "Lobby/images/Lobby002.png",
                                        "Lobby/images/Lobby002s.png", "Lobby/layout.json"}));
    // If the bytes are no PNG, the image is null and pixelColor gives an invalid colour, so the
    // checks below fail instead of crashing.
    const QImage img = QImage::fromData(png, "PNG");
    EXPECT_EQ(img.pixelColor(0, 0), QColor(245, 245, 245));
    EXPECT_EQ(img.pixelColor(5, 6), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 30), QColor(240, 240, 230));
    // Holds whether the program's folder was removed or merely left empty.
    EXPECT_TRUE(QDir(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool")).isEmpty());
    expectAcceptedByUnzip(file("Lobby.mvpak"));
}

TEST_F(ExportCli, SettingsOptionChangesTheLook)
{
    const QString input = editData(twoLayouts());
    const QString ini = file("setup.ini");
    // The red value 300 is above 255 and must end up as 0, while 10 and 20 are kept: the
    // background becomes (0,10,20), neither clamped to 255 nor refused.
    writeFile(ini, "[image]\nback_color = (300,10,20)\nfill_color = (1,2,3)\n");
    const ProcessResult r = mvlayout({input, file("Lobby.mvpak"), QStringLiteral("--settings"), ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QByteArray png;
    entryNames(file("Lobby.mvpak"), "Lobby/images/Lobby001.png", &png);
    const QImage img = QImage::fromData(png, "PNG");
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 10, 20));
    EXPECT_EQ(img.pixelColor(50, 30), QColor(1, 2, 3));
    expectAcceptedByUnzip(file("Lobby.mvpak"));
}

// areaLayout and package names outside the Basic Multilingual Plane: the package is written, its
// thumbnails and zip entries carry the names' UTF-8, and layout.json names them (as \u pairs).
TEST_F(ExportCli, NamesOutsideTheBmpExport)
{
    const std::string camera = "\xF0\x9F\x8E\xA5";              // U+1F3A5
    const std::string yoshinoya = "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6"; // U+20BB7 U+91CE U+5BB6
    CustomLayoutList list;
    // The first name starts with "cmv", which export replaces with the package's base name; the
    // second does not and stays as it is in both cases.
    const std::string names[] = {"cmv" + camera, yoshinoya};
    const std::vector<WindowRatio> quarter{WindowRatio::list(0, 0, 0.5, 0.5)};
    for (long long n = 1; n <= 2; ++n)
        list.set(n, std::make_shared<const CustomLayout>(CustomLayout{names[n - 1], LayoutData{CanvasSize{}, quarter}}));
    const QString input = editData(list);

    struct Case {
        std::string base;
        std::string jsonFirstName; // "cmv" of the first name becomes the package's base name
    } cases[] = {
        {"Lobby", "Lobby\\ud83c\\udfa5"},
        {yoshinoya, "\\ud842\\udfb7\\u91ce\\u5bb6\\ud83c\\udfa5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base);
        const QString package = file((c.base + ".mvpak").c_str());
        const ProcessResult r = mvlayout({input, package});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Thumbnails in the order of their names' UTF-8 bytes.
        std::vector<std::string> pngs{c.base + camera + ".png", c.base + camera + "s.png", yoshinoya + ".png",
                                      yoshinoya + "s.png"};
        // std::string compares chars as unsigned bytes, so this is the UTF-8 order. In the second
        // case all four names share a prefix and the next byte decides: "." (0x2E), then "s"
        // (0x73), then the camera's 0xF0, which puts the first layout's thumbnails last.
        std::sort(pngs.begin(), pngs.end());
        std::vector<std::string> expected{c.base + "/", c.base + "/images/"};
        for (const std::string &png : pngs)
            expected.push_back(c.base + "/images/" + png);
        expected.push_back(c.base + "/layout.json");
        QByteArray json;
        EXPECT_EQ(entryNames(package, (c.base + "/layout.json").c_str(), &json), expected);
        EXPECT_NE(json.indexOf(("\"name\": \"" + c.jsonFirstName + "\"").c_str()), -1) << json.toStdString();
        // The closing quote matters: in the second case the first layout's name begins with the
        // same escapes, and without the quote it would match here as well.
        EXPECT_NE(json.indexOf("\"name\": \"\\ud842\\udfb7\\u91ce\\u5bb6\""), -1) << json.toStdString();
        expectAcceptedByUnzip(package);
    }
}

TEST_F(ExportCli, RefusedInputIsOneLineOnStderr)
{
    const QString input = editData(twoLayouts());
    const QString brokenIni = file("broken.ini");
    writeFile(brokenIni, "[image]\noutline_width = 2\nOUTLINE_WIDTH = 3\n");
    const QString garbage = file("garbage.mvdata");
    writeFile(garbage, "not a pickle");
    CustomLayoutList evil;
    // Writing edit data accepts this name, so the refusal has to come from export itself.
    evil.set(1, std::make_shared<const CustomLayout>(
                    CustomLayout{"../evil", LayoutData{CanvasSize{}, std::vector<WindowRatio>{}}}));

    struct Case {
        const char *what;
        QStringList args;
        // A piece of text the error line must contain, so that a refusal for some other cause does
        // not pass.
        const char *reason;
    } cases[] = {
        {"missing input", {file("missing.mvdata"), file("Lobby.mvpak")}, "missing.mvdata"},
        {"not edit data", {garbage, file("Lobby.mvpak")}, "garbage.mvdata"},
        {"broken settings", {input, file("Lobby.mvpak"), QStringLiteral("--settings"), brokenIni}, "line 3"},
        {"missing settings", {input, file("Lobby.mvpak"), QStringLiteral("--settings"), file("none.ini")}, "none.ini"},
        {"unsafe package name", {input, file("CON.mvpak")}, "CON"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult r = mvlayout(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("mvlayout: "))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.reason))) << r.err.toStdString();
        // The cases share one folder, so a package left behind by one would fail the following
        // ones too.
        EXPECT_FALSE(QFile::exists(file("Lobby.mvpak")));
    }

    // A layout named "../evil": nothing is written, neither the package nor outside the work folder.
    const QString evilInput = editData(evil);
    // The evil edit data has by now overwritten layouts.mvdata, the very file that input names, so
    // the cases above have to run first.
    const ProcessResult r = mvlayout({evilInput, file("Lobby.mvpak")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\"../evil\""))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("Lobby.mvpak")));
    // Looks at TEMP itself, not just the program's folder in it, so a file that climbed up to TEMP
    // would show.
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
}

// Help is an answer, not a mistake: the usage on stdout and 0, as for the other commands.
TEST_F(ExportCli, HelpPrintsTheUsageAndSucceeds)
{
    // Help has to win wherever it stands, even after file names and a complete --settings pair.
    // The test creates none of the named files, so the answer cannot depend on reading them.
    const QStringList asks[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("a.mvdata"), QStringLiteral("--help")},
        {QStringLiteral("a.mvdata"), QStringLiteral("b.mvpak"), QStringLiteral("--settings"), QStringLiteral("s.ini"),
         QStringLiteral("-h")},
    };
    for (const QStringList &args : asks) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const ProcessResult r = mvlayout(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage:"))) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("mvlayout export"))) << r.out.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    EXPECT_TRUE(QDir(temp.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(file("b.mvpak")));
}

TEST_F(ExportCli, WrongCommandLinePrintsUsage)
{
    // In order: no arguments, no output, one file too many, --settings without its value, and an
    // unknown option.
    const QStringList wrong[] = {
        {},
        {QStringLiteral("a.mvdata")},
        {QStringLiteral("a.mvdata"), QStringLiteral("b.mvpak"), QStringLiteral("c")},
        {QStringLiteral("a.mvdata"), QStringLiteral("b.mvpak"), QStringLiteral("--settings")},
        {QStringLiteral("a.mvdata"), QStringLiteral("b.mvpak"), QStringLiteral("--colour"), QStringLiteral("x")},
    };
    for (const QStringList &args : wrong) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const ProcessResult r = mvlayout(args);
        // 2 keeps a wrong command line apart from refused input, which gives 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("usage:"))) << r.err.toStdString();
    }
}
