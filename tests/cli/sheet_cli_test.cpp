// mvlayout sheet, run as the built program: both input kinds, the options, the locale's paper,
// the settings' colours, usage errors and refusals that leave an older PDF alone.
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "formats/package_writer.hpp"
#include "support/mvlayout_run.hpp"
#include "support/pdf_read.hpp"

#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kiv;

namespace {

// Turns two small layouts into PDF sheets with the mvlayout program and reads the results back as
// text, document information or pixels. The fixture saves the layouts as site.mvdata in a fresh
// folder before each test, and sheet() runs the command under a fixed locale, so the outcome does
// not depend on the machine's own. The layouts have different canvas shapes, 16:9 and 4:3, and
// windows whose pixel sizes come out whole, which makes the printed tables easy to predict.
core::CustomLayoutList twoLayouts()
{
    core::CustomLayoutList list;
    // Sets the name but no title, which is why the sheet made from edit data shows cmv001 as the
    // layout's name.
    const auto record = [](long long n, core::CanvasSize canvas, std::vector<core::WindowRatio> windows) {
        auto r = std::make_shared<core::CustomLayout>();
        r->name = core::customLayoutName(n);
        r->layout = core::LayoutData{canvas, std::move(windows)};
        return r;
    };
    list.set(1, record(1, {1920, 1080, core::SeqForm::Tuple},
                       {core::WindowRatio::list(0.25, 0.25, 0.5, 0.5), core::WindowRatio::tuple(0.5, 0.5, 1, 1)}));
    list.set(2, record(2, {1024, 768, core::SeqForm::Tuple}, {core::WindowRatio::list(0, 0, 0.5, 1)}));
    return list;
}

// Clears the inherited locale variables and then sets LC_ALL, which by POSIX overrides the other
// LC_ variables and LANG. Without this, the default paper would follow the settings of whoever
// runs the tests.
MvlayoutResult sheet(const QStringList &args, const QString &locale = QStringLiteral("de_DE.UTF-8"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LC_ALL", "LC_PAPER", "LC_MEASUREMENT", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), locale);
    return mvlayout(QStringList{QStringLiteral("sheet")} + args, env);
}

class SheetCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test starts without its
        // input file.
        ASSERT_TRUE(dir.isValid());
        std::string error;
        ASSERT_TRUE(formats::saveEditDataAt(path(QStringLiteral("site.mvdata")).toStdString(), twoLayouts(), &error))
            << error;
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// Success includes silence: a mere note on stderr fails this check too.
void expectSucceeded(const MvlayoutResult &r)
{
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

} // namespace

TEST_F(SheetCli, EditDataAndPackageGiveTheSameTables)
{
    const QString fromData = path(QStringLiteral("data.pdf"));
    expectSucceeded(sheet({path(QStringLiteral("site.mvdata")), fromData}));
    const QString dataText = pdfText(fromData);
    EXPECT_TRUE(dataText.contains(QStringLiteral("site.mvdata"))) << "the header names the input";
    EXPECT_TRUE(dataText.contains(QStringLiteral("Layout 1: cmv001")));
    EXPECT_TRUE(dataText.contains(QStringLiteral("Layout 2: cmv002")));

    std::string error;
    const QString package = path(QStringLiteral("Lobby.mvpak"));
    ASSERT_TRUE(formats::writeLayoutPackage(twoLayouts(), {}, package.toStdString(), &error)) << error;
    const QString fromPackage = path(QStringLiteral("package.pdf"));
    expectSucceeded(sheet({package, fromPackage}));
    const QString packageText = pdfText(fromPackage);
    // A package's layouts carry the package's names, as the receiver lists them.
    EXPECT_TRUE(packageText.contains(QStringLiteral("Layout 1: Lobby001"))) << packageText.toStdString();
    EXPECT_TRUE(packageText.contains(QStringLiteral("Layout 2: Lobby002")));
    // check calls them the same.
    const MvlayoutResult checked = mvlayout({QStringLiteral("check"), package});
    EXPECT_NE(checked.out.find("layout 2 (Lobby002)\n"), std::string::npos) << checked.out;

    // A package keeps no canvas size: the reader takes it from the thumbnails' shape, which tells
    // 1024 x 768 (the first 4:3 size) from 1920 x 1080.
    for (const QString &text : {dataText, packageText}) {
        // The columns are number, left, top, width, height and aspect. For the first window, 0.25
        // x 1920 = 480 and 0.25 x 1080 = 270 give the corner, the same amounts remain up to 0.5 as
        // its size, and 480 / 270 is 1.78. The window of layout 2 is 512 x 768, which gives 0.67.
        // \s+ allows for any spacing the text extraction puts between columns.
        for (const char *row : {"1\\s+480\\s+270\\s+480\\s+270\\s+1\\.78", "2\\s+960\\s+540\\s+960\\s+540\\s+1\\.78",
                                "1\\s+0\\s+0\\s+512\\s+768\\s+0\\.67", "Canvas 1024 × 768 px"})
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(row)))) << row << "\n" << text.toStdString();
    }
}

