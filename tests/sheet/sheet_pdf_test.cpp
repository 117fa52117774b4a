// The hand-over sheet's PDF read back with poppler: real, embedded text with every layout and every
// window's numbers, outlines where the windows are, paper and pages, and the atomic write.
#include "sheet/sheet_pdf.hpp"
#include "support/pdf_read.hpp"

#include "formats/file_io.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace kiv;
using core::SheetEntry;
using core::WindowRatio;

namespace {

// The CJK font draws some kanji with the glyph of the Kangxi radical that looks the same (比 and
// ⽐), and the PDF's text names the radical; a viewer's search folds the two, as NFKC does.
QString searchable(const QString &text) { return text.normalized(QString::NormalizationForm_KC); }

SheetEntry layout(long long number, std::string name, long long w, long long h, std::vector<WindowRatio> windows)
{
    return {number, std::move(name), {w, h, core::SeqForm::Tuple}, std::move(windows), {}};
}

// Eight columns by four rows of 240 x 270 pixels on 1920 x 1080: the most windows the editor makes.
SheetEntry grid32(long long number)
{
    std::vector<WindowRatio> ws;
    for (int k = 0; k < 32; ++k)
        ws.push_back(WindowRatio::tuple((k % 8) / 8.0, (k / 8) / 4.0, (k % 8 + 1) / 8.0, (k / 8 + 1) / 4.0));
    return layout(number, core::customLayoutName(number), 1920, 1080, ws);
}

std::vector<SheetEntry> collection()
{
    return {
        layout(1, "cmv001", 1920, 1080, {WindowRatio::list(0.25, 0.25, 0.5, 0.5), WindowRatio::tuple(0.5, 0.5, 1, 1)}),
        layout(3, "cmv003", 1024, 768, {WindowRatio::list(0, 0, 1, 1)}),
        layout(7, "ロビー", 3840, 2160, {WindowRatio::list(0, 0, 0.5, 1)}),
        grid32(9),
        layout(12, "cmv012", 1280, 720, {}),
    };
}

struct Row {
    int number;
    long long x, y, w, h;
    const char *aspect;
};

QString rowPattern(const Row &r)
{
    return QStringLiteral("(?<![\\d.])%1\\s+%2\\s+%3\\s+%4\\s+%5\\s+%6(?![\\d.])")
        .arg(r.number)
        .arg(r.x)
        .arg(r.y)
        .arg(r.w)
        .arg(r.h)
        .arg(QRegularExpression::escape(QString::fromLatin1(r.aspect)));
}

class SheetPdf : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const sheet::SheetRequest &request, const QString &name = QStringLiteral("sheet.pdf"))
    {
        const QString path = dir.filePath(name);
        std::string error;
        EXPECT_TRUE(sheet::writeSheetPdf(path.toStdString(), request, &error)) << error;
        return path;
    }

    static sheet::SheetRequest request(std::vector<SheetEntry> entries, core::SheetPerPage perPage,
                                       core::SheetPaper paper = core::SheetPaper::A4)
    {
        sheet::SheetRequest r;
        r.entries = std::move(entries);
        r.perPage = perPage;
        r.paper = paper;
        r.header = {QStringLiteral("site.mvdata"), QStringLiteral("2026-01-31")};
        return r;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SheetPdf, TextHoldsEveryLayoutAndEveryWindowsFiveNumbers)
{
    // Expected rows by layout number, worked out by hand.
    std::map<long long, std::vector<Row>> rows{
        {1, {{1, 480, 270, 480, 270, "1.78"}, {2, 960, 540, 960, 540, "1.78"}}},
        {3, {{1, 0, 0, 1024, 768, "1.33"}}},
        {7, {{1, 0, 0, 1920, 2160, "0.89"}}},
        {12, {}},
    };
    for (int k = 0; k < 32; ++k)
        rows[9].push_back({k + 1, 240LL * (k % 8), 270LL * (k / 8), 240, 270, "0.89"});

    const std::vector<SheetEntry> entries = collection();
    for (const core::SheetPerPage perPage : {core::SheetPerPage::One, core::SheetPerPage::Four}) {
        SCOPED_TRACE(static_cast<int>(perPage));
        const QString pdf = write(request(entries, perPage));
        const QString text = pdfText(pdf);
        for (const char *title :
             {"レイアウト 1: cmv001", "レイアウト 3: cmv003", "レイアウト 7: ロビー", "レイアウト 9: cmv009", "レイアウト 12: cmv012"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(title))) << title << "\n" << text.toStdString();
        for (const char *canvas : {"キャンバス 1920 × 1080 px", "キャンバス 1024 × 768 px", "キャンバス 3840 × 2160 px"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(canvas))) << canvas;
        EXPECT_TRUE(text.contains(QStringLiteral("site.mvdata")));
        EXPECT_TRUE(text.contains(QStringLiteral("2026-01-31")));

        // Each table, read on its own, holds its layout's rows, one line each.
        const core::SheetGeometry geometry = core::layOutSheet(entries, core::SheetPaper::A4, perPage);
        std::size_t tables = 0;
        for (std::size_t p = 0; p < geometry.pages.size(); ++p) {
            for (const core::SheetBlock &b : geometry.pages[p].blocks) {
                const core::SheetRect &a = b.table.area;
                const QString table = pdfText(pdf, int(p) + 1, QRectF(a.x, a.y, a.width, a.height));
                const long long number = entries[b.entry].number;
                ++tables;
                EXPECT_TRUE(searchable(table).contains(QRegularExpression(QString::fromUtf8("No\\.\\s+X\\s+Y\\s+W\\s+H\\s+縦横比"))))
                    << table.toStdString();
                for (const Row &r : rows.at(number))
                    EXPECT_TRUE(table.contains(QRegularExpression(rowPattern(r))))
                        << "layout " << number << " row " << r.number << ": " << r.x << " " << r.y << " " << r.w
                        << " " << r.h << "\n" << table.toStdString();
            }
        }
        EXPECT_EQ(tables, entries.size());
    }
}

