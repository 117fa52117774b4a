// dialog_custom: frame of the modal dialogs: a borderless, fixed-size top-level window centred
// over its parent's window, holding all input, dragged by its title strip and closed at the
// left-button release after a button has answered.
#pragma once

#include "ui/framework/screen_layout.hpp"

#include <QPointer>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <optional>
#include <string>

class QEventLoop;
class QLabel;
class QMouseEvent;
class QPixmap;
class QPushButton;

namespace kiv::ui {

inline constexpr int DIALOG_FRAME_LINE = 1;    // line around a dialog's content
inline constexpr int DIALOG_FRAME_SPACE = 10;  // inner margin
inline constexpr int MESSAGE_FRAME_WIDTH = 4;  // coloured frame around the message panel

class dialog_custom : public screen_layout {
    Q_OBJECT
public:
    // `parent_screen` holds, in its `dialog` field, the window the dialog opens over (may be null).
    explicit dialog_custom(screen_layout *parent_screen, const std::string &size_mode = core::STANDARD_SIZE);
    ~dialog_custom() override;

    // Colour pattern, font pattern and style sheet for the size mode and colour name.
    void _create_instScreenObj_();
    // Creates the window (application modal, frameless, fixed at dlg_size), centres it over the
    // parent's window and starts watching the left button in it.
    void CreateDialog();

    struct AreaInfo {
        QFrame *frame = nullptr;
        int width = 0;
        int height = 0;
    };
    struct CustomAreas {
        std::optional<AreaInfo> title;   // DIALOG_TITLE_AREA
        std::optional<AreaInfo> button;  // DIALOG_BUTTON_AREA
        std::optional<AreaInfo> info;    // DIALOG_INFO_AREA
        QLabel *titleLabel = nullptr;
    };
    // Fills the title strip with the title label; returns the three areas (none where the
    // description lacks one) and the label.
    CustomAreas CreateCustomArea(const QString &title);

    // Shows the window and runs a nested event loop until it has been destroyed.
    void waitUntilClosed();

    // The left-button handlers of the whole dialog (global pointer positions).
    void dialog_left_click(QPointF globalPos);
    void dialog_mouse_move_on(QPointF globalPos);
    void dialog_mouse_release();
    // Hides the window and ends the wait, which then destroys it (no handler of it still runs).
    void _quit();

    bool isOpen() const { return !window_.isNull() && window_->isVisible(); }
    QWidget *window() const { return window_; }

    screen_layout *parent_screen = nullptr;
    QPointer<QWidget> parent_dialog;
    QSize dlg_size{0, 0};
    int title_bar_width = 0;
    int title_bar_height = 0;
    bool isDrag_DlgMotion = false;
    int drag_dx = 0;
    int drag_dy = 0;
    bool isDestroy = false;
    QString item_ground_color = QStringLiteral("whitesmoke");

protected:
    // The usual description: the title strip (`_MsgBoxTitle_Height_`, also the drag height) above
    // the information area, which takes the rest.
    void titleAndInfoLayout();
    // A flat button that shows `image` on the panel colour and takes the keyboard focus.
    QPushButton *imageButton(QWidget *parent, const char *name, const QPixmap &image, QPoint at) const;
    // Sees the mouse (and, for derived dialogs, key) events of every widget of the application.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Runs once the window is shown, before the wait (initial focus and the like).
    virtual void _dialog_shown_() {}
    // The window manager asked the window to close (Alt+F4, a taskbar, a pager): the dialog ends
    // as its safe answer would end it, so whoever opened it never waits for ever.
    virtual void _close_requested_() { _quit(); }

private:
    QPointer<QWidget> window_;
    QEventLoop *m_loop = nullptr;
    bool m_closed = false;
    // The last mouse event handled: a press reaches the filter once per widget it propagates to.
    int m_lastType = 0;
    quint64 m_lastTimestamp = 0;
    QPointF m_lastGlobal;
};

} // namespace kiv::ui