TEST_F(SheetCli, PaperAndPagesFromOptionsAndLocale)
{
    struct Case {
        QStringList options;
        QString locale;
        const char *size;
        int pages;
    };
    // Without --paper the locale decides: letter for en_US, A4 for the other locales here, C
    // included. An option wins over the locale in both directions. Two layouts fill two pages by
    // default and with --per-page 1, but share a single page with --per-page 4.
    const Case cases[] = {
        {{}, QStringLiteral("de_DE.UTF-8"), "(A4)", 2},
        {{}, QStringLiteral("en_US.UTF-8"), "(letter)", 2},
        {{}, QStringLiteral("C"), "(A4)", 2},
        {{QStringLiteral("--paper"), QStringLiteral("a4")}, QStringLiteral("en_US.UTF-8"), "(A4)", 2},
        {{QStringLiteral("--paper"), QStringLiteral("letter"), QStringLiteral("--per-page"), QStringLiteral("4")},
         QStringLiteral("de_DE.UTF-8"), "(letter)", 1},
        {{QStringLiteral("--per-page"), QStringLiteral("1")}, QStringLiteral("ja_JP.UTF-8"), "(A4)", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString() + " " + c.locale.toStdString());
        const QString out = path(QStringLiteral("out.pdf"));
        expectSucceeded(sheet(QStringList{path(QStringLiteral("site.mvdata")), out} + c.options, c.locale));
        const QString info = pdfInfo(out);
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << info.toStdString();
        // The line break in the pattern ends the number, so an expected 2 does not match a count
        // such as 20.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))));
    }
}

TEST_F(SheetCli, SettingsColourTheOutlines)
{
    const QString ini = path(QStringLiteral("setup.ini"));
    ASSERT_TRUE(formats::writeWholeFile(ini.toStdString(), "[image]\noutline_color=(255,0,0)\n", nullptr));
    const QString out = path(QStringLiteral("red.pdf"));
    expectSucceeded(sheet({path(QStringLiteral("site.mvdata")), out, QStringLiteral("--settings"), ini}));
    const QImage page = pdfPage(out, 1, 36);
    int red = 0;
    // Counts pixels that are strongly red and low in green. White paper has full green and drops
    // out, while slightly blended edge pixels of a line still count.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            red += qRed(page.pixel(x, y)) > 200 && qGreen(page.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(red, 50) << "no red outline drawn";

    // A settings file that was named but cannot be read is refused; the program does not fall back
    // to default colours.
    expectRefused(sheet({path(QStringLiteral("site.mvdata")), out, QStringLiteral("--settings"),
                         path(QStringLiteral("absent.ini"))}),
                  "cannot read the settings file");
}

TEST_F(SheetCli, WrongCommandLinesPrintTheUsage)
{
    const QString in = path(QStringLiteral("site.mvdata"));
    const QString out = path(QStringLiteral("out.pdf"));
    // The input file is valid, so only the arguments can be at fault. --per-page 2 is refused
    // although 1 and 4 are accepted, and a repeated --paper is refused even when both values
    // agree.
    const QStringList cases[] = {
        {},
        {in},
        {in, out, out},
        {in, out, QStringLiteral("--per-page"), QStringLiteral("2")},
        {in, out, QStringLiteral("--per-page")},
        {in, out, QStringLiteral("--paper"), QStringLiteral("a3")},
        {in, out, QStringLiteral("--paper"), QStringLiteral("a4"), QStringLiteral("--paper"), QStringLiteral("a4")},
        {in, out, QStringLiteral("--color")},
    };
    for (const QStringList &args : cases) {
        const MvlayoutResult r = sheet(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("usage: mvlayout sheet", 0), 0u) << r.err;
    }
    // Checked once after the loop: several cases name a usable output path, and none of them may
    // have written to it.
    EXPECT_FALSE(QFile::exists(out));
    const MvlayoutResult help = sheet({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: mvlayout sheet", 0), 0u);
    // mvlayout's own usage names the command.
    EXPECT_NE(mvlayout({QStringLiteral("--help")}).out.find("mvlayout sheet FILE.mvdata|FILE.mvpak OUT.pdf"),
              std::string::npos);
}

TEST_F(SheetCli, RefusalsLeaveTheEarlierPdf)
{
    const QString out = path(QStringLiteral("out.pdf"));
    expectSucceeded(sheet({path(QStringLiteral("site.mvdata")), out}));
    // Keeps the bytes of a good sheet, against which the file is compared after all the refusals.
    const auto before = formats::readWholeFile(out.toStdString(), INT64_MAX, nullptr);
    ASSERT_TRUE(before);

    const QString broken = path(QStringLiteral("broken.mvdata"));
    ASSERT_TRUE(formats::writeWholeFile(broken.toStdString(), "not a pickle", nullptr));
    // A folder that already has the output's name cannot be replaced by a file, so writing must
    // fail even though the input is good.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    struct Case {
        QStringList args;
        const char *reason;
    };
    // The first two cases fail on the input, one absent and one unreadable, and aim at the
    // existing PDF. The last two have a good input and fail on the output: a folder in its place,
    // then a parent folder that does not exist. Each message has to name the file at fault.
    const Case cases[] = {
        {{path(QStringLiteral("absent.mvdata")), out}, "absent.mvdata"},
        {{broken, out}, "broken.mvdata"},
        {{path(QStringLiteral("site.mvdata")), path(QStringLiteral("folder.pdf"))}, "folder.pdf"},
        {{path(QStringLiteral("site.mvdata")), path(QStringLiteral("no/such/out.pdf"))}, "out.pdf"},
    };
    for (const Case &c : cases)
        expectRefused(sheet(c.args), c.reason);
    EXPECT_EQ(formats::readWholeFile(out.toStdString(), INT64_MAX, nullptr), before);
}
