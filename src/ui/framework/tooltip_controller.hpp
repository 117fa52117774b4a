// TooltipController: the tooltip state machine of one screen (show after a rest, hide after a
// quiet spell or on leave, no re-show until the pointer leaves and enters again).
#pragma once

#include "ui/framework/kiv_screen_popup.hpp"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace kiv::ui {

class TooltipController : public QObject {
    Q_OBJECT
public:
    // `window` is the screen's top-level window, in which popups are shown; the colours are the
    // POPUP_VIEW background and foreground of the screen's colour pattern.
    explicit TooltipController(QWidget *window, const QString &background = QStringLiteral("steelblue"),
                               const QString &foreground = QStringLiteral("whitesmoke"), QObject *parent = nullptr);
    ~TooltipController() override;

    void setWindow(QWidget *window) { m_window = window; }
    QWidget *window() const { return m_window; }
    void setColours(const QString &background, const QString &foreground);

    // Makes `widget` show `message` as a tooltip (pointer enter, motion and leave are watched).
    void reg_widget_popup(QWidget *widget, const QString &message);

    // The pointer handlers of registered widgets.
    void btn_mouse_enter(QWidget *widget, const QString &message);
    void btn_mouse_motion(QWidget *widget);
    void btn_mouse_leave(QWidget *widget);
    // Shows the popup of `widget` now; hides the popup.
    void _popup_start(QWidget *widget, const QString &message);
    void _popup_end(QWidget *widget);

    kiv_screen_popup *popup_obj() const { return m_popup.get(); }
    QWidget *_isPopupWidget() const { return m_mark; }
    int _popup_start_time_id() const { return m_startTimer; }
    int _popup_kill_time_id() const { return m_killTimer; }

    int _popup_waittime = 1000;   // rest before the popup shows, ms
    int _popup_viewtime = 3000;   // the popup stays this long after the last movement, ms

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void cancel(int &timerId);

    QPointer<QWidget> m_window;
    QString m_background;
    QString m_foreground;
    std::unique_ptr<kiv_screen_popup> m_popup;
    QPointer<QWidget> m_mark;
    int m_startTimer = 0;
    int m_killTimer = 0;
    QPointer<QWidget> m_startWidget;   // what the pending show timer will show
    QString m_startMessage;
    QPointer<QWidget> m_killWidget;    // what the pending hide timer will hide
};

} // namespace kiv::ui
