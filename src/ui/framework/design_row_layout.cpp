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
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DesignRowLayout::addLeft(QWidget *control, int x, int y, Room room, int narrowest)
{
    addChildWidget(control);
    m_entries.push_back({new QWidgetItem(control), false, x, y, std::move(room), narrowest});
    invalidate();
}

void DesignRowLayout::addRight(QWidget *control, int fromRight, int y)
{
    addChildWidget(control);
    m_entries.push_back({new QWidgetItem(control), true, fromRight, y, {}, 0});
    invalidate();
}

void DesignRowLayout::addItem(QLayoutItem *item)
{
    // Widgets added without a place go to the left edge.
    m_entries.push_back({item, false, 0, 0, {}, 0});
}

QLayoutItem *DesignRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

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
    return offset > 0 ? width - offset : width;
}

int DesignRowLayout::preferredWidth(const Entry &e)
{
    // A narrowable control asks for its widest.
    if (e.narrowest > 0)
        if (QWidget *w = e.item->widget(); w && w->maximumWidth() < QWIDGETSIZE_MAX)
            return w->maximumWidth();
    return e.item->sizeHint().width();
}

int DesignRowLayout::roomOf(const Entry &e, int width) const
{
    QWidget *w = e.item->widget();
    return e.room && w ? e.room(w, width) : width;
}

QList<DesignRowLayout::Place> DesignRowLayout::leftPlaces(int width) const
{
    std::vector<int> widths;
    std::vector<core::RowControl> row;
    std::vector<const Entry *> left;
    for (const Entry &e : m_entries)
        if (!e.right) {
            left.push_back(&e);
            widths.push_back(preferredWidth(e));
            row.push_back({e.x, roomOf(e, widths.back())});
        }
    const int available = rightGroupLeft(width) - m_rightGap;
    std::vector<int> xs = width > 0 ? core::fitRow(row, available, m_minGap) : core::placeRow(row);
    if (width > 0 && !xs.empty()) {
        // Closed gaps are not enough: the controls that may, give up width.
        int over = xs.back() + row.back().width - available;
        for (std::size_t i = 0; i < left.size() && over > 0; ++i)
            if (left[i]->narrowest > 0) {
                const int cut = std::min(over, std::max(0, widths[i] - left[i]->narrowest));
                widths[i] -= cut;
                row[i].width = roomOf(*left[i], widths[i]);
                over -= cut;
            }
        xs = core::fitRow(row, available, m_minGap);
    }
    QList<Place> places;
    for (std::size_t i = 0; i < xs.size(); ++i)
        places.push_back({xs[i], widths[i]});
    return places;
}

QSize DesignRowLayout::sizeHint() const
{
    int end = 0;
    for (const Place &place : leftPlaces(0))
        end = std::max(end, place.x + place.width);
    return {end + m_rightGap + widestRightOffset(), m_height};
}

QSize DesignRowLayout::minimumSize() const
{
    // The left group with its gaps closed to the least and its narrowable controls at their
    // narrowest, then the right group.
    int end = 0;
    int previousEnd = -1;
    for (const Entry &e : m_entries)
        if (!e.right) {
            const int width = e.narrowest > 0 ? e.narrowest : preferredWidth(e);
            const int x = previousEnd < 0 ? e.x : previousEnd + m_minGap;
            previousEnd = x + roomOf(e, width);
            end = std::max(end, x + width);
        }
    return {std::max(end, previousEnd) + m_rightGap + widestRightOffset(), m_height};
}

void DesignRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<Place> places = leftPlaces(rect.width());
    int i = 0;
    for (const Entry &e : m_entries) {
        QSize size = e.item->sizeHint();
        int x = rect.width() - e.x;
        if (!e.right) {
            x = places[i].x;
            size.setWidth(places[i++].width);
        }
        e.item->setGeometry(QRect(rect.topLeft() + QPoint(x, e.y), size));
    }
}

} // namespace kiv::ui
