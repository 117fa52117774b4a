// Painting the hand-over sheet: vector shapes and real text only, so the result stays sharp and
// its text can be selected and searched.
#include "sheet/sheet_painter.hpp"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <optional>

namespace kiv::sheet {

namespace {

// The texts of the sheet, translated like every other text a user reads.
class SheetText {
    // Gives the class a tr() with its own translation context without making it a QObject.
    Q_DECLARE_TR_FUNCTIONS(SheetText)
public:
    static QString unsaved() { return tr("unsaved"); }
    static QString page(int n, int count) { return tr("Page %1 / %2").arg(n).arg(count); }
    static QString layout(long long number, const QString &name)
    {
        // The name goes in last, because a "%1" inside it would be taken for a placeholder by a
        // later arg().
        return tr("Layout %1: %2").arg(number).arg(name);
    }
    static QString canvas(long long w, long long h) { return tr("Canvas %1 × %2 px").arg(w).arg(h); }
    static QString number() { return tr("No."); }
    static QString aspect() { return tr("Aspect"); }
    static QString label() { return tr("Label"); }
    static QString noLayouts() { return tr("No layouts to show."); }
};

// Draws the parts of a sheet with a painter that the caller owns. Positions and line widths arrive
// in points and are multiplied by m_k just before drawing, while font sizes stay in points because
// Qt scales them for the device. The painter and the look are held by reference and must outlive
// this object. The painter's pen, brush and font carry over from call to call, so text() draws in
// whatever font setFont() chose last.
class PagePainter {
public:
    PagePainter(QPainter &painter, double dotsPerPoint, const SheetLook &look)
        : m_painter(painter), m_k(dotsPerPoint), m_look(look)
    {
        // DejaVu for Latin text; the CJK face covers Japanese layout names.
        m_font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP")});
        // Guides Qt's choice when neither family is installed.
        m_font.setStyleHint(QFont::SansSerif);
    }

    // From points to device dots: at 144 dpi m_k is 2, so a rectangle at x 10 with width 50 lands
    // at 20 with width 100.
    QRectF rect(const core::SheetRect &r) const { return {r.x * m_k, r.y * m_k, r.width * m_k, r.height * m_k}; }

    void setFont(double points, bool bold = false)
    {
        QFont f = m_font;
        // Qt rejects point sizes of zero or less, so smaller values are raised to 1.
        f.setPointSizeF(std::max(points, 1.0));
        f.setBold(bold);
        m_painter.setFont(f);
        // The cached measures belong to the font just replaced. Changing the painter's font
        // without this reset would make text() elide by the wrong widths.
        m_metrics.reset();
    }

    // The present font's measures, made once per font: thousands of cells share a few fonts.
    const QFontMetricsF &metrics()
    {
        // Measured for the painter's device, so the widths are in the same dots as the box in
        // text().
        if (!m_metrics)
            m_metrics.emplace(m_painter.font(), m_painter.device());
        return *m_metrics;
    }

    void text(const core::SheetRect &r, int flags, const QString &s, const QColor &colour = Qt::black)
    {
        const QRectF box = rect(r);
        const QFontMetricsF &fm = metrics();
        // Most texts fit: measuring once is cheaper than eliding.
        const QString shown = fm.horizontalAdvance(s) <= box.width() ? s : fm.elidedText(s, Qt::ElideRight, box.width());
        m_painter.setPen(colour);
        // TextSingleLine treats a line break inside a name as a space, so the text keeps to its
        // one row.
        m_painter.drawText(box, flags | Qt::TextSingleLine, shown);
    }

    void line(double x0, double y0, double x1, double y1, const QColor &colour, double width)
    {
        m_painter.setPen(QPen(colour, width * m_k));
        m_painter.drawLine(QPointF(x0 * m_k, y0 * m_k), QPointF(x1 * m_k, y1 * m_k));
    }

    void header(const core::SheetGeometry &sheet, const SheetHeader &h, int page, int count)
    {
        setFont(sheet.headerFontSize);
        const core::SheetRect &r = sheet.header;
        // The three header texts share one rectangle and are told apart by their alignment alone.
        text(r, Qt::AlignLeft | Qt::AlignVCenter, h.fileName.isEmpty() ? SheetText::unsaved() : h.fileName);
        text(r, Qt::AlignHCenter | Qt::AlignVCenter, h.date);
        text(r, Qt::AlignRight | Qt::AlignVCenter, SheetText::page(page, count));
        line(r.x, r.bottom(), r.right(), r.bottom(), Qt::black, 0.5);
    }

