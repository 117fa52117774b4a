// CommonMessageBoxDialog: the modal message box (title, message wrapped at 50 columns, one of
// four icons, one of three button sets); its constructor returns once the user has answered.
#pragma once

#include "ui/framework/modal_dialog.hpp"
#include "ui/framework/image_factory.hpp"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace kiv::ui {

class CommonMessageBoxDialog : public ModalDialog {
    Q_OBJECT
public:
    // Shows the box over the parent's window and returns when it has been answered. Refused at
    // once, showing nothing and answering none, unless `state` is 1, 2 or 3 and `msgType` is
    // "error", "warning", "information" or "question".
    CommonMessageBoxDialog(ScreenLayout *parentScreen, const std::string &screenSizeMode, const QString &title,
                           const QString &message, int state, const QString &msgType);
    ~CommonMessageBoxDialog() override;

    std::optional<int> getReturnState() const { return returnState; }
    void btnMsgboxClicked(int state);
    void pressSpace(int state);
    // The answer of the button that has the focus when the box opens (1 OK, 2 No, 3 Cancel), and
    // of Escape.
    int defaultAnswer() const { return boxState; }
    void describeAreas() override;

    // Wraps every line at 50 columns (wide East Asian characters count 2).
    static QString matchNumChars(const QString &message);
    // The message frame's colour for a colour-pattern name ("lightblue" for "STANDARD" and others).
    static QString messageFrameColour(const std::optional<std::string> &colorName);

    // Called with every box once it is shown, before it waits; lets tests answer boxes.
    using ShownHook = std::function<void(CommonMessageBoxDialog &)>;
    static void setShownHook(ShownHook hook);

    std::optional<int> returnState;
    int boxState = 0;
    QString boxTitle;
    QString boxMessage;
    std::unique_ptr<ScreenImages> images;

    // The widgets, for the key bindings and for tests.
    QPointer<QLabel> labelTitle;
    QPointer<QLabel> labelMessage;
    QPointer<QLabel> labelIcon;
    QPointer<QFrame> frameMessage;
    QPointer<QFrame> panelMessage;
    QPointer<QFrame> frameButtons;
    QPointer<QPushButton> buttonOk;
    QPointer<QPushButton> buttonYes;
    QPointer<QPushButton> buttonNo;
    QPointer<QPushButton> buttonCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dialogShown() override;
    // Answers with the focused default of the button set: OK, No or Cancel.
    void closeRequested() override;

private:
    // Wraps the message and sizes the box for it (see sizeForMessage in the source).
    void sizeForMessage(const QString &message);
    void styleMessageLabel(QLabel *label) const;
    void createMessageArea(const QString &msgType);
    QPushButton *addButton(const char *name, const QPixmap &image, int answer, int x, int y);
};

} // namespace kiv::ui
