// MessageBoxDialog: the program's one message box (title strip, coloured message frame, an icon,
// the message wrapped between words, OK / Yes-No / Yes-No-Cancel) with a typed answer.
#pragma once

#include "core/area_split.hpp"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace kiv::ui {

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    enum class Icon { Error, Warning, Information, Question };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    // Built hidden; the caller shows it with exec() (or open() and the finished signal). The
    // default button is the safe answer (OK, No or Cancel) until setDefaultAnswer says otherwise.
    MessageBoxDialog(QWidget *parent, Icon icon, const QString &title, const QString &message,
                     Buttons buttons = Buttons::Ok, core::SizeMode sizeMode = core::SizeMode::Standard);
    ~MessageBoxDialog() override;

    // exec(), then the answer.
    Answer ask();

    // The answer given; while none has been given, the one Escape would give.
    Answer answer() const { return m_answer.value_or(escapeAnswer()); }
    bool answered() const { return m_answer.has_value(); }
    // The button that Enter presses and that has the focus as the box opens (must be one of the
    // box's buttons; others are ignored).
    void setDefaultAnswer(Answer answer);
    Answer defaultAnswer() const { return m_default; }
    // What Escape and a window-manager close answer: Cancel, else No, else OK.
    Answer escapeAnswer() const;

    QString title() const { return m_title; }
    // The message as the caller gave it.
    QString message() const { return m_message; }
    // The message as shown: wrapped, and cut in the middle where the screen is too small.
    QString shownMessage() const;
    Buttons buttons() const { return m_buttons; }
    Icon icon() const { return m_icon; }
    // The box's button for `answer`, or null when the box has none.
    QPushButton *button(Answer answer) const;

    // Breaks every line of `message` at 50 columns (wide East Asian characters count 2): Latin
    // text between words, East Asian text between characters, a word longer than a line where
    // the line is full. Empty lines disappear.
    static QString wrapMessage(const QString &message, int columns = 50);
    // The message frame's colour for a colour-pattern name ("lightblue" for "STANDARD" and others).
    static QString messageFrameColour(const std::optional<std::string> &colorName);

    // Called with every box as it is first shown: lets tests and the screenshot mode see and
    // answer boxes. Set it for the duration of a test and clear it after.
    using ShownHook = std::function<void(MessageBoxDialog &)>;
    static void setShownHook(ShownHook hook);

    // The parts, for tests.
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QLabel *iconLabel() const { return m_iconLabel; }
    QFrame *titleStrip() const { return m_titleStrip; }
    QFrame *messageFrame() const { return m_messageFrame; }
    QFrame *messagePanel() const { return m_messagePanel; }
    QFrame *buttonStrip() const { return m_buttonStrip; }
    bool isDragging() const { return m_dragging; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // The box has no window-manager frame: it is dragged by its title strip.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildFrame(core::SizeMode sizeMode);
    QPushButton *addButton(Answer answer, const QString &text, const char *name);
    void fitMessage(const QString &message);
    void answerWith(Answer answer);

    Icon m_icon;
    Buttons m_buttons;
    Answer m_default;
    std::optional<Answer> m_answer;
    QString m_title;
    QString m_message;
    bool m_shownOnce = false;
    bool m_dragging = false;
    QPoint m_dragOffset;

    QPointer<QFrame> m_titleStrip;
    QPointer<QLabel> m_titleLabel;
    QPointer<QFrame> m_messageFrame;
    QPointer<QFrame> m_messagePanel;
    QPointer<QLabel> m_iconLabel;
    QPointer<QLabel> m_messageLabel;
    QPointer<QFrame> m_buttonStrip;
    QPointer<QPushButton> m_ok;
    QPointer<QPushButton> m_yes;
    QPointer<QPushButton> m_no;
    QPointer<QPushButton> m_cancel;
};

} // namespace kiv::ui
