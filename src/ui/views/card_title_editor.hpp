// Editing a layout's title in place: a line edit over the card's caption. Enter (or leaving the
// box) keeps the text, Escape drops it; a text that cannot be a title is refused with the reason
// shown under the box, and the box stays for correcting it.
#pragma once

#include <QObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>

class QWidget;

namespace kiv::views {

class CardTitleEditor : public QObject {
    Q_OBJECT
public:
    explicit CardTitleEditor(QWidget *viewport);

    // Opens the box for card `card` over `captionRect` (viewport coordinates) holding `title`.
    void begin(long long card, const QRect &captionRect, const QString &title);
    bool isEditing() const;
    long long card() const { return m_card; }
    QLineEdit *lineEdit() const { return m_edit; }
    // The reason the last text was refused; empty when it was taken.
    QString problem() const;

signals:
    // A title to store (empty: no title).
    void committed(long long card, const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();
    void cancel();

    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_problem;
    long long m_card = 0;
    bool m_closing = false;
};

} // namespace kiv::views
