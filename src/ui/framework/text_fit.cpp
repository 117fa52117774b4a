// Widths and positions measured with QFontMetrics.
#include "ui/framework/text_fit.hpp"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace kiv::ui {

int labelRoom(QLabel *label, const QStringList &texts)
{
    label->ensurePolished(); // a style sheet may give the label its font
    const QString shown = label->text();
    int widest = 0;
    for (const QString &text : texts) {
        label->setText(text);
        widest = std::max(widest, label->sizeHint().width());
    }
    label->setText(shown);
    return widest + label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

int tkComboWidth(QComboBox *combo, int chars)
{
    combo->ensurePolished();
    const QFontMetrics fm = combo->fontMetrics();
    int field = chars * fm.horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < combo->count(); ++i)
        field = std::max(field, fm.horizontalAdvance(combo->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(field, fm.height()), combo).width();
}

int centredLettersY(QLabel *label, int height)
{
    label->ensurePolished();
    const QFontMetrics fm = label->fontMetrics();
    const QRect letters = fm.tightBoundingRect(label->text()); // relative to the baseline
    // The label draws its one line centred in its contents.
    const QRect contents = label->contentsRect();
    const int baseline = contents.top() + (contents.height() - fm.height()) / 2 + fm.ascent();
    return (height - letters.height()) / 2 - letters.top() - baseline;
}

} // namespace kiv::ui