TEST_F(SheetPdf, FontsAreEmbedded)
{
    const QString fonts = pdfFonts(write(request(collection(), core::SheetPerPage::Four)));
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << "no fonts: the text would be drawn as shapes\n" << fonts.toStdString();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cols = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 6) << lines[i].toStdString();
        // name type [encoding] emb sub uni object generation
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << lines[i].toStdString();
    }
}

TEST_F(SheetPdf, PaperPagesAndHeader)
{
    struct Case {
        core::SheetPaper paper;
        core::SheetPerPage perPage;
        const char *size;
        int pages;
    };
    const Case cases[] = {
        {core::SheetPaper::A4, core::SheetPerPage::One, "842 x 595 pts (A4)", 5},
        {core::SheetPaper::Letter, core::SheetPerPage::Four, "792 x 612 pts (letter)", 2},
    };
    for (const Case &c : cases) {
        const QString pdf = write(request(collection(), c.perPage, c.paper));
        const QString info = pdfInfo(pdf);
        EXPECT_TRUE(info.contains(QString::fromLatin1(c.size))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
        EXPECT_TRUE(pdfText(pdf, c.pages).contains(QString::fromUtf8("%1 / %1 ページ").arg(c.pages)));
    }
}

TEST_F(SheetPdf, EmptyCollectionStillGivesAHeaderPage)
{
    sheet::SheetRequest r = request({}, core::SheetPerPage::One);
    r.header.fileName.clear();
    const QString pdf = write(r);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8("未保存"))) << text.toStdString();
    EXPECT_TRUE(searchable(text).contains(QString::fromUtf8("表示するレイアウトがありません。"))) << text.toStdString();
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

