// TaggedCanvas: a Tk-like canvas widget whose items (rectangles, lines, texts) carry ordered tag
// lists and are found, restacked, moved, recoloured and deleted by tag.
#pragma once

#include <QFont>
#include <QGraphicsView>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

class QScrollBar;

namespace kiv::ui {

class CanvasDisplayList;
struct CanvasItem;

// Names the items an operation acts on, as Tk's "tagOrId" does: one item by its id, or every item
// that carries a tag. The tag "all" names every item. An id or tag that names nothing is not an
// error; the operation then does nothing.
class CanvasRef {
public:
    CanvasRef(int id) : m_isId(true), m_id(id) {}                    // NOLINT: implicit on purpose
    CanvasRef(const QString &tag) : m_tag(tag) {}                    // NOLINT
    CanvasRef(const char *tag) : m_tag(QString::fromUtf8(tag)) {}    // NOLINT
    bool isId() const { return m_isId; }
    int id() const { return m_id; }
    const QString &tag() const { return m_tag; }

private:
    bool m_isId = false;
    int m_id = 0;
    QString m_tag;
};

enum class CanvasItemType { Rectangle, Line, Text };

// Text anchor: which point of the text's box lies on the item's coordinates (Tk's -anchor).
enum class CanvasAnchor { Center, N, NE, E, SE, S, SW, W, NW };

// Item options, written as chains: RectangleOptions().setFill(QStringLiteral("white")).setWidth(0).
// Colours are Tk colour names or "#RRGGBB"; an empty text means "none" (no fill / no outline).
struct RectangleOptions {
    QString fill;                                   // interior; empty: hollow
    QString outline = QStringLiteral("black");      // empty: no outline
    int width = 1;                                  // outline width in pixels; 0: no outline
    QStringList tags;

    RectangleOptions &setFill(const QString &v) { fill = v; return *this; }
    RectangleOptions &setOutline(const QString &v) { outline = v; return *this; }
    RectangleOptions &setWidth(int v) { width = v; return *this; }
    RectangleOptions &setTags(const QStringList &v) { tags = v; return *this; }
};

struct LineOptions {
    QString fill = QStringLiteral("black");         // line colour
    int width = 1;
    QList<int> dash;                                // on/off lengths in pixels; empty: solid
    QStringList tags;

    LineOptions &setFill(const QString &v) { fill = v; return *this; }
    LineOptions &setWidth(int v) { width = v; return *this; }
    LineOptions &setDash(const QList<int> &v) { dash = v; return *this; }
    LineOptions &setTags(const QStringList &v) { tags = v; return *this; }
};

struct TextOptions {
    QString text;
    QFont font;
    QString fill = QStringLiteral("black");         // text colour
    CanvasAnchor anchor = CanvasAnchor::Center;
    QStringList tags;

    TextOptions &setText(const QString &v) { text = v; return *this; }
    TextOptions &setFont(const QFont &v) { font = v; return *this; }
    TextOptions &setFill(const QString &v) { fill = v; return *this; }
    TextOptions &setAnchor(CanvasAnchor v) { anchor = v; return *this; }
    TextOptions &setTags(const QStringList &v) { tags = v; return *this; }
};

// A canvas widget with Tk semantics, drawn without antialiasing (text keeps Qt's text smoothing).
//
// Coordinates are canvas coordinates: the scene's (0, 0) is the widget's top-left pixel while the
// view is not scrolled; canvasx/canvasy turn widget coordinates into canvas coordinates honouring
// the scroll position.
//
// Pixels covered (as Tk draws them):
//  - rectangle (x0, y0, x1, y1): the fill covers the pixels x0 .. x1-1 and y0 .. y1-1; an outline
//    of width w is a band of w pixels on each edge, centred on the edge lines x = x0, x = x1,
//    y = y0, y = y1, starting w/2 (rounded down) pixels before the line: width 1 covers exactly the
//    pixel columns x0 and x1 and rows y0 and y1, so an outlined rectangle spans x0 .. x1 inclusive,
//    one pixel more than its fill. Coordinates are rounded half away from zero before drawing.
//  - line: a pen of the given width through the points, flat caps, dash lengths in pixels.
//  - text: the text's box is placed by its anchor (centre by default) and rounded to whole pixels.
//
// Hit testing (itemsAt, findOverlapping) follows Tk's "overlapping" rule:
//  - rectangle: with h = outline width / 2 (0 without outline), a point is inside when
//    x0 - h < x < x1 + h and y0 - h < y < y1 + h; a hollow outlined rectangle is hit only on its
//    outline band (a point with x0 + h <= x <= x1 - h and y0 + h <= y <= y1 - h misses it).
//  - line: within width / 2 of a segment (at least half a pixel), between its end points.
//  - text: inside the text's box.
//
// Stacking: every item has a place in one display list; later items lie on top. Raising or
// lowering a tag moves all its items as one block and keeps their relative order. Results of
// find* are in display order, lowest first (as Tk returns them); itemsAt is topmost first.
//
// Mouse, wheel and key events are not interpreted: they are re-emitted as signals, mouse positions
// in widget coordinates. The widget never scrolls by itself on wheel or keys; its owner scrolls it
// (yviewScroll, yviewMoveto) and may attach an external vertical scrollbar.
class TaggedCanvas : public QGraphicsView {
    Q_OBJECT

public:
    explicit TaggedCanvas(QWidget *parent = nullptr);
    ~TaggedCanvas() override;

