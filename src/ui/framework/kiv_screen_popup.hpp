// kiv_screen_popup: the tooltip popup, a small frame with one label placed inside the window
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
    int object_x = 0;
    int object_y = 0;
    int object_w = 0;
    int object_h = 0;
    int parent_w = 0;
    int parent_h = 0;
};

class kiv_screen_popup : public QObject {
    Q_OBJECT
public:
    // Builds the popup in `window` and shows it above the window's other widgets. Nothing is
    // built without a window or with a window of no size.
    kiv_screen_popup(QWidget *window, const QString &message, const PopupPlacement &placement,
                     const QString &background = QStringLiteral("steelblue"),
                     const QString &foreground = QStringLiteral("whitesmoke"));
    ~kiv_screen_popup() override;

    // Wide (2 per F/W/A character), upper-case and other character counts of a text.
    static core::PopupCharCounts calc_text_length(const QString &text);
    // The estimated popup size used for placement: width from the counts, height 10 + 2 x 3.
    static QSize estimatedSize(const QString &text, int fontSize = 10);
    // Top-left corner of the estimated box: centred under the widget, moved in at the right and
    // bottom edges of the window (never at the left or top).
    static std::pair<double, double> placePoint(const PopupPlacement &placement, QSize estimate);

    // Destroys the frame; does nothing on a popup that was never built or is already gone.
    void kill();
    bool isBuilt() const { return !PopupFrame.isNull(); }

    QPointer<QFrame> PopupFrame;
    QPointer<QLabel> Popup_Label;
    QFont msg_font;
    int font_size = 10;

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
