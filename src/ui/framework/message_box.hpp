// CommonMessageBoxDialog: the modal message box (title, message wrapped at 50 columns, one of
// four icons, one of three button sets); its constructor returns once the user has answered.
#pragma once

#include "ui/framework/dialog_custom.hpp"
#include "ui/framework/image_factory.hpp"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace kiv::ui {

class CommonMessageBoxDialog : public dialog_custom {
    Q_OBJECT
public:
    // Shows the box over the parent's window and returns when it has been answered. Refused at
    // once, showing nothing and answering none, unless `state` is 1, 2 or 3 and `msg_type` is
    // "error", "warning", "information" or "question".
    CommonMessageBoxDialog(screen_layout *parent_screen, const std::string &size_mode, const QString &title,
                           const QString &message, int state, const QString &msg_type);
    ~CommonMessageBoxDialog() override;

    std::optional<int> get_return_state() const { return return_state; }
    void btn_msgbox_clicked(int state);
    void press_space(int state);
    // The answer of the button that has the focus when the box opens (1 OK, 2 No, 3 Cancel).
    int defaultAnswer() const { return box_state; }
    void _layout_() override;

    // Wraps every line at 50 columns (wide East Asian characters count 2).
    static QString match_num_chars(const QString &message);
    // The message frame's colour for a colour-pattern name ("lightblue" for "STANDARD" and others).
    static QString messageFrameColour(const std::optional<std::string> &colorName);

    // Called with every box once it is shown, before it waits; lets tests answer boxes.
    using ShownHook = std::function<void(CommonMessageBoxDialog &)>;
    static void setShownHook(ShownHook hook);

    std::optional<int> return_state;
    int box_state = 0;
    QString box_title;
    QString box_message;
    std::unique_ptr<kiv_clinet_main_screen_image> images;

    // The widgets, for the key bindings and for tests.
    QPointer<QLabel> LabelTitle;
    QPointer<QLabel> LabelMessage;
    QPointer<QLabel> LabelIcon;
    QPointer<QFrame> FrameMessage;
    QPointer<QFrame> PanelMessage;
    QPointer<QFrame> FrameButtons;
    QPointer<QPushButton> ButtonOK;
    QPointer<QPushButton> ButtonYes;
    QPointer<QPushButton> ButtonNo;
    QPointer<QPushButton> ButtonCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void _dialog_shown_() override;
    // Answers with the focused default of the button set: OK, No or Cancel.
    void _close_requested_() override;

private:
    // Wraps the message and sizes the box for it (see sizeForMessage in the source).
    void sizeForMessage(const QString &message);
    void styleMessageLabel(QLabel *label) const;
    void CreateMessageArea(const QString &msg_type);
    QPushButton *addButton(const char *name, const QPixmap &image, int answer, int x, int y);
};

} // namespace kiv::ui
