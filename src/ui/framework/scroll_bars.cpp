// Readable scroll bars and sideways wheel scrolling.
#include "ui/framework/scroll_bars.hpp"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QSizePolicy>
#include <QWheelEvent>

namespace kiv::ui {

namespace {

// The width the card canvas and the layer list have always left for their bars.
constexpr int BAR_EXTENT = 14;

} // namespace

void giveReadableHandle(QScrollBar *bar)
{
    if (!bar)
        return;
    const QString sheet = QStringLiteral(
        "QScrollBar:vertical { width: %1px; }"
        "QScrollBar:horizontal { height: %1px; }"
        "QScrollBar { background: #ECECEC; margin: 0px; border: none; }"
        "QScrollBar::handle { background: #7A7A7A; border: 1px solid #3C3C3C; border-radius: 3px; margin: 1px; }"
        "QScrollBar::handle:vertical { min-height: 24px; }"
        "QScrollBar::handle:horizontal { min-width: 24px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #555555; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                              .arg(BAR_EXTENT);
    // Both %1 take the one argument, so the bar is 14 pixels thick in either direction. Setting a
    // sheet replaces one the bar had before.
    bar->setStyleSheet(sheet);
}

void showOnlyWhenScrollable(QScrollBar *bar)
{
    if (!bar)
        return;
    QSizePolicy policy = bar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    const auto follow = [bar](int min, int max) { bar->setVisible(max > min); };
    // The bar is also the context object, so the connection ends with it and the captured pointer
    // is not used afterwards.
    QObject::connect(bar, &QScrollBar::rangeChanged, bar, follow);
    // rangeChanged comes only on a change, so the present range is applied once here; 0 to 0 hides
    // the bar.
    follow(bar->minimum(), bar->maximum());
}

bool scrollSideways(QAbstractScrollArea *area, QWheelEvent *event)
{
    if (!area || !(event->modifiers() & Qt::ShiftModifier))
        return false;
    QScrollBar *bar = area->horizontalScrollBar();
    // Some systems turn Shift+wheel into a sideways turn themselves.
    const QPoint delta = event->angleDelta();
    const int turn = delta.x() != 0 ? delta.x() : delta.y();
    // One notch is 120 units and moves three single steps: with a step of 20, a turn of 120 lowers
    // the value by 60. With nothing to scroll the turn still counts as used, so it does not scroll
    // vertically instead.
    if (bar->maximum() > bar->minimum())
        bar->setValue(bar->value() - turn * bar->singleStep() * 3 / 120);
    return true;
}

SidewaysWheel::SidewaysWheel(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    // The wheel reaches the viewport first. The area is the parent, so the filter is deleted with
    // it.
    area->viewport()->installEventFilter(this);
}

bool SidewaysWheel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && scrollSideways(m_area, static_cast<QWheelEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace kiv::ui