// Rendered at 144 dpi (two pixels a point) with red outlines on white, the outlines sit on the
// windows' edges within a pixel, and the top window hides what lies under it.
TEST_F(SheetPdf, OutlinesSitWhereTheWindowsAre)
{
    const std::vector<SheetEntry> entries{
        layout(1, "apart", 1600, 900,
               {WindowRatio::list(0.1, 0.1, 0.4, 0.45), WindowRatio::list(0.55, 0.2, 0.9, 0.8),
                WindowRatio::list(0.15, 0.6, 0.35, 0.9)}),
        layout(2, "stacked", 1024, 768, {WindowRatio::list(0.2, 0.2, 0.6, 0.6), WindowRatio::list(0.4, 0.4, 0.8, 0.8)}),
        // Reaching far past the canvas's right edge, as a file may hold it.
        layout(3, "beyond", 1920, 1080, {WindowRatio::list(0.5, 0.1, 3.0, 0.4)}),
    };
    sheet::SheetRequest r = request(entries, core::SheetPerPage::One);
    r.settings.outlineColor = {255, 0, 0};
    r.settings.fillColor = {255, 255, 255};
    r.settings.backColor = {255, 255, 255};
    const QString pdf = write(r);
    const core::SheetGeometry geometry = core::layOutSheet(entries, r.paper, r.perPage);
    constexpr double k = 2.0;

    const auto red = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 130 && qBlue(p) < 130; };
    // A red pixel within one pixel of (x, y), in points, across the edge in the given direction.
    const auto redNear = [&](const QImage &img, double x, double y, bool vertical) {
        const int px = static_cast<int>(x * k), py = static_cast<int>(y * k);
        for (int d = -1; d <= 1; ++d)
            if (red(img.pixel(vertical ? px + d : px, vertical ? py : py + d)))
                return true;
        return false;
    };

    const QImage page1 = pdfPage(pdf, 1, 144);
    ASSERT_FALSE(page1.isNull());
    const core::SheetBlock &apart = geometry.pages[0].blocks[0];
    ASSERT_EQ(apart.outlines.size(), 3u);
    for (const core::SheetWindowOutline &o : apart.outlines) {
        SCOPED_TRACE(o.number);
        const core::SheetRect &w = o.rect;
        const double midX = w.x + w.width / 2, midY = w.y + w.height / 2;
        EXPECT_TRUE(redNear(page1, w.x, midY, true));
        EXPECT_TRUE(redNear(page1, w.right(), midY, true));
        EXPECT_TRUE(redNear(page1, midX, w.y, false));
        EXPECT_TRUE(redNear(page1, midX, w.bottom(), false));
        // A line, not a smear: three points inside and outside the edge there is no red.
        EXPECT_FALSE(red(page1.pixel(int((w.x + 3) * k), int(midY * k))));
        EXPECT_FALSE(red(page1.pixel(int((w.x - 3) * k), int(midY * k))));
    }

    const QImage page2 = pdfPage(pdf, 2, 144);
    const core::SheetBlock &stacked = geometry.pages[1].blocks[0];
    const core::SheetRect &top = stacked.outlines[1].rect; // window 1, drawn last
    const core::SheetRect &under = stacked.outlines[0].rect;
    ASSERT_EQ(stacked.outlines[1].number, 1);
    // Window 2's left edge shows below window 1 and is hidden inside it.
    EXPECT_TRUE(redNear(page2, under.x, (top.bottom() + under.bottom()) / 2, true));
    EXPECT_FALSE(redNear(page2, under.x, (under.y + top.bottom()) / 2, true));
    // Window 1's right edge runs across window 2.
    EXPECT_TRUE(redNear(page2, top.right(), (under.y + top.bottom()) / 2, true));

    // The window is cut at the drawing's edge: no red over the table.
    const QImage page3 = pdfPage(pdf, 3, 144);
    const core::SheetBlock &beyond = geometry.pages[2].blocks[0];
    const double y = beyond.outlines[0].rect.y;
    EXPECT_TRUE(redNear(page3, (beyond.monitor.x + beyond.monitor.right()) / 2, y, false));
    for (double x = beyond.table.area.x; x < beyond.table.area.right(); x += 2.0)
        ASSERT_FALSE(redNear(page3, x, y, false)) << "outline drawn over the table at x " << x;
}

