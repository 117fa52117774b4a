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

void TooltipController::reg_widget_popup(QWidget *widget, const QString &message)
{
    if (!widget)
        return;
    widget->setProperty(MESSAGE_PROPERTY, message);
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
            btn_mouse_enter(widget, widget->property(MESSAGE_PROPERTY).toString());
            break;
        case QEvent::MouseMove:
            btn_mouse_motion(widget);
            break;
        case QEvent::Leave:
            btn_mouse_leave(widget);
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

void TooltipController::btn_mouse_enter(QWidget *widget, const QString &message)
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
    m_startTimer = startTimer(_popup_waittime, Qt::PreciseTimer);
}

void TooltipController::btn_mouse_motion(QWidget *widget)
{
    if (widget == m_mark && m_killTimer) {
        cancel(m_killTimer);
        m_killWidget = widget;
        m_killTimer = startTimer(_popup_viewtime, Qt::PreciseTimer);
    }
}

void TooltipController::btn_mouse_leave(QWidget *widget)
{
    cancel(m_startTimer);
    if (widget == m_mark && m_killTimer) {
        cancel(m_killTimer);
        _popup_end(widget);
    }
    m_mark = nullptr;
}

void TooltipController::_popup_start(QWidget *widget, const QString &message)
{
    if (!widget || m_window.isNull())
        return;
    PopupPlacement placement;
    const QPoint offset = widget->mapTo(m_window, QPoint(0, 0));
    placement.object_x = offset.x();
    placement.object_y = offset.y();
    placement.object_w = widget->width();
    placement.object_h = widget->height();
    placement.parent_w = m_window->width();
    placement.parent_h = m_window->height();
    m_mark = widget;
    m_popup.reset();  // the previous popup goes with its frame
    m_popup = std::make_unique<kiv_screen_popup>(m_window, message, placement, m_background, m_foreground);
    cancel(m_killTimer);
    m_killWidget = widget;
    m_killTimer = startTimer(_popup_viewtime, Qt::PreciseTimer);
    m_startTimer = 0;
}

void TooltipController::_popup_end(QWidget *widget)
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
        _popup_start(m_startWidget, m_startMessage);
    } else if (id == m_killTimer) {
        m_killTimer = 0;
        _popup_end(m_killWidget);
    }
}

} // namespace kiv::ui
