// Scroll bars that read at a glance: a handle darker than its groove and outlined, shown only
// when there is something to scroll, and Shift with the wheel scrolling sideways.
#pragma once

#include <QObject>

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;

namespace kiv::ui {

// The handle dark and outlined on a light groove, whatever the platform style draws.
void giveReadableHandle(QScrollBar *bar);

// Shows `bar` only while its range has something to scroll; its room in the layout is kept, so
// nothing beside it moves when it comes and goes.
void showOnlyWhenScrollable(QScrollBar *bar);

// A turn of the wheel with Shift held moves `area` sideways; true when the event was used.
bool scrollSideways(QAbstractScrollArea *area, QWheelEvent *event);

// Installs the Shift+wheel rule on a scroll area (on its viewport, where the wheel arrives).
class SidewaysWheel : public QObject {
    Q_OBJECT
public:
    explicit SidewaysWheel(QAbstractScrollArea *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *m_area;
};

} // namespace kiv::ui
