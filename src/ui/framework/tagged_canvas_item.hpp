// CanvasItem: one tagged-canvas item's record, with Tk's hit and bounding-box rules and its painting.
#pragma once

#include "ui/framework/tagged_canvas.hpp"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <optional>

class QPainter;

namespace kiv::ui {

struct CanvasTagEntry;

// Where an item sits in the item list of one of its tags.
struct CanvasTagSlot {
    CanvasTagEntry *entry = nullptr;
    qsizetype index = 0;
};

struct CanvasItem {
    int id = 0;
    CanvasItemType type = CanvasItemType::Rectangle;
    QList<double> coords;
    QString fill;
    QString outline;
    QColor fillColour;
    QColor outlineColour;
    int width = 1;
    QList<int> dash;
    QString text;                       // texts only
    std::optional<QFont> font;          // texts only: a QFont costs too much to build for every item
    CanvasAnchor anchor = CanvasAnchor::Center;
    QStringList tags;

    // Kept by CanvasDisplayList: tagSlots[i] belongs to tags[i]; pos is the place in the display list.
    QVarLengthArray<CanvasTagSlot, 4> tagSlots;
    qsizetype pos = 0;
    unsigned mark = 0;

    // Tk's "overlapping" rule against a canvas rectangle (a point when it has no size).
    bool overlaps(const QRectF &area) const;
    // Tk's bounding box in whole pixels (see TaggedCanvas::bbox).
    QRect tkBox() const;
    // A box that holds every painted pixel and every point that hits the item; a quick reject for
    // hit tests and the area to repaint.
    QRectF reach() const { return m_reach ? *m_reach : computeReach(); }
    // To be called after coordinates, width, text or font changed.
    void geometryChanged();
    void paint(QPainter *painter) const;

    // The text's pixel box placed by its anchor (texts only).
    QRect textPixels() const;

private:
    QRectF computeReach() const;
    QRectF textBox() const;

    mutable std::optional<QRectF> m_reach;
    mutable std::optional<QRectF> m_textBox;
};

} // namespace kiv::ui