TEST_F(SheetPdf, ARefusedPathLeavesTheEarlierFile)
{
    const QString path = write(request(collection(), core::SheetPerPage::One));
    const auto before = formats::readWholeFile(path.toStdString(), INT64_MAX, nullptr);
    ASSERT_TRUE(before && before->rfind("%PDF-", 0) == 0);

    // A folder where the file should go, and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
    for (const QString &bad : {dir.filePath(QStringLiteral("taken.pdf")), dir.filePath(QStringLiteral("no/such/x.pdf"))}) {
        std::string error;
        EXPECT_FALSE(sheet::writeSheetPdf(bad.toStdString(), request(collection(), core::SheetPerPage::Four), &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(formats::readWholeFile(path.toStdString(), INT64_MAX, nullptr), before);
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("sheet.pdf"), QStringLiteral("taken.pdf")})) << "no temporary left";
}

TEST_F(SheetPdf, TitlesAndLabelsAreInTheTextAndTheLabelColumn)
{
    auto labelled = [](WindowRatio w, const char *label) {
        w.label = label;
        return w;
    };
    SheetEntry titled = layout(1, "cmv001", 1920, 1080,
                               {labelled(WindowRatio::list(0, 0, 0.5, 0.5), "Stage cam"),
                                labelled(WindowRatio::list(0.5, 0, 1, 0.5), "\u4f1a\u8b70\u5ba4"),
                                WindowRatio::list(0, 0.5, 1, 1)});
    titled.title = "Lobby main wall";
    SheetEntry plain = layout(2, "cmv002", 1920, 1080, {WindowRatio::list(0, 0, 1, 1)});
    const std::vector<SheetEntry> entries{titled, plain};
    for (const core::SheetPerPage perPage : {core::SheetPerPage::One, core::SheetPerPage::Four}) {
        SCOPED_TRACE(static_cast<int>(perPage));
        const QString pdf = write(request(entries, perPage));
        const QString text = pdfText(pdf);
        // The title above the drawing, in place of the name; an untitled layout keeps its name.
        EXPECT_TRUE(text.contains(QString::fromUtf8("レイアウト 1: Lobby main wall"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("レイアウト 2: cmv002")));

        const core::SheetGeometry geometry = core::layOutSheet(entries, core::SheetPaper::A4, perPage);
        for (std::size_t p = 0; p < geometry.pages.size(); ++p) {
            for (const core::SheetBlock &b : geometry.pages[p].blocks) {
                const core::SheetRect &t = b.table.area;
                const QString table = pdfText(pdf, int(p) + 1, QRectF(t.x, t.y, t.width, t.height));
                const core::SheetRect &d = b.drawing;
                const QString drawing = pdfText(pdf, int(p) + 1, QRectF(d.x, d.y, d.width, d.height));
                if (entries[b.entry].number == 2) {
                    // Without labels the table has no Label column.
                    EXPECT_FALSE(table.contains(QString::fromUtf8("ラベル")));
                    continue;
                }
                EXPECT_TRUE(searchable(table).contains(QRegularExpression(QString::fromUtf8("No\\.\\s+X\\s+Y\\s+W\\s+H\\s+縦横比\\s+ラベル"))))
                    << table.toStdString();
                for (const char *row : {"1\\s+0\\s+0\\s+960\\s+540\\s+1\\.78\\s+Stage cam",
                                        "2\\s+960\\s+0\\s+960\\s+540\\s+1\\.78\\s+\u4f1a\u8b70\u5ba4",
                                        // The Label column leaves the numbers their room: nothing elided.
                                        "3\\s+0\\s+540\\s+1920\\s+540\\s+3\\.56"})
                    EXPECT_TRUE(table.contains(QRegularExpression(QString::fromUtf8(row))))
                        << row << "\n" << table.toStdString();
                // Each label inside its window of the drawing too.
                EXPECT_TRUE(drawing.contains(QStringLiteral("Stage cam"))) << drawing.toStdString();
                EXPECT_TRUE(drawing.contains(QString::fromUtf8("\u4f1a\u8b70\u5ba4"))) << drawing.toStdString();
            }
        }
    }
}
