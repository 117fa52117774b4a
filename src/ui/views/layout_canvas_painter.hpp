// Draws a layout document on a tagged canvas: the monitor frame, grid and guide lines, the windows
// with their labels and corner marks, the selection, the preview of a new window, the band and the
// size texts. It keeps what it drew (frame, rectangles, item ids) so that a change redraws only
// what changed; it never changes the document.
#pragma once

#include "core/canvas_picking.hpp"
#include "core/editor_geometry.hpp"
#include "core/editor_view_options.hpp"
#include "core/snap_guides.hpp"
#include "core/window_arrange.hpp"
#include "editing/layout_content.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace kiv::ui {
class TaggedCanvas;
}
namespace kiv::editing {
class LayoutDocument;
}

namespace kiv::views {

class LayoutCanvasPainter {
public:
    static inline const QString kExistingColour = QStringLiteral("lightslategray");
    static inline const QString kBackColour = QStringLiteral("whitesmoke");
    static inline const QString kCurrentColour = QStringLiteral("tomato");
    static inline const QString kWhite = QStringLiteral("white");
    static inline const QString kGridColour = QStringLiteral("lightgray");
    // The division guides stand out from the grid by lightness, not by hue alone, so they read
    // for colour-blind users too: a dark blue (clear of the red of a selected window), twice the
    // grid's width, with longer dashes.
    static inline const QString kGuideColour = QStringLiteral("#0072B2");
    static constexpr int kGuideWidth = 2;

    // Canvas tags of window `index`.
    static QString groupTag(int index) { return QStringLiteral("w%1").arg(index); }
    static QString bodyTag(int index) { return QStringLiteral("window_%1").arg(index); }
    static QString labelTag(int index) { return QStringLiteral("text_%1").arg(index); }
    // The window's own label (what the user called it), drawn in its middle.
    static QString nameTag(int index) { return QStringLiteral("name_%1").arg(index); }
    // Dark enough to read on the fill of a window, selected or not.
    static inline const QString kNameColour = QStringLiteral("#1F2A33");
    static QString cornerTag(int index, core::Corner c)
    {
        return QStringLiteral("window_%1_corner_%2%3").arg(index).arg(c.i).arg(c.j);
    }

    LayoutCanvasPainter(ui::TaggedCanvas &canvas, const editing::LayoutDocument &document,
                        const core::EditorViewOptions &options);

    const core::OutFrame &frame() const { return m_frame; }
    const std::vector<core::CanvasRect> &drawnWindows() const { return m_drawn; }

    // Everything again: frame fitted to the canvas's present size, windows, lines, selection.
    void drawAll();
    // Every window again (the count changed); the frame stays.
    void drawWindows();
    // Window `index` again where the document now has it; `drawnAs` overrides where it is drawn
    // (a drag keeps the pixels it moved by).
    void drawWindow(int index, std::optional<core::CanvasRect> drawnAs = std::nullopt);
    // The one selected window again, painted selected and on top with its size text: a drag step,
    // which must stay cheap.
    void drawSelectedWindow(int index, std::optional<core::CanvasRect> drawnAs, std::optional<core::Corner> grabbed);
    // Grid and guide lines deleted and drawn again on top.
    void drawLines();

    // The selection as the document holds it: painted, raised, size text, group frame. `grabbed`
    // is the corner mark a press holds; `hidden` leaves every window unpainted (a right press).
    void paintSelection(std::optional<core::Corner> grabbed, bool hidden);
    // The same after windows were drawn again in place: the stacking and the lines stay.
    void repaintSelection(std::optional<core::Corner> grabbed, bool hidden);

    // The window parts under canvas point (x, y), topmost first.
    std::vector<core::WindowPart> partsAt(double x, double y) const;

    void drawPreview(const core::WindowRatio &ratio, const core::CanvasRect &rect);
    void erasePreview();
    void drawBand(const core::CanvasBand &band);
    void eraseBand();
    bool bandShown() const;
    // The "[WxH]" text of `ratio` next to `rect` on line `line` (1 preview, 2 window).
    void drawSizeText(const core::WindowRatio &ratio, const core::CanvasRect &rect, int line);
    // While on, a size text also gives the window's width / height ("[960x540] 1.78").
    void setSizeTextShowsAspect(bool on) { m_sizeTextAspect = on; }
    bool sizeTextShowsAspect() const { return m_sizeTextAspect; }
    void eraseSizeTexts();

    // The windows a grid would make, outlined over the layout (the grid dialog's live preview).
    void drawGridPreview(const std::vector<core::WindowRatio> &windows);
    void eraseGridPreview();
    // The smart guides of a drag step: lines across the monitor, equal gaps with their pixels.
    static inline const QString kSnapColour = QStringLiteral("#D81B60");
    void drawSnapGuides(const core::SnapGuides &guides);
    void eraseSnapGuides();
    bool snapGuidesShown() const;

private:
    void drawWindowGroup(int index, const core::CanvasRect &rect, bool selected, std::optional<core::Corner> grabbed);
    void drawWindowName(int index, double sx, double sy, double ex, double ey, const QString &group);
    void paintWindow(int index, bool selected, std::optional<core::Corner> grabbed);
    void drawSizeTextAtBody(int index);
    void drawLineSet(const QString &tag, int columns, int rows, const QString &colour, int width, const QList<int> &dash);
    void forgetItems(int index);

    ui::TaggedCanvas &m_canvas;
    const editing::LayoutDocument &m_document;
    const core::EditorViewOptions &m_options;
    QFont m_font;
    QFontMetricsF m_metrics; // of m_font
    // A drag redraws its window every step: the label's shortened text is kept while its label
    // and its room stay the same (a move never changes the room).
    struct ShownName {
        std::string label;
        double room = -1;
        QString text;
    };
    std::vector<ShownName> m_names;
    core::OutFrame m_frame;
    std::vector<core::CanvasRect> m_drawn;
    // Canvas item -> the window part it draws; the hit test reads it instead of tags.
    QHash<int, core::WindowPart> m_parts;
    bool m_sizeTextAspect = false;
    // The windows painted as selected the last time.
    core::WindowSelection m_painted;
};

} // namespace kiv::views
