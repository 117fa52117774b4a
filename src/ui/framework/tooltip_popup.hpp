// TooltipPopup: the tooltip popup, a small frame with one label placed inside the window
// under the widget it describes.
#pragma once

#include "core/text_measure.hpp"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace kiv::ui {

// Where the popup goes: the widget's top-left corner relative to the window's, the widget's size
// and the window's size, in pixels.
struct PopupPlacement {
    int objectX = 0;
    int objectY = 0;
    int objectWidth = 0;
    int objectHeight = 0;
    int parentWidth = 0;
    int parentHeight = 0;
};

class TooltipPopup : public QObject {
    Q_OBJECT
public:
    // Builds the popup in `window` and shows it above the window's other widgets. Nothing is
    // built without a window or with a window of no size.
    TooltipPopup(QWidget *window, const QString &message, const PopupPlacement &placement,
                     const QString &background = QStringLiteral("steelblue"),
                     const QString &foreground = QStringLiteral("whitesmoke"));
    ~TooltipPopup() override;

    // Wide (2 per F/W/A character), upper-case and other character counts of a text.
    static core::PopupCharCounts calcTextLength(const QString &text);
    // The estimated popup size used for placement: width from the counts, height 10 + 2 x 3.
    static QSize estimatedSize(const QString &text, int fontSize = 10);
    // Top-left corner of the estimated box: centred under the widget, moved in at the right and
    // bottom edges of the window (never at the left or top).
    static std::pair<double, double> placePoint(const PopupPlacement &placement, QSize estimate);

    // Destroys the frame; does nothing on a popup that was never built or is already gone.
    void kill();
    bool isBuilt() const { return !popupFrame.isNull(); }

    QPointer<QFrame> popupFrame;
    QPointer<QLabel> popupLabel;
    QFont msgFont;
    int fontSize = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_window;
    double m_relx = 0.0;
    double m_rely = 0.0;
    bool m_built = false;
    bool m_killed = false;
};

} // namespace kiv::ui
