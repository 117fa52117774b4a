// The hand-over sheet's page model.
#include "core/sheet_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kiv::core {

namespace {

constexpr double kMargin = 28.0; // about 10 mm: inside every printer's unprintable edge
constexpr double kHeaderHeight = 20.0;
constexpr double kHeaderGap = 8.0;
constexpr double kGutter = 14.0; // between the blocks of a four-up page
constexpr double kPadding = 6.0; // inside a block's frame
constexpr double kDrawingShare = 0.55; // of a block's width, for the monitor picture
// With a Label column the table takes the room of it from the drawing, so its numbers keep the
// width they have without one.
constexpr double kLabelledDrawingShare = 0.45;
constexpr double kColumnGap = 10.0;

// Relative widths of the table's columns: number, X, Y, W, H, aspect, and Label where there is one.
constexpr std::array<double, SheetTable::kColumns + 1> kColumnWeights{0.6, 1.0, 1.0, 1.0, 1.0, 1.1, 1.6};

// The sizes that depend on how many blocks share a page, in points. minRow decides when a table
// breaks into several groups, and maxNumberFont also caps the label font.
struct Scale {
    double titleHeight;
    double titleFont;
    double maxRow;
    double minRow;
    double maxNumberFont;
};

// The values follow the field order of Scale. Anything other than Four gets the sizes of a
// full-page block.
Scale scaleFor(SheetPerPage perPage)
{
    if (perPage == SheetPerPage::Four)
        return {14.0, 9.0, 10.0, 6.5, 9.0};
    return {20.0, 13.0, 14.0, 8.0, 16.0};
}

std::string aspectOnly(const LayerRowText &row)
{
    // "[1.78]:(0.25,0.25)": the sheet shows the part in brackets.
    const std::size_t close = row.aspect.find(']');
    // Text without a leading bracket or a closing one gives the "no aspect" text. In
    // "[1.78]:(0.25,0.25)" the closing bracket is at index 5, so four characters from index 1 make
    // "1.78".
    if (row.aspect.empty() || row.aspect[0] != '[' || close == std::string::npos)
        return NO_ASPECT_TEXT;
    return row.aspect.substr(1, close - 1);
}

// Tries the full width first and falls back to the full height. A 16:9 canvas in a 320 x 90 area
// would need a height of 180, so it becomes 160 x 90 and starts 80 to the right.
SheetRect fitAspect(const SheetRect &area, const CanvasSize &canvas)
{
    // A canvas without a positive size is drawn as 16:9, which also avoids a division by zero.
    double aspect = 16.0 / 9.0;
    if (canvas.width > 0 && canvas.height > 0)
        aspect = static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
    double w = area.width;
    double h = w / aspect;
    if (h > area.height) {
        h = area.height;
        w = h * aspect;
    }
    // Top of the area, centred across it.
    return {area.x + (area.width - w) / 2.0, area.y, w, h};
}

SheetTable layOutTable(const SheetRect &area, std::size_t rowCount, bool labels, const Scale &scale)
{
    SheetTable table;
    table.area = area;
    table.labels = labels;
    // One line more than there are windows, for the heading.
    const double lines = static_cast<double>(rowCount) + 1.0;
    table.rowHeight = std::min(scale.maxRow, area.height / lines);
    table.rowsPerGroup = static_cast<int>(rowCount);
    // Rows that would be too low to read stay at minRow, and the table continues in groups side by
    // side. With a height of 130 and minRow 6.5 there is room for 20 lines, one of them the
    // heading, so 40 windows need (40 + 18) / 19 = 3 groups.
    if (table.rowHeight < scale.minRow) {
        table.rowHeight = scale.minRow;
        // At least one row per group, because the next line divides by it.
        table.rowsPerGroup = std::max(1, static_cast<int>(std::floor(area.height / scale.minRow)) - 1);
        table.groups = static_cast<int>((rowCount + table.rowsPerGroup - 1) / table.rowsPerGroup);
    }
    table.fontSize = table.rowHeight * 0.7;
    return table;
}

// Turns the window ratios into rectangles inside `monitor`. The output runs in drawing order, but
// each number is the window's position in the entry plus one, so it agrees with the table rows.
std::vector<SheetWindowOutline> outlinesOf(const SheetEntry &entry, const SheetRect &monitor, const Scale &scale)
{
    std::vector<SheetWindowOutline> out;
    out.reserve(entry.windows.size());
    // Last entry first, so the top layer lies over the others, as on the cards.
    for (std::size_t k = entry.windows.size(); k-- > 0;) {
        const WindowRatio &w = entry.windows[k];
        SheetWindowOutline o;
        o.number = static_cast<int>(k) + 1;
        o.rect = {monitor.x + monitor.width * w.x0(), monitor.y + monitor.height * w.y0(),
                  monitor.width * (w.x1() - w.x0()), monitor.height * (w.y1() - w.y0())};
        const double digits = o.number >= 10 ? 2.0 : 1.0;
        o.numberBox = o.rect;
        if (w.label.empty()) {
            // Limited by height and by width, taking a digit as 0.7 of the font size wide. Number
            // 12 in a box 14 wide and 40 high gets min(24, 14 / 1.4) = 10, which a four-up page
            // cuts to 9.
            o.fontSize = std::clamp(std::min(o.rect.height * 0.6, o.rect.width / (0.7 * digits)), 0.0, scale.maxNumberFont);
        } else {
            // The number in the upper part, the label in the lower part, both centred.
            const double split = o.rect.height * 0.55;
            o.numberBox = {o.rect.x, o.rect.y, o.rect.width, split};
            // The label keeps one point free on each side, and the width stops at zero for very
            // narrow windows.
            o.labelBox = {o.rect.x + 1.0, o.rect.y + split, std::max(0.0, o.rect.width - 2.0), o.rect.height - split};
            o.fontSize = std::clamp(std::min(split * 0.75, o.rect.width / (0.7 * digits)), 0.0, scale.maxNumberFont);
            // In half points: every size is a font the PDF writer sets up anew, and a sheet of
            // labelled windows would otherwise have one for nearly each window.
            o.labelFontSize = std::floor(std::clamp(o.labelBox.height * 0.6, 0.0, scale.maxNumberFont * 0.6) * 2.0) / 2.0;
        }
        out.push_back(o);
    }
    return out;
}

// Places one entry inside its frame: title on top, picture on the left, table on the right. The
// order matters, since the monitor is fitted into the drawing area and the outlines are placed on
// the monitor. `index` is the position in the list given to layOutSheet, not the layout's number.
SheetBlock layOutBlock(std::size_t index, const SheetEntry &entry, const SheetRect &frame, const Scale &scale)
{
    SheetBlock block;
    block.entry = index;
    block.frame = frame;
    const SheetRect inner{frame.x + kPadding, frame.y + kPadding, frame.width - 2 * kPadding,
                          frame.height - 2 * kPadding};
    block.title = {inner.x, inner.y, inner.width, scale.titleHeight};
    block.titleFontSize = scale.titleFont;
    const double contentTop = inner.y + scale.titleHeight + kPadding;
    // A frame too low for title and padding leaves a height of zero instead of a negative one.
    const double contentHeight = std::max(0.0, inner.bottom() - contentTop);
    const bool labels = hasLabels(entry.windows);
    // Picture and table each give up half of the gap. An inner width of 400 without labels makes a
    // picture of 215 and a table of 175; with labels the two widths change places.
    const double drawingWidth = inner.width * (labels ? kLabelledDrawingShare : kDrawingShare) - kColumnGap / 2.0;
    block.drawing = {inner.x, contentTop, drawingWidth, contentHeight};
    block.monitor = fitAspect(block.drawing, entry.canvas);
    block.outlines = outlinesOf(entry, block.monitor, scale);
    block.rows = sheetWindowRows(entry);
    const double tableX = inner.x + drawingWidth + kColumnGap;
    block.table = layOutTable({tableX, contentTop, inner.right() - tableX, contentHeight}, block.rows.size(),
                              labels, scale);
    return block;
}

} // namespace