    // The item operations below overload these widget names by arity; keep the widget's own.
    using QGraphicsView::font;
    using QGraphicsView::lower;
    using QGraphicsView::move;
    using QGraphicsView::raise;
    using QGraphicsView::setFont;
    using QGraphicsView::width;

    // --- creating items; each returns the new item's id (ids are unique, from 1 upwards) ---
    int createRectangle(double x0, double y0, double x1, double y1, const RectangleOptions &options = {});
    int createLine(double x0, double y0, double x1, double y1, const LineOptions &options = {});
    // A polyline through at least two points (x, y pairs).
    int createLine(const QList<QPointF> &points, const LineOptions &options = {});
    int createText(double x, double y, const TextOptions &options);

    // --- finding ---
    QList<int> findAll() const;
    QList<int> findWithTag(const CanvasRef &ref) const;
    // Items that overlap the rectangle (x0, y0)-(x1, y1) (a point when both corners are equal).
    QList<int> findOverlapping(double x0, double y0, double x1, double y1) const;
    // Items whose area contains the canvas point, topmost first.
    QList<int> itemsAt(double x, double y) const;
    bool exists(int id) const;
    int itemCount() const;

    // --- reading items ---
    std::optional<CanvasItemType> type(int id) const;
    QStringList gettags(int id) const;
    bool hasTag(int id, const QString &tag) const;
    QList<double> coords(int id) const;
    QString fill(int id) const;
    QString outline(int id) const;     // rectangles only; empty for others
    int width(int id) const;
    QString text(int id) const;        // texts only
    QFont font(int id) const;          // texts only

    // --- changing items (items of a kind that lacks the option are left alone) ---
    void setCoords(int id, const QList<double> &coords);
    void move(const CanvasRef &ref, double dx, double dy);
    void setFill(const CanvasRef &ref, const QString &colour);
    void setOutline(const CanvasRef &ref, const QString &colour);
    void setWidth(const CanvasRef &ref, int width);
    void setDash(const CanvasRef &ref, const QList<int> &dash);
    void setText(const CanvasRef &ref, const QString &text);
    void setFont(const CanvasRef &ref, const QFont &font);

    // --- tags ---
    // Appends `tag` to every item of `ref` that does not carry it yet.
    void addTag(const CanvasRef &ref, const QString &tag);
    // Removes `tag` from every item of `ref` (Tk's dtag).
    void removeTag(const CanvasRef &ref, const QString &tag);

    // --- stacking ---
    // Moves the items of `ref` as one block, keeping their order, to the top of the display list,
    // or just above the topmost item of `above`.
    void raise(const CanvasRef &ref);
    void raise(const CanvasRef &ref, const CanvasRef &above);
    // Moves them to the bottom, or just below the lowest item of `below`.
    void lower(const CanvasRef &ref);
    void lower(const CanvasRef &ref, const CanvasRef &below);

