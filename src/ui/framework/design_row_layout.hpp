// DesignRowLayout: a bar's controls at the places its design drew them, as a QLayout. A left
// group keeps its written x (moved right where a measured text needs more room than its slot, and
// closing its gaps where it would reach the right group); a right group hangs from the right edge.
#pragma once

#include <QLayout>
#include <QList>

#include <functional>

namespace kiv::ui {

class DesignRowLayout : public QLayout {
    Q_OBJECT
public:
    // The room a control takes in the row (its width, a label's measured text, ...).
    using Room = std::function<int(QWidget *)>;

    // `height`: the bar's height; `rightGap`: the least room between the two groups;
    // `minGap`: the least room between two controls of the left group on a narrow bar.
    DesignRowLayout(QWidget *bar, int height, int rightGap, int minGap);
    ~DesignRowLayout() override;

    // A control of the left group at written (x, y); `room` measures it (default: its width).
    void addLeft(QWidget *control, int x, int y, Room room = {});
    // A control of the right group whose left edge lies `fromRight` pixels left of the right edge.
    void addRight(QWidget *control, int fromRight, int y);

    // Where the left group's controls go on a bar `width` wide, in the order they were added.
    QList<int> leftPositions(int width) const;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    struct Entry {
        QLayoutItem *item = nullptr;
        bool right = false;
        int x = 0; // left: the written x; right: the distance of the left edge from the right edge
        int y = 0;
        Room room;
    };
    int rightGroupLeft(int width) const;
    int widestRightOffset() const;

    QList<Entry> m_entries;
    int m_height = 0;
    int m_rightGap = 0;
    int m_minGap = 0;
};

} // namespace kiv::ui
