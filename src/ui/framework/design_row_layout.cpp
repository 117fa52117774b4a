// The design row: written places, measured overflow and closing gaps (core/control_row).
#include "ui/framework/design_row_layout.hpp"

#include "core/control_row.hpp"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace kiv::ui {

DesignRowLayout::DesignRowLayout(QWidget *bar, int height, int rightGap, int minGap)
    : QLayout(bar), m_height(height), m_rightGap(rightGap), m_minGap(minGap)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DesignRowLayout::~DesignRowLayout()
{
    // takeAt removes the entry it returns, which is what ends this loop. Deleting a QWidgetItem
    // leaves its widget alone; the controls belong to the bar.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DesignRowLayout::addLeft(QWidget *control, int x, int y, Room room)
{
    // The layout item is made by hand here, so the control has to be made a child of the bar
    // explicitly.
    addChildWidget(control);
    m_entries.push_back({new QWidgetItem(control), false, x, y, std::move(room)});
    invalidate();
}

void DesignRowLayout::addRight(QWidget *control, int fromRight, int y)
{
    addChildWidget(control);
    m_entries.push_back({new QWidgetItem(control), true, fromRight, y, {}});
    invalidate();
}

void DesignRowLayout::addItem(QLayoutItem *item)
{
    // Widgets added without a place go to the left edge.
    m_entries.push_back({item, false, 0, 0, {}});
}

QLayoutItem *DesignRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

// The entry is removed but its item is not deleted: the caller owns it from here on.
QLayoutItem *DesignRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    QLayoutItem *item = m_entries[index].item;
    m_entries.removeAt(index);
    return item;
}

int DesignRowLayout::count() const { return int(m_entries.size()); }

int DesignRowLayout::widestRightOffset() const
{
    int offset = 0;
    for (const Entry &e : m_entries)
        if (e.right)
            offset = std::max(offset, e.x);
    return offset;
}

int DesignRowLayout::rightGroupLeft(int width) const
{
    const int offset = widestRightOffset();
    // With right controls at offsets 120, 80 and 40 on a bar 600 wide, the group starts at 600 -
    // 120 = 480. Without a right group the whole width is free.
    return offset > 0 ? width - offset : width;
}

QList<int> DesignRowLayout::leftPositions(int width) const
{
    std::vector<core::RowControl> row;
    for (const Entry &e : m_entries)
        if (!e.right) {
            QWidget *w = e.item->widget();
            // The measured room only decides where the following controls go. An item without a
            // widget or a measuring function counts with its size hint.
            const int room = e.room && w ? e.room(w) : e.item->sizeHint().width();
            row.push_back({e.x, room});
        }
    // A width of 0 asks for the places without a limit, as sizeHint does. Otherwise the row must
    // end before the right group: 480 with a right gap of 10 gives a limit of 470.
    const std::vector<int> xs = width > 0 ? core::fitRow(row, rightGroupLeft(width) - m_rightGap, m_minGap)
                                          : core::placeRow(row);
    return QList<int>(xs.begin(), xs.end());
}

QSize DesignRowLayout::sizeHint() const
{
    const QList<int> xs = leftPositions(0);
    int end = 0;
    int i = 0;
    for (const Entry &e : m_entries)
        if (!e.right)
            end = std::max(end, xs[i++] + e.item->sizeHint().width());
    return {end + m_rightGap + widestRightOffset(), m_height};
}

QSize DesignRowLayout::minimumSize() const
{
    // The left group with its gaps closed to the least, then the right group.
    int end = 0;
    // -1 means that no left control has been seen yet; the first one keeps its written x.
    int previousEnd = -1;
    for (const Entry &e : m_entries)
        if (!e.right) {
            QWidget *w = e.item->widget();
            const int room = e.room && w ? e.room(w) : e.item->sizeHint().width();
            // Later controls ignore their written x and follow at the least gap: a first control
            // at 10 with a room of 50 ends at 60, so with a least gap of 4 the next one starts at
            // 64.
            const int x = previousEnd < 0 ? e.x : previousEnd + m_minGap;
            previousEnd = x + room;
            // setGeometry gives a control its full size hint, which can be wider than its measured
            // room, so both ends count towards the width.
            end = std::max(end, x + e.item->sizeHint().width());
        }
    return {std::max(end, previousEnd) + m_rightGap + widestRightOffset(), m_height};
}

void DesignRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<int> xs = leftPositions(rect.width());
    int i = 0;
    for (const Entry &e : m_entries) {
        const QSize size = e.item->sizeHint();
        // Both kinds of x are relative to the rectangle's left edge, and its top-left corner is
        // added below. Sizes stay at their hints on a narrow bar; only the places change.
        const int x = e.right ? rect.width() - e.x : xs[i++];
        e.item->setGeometry(QRect(rect.topLeft() + QPoint(x, e.y), size));
    }
}

} // namespace kiv::ui