    // --- deleting ---
    void deleteItems(const CanvasRef &ref);
    void deleteAll();

    // --- geometry of the drawing ---
    // Tk's bounding box (whole pixels, a little larger than what is drawn): a rectangle grows by
    // (width + 1) / 2 on each side, or by 1 without outline; a line by its width + 1; a text is
    // its box. Returns (x1, y1, x2, y2) as a QRect whose left/top are x1/y1 and whose
    // right()/bottom() are x2/y2; none when `ref` names no item.
    std::optional<QRect> bbox(const CanvasRef &ref) const;
    std::optional<QRect> bboxAll() const { return bbox(QStringLiteral("all")); }

    // --- scrolling ---
    // The scrollable part of the canvas (Tk's -scrollregion, x0, y0, x1, y1). Without one the
    // view cannot scroll and shows the canvas from (0, 0).
    void setScrollRegion(double x0, double y0, double x1, double y1);
    std::optional<QRectF> scrollRegion() const { return m_scrollRegion; }
    // Canvas coordinate of the widget's x (resp. y) pixel, honouring the scroll position.
    double canvasx(double widgetX) const;
    double canvasy(double widgetY) const;
    // Vertical view as fractions of the scroll region (first, last), Tk's yview.
    std::pair<double, double> yview() const;
    void yviewMoveto(double fraction);
    // Scrolls by whole units of one tenth of the widget's height (Tk with -yscrollincrement 0).
    void yviewScroll(int units);
    // Makes `bar` show and drive this canvas's vertical view (Tk's -yscrollcommand/-command).
    void attachVerticalScrollBar(QScrollBar *bar);

    // --- widget options ---
    void setBackground(const QString &colour);
    // Requested size (Tk's -width/-height): the size hint the layouts see.
    void setRequestedSize(int width, int height);
    // Takes the keyboard focus when clicked and shows that it has it with a frame in the
    // highlight colour; its owner then hears the keys through keyPressed.
    void setClickFocusShown(bool on);
    QSize sizeHint() const override { return m_requestedSize; }
    QSize minimumSizeHint() const override { return {1, 1}; }

    // Tk colour name or "#RRGGBB" to QColor; an empty text gives an invalid QColor ("none").
    // Names follow Tk's (X11) table where it differs from the web's ("gray" is 190, 190, 190).
    // An unknown name is a programming error: std::invalid_argument.
    static QColor tkColor(const QString &name);

signals:
    void mousePressed(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);
    void mouseDoubleClicked(QMouseEvent *event);
    void wheelTurned(QWheelEvent *event);
    // A key pressed while the canvas has the focus, Tab and Shift+Tab included, ignored: a
    // receiver that uses it accepts it; an ignored key goes on to the parent (Tab to the focus
    // chain), as the key shortcuts of actions have already had their turn.
    void keyPressed(QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Paints the display list, lowest item first, over the background.
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    int addItem(CanvasItem item);
    QVarLengthArray<CanvasItem *, 16> matching(const CanvasRef &ref) const;   // display order
    void restack(const CanvasRef &ref, bool toTop, const CanvasRef *relative);
    // Schedules a repaint of the part of the view that shows the item.
    void invalidate(const CanvasItem &item);
    void flushInvalidated();
    void updateSceneRect();

    std::unique_ptr<CanvasDisplayList> m_items;
    int m_nextId = 1;
    std::vector<QRectF> m_invalidated;   // canvas areas waiting for the repaint
    // The viewport resized since the last paint: it is repainted whole anyway, so changed items
    // need no areas of their own (which would cost a second paint in the same frame).
    bool m_repaintingAll = false;
    std::vector<QRectF> m_exposed;       // canvas areas the running paint event repaints
    std::optional<QRectF> m_scrollRegion;
    QSize m_requestedSize{378, 265};
    QScrollBar *m_externalBar = nullptr;
    bool m_focusShown = false;
};

// Text box of a canvas text item at the origin (whole pixels), used for placement and hit tests.
QRectF canvasTextBox(const QString &text, const QFont &font);

} // namespace kiv::ui