    void block(const core::SheetBlock &b, const core::SheetEntry &e)
    {
        m_painter.setPen(QPen(QColor(160, 160, 160), 0.5 * m_k));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(rect(b.frame));

        setFont(b.titleFontSize, true);
        text(b.title, Qt::AlignLeft | Qt::AlignVCenter, SheetText::layout(e.number, QString::fromStdString(e.shownName())));
        // The canvas size shares the title's rectangle at 80 % of its font size: beside a 10 point
        // title it is 8 points.
        setFont(b.titleFontSize * 0.8);
        text(b.title, Qt::AlignRight | Qt::AlignVCenter, SheetText::canvas(e.canvas.width, e.canvas.height));

        monitor(b, e);
        table(b, e);
    }

    void monitor(const core::SheetBlock &b, const core::SheetEntry &e)
    {
        m_painter.setPen(QPen(m_look.outline, m_look.monitorLine * m_k, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        m_painter.setBrush(m_look.monitorFill);
        m_painter.drawRect(rect(b.monitor));
        // A window reaching past the canvas (possible in a file) stays out of the table.
        m_painter.save();
        // The clip lies between save() and restore(), so it ends with the drawing and does not cut
        // off the table.
        m_painter.setClipRect(rect(b.drawing));
        const QPen windowPen(m_look.outline, m_look.windowLine * m_k, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        for (const core::SheetWindowOutline &o : b.outlines) {
            // Set again for each window, because the number and the label drawn for the previous
            // one change the pen. Windows are painted in list order, so a later one covers an
            // earlier one where they overlap.
            m_painter.setPen(windowPen);
            m_painter.setBrush(m_look.windowFill);
            m_painter.drawRect(rect(o.rect));
            // Text below 1 point is left out. The check has to come before setFont(), which would
            // raise 0.6 to 1 and draw it after all.
            if (o.fontSize >= 1.0) {
                setFont(o.fontSize, true);
                m_painter.setPen(m_look.windowNumber);
                m_painter.drawText(rect(o.numberBox), Qt::AlignCenter | Qt::TextSingleLine, QString::number(o.number));
            }
            if (o.labelFontSize >= 1.0) {
                setFont(o.labelFontSize);
                // Window numbers count from 1, so number 3 reads e.windows[2]. The number must lie
                // between 1 and the count of windows in this entry.
                text(o.labelBox, Qt::AlignCenter, QString::fromStdString(e.windows[std::size_t(o.number - 1)].label),
                     m_look.windowNumber);
            }
        }
        // This also brings back the font from before save(), while m_metrics may still describe
        // the last one set in the loop. table() starts with setFont(), which brings the two
        // together again before any text is measured.
        m_painter.restore();
        m_painter.setBrush(Qt::NoBrush);
    }

    // Numbers to the right; the label, text, to the left.
    static int alignment(int column)
    {
        return (column == core::SheetTable::kLabelColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }

    void table(const core::SheetBlock &b, const core::SheetEntry &e)
    {
        const core::SheetTable &t = b.table;
        const int columns = t.columnCount();
        // One place more than kColumns, for the label. The loops run to columnCount(), which
        // therefore must not exceed kColumns + 1.
        const QString headings[core::SheetTable::kColumns + 1] = {
            SheetText::number(), QStringLiteral("X"), QStringLiteral("Y"),
            QStringLiteral("W"),  QStringLiteral("H"), SheetText::aspect(), SheetText::label()};
        // Without rows a single heading is enough; otherwise each group of columns gets its own.
        const int shownGroups = b.rows.empty() ? 1 : t.groups;
        setFont(t.fontSize, true);
        for (int g = 0; g < shownGroups; ++g) {
            for (int c = 0; c < columns; ++c)
                text(padded(t.cell(g, 0, c), c), alignment(c), headings[c]);
            // Row 0 of a group is its heading. The rule below it runs from the left edge of the
            // first cell to the right edge of the last.
            const core::SheetRect first = t.cell(g, 0, 0);
            const core::SheetRect last = t.cell(g, 0, columns - 1);
            line(first.x, first.bottom(), last.right(), last.bottom(), Qt::black, 0.5);
        }
        setFont(t.fontSize);
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            const core::SheetWindowRow &row = b.rows[r];
            const int i = static_cast<int>(r);
            // The member pointer selects which value of the pixel extent to print. A row without
            // pixel values shows "-" in all four of these columns.
            const auto px = [&](long long core::PixelExtent::*field) {
                return row.pixels ? QString::number((*row.pixels).*field) : QStringLiteral("-");
            };
            // The label is taken by the row's position, not by its number, so the rows must be in
            // the same order as e.windows. With labels switched off the text stays empty and the
            // loop below skips it.
            const QString cells[core::SheetTable::kColumns + 1] = {
                QString::number(row.number),           px(&core::PixelExtent::x),
                px(&core::PixelExtent::y),             px(&core::PixelExtent::width),
                px(&core::PixelExtent::height),        QString::fromStdString(row.aspect),
                t.labels ? QString::fromStdString(e.windows[r].label) : QString()};
            if (r % 2 == 1) {
                // Every other row shaded, light enough for any printer.
                const core::SheetRect a = t.rowCell(i, 0);
                const core::SheetRect z = t.rowCell(i, columns - 1);
                // Painted before the row's texts, which it would otherwise cover.
                m_painter.fillRect(rect({a.x, a.y, z.right() - a.x, a.height}), QColor(236, 236, 236));
            }
            for (int c = 0; c < columns; ++c)
                if (!cells[c].isEmpty())
                    text(padded(t.rowCell(i, c), c), alignment(c), cells[c]);
        }
    }

    void empty(const core::SheetGeometry &sheet)
    {
        setFont(12.0);
        text({sheet.header.x, sheet.header.bottom() + 20.0, sheet.header.width, 20.0},
             Qt::AlignLeft | Qt::AlignVCenter, SheetText::noLayouts());
    }

private:
    // The label, read from the left, keeps the same room from the aspect before it.
    static core::SheetRect padded(core::SheetRect r, int column)
    {
        if (column != core::SheetTable::kLabelColumn)
            return pad(r);
        // Shifts the left edge and takes the same 6 points off the width, so the right edge stays:
        // x 100 with width 50 becomes x 106 with width 44. A cell narrower than that ends at width
        // 0, not below.
        r.x += 6.0;
        r.width = std::max(0.0, r.width - 6.0);
        return r;
    }

    static core::SheetRect pad(core::SheetRect r)
    {
        // Numbers keep a little room from the next column.
        r.width = std::max(0.0, r.width - 3.0);
        return r;
    }

    QPainter &m_painter;
    double m_k;
    const SheetLook &m_look;
    QFont m_font;
    // Empty until metrics() is first asked after a font change.
    std::optional<QFontMetricsF> m_metrics;
};

} // namespace

QPageLayout sheetPageLayout(core::SheetPaper paper)
{
    // The margins below are zero, which leaves the spacing to the sheet geometry.
    const QPageSize size(paper == core::SheetPaper::Letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

core::SheetPaper sheetPaperOf(const QPageLayout &layout)
{
    // Any page size other than Letter counts as A4, so a layout set to A3 gives A4 here.
    return layout.pageSize().id() == QPageSize::Letter ? core::SheetPaper::Letter : core::SheetPaper::A4;
}

bool paintSheet(QPagedPaintDevice &device, const core::SheetGeometry &sheet,
                const std::vector<core::SheetEntry> &entries, const SheetHeader &header, const SheetLook &look)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // A point is 1/72 inch, so a device of 300 dpi has 300 / 72, about 4.17, dots per point. The
    // horizontal resolution serves both directions.
    PagePainter pages(painter, device.logicalDpiX() / 72.0, look);
    const int count = static_cast<int>(sheet.pages.size());
    for (int p = 0; p < count; ++p) {
        // begin() already starts the first page, so a page break here for p = 0 would leave a
        // blank sheet in front.
        if (p > 0)
            device.newPage();
        pages.header(sheet, header, p + 1, count);
        const core::SheetPage &page = sheet.pages[static_cast<std::size_t>(p)];
        // A page without blocks still gets its header, and a line of text in place of the layouts.
        if (page.blocks.empty())
            pages.empty(sheet);
        // b.entry is an index into `entries`, so the geometry must have been made from this same
        // list.
        for (const core::SheetBlock &b : page.blocks)
            pages.block(b, entries[b.entry]);
    }
    // Ending the painter here rather than in its destructor lets the caller see whether it
    // finished.
    return painter.end();
}

} // namespace kiv::sheet
