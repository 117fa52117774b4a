// TooltipController: pointer events of registered widgets drive the popup timers.
#include "ui/framework/tooltip_controller.hpp"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

namespace kiv::ui {

namespace {
const char MESSAGE_PROPERTY[] = "kivPopupMessage";
}

TooltipController::TooltipController(QWidget *window, const QString &background, const QString &foreground,
                                     QObject *parent)
    : QObject(parent), m_window(window), m_background(background), m_foreground(foreground)
{
}

TooltipController::~TooltipController() = default;

void TooltipController::setColours(const QString &background, const QString &foreground)
{
    m_background = background;
    m_foreground = foreground;
}

void TooltipController::regWidgetPopup(QWidget *widget, const QString &message)
{
    if (!widget)
        return;
    widget->setProperty(MESSAGE_PROPERTY, message);
    // A control that shows only an image is named by what its tooltip says.
    if (widget->accessibleName().isEmpty())
        widget->setAccessibleName(message);
    widget->setMouseTracking(true);  // motion without a button must reach us
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
}

bool TooltipController::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget) {
        switch (event->type()) {
        case QEvent::Enter:
            btnMouseEnter(widget, widget->property(MESSAGE_PROPERTY).toString());
            break;
        case QEvent::MouseMove:
            btnMouseMotion(widget);
            break;
        case QEvent::Leave:
            btnMouseLeave(widget);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TooltipController::cancel(int &timerId)
{
    if (timerId)
        killTimer(timerId);
    timerId = 0;
}

void TooltipController::btnMouseEnter(QWidget *widget, const QString &message)
{
    if (widget == m_mark) {
        // Entering the widget whose popup was shown last does not show it again.
        cancel(m_startTimer);
        cancel(m_killTimer);
        m_mark = nullptr;
        return;
    }
    cancel(m_startTimer);  // only one pending show at a time
    m_startWidget = widget;
    m_startMessage = message;
    m_startTimer = startTimer(popupWaittime, Qt::PreciseTimer);
}

void TooltipController::btnMouseMotion(QWidget *widget)
{
    if (widget == m_mark && m_killTimer) {
        cancel(m_killTimer);
        m_killWidget = widget;
        m_killTimer = startTimer(popupViewtime, Qt::PreciseTimer);
    }
}

void TooltipController::btnMouseLeave(QWidget *widget)
{
    cancel(m_startTimer);
    if (widget == m_mark && m_killTimer) {
        cancel(m_killTimer);
        popupEnd(widget);
    }
    m_mark = nullptr;
}

void TooltipController::popupStart(QWidget *widget, const QString &message)
{
    if (!widget || m_window.isNull())
        return;
    PopupPlacement placement;
    const QPoint offset = widget->mapTo(m_window, QPoint(0, 0));
    placement.objectX = offset.x();
    placement.objectY = offset.y();
    placement.objectWidth = widget->width();
    placement.objectHeight = widget->height();
    placement.parentWidth = m_window->width();
    placement.parentHeight = m_window->height();
    m_mark = widget;
    m_popup.reset();  // the previous popup goes with its frame
    m_popup = std::make_unique<TooltipPopup>(m_window, message, placement, m_background, m_foreground);
    cancel(m_killTimer);
    m_killWidget = widget;
    m_killTimer = startTimer(popupViewtime, Qt::PreciseTimer);
    m_startTimer = 0;
}

void TooltipController::popupEnd(QWidget *widget)
{
    Q_UNUSED(widget);
    // A forgotten but running hide timer could later hide a newer popup: always cancel it.
    cancel(m_killTimer);
    m_popup.reset();
}

void TooltipController::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    killTimer(id);  // every timer here fires once
    if (id == m_startTimer) {
        m_startTimer = 0;
        popupStart(m_startWidget, m_startMessage);
    } else if (id == m_killTimer) {
        m_killTimer = 0;
        popupEnd(m_killWidget);
    }
}

} // namespace kiv::ui
