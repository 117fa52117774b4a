// Drawing a layout document on the tagged canvas.
#include "ui/views/layout_canvas_painter.hpp"

#include "core/layer_row_text.hpp"
#include "core/rounding.hpp"
#include "core/screen_tables.hpp"
#include "editing/layout_document.hpp"
#include "ui/framework/tagged_canvas.hpp"
#include "ui/framework/widget_style.hpp"

#include <QFontMetricsF>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace kiv::views {

using core::CanvasRect;
using core::Corner;

namespace {

// Paints a layout document on the tagged canvas: the monitor frame, a group of items for each
// window, the grid and guide lines, the look of the selection and short-lived shapes such as
// previews and the rubber band. drawAll has to come first, because it fits m_frame, from which
// window rectangles and lines are computed, and it must run again when the canvas or the reference
// size changes. m_drawn keeps the rectangle each window is shown at, m_parts maps item ids to
// window parts for hit tests, and m_painted lists the windows now painted as selected. Separate
// tags let one kind of item be replaced while the others stay.
const QString TAG_OUTFRAME = QStringLiteral("outframe");
const QString TAG_GRIDLINE = QStringLiteral("gridline");
const QString TAG_GUIDELINE = QStringLiteral("guideline");
const QString TAG_SIZE_TEXT = QStringLiteral("mp");
const QString TAG_PREVIEW = QStringLiteral("cw");
const QString TAG_GROUP_FRAME = QStringLiteral("group_frame");
const QString TAG_RUBBER_BAND = QStringLiteral("rubber_band");
const QString TAG_GRID_PREVIEW = QStringLiteral("grid_preview");
const QString TAG_SNAP_GUIDE = QStringLiteral("snap_guide");
// The group's common frame lies this far outside its windows.
constexpr double GROUP_FRAME_GAP = 4.0;

// A drawing coordinate; numbers that cannot be drawn (a damaged file) are drawn at 0.
double drawable(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

// Members are initialised in the order the class declares them, and m_metrics reads m_font, so
// m_font must be declared before it.
LayoutCanvasPainter::LayoutCanvasPainter(ui::TaggedCanvas &canvas, const editing::LayoutDocument &document,
                                         const core::EditorViewOptions &options)
    : m_canvas(canvas), m_document(document), m_options(options),
      m_font(ui::toQFont(core::ScreenFonts::makeFont(10))), m_metrics(m_font)
{
    m_canvas.setBackground(kBackColour);
}

// Rebuilds the picture with every window unselected; paintSelection or repaintSelection has to
// follow for the selection to show.
void LayoutCanvasPainter::drawAll()
{
    // Let pending geometry changes settle so that the size read below is the one shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The three records describe items that are gone after this, so they are emptied together with
    // the canvas.
    m_canvas.deleteAll();
    m_parts.clear();
    m_drawn.clear();
    m_painted.clear();
    const core::CanvasSize &ref = m_document.referenceSize();
    m_frame = core::fitMonitorFrame(m_canvas.size().width(), m_canvas.size().height(), ref.width, ref.height);
    ui::RectangleOptions outframe;
    outframe.outline = QStringLiteral("gray");
    outframe.width = 2;
    outframe.tags = {TAG_OUTFRAME};
    // drawWindows sends each group below this frame, so window bodies do not cover its outline
    // until a selection raises them.
    m_canvas.createRectangle(double(m_frame.sx), double(m_frame.sy), double(m_frame.ex), double(m_frame.ey), outframe);
    drawWindows();
    drawLines();
}

void LayoutCanvasPainter::drawWindows()
{
    // Counts the groups drawn last time, not the document's windows: when 4 windows have become 3,
    // the group of the fourth must still be deleted.
    for (int k = 0; k < int(m_drawn.size()); ++k)
        m_canvas.deleteItems(groupTag(k));
    m_parts.clear();
    m_painted.clear();
    m_canvas.deleteItems(TAG_SIZE_TEXT);
    m_canvas.deleteItems(TAG_PREVIEW);
    m_canvas.deleteItems(TAG_GROUP_FRAME);
    const core::WindowList &windows = m_document.windows();
    m_drawn.resize(windows.size());
    for (std::size_t k = 0; k < windows.size(); ++k) {
        m_drawn[k] = core::ratioToCanvasRect(m_frame, windows[k]);
        drawWindowGroup(int(k), m_drawn[k], false, std::nullopt);
        // Each group goes under everything drawn so far: window [1] ends on top.
        m_canvas.lower(groupTag(int(k)));
    }
}

// Redraws one window unselected. A rectangle in `drawnAs` replaces the one computed from the
// document and is kept in m_drawn, so a group frame follows what is shown while the document stays
// as it is.
void LayoutCanvasPainter::drawWindow(int index, std::optional<CanvasRect> drawnAs)
{
    const int count = m_document.windowCount();
    // A window added since the last drawWindows has no entry in m_drawn yet and is ignored here.
    if (index < 0 || index >= count || std::size_t(index) >= m_drawn.size())
        return;
    m_drawn[std::size_t(index)] = drawnAs ? *drawnAs
                                          : core::ratioToCanvasRect(m_frame, m_document.windows()[std::size_t(index)]);
    forgetItems(index);
    m_canvas.deleteItems(groupTag(index));
    drawWindowGroup(index, m_drawn[std::size_t(index)], false, std::nullopt);
    // The group was just drawn unselected, so it must not stay listed as painted.
    m_painted.erase(std::remove(m_painted.begin(), m_painted.end(), index), m_painted.end());
    // Back to its place in the layer order.
    if (index > 0)
        m_canvas.lower(groupTag(index), groupTag(index - 1));
    else if (count > 1)
        m_canvas.raise(groupTag(0), groupTag(1));
}

// Redraws one window in its selected look, optionally at a rectangle the document does not hold
// yet and with one corner mark shown as grabbed.
void LayoutCanvasPainter::drawSelectedWindow(int index, std::optional<CanvasRect> drawnAs, std::optional<Corner> grabbed)
{
    if (!m_document.validIndex(index) || std::size_t(index) >= m_drawn.size())
        return;
    const core::WindowRatio &ratio = m_document.windows()[std::size_t(index)];
    m_drawn[std::size_t(index)] = drawnAs ? *drawnAs : core::ratioToCanvasRect(m_frame, ratio);
    forgetItems(index);
    m_canvas.deleteItems(groupTag(index));
    // Must come before the group is drawn, since drawWindowGroup adds the new size text under the
    // same tag.
    eraseSizeTexts();
    // Drawn last, the group lies on top, as a selected window does.
    drawWindowGroup(index, m_drawn[std::size_t(index)], true, grabbed);
    // repaintSelection resets only the windows listed here, so any other window still painted as
    // selected has to be reset before this call.
    m_painted = {index};
}

// Both sets are deleted even when their option is off, which is how switching one off removes it.
// New lines land above all existing items, so windows that should cover them must be raised
// afterwards.
void LayoutCanvasPainter::drawLines()
{
    m_canvas.deleteItems(TAG_GRIDLINE);
    if (m_options.showGrid)
        drawLineSet(TAG_GRIDLINE, m_options.gridColumns, m_options.gridRows, kGridColour, 1, {3, 3});
    m_canvas.deleteItems(TAG_GUIDELINE);
    if (m_options.showGuides)
        drawLineSet(TAG_GUIDELINE, m_options.guideColumns, m_options.guideRows, kGuideColour, kGuideWidth, {8, 4});
}

void LayoutCanvasPainter::drawLineSet(const QString &tag, int columns, int rows, const QString &colour, int width,
                                      const QList<int> &dash)
{
    const double w = double(m_frame.w());
    const double h = double(m_frame.h());
    ui::LineOptions line;
    line.fill = colour;
    line.width = width;
    line.dash = dash;
    line.tags = {tag};
    // Only inner lines are drawn, as the frame marks the edges: 4 columns over a width of 800 give
    // lines at 200, 400 and 600 from the left edge. With 1 column or fewer the loop does not run,
    // so there is no division by zero.
    for (int k = 1; k < columns; ++k) {
        const double x = double(m_frame.sx + core::truncate(w / columns * k));
        m_canvas.createLine(x, double(m_frame.sy), x, double(m_frame.ey), line);
    }
    for (int k = 1; k < rows; ++k) {
        const double y = double(m_frame.sy + core::truncate(h / rows * k));
        m_canvas.createLine(double(m_frame.sx), y, double(m_frame.ex), y, line);
    }
}

// Creation order is stacking order within the group: body, number, name, size text, then the
// corner marks. Only the body and the marks enter m_parts, so a hit on the texts counts for
// nothing and the body beneath answers.
void LayoutCanvasPainter::drawWindowGroup(int index, const CanvasRect &rect, bool selected, std::optional<Corner> grabbed)
{
    const QString colour = selected ? kCurrentColour : kExistingColour;
    const QString group = groupTag(index);
    const double sx = drawable(rect.sx);
    const double sy = drawable(rect.sy);
    const double ex = drawable(rect.ex);
    const double ey = drawable(rect.ey);

    ui::RectangleOptions body;
    body.fill = selected ? kWhite : kBackColour;
    body.outline = colour;
    body.width = 1;
    body.tags = {bodyTag(index), group};
    // An empty corner in the part stands for the window's body.
    m_parts.insert(m_canvas.createRectangle(sx, sy, ex, ey, body), core::WindowPart{index, std::nullopt});

    ui::TextOptions label;
    label.text = QStringLiteral("[%1]").arg(index + 1);
    label.font = m_font;
    label.fill = colour;
    label.tags = {labelTag(index), group};
    m_canvas.createText(sx + 15, sy + 15, label);
    drawWindowName(index, sx, sy, ex, ey, group);

    // The size text of a window drawn selected lies between its label and its marks.
    if (selected)
        drawSizeText(m_document.windows()[std::size_t(index)], rect, 2);

    constexpr double m = core::MARK_SIZE;
    for (const Corner c : core::CORNER_ORDER) {
        // c.i picks the left or right edge and c.j the top or bottom one. The mark is centred on
        // that corner, so its side is twice MARK_SIZE.
        const double x = c.i == 0 ? sx : ex;
        const double y = c.j == 0 ? sy : ey;
        ui::RectangleOptions mark;
        // An empty `grabbed` equals no corner, so all the marks then get the plain colour.
        mark.fill = selected && grabbed == c ? kWhite : colour;
        mark.outline = colour;
        mark.width = 1;
        mark.tags = {cornerTag(index, c), group};
        m_parts.insert(m_canvas.createRectangle(x - m, y - m, x + m, y + m, mark), core::WindowPart{index, c});
    }
}

void LayoutCanvasPainter::drawWindowName(int index, double sx, double sy, double ex, double ey, const QString &group)
{
    // The canvas may still hold windows the document no longer has while a change is drawn.
    if (!m_document.validIndex(index))
        return;
    const std::string &name = m_document.windows()[std::size_t(index)].label;
    if (name.empty())
        return;
    // Elided to the window's inside; a window too small for one line of text shows none.
    constexpr double inset = 6.0;
    const QFontMetricsF &metrics = m_metrics;
    // The inset is taken off both sides: a window 100 wide leaves 88 for the name.
    const double room = ex - sx - 2 * inset;
    if (room < metrics.averageCharWidth() * 2 || ey - sy < metrics.height() + 2)
        return;
    if (m_names.size() <= std::size_t(index))
        m_names.resize(std::size_t(index) + 1);
    ShownName &shown = m_names[std::size_t(index)];
    // The elided text is computed again only when the width or the label differs, so moving a
    // window without resizing it reuses the text. Comparing the label also covers a window that
    // changed its index. An exact comparison of the widths is enough, because a tiny difference
    // merely costs one more elision.
    if (shown.room != room || shown.label != name) {
        shown = {name, room, metrics.elidedText(QString::fromStdString(name), Qt::ElideRight, room)};
    }
    ui::TextOptions text;
    text.text = shown.text;
    text.font = m_font;
    text.fill = kNameColour;
    text.tags = {nameTag(index), group};
    m_canvas.createText((sx + ex) / 2, (sy + ey) / 2, text);
}

// Must run before the group's items are deleted: the ids are found through the tag on the canvas,
// and afterwards m_parts would be left holding ids of items that no longer exist.
void LayoutCanvasPainter::forgetItems(int index)
{
    for (const int id : m_canvas.findWithTag(groupTag(index)))
        m_parts.remove(id);
}

// Recolours the existing items in place, so their ids and m_parts stay valid. The colours have to
// match those drawWindowGroup uses, or a window would change its look between a repaint and a
// redraw.
void LayoutCanvasPainter::paintWindow(int index, bool selected, std::optional<Corner> grabbed)
{
    const QString colour = selected ? kCurrentColour : kExistingColour;
    m_canvas.setOutline(bodyTag(index), colour);
    m_canvas.setFill(bodyTag(index), selected ? kWhite : kBackColour);
    m_canvas.setFill(labelTag(index), colour);
    for (const Corner c : core::CORNER_ORDER) {
        m_canvas.setFill(cornerTag(index, c), selected && grabbed == c ? kWhite : colour);
        m_canvas.setOutline(cornerTag(index, c), colour);
    }
}

// Undoes the raising left by earlier selections before showing the present one. The lines are
// redrawn before repaintSelection, so the selected windows it raises end up above them.
void LayoutCanvasPainter::paintSelection(std::optional<Corner> grabbed, bool hidden)
{
    // Each group directly under the group of the layer before it.
    for (int k = 1; k < int(m_drawn.size()); ++k)
        m_canvas.lower(groupTag(k), groupTag(k - 1));
    erasePreview();
    drawLines();
    repaintSelection(grabbed, hidden);
}

// Lighter than paintSelection: it leaves the layer order alone, so a window that loses its
// selection here keeps its raised place until paintSelection runs.
void LayoutCanvasPainter::repaintSelection(std::optional<Corner> grabbed, bool hidden)
{
    const int count = int(m_drawn.size());
    eraseSizeTexts();
    for (int index : m_painted)
        if (index >= 0 && index < count)
            paintWindow(index, false, std::nullopt);
    m_painted.clear();
    m_canvas.deleteItems(TAG_GROUP_FRAME);
    // By now the old selection's colours, size text and frame are gone, so hiding leaves every
    // window plain and m_painted empty.
    if (hidden)
        return;

    core::WindowSelection chosen;
    // An index needs both a drawn rectangle and a window in the document, because the group frame
    // reads the one and the size text the other.
    for (int index : m_document.selection())
        if (index >= 0 && index < count && index < m_document.windowCount())
            chosen.push_back(index);
    if (chosen.size() == 1) {
        const int index = chosen.front();
        m_canvas.raise(groupTag(index));
        paintWindow(index, true, grabbed);
        drawSizeTextAtBody(index);
    } else if (chosen.size() >= 2) {
        // Raised in selection order, so for {0, 2} window 2 ends above window 0. No corner is
        // shown as grabbed in a group.
        for (int index : chosen) {
            m_canvas.raise(groupTag(index));
            paintWindow(index, true, std::nullopt);
        }
        // Computed from m_drawn, so the frame surrounds the windows where they are shown, even
        // when that differs from the document.
        if (const auto frame = core::groupFrame(m_drawn, chosen, GROUP_FRAME_GAP)) {
            ui::RectangleOptions options;
            options.outline = kCurrentColour;
            options.width = 1;
            options.tags = {TAG_GROUP_FRAME};
            m_canvas.createRectangle(frame->sx, frame->sy, frame->ex, frame->ey, options);
        }
    }
    m_painted = chosen;
}

// Lines, texts, frames and previews have no entry in m_parts and are passed over. A window can
// appear twice, once for a corner mark and once for its body, and the order is the one the canvas
// reports.
std::vector<core::WindowPart> LayoutCanvasPainter::partsAt(double x, double y) const
{
    std::vector<core::WindowPart> parts;
    for (const int id : m_canvas.itemsAt(x, y)) {
        const auto part = m_parts.constFind(id);
        if (part != m_parts.constEnd() && m_document.validIndex(part->index))
            parts.push_back(*part);
    }
    return parts;
}

// `rect` places the outline while `ratio` supplies the size text, so the caller has to pass two
// values that describe the same window. The size text of the selection is removed first, leaving a
// single one on the canvas.
void LayoutCanvasPainter::drawPreview(const core::WindowRatio &ratio, const CanvasRect &rect)
{
    eraseSizeTexts();
    erasePreview();
    ui::RectangleOptions preview;
    preview.fill = kBackColour;
    preview.outline = kCurrentColour;
    preview.width = 1;
    preview.tags = {TAG_PREVIEW};
    m_canvas.createRectangle(rect.sx, rect.sy, rect.ex, rect.ey, preview);
    drawSizeText(ratio, rect, 1);
}

void LayoutCanvasPainter::erasePreview()
{
    m_canvas.deleteItems(TAG_PREVIEW);
}

// Outlines the given windows without touching the document, m_drawn or m_parts, so they cannot be
// hit and vanish with their tag.
void LayoutCanvasPainter::drawGridPreview(const std::vector<core::WindowRatio> &windows)
{
    eraseGridPreview();
    ui::RectangleOptions options;
    options.outline = kCurrentColour;
    options.width = 2;
    options.tags = {TAG_GRID_PREVIEW};
    for (const core::WindowRatio &window : windows) {
        const CanvasRect r = core::ratioToCanvasRect(m_frame, window);
        m_canvas.createRectangle(r.sx, r.sy, r.ex, r.ey, options);
    }
}

void LayoutCanvasPainter::eraseGridPreview()
{
    m_canvas.deleteItems(TAG_GRID_PREVIEW);
}

void LayoutCanvasPainter::drawSnapGuides(const core::SnapGuides &guides)
{
    eraseSnapGuides();
    // Tested after the erase, so passing empty guides clears the ones on show.
    if (guides.empty())
        return;
    const double sx = double(m_frame.sx), sy = double(m_frame.sy);
    const double w = double(m_frame.w()), h = double(m_frame.h());
    ui::LineOptions line;
    line.fill = kSnapColour;
    line.width = 1;
    line.tags = {TAG_SNAP_GUIDE};
    // Guide positions are fractions of the frame: 0.5 in a frame starting at 10 and 800 wide gives
    // x = 410. Rounding puts the line on a whole coordinate.
    for (double x : guides.verticalAt)
        m_canvas.createLine(std::round(sx + w * x), sy, std::round(sx + w * x), double(m_frame.ey), line);
    for (double y : guides.horizontalAt)
        m_canvas.createLine(sx, std::round(sy + h * y), double(m_frame.ex), std::round(sy + h * y), line);
    ui::TextOptions label;
    label.font = m_font;
    label.fill = kSnapColour;
    label.tags = {TAG_SNAP_GUIDE};
    for (const core::EqualGap &gap : guides.gaps) {
        label.text = QCoreApplication::translate("kiv::views::LayoutCanvasPainter", "%1 px").arg(gap.pixels);
        // Each gap is drawn as two segments with the same pixel label. With the frame at 0 and
        // 1000 wide, a horizontal gap of 0.1 to 0.2 and 0.5 to 0.6 gives lines from 100 to 200 and
        // 500 to 600, labelled at 150 and 550.
        for (const auto &[a0, a1] : {std::pair{gap.before0, gap.before1}, std::pair{gap.after0, gap.after1}}) {
            if (gap.horizontal) {
                const double y = std::round(sy + h * gap.across);
                m_canvas.createLine(sx + w * a0, y, sx + w * a1, y, line);
                m_canvas.createText(sx + w * (a0 + a1) / 2.0, y - 10.0, label);
            } else {
                const double x = std::round(sx + w * gap.across);
                m_canvas.createLine(x, sy + h * a0, x, sy + h * a1, line);
                m_canvas.createText(x + 24.0, sy + h * (a0 + a1) / 2.0, label);
            }
        }
    }
}

void LayoutCanvasPainter::eraseSnapGuides()
{
    m_canvas.deleteItems(TAG_SNAP_GUIDE);
}

// Asks the canvas instead of keeping a flag, so the answer is also right after drawAll has wiped
// everything.
bool LayoutCanvasPainter::snapGuidesShown() const
{
    return !m_canvas.findWithTag(TAG_SNAP_GUIDE).isEmpty();
}

// Replaces the previous band, so it can be called for every pointer move. The band is already in
// canvas coordinates and does not go through m_frame.
void LayoutCanvasPainter::drawBand(const core::CanvasBand &band)
{
    m_canvas.deleteItems(TAG_RUBBER_BAND);
    ui::RectangleOptions options;
    options.outline = kCurrentColour;
    options.width = 1;
    options.tags = {TAG_RUBBER_BAND};
    m_canvas.createRectangle(band.left, band.top, band.right, band.bottom, options);
}

void LayoutCanvasPainter::eraseBand()
{
    m_canvas.deleteItems(TAG_RUBBER_BAND);
}

bool LayoutCanvasPainter::bandShown() const
{
    return !m_canvas.findWithTag(TAG_RUBBER_BAND).isEmpty();
}

void LayoutCanvasPainter::drawSizeText(const core::WindowRatio &ratio, const CanvasRect &rect, int line)
{
    const auto text = core::windowSizeText(ratio, rect, line, m_document.referenceSize());
    if (!text)
        return;
    ui::TextOptions options;
    options.text = QString::fromStdString(text->text);
    if (m_sizeTextAspect) {
        // The height test prevents a division by zero; 1920 by 1080 adds " 1.78" to the text.
        if (const auto px = core::windowPixelExtent(ratio, m_document.referenceSize()); px && px->height > 0)
            options.text += QStringLiteral(" %1").arg(double(px->width) / double(px->height), 0, 'f', 2);
    }
    options.font = m_font;
    options.fill = kCurrentColour;
    options.tags = {TAG_SIZE_TEXT};
    m_canvas.createText(text->x, text->y, options);
}

void LayoutCanvasPainter::eraseSizeTexts()
{
    m_canvas.deleteItems(TAG_SIZE_TEXT);
}

// Takes the rectangle from the body item itself, so the text sits with the window as drawn,
// including coordinates that drawable replaced by 0.
void LayoutCanvasPainter::drawSizeTextAtBody(int index)
{
    const QList<int> ids = m_canvas.findWithTag(bodyTag(index));
    if (ids.isEmpty())
        return;
    const QList<double> c = m_canvas.coords(ids.front());
    // A rectangle has exactly four coordinates, and anything else could not be indexed below.
    if (c.size() != 4)
        return;
    drawSizeText(m_document.windows()[std::size_t(index)], CanvasRect{c[0], c[1], c[2], c[3]}, 2);
}

} // namespace kiv::views
