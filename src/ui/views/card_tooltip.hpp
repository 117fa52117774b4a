// CardTooltip: the tooltip of each card on the card canvas, in the look of the app's other
// tooltips (shown after a rest on a card, under the card, gone after a quiet spell or on leave).
#pragma once

#include "ui/framework/tooltip_popup.hpp"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kiv::ui {
class TaggedCanvas;
}

namespace kiv::views {

class CardTooltip : public QObject {
    Q_OBJECT
public:
    using CardAt = std::function<std::optional<long long>(QPointF widgetPos)>;
    using TextOf = std::function<QString(long long card)>;

    // Watches `canvas`; popups open in `window`. `cardAt` finds the card under a point of the
    // canvas widget, `textOf` gives a card's text (empty: no tooltip). The colours are the
    // POPUP_VIEW ones of the screen's colour pattern, as the other tooltips use.
    CardTooltip(ui::TaggedCanvas *canvas, QWidget *window, CardAt cardAt, TextOf textOf,
                const QString &background = QStringLiteral("steelblue"),
                const QString &foreground = QStringLiteral("whitesmoke"), QObject *parent = nullptr);
    ~CardTooltip() override;

    // The card whose popup shows now, if any, and the popup.
    std::optional<long long> shownCard() const { return m_popup ? std::optional(m_shown) : std::nullopt; }
    ui::TooltipPopup *popup() const { return m_popup.get(); }
    // Shows card `card`'s popup now, as after a rest on it.
    void show(long long card);
    void hide();

    int popupWaittime = 1000; // rest on a card before its popup shows, ms
    int popupViewtime = 3000; // the popup stays this long after the last movement, ms

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void pointerAt(QPointF pos);
    void restart(int &timerId, int ms);
    void stop(int &timerId);

    QPointer<ui::TaggedCanvas> m_canvas;
    QPointer<QWidget> m_window;
    CardAt m_cardAt;
    TextOf m_textOf;
    QString m_background;
    QString m_foreground;
    std::unique_ptr<ui::TooltipPopup> m_popup;
    long long m_pending = 0; // card under the pointer, waiting for its popup
    long long m_shown = 0;
    bool m_pressed = false;  // a press hides the popup until the pointer goes to another card
    int m_startTimer = 0;
    int m_killTimer = 0;
};

} // namespace kiv::views
