// The page model of the hand-over sheet: where the header, each layout's block, its monitor
// drawing with the window outlines and its table of window pixels go, page by page. Lengths are
// PostScript points from the page's top-left corner; the painter only fills in texts and colours.
#pragma once

#include "core/custom_layout.hpp"
#include "core/layer_row_text.hpp"
#include "core/sheet_paper.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kiv::core {

struct SheetRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

// One layout as the sheet shows it.
struct SheetEntry {
    long long number = 0;
    std::string name;
    CanvasSize canvas;
    std::vector<WindowRatio> windows; // top layer first; their labels go in the drawing and the table
    std::string title;                // empty for none

    // What the sheet calls the layout: its title, else its name (as mvlayout check does).
    const std::string &shownName() const { return title.empty() ? name : title; }
};

// The layouts of a collection that have a canvas size and a window list, in the collection's order
// (the records a package export writes too).
std::vector<SheetEntry> sheetEntries(const CustomLayoutList &list);

enum class SheetPerPage { One = 1, Four = 4 };

// One row of a layout's window table: the same pixels and aspect as the editor's layer list.
struct SheetWindowRow {
    int number = 0;                    // index + 1
    std::optional<PixelExtent> pixels; // empty for values that are not finite numbers
    std::string aspect;                // width / height with two decimals, or "-"
};

// A window drawn on the monitor picture: its number, and under it its label where it has one.
struct SheetWindowOutline {
    int number = 0;
    SheetRect rect;
    double fontSize = 0.0;      // of the number written inside
    SheetRect numberBox;        // where the number is centred: the rect, or its upper part
    SheetRect labelBox;         // where the label is centred (elided to its width); empty for none
    double labelFontSize = 0.0; // below 1 point the label is left out
};

// The table's grid: a heading line and one line per row; a table too long for its area continues
// in further column groups side by side, each with its own heading.
struct SheetTable {
    static constexpr int kColumns = 6;     // number, X, Y, W, H, aspect
    static constexpr int kLabelColumn = 6; // the Label column, after those, in a layout with labels

    SheetRect area;
    bool labels = false; // the table has the Label column
    int groups = 1;
    int rowsPerGroup = 0;
    double rowHeight = 0.0;
    double fontSize = 0.0;

    int columnCount() const { return labels ? kColumns + 1 : kColumns; }
    // The cell of `column` on line `line` of column group `group` (line 0 is the heading).
    SheetRect cell(int group, int line, int column) const;
    // The cell of `column` in table row `row` (0 is the first window).
    SheetRect rowCell(int row, int column) const;
};

struct SheetBlock {
    std::size_t entry = 0; // index into the entries the sheet was laid out for
    SheetRect frame;
    SheetRect title;
    double titleFontSize = 0.0;
    SheetRect drawing; // the column the monitor picture may use; windows beyond the canvas are cut here
    SheetRect monitor;
    std::vector<SheetWindowOutline> outlines; // in drawing order: the top layer last
    std::vector<SheetWindowRow> rows;         // in window order
    SheetTable table;
};

struct SheetPage {
    std::vector<SheetBlock> blocks;
};

struct SheetGeometry {
    PaperPoints paper;
    SheetRect header;
    double headerFontSize = 0.0;
    std::vector<SheetPage> pages; // at least one, so an empty collection still gives a header page
};

SheetGeometry layOutSheet(const std::vector<SheetEntry> &entries, SheetPaper paper, SheetPerPage perPage);

// The window table's rows of one layout.
std::vector<SheetWindowRow> sheetWindowRows(const SheetEntry &entry);

} // namespace kiv::core