// Keeps the list's order but leaves out records that lack a layout, windows or a canvas size, so a
// position in the result can differ from the position in the list. A missing name or title becomes
// empty text.
std::vector<SheetEntry> sheetEntries(const CustomLayoutList &list)
{
    std::vector<SheetEntry> out;
    out.reserve(list.size());
    for (const auto &[number, record] : list.entries()) {
        if (!record || !record->layout || !record->layout->window || !record->layout->canvasSize)
            continue;
        out.push_back({number, record->name.value_or(std::string()), *record->layout->canvasSize,
                       *record->layout->window, record->title.value_or(std::string())});
    }
    return out;
}

// Rows follow the order of the windows, top layer first, while outlinesOf runs backwards; the
// number is what ties the two together.
std::vector<SheetWindowRow> sheetWindowRows(const SheetEntry &entry)
{
    std::vector<SheetWindowRow> rows;
    rows.reserve(entry.windows.size());
    for (std::size_t k = 0; k < entry.windows.size(); ++k) {
        const WindowRatio &w = entry.windows[k];
        SheetWindowRow row;
        row.number = static_cast<int>(k) + 1;
        row.pixels = windowPixelExtent(w, entry.canvas);
        // layerRowText receives the index counted from zero, unlike the number shown.
        row.aspect = aspectOnly(layerRowText(static_cast<int>(k), w, entry.canvas));
        rows.push_back(std::move(row));
    }
    return rows;
}

