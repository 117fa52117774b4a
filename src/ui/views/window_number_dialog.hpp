// WindowNumberDialog: the modal entry of one window's place and size in monitor pixels (X, Y,
// Width, Height) and its label, in the frame of the app's dialogs.
#pragma once

#include "core/custom_layout.hpp"
#include "core/window_pixel_entry.hpp"
#include "ui/framework/modal_dialog.hpp"
#include "ui/framework/image_factory.hpp"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kiv::views {

class WindowNumberDialog : public ui::ModalDialog {
    Q_OBJECT
public:
    // Shows the entry for window `index` (shown as index + 1) of a monitor of size `ref` and
    // returns once it has closed: the typed window after OK, nothing after Cancel, Escape or a
    // close by the window manager.
    static std::optional<core::WindowRatio> ask(ui::ScreenLayout *parent, int index, const core::WindowRatio &edited,
                                                const core::CanvasSize &ref);

    // Called with every dialog once it is shown, before it waits; lets tests type into it.
    using ShownHook = std::function<void(WindowNumberDialog &)>;
    static void setShownHook(ShownHook hook);

    // OK: takes the typed window and closes, or says inside the dialog why not and stays open.
    void accept();
    // Cancel: closes without a window.
    void reject();
    // Why an entry was refused, in words.
    static QString errorMessage(const core::PixelEntryError &error, const core::CanvasSize &ref);

    void describeAreas() override;
    ~WindowNumberDialog() override;

    QPointer<QLineEdit> entryX;
    QPointer<QLineEdit> entryY;
    QPointer<QLineEdit> entryWidth;
    QPointer<QLineEdit> entryHeight;
    QPointer<QLineEdit> entryLabel;
    // Links Width and Height to the source aspect (the window's own shape where it is free).
    QPointer<QCheckBox> checkKeepAspect;
    QPointer<QLabel> labelError;
    QPointer<QPushButton> buttonOk;
    QPointer<QPushButton> buttonCancel;

protected:
    // Return or Enter is OK (Cancel when it has the focus), Escape is Cancel, Space presses the
    // focused button; a key closes at once, a click at its release.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dialogShown() override;
    void closeRequested() override;

private:
    void showError(const QString &message);
    WindowNumberDialog(ui::ScreenLayout *parent, int index, const core::WindowRatio &edited,
                       const core::CanvasSize &ref);
    void createEntryArea(const QString &title);
    QLineEdit *field(core::PixelField which) const;
    void createKeepAspect(QWidget *back, const QFont &font, int width);
    // With the box checked, the other of Width and Height follows `typed`.
    void followAspect(core::PixelField typed);

    core::WindowRatio m_window;
    core::CanvasSize m_ref;
    std::optional<core::WindowRatio> m_result;
    std::optional<double> m_aspect;
    std::unique_ptr<ui::ScreenImages> m_images;
};

} // namespace kiv::views
