// TooltipController: the tooltip state machine of one screen (show after a rest, hide after a
// quiet spell or on leave, no re-show until the pointer leaves and enters again).
#pragma once

#include "ui/framework/tooltip_popup.hpp"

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
    void regWidgetPopup(QWidget *widget, const QString &message);

    // The pointer handlers of registered widgets.
    void btnMouseEnter(QWidget *widget, const QString &message);
    void btnMouseMotion(QWidget *widget);
    void btnMouseLeave(QWidget *widget);
    // Shows the popup of `widget` now; hides the popup.
    void popupStart(QWidget *widget, const QString &message);
    void popupEnd(QWidget *widget);

    TooltipPopup *popupObj() const { return m_popup.get(); }
    QWidget *isPopupWidget() const { return m_mark; }
    int popupStartTimeId() const { return m_startTimer; }
    int popupKillTimeId() const { return m_killTimer; }

    int popupWaittime = 1000;   // rest before the popup shows, ms
    int popupViewtime = 3000;   // the popup stays this long after the last movement, ms

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void cancel(int &timerId);

    QPointer<QWidget> m_window;
    QString m_background;
    QString m_foreground;
    std::unique_ptr<TooltipPopup> m_popup;
    QPointer<QWidget> m_mark;
    int m_startTimer = 0;
    int m_killTimer = 0;
    QPointer<QWidget> m_startWidget;   // what the pending show timer will show
    QString m_startMessage;
    QPointer<QWidget> m_killWidget;    // what the pending hide timer will hide
};

} // namespace kiv::ui