SheetRect SheetTable::cell(int group, int line, int column) const
{
    const double groupWidth = area.width / groups;
    double total = 0.0;
    for (int c = 0; c < columnCount(); ++c)
        total += kColumnWeights[static_cast<std::size_t>(c)];
    double before = 0.0;
    for (int c = 0; c < column; ++c)
        before += kColumnWeights[static_cast<std::size_t>(c)];
    const double unit = groupWidth / total;
    return {area.x + groupWidth * group + unit * before, area.y + rowHeight * line,
            unit * kColumnWeights[static_cast<std::size_t>(column)], rowHeight};
}

SheetRect SheetTable::rowCell(int row, int column) const
{
    // A table without windows has zero rows per group, which must not reach the division.
    const int perGroup = std::max(1, rowsPerGroup);
    return cell(row / perGroup, row % perGroup + 1, column);
}

// Cuts the page into slots once and then deals the entries onto them in order, so all pages share
// the same grid and the same scale.
SheetGeometry layOutSheet(const std::vector<SheetEntry> &entries, SheetPaper paper, SheetPerPage perPage)
{
    SheetGeometry sheet;
    sheet.paper = landscapePaperPoints(paper);
    sheet.header = {kMargin, kMargin, sheet.paper.width - 2 * kMargin, kHeaderHeight};
    sheet.headerFontSize = 9.0;
    const SheetRect body{kMargin, kMargin + kHeaderHeight + kHeaderGap, sheet.paper.width - 2 * kMargin,
                         sheet.paper.height - 2 * kMargin - kHeaderHeight - kHeaderGap};
    const Scale scale = scaleFor(perPage);

    std::vector<SheetRect> slots;
    if (perPage == SheetPerPage::Four) {
        const double w = (body.width - kGutter) / 2.0;
        const double h = (body.height - kGutter) / 2.0;
        // Slots run left to right, then down, and this is the reading order of the blocks.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                slots.push_back({body.x + c * (w + kGutter), body.y + r * (h + kGutter), w, h});
    } else {
        slots.push_back(body);
    }

    const std::size_t perPageCount = slots.size();
    // Rounds up, so nine entries at four per page need (9 + 3) / 4 = 3 pages. An empty list still
    // gets one page, with the header area and no blocks.
    const std::size_t pageCount = std::max<std::size_t>(1, (entries.size() + perPageCount - 1) / perPageCount);
    sheet.pages.resize(pageCount);
    // At four per page, entry 5 goes to page 1, slot 1: the upper right of the second page.
    for (std::size_t i = 0; i < entries.size(); ++i)
        sheet.pages[i / perPageCount].blocks.push_back(layOutBlock(i, entries[i], slots[i % perPageCount], scale));
    return sheet;
}

} // namespace kiv::core
