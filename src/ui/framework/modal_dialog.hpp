// ModalDialog: frame of the modal dialogs: a borderless, fixed-size top-level window centred
// over its parent's window, holding all input, dragged by its title strip and closed at the
// left-button release after a button has answered.
#pragma once

#include "ui/framework/screen_layout.hpp"

#include <QPointer>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <functional>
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

class ModalDialog : public ScreenLayout {
    Q_OBJECT
public:
    // `parentScreen` holds, in its `dialog` field, the window the dialog opens over (may be null).
    explicit ModalDialog(ScreenLayout *parentScreen, const std::string &screenSizeMode = core::STANDARD_SIZE);
    ~ModalDialog() override;

    // Colour pattern, font pattern and style sheet for the size mode and colour name.
    void createScreenObjects();
    // Creates the window (application modal, frameless, fixed at dlgSize), centres it over the
    // parent's window and starts watching the left button in it.
    void createDialog();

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
    CustomAreas createCustomArea(const QString &title);

    // Shows the window and runs a nested event loop until it has been destroyed.
    void waitUntilClosed();

    // The left-button handlers of the whole dialog (global pointer positions).
    void dialogLeftClick(QPointF globalPos);
    void dialogMouseMoveOn(QPointF globalPos);
    void dialogMouseRelease();
    // Hides the window and ends the wait, which then destroys it (no handler of it still runs).
    void quitDialog();

    bool isOpen() const { return !m_window.isNull() && m_window->isVisible(); }
    QWidget *window() const { return m_window; }

    ScreenLayout *parentScreen = nullptr;
    QPointer<QWidget> parentDialog;
    QSize dlgSize{0, 0};
    int titleBarWidth = 0;
    int titleBarHeight = 0;
    bool isDragDlgMotion = false;
    int dragDx = 0;
    int dragDy = 0;
    bool isDestroy = false;
    QString itemGroundColor = QStringLiteral("whitesmoke");

protected:
    // The usual description: the title strip (`msgBoxTitleHeight`, also the drag height) above
    // the information area, which takes the rest.
    void titleAndInfoLayout();
    // A flat button that shows `image` on the panel colour and takes the keyboard focus.
    QPushButton *imageButton(QWidget *parent, const char *name, const QPixmap &image, QPoint at) const;
    // Sees the mouse (and, for derived dialogs, key) events of every widget of the application.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The keys of a dialog with OK and Cancel, for its eventFilter: Enter answers with the focused
    // button (OK unless Cancel has the focus), Escape cancels, Space presses the focused button.
    // True when a key of this dialog's window answered.
    bool answerOkCancelKey(QObject *watched, QEvent *event, const QPushButton *ok, const QPushButton *cancel,
                           const std::function<void()> &accept, const std::function<void()> &reject);
    // Runs once the window is shown, before the wait (initial focus and the like).
    virtual void dialogShown() {}
    // The window manager asked the window to close (Alt+F4, a taskbar, a pager): the dialog ends
    // as its safe answer would end it, so whoever opened it never waits for ever.
    virtual void closeRequested() { quitDialog(); }

private:
    QPointer<QWidget> m_window;
    QEventLoop *m_loop = nullptr;
    bool m_closed = false;
    // The last mouse event handled: a press reaches the filter once per widget it propagates to.
    int m_lastType = 0;
    quint64 m_lastTimestamp = 0;
    QPointF m_lastGlobal;
};

} // namespace kiv::ui
