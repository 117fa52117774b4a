// The walk of every visible control below a widget that the layout tests share: no two sibling
// controls overlap, no control reaches out of its parent, and no label's, button's or combo box's
// text is cut.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kiv::test {

inline QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        if (const auto *label = qobject_cast<const QLabel *>(w))
            name = QLatin1Char('"') + label->text().left(30) + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

inline QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline bool isControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// Where a label's text is drawn, in the label's coordinates: as wide as the lines advance, and
// from the top of the first line's ink to the bottom of the last's (a font's line box may be
// taller than its letters, and a label may be lower than that box).
inline QRect textRect(const QLabel *label)
{
    const QFontMetrics fm = label->fontMetrics();
    const QStringList lines = label->text().split(QLatin1Char('\n'));
    const QSize box = fm.boundingRect(QRect(0, 0, 32767, 32767), Qt::TextExpandTabs, label->text()).size();
    const QRect lineBox =
        QStyle::alignedRect(label->layoutDirection(), label->alignment(), box, label->contentsRect());
    const int firstBaseline = lineBox.top() + fm.ascent();
    const int lastBaseline = firstBaseline + int(lines.size() - 1) * fm.lineSpacing();
    const int top = firstBaseline + fm.tightBoundingRect(lines.first()).top();
    const int bottom = lastBaseline + fm.tightBoundingRect(lines.last()).bottom();
    return QRect(lineBox.left(), std::min(top, bottom), box.width(), std::abs(bottom - top) + 1);
}

// What a control really covers, in its parent's coordinates: a label only its text or picture
// (a title label spans its whole bar, under the bar's buttons), anything else its rectangle.
inline QRect covered(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (!label->text().isEmpty())
            return textRect(label).translated(label->pos());
        if (label->pixmap().isNull())
            return {};
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                   label->pixmap().deviceIndependentSize().toSize(), label->contentsRect())
            .translated(label->pos());
    }
    return w->geometry();
}

inline QRect comboField(const QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

// A text wider or taller than the room its control gives it.
inline void collectCutText(const QWidget *w, QStringList &faults)
{
    const QFontMetrics fm = w->fontMetrics();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty())
            return;
        const QRect text = textRect(label);
        if (!label->contentsRect().contains(text))
            faults << QStringLiteral("%1: text %2 cut by %3")
                          .arg(nameOf(w), describe(text), describe(label->contentsRect()));
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        if (!button->text().isEmpty() && fm.horizontalAdvance(button->text()) > button->contentsRect().width())
            faults << nameOf(w) + QStringLiteral(": text cut");
    } else if (const auto *header = qobject_cast<const QHeaderView *>(w)) {
        // A column's title within its section, less the style's margins on both sides.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; header->model() && i < header->count(); ++i) {
            const QString title = header->model()->headerData(i, header->orientation()).toString();
            if (!header->isSectionHidden(i) && fm.horizontalAdvance(title) + 2 * margin > header->sectionSize(i))
                faults << QStringLiteral("%1: column title \"%2\" wider than its section (%3)")
                              .arg(nameOf(w), title)
                              .arg(header->sectionSize(i));
        }
    } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        const QRect field = comboField(combo);
        for (int i = 0; i < combo->count(); ++i)
            if (fm.horizontalAdvance(combo->itemText(i)) > field.width())
                faults << QStringLiteral("%1: item \"%2\" wider than the field %3")
                              .arg(nameOf(w), combo->itemText(i), describe(field));
    }
}

// Walks every visible widget below `root` (not into the inner parts of combo boxes and scrolled
// views) and lists what is wrong.
inline QStringList layoutFaults(const QWidget *root)
{
    QStringList faults;
    std::vector<const QWidget *> parents{root};
    while (!parents.empty()) {
        const QWidget *parent = parents.back();
        parents.pop_back();
        std::vector<const QWidget *> controls;
        for (const QObject *child : parent->children()) {
            const auto *w = qobject_cast<const QWidget *>(child);
            if (!w || w->isWindow() || !w->isVisibleTo(root))
                continue;
            if (isControl(w)) {
                controls.push_back(w);
                collectCutText(w, faults);
                for (const auto *header : w->findChildren<const QHeaderView *>())
                    if (header->isVisibleTo(root))
                        collectCutText(header, faults);
                if (!parent->rect().contains(covered(w)))
                    faults << QStringLiteral("%1 %2 reaches out of %3 %4")
                                  .arg(nameOf(w), describe(covered(w)), nameOf(parent), describe(parent->rect()));
            }
            if (!qobject_cast<const QComboBox *>(w) && !qobject_cast<const QAbstractScrollArea *>(w))
                parents.push_back(w);
        }
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QRect a = covered(controls[i]), b = covered(controls[j]);
                if (a.intersects(b))
                    faults << QStringLiteral("%1 %2 overlaps %3 %4")
                                  .arg(nameOf(controls[i]), describe(a), nameOf(controls[j]), describe(b));
            }
    }
    return faults;
}

} // namespace kiv::test

namespace kiv::test {

// Every visible control below `root` that does not lie wholly inside `window`'s own rectangle,
// as the window shows it (so a control pushed out by a scrolled or oversized parent counts).
inline QStringList outsideWindowFaults(const QWidget *root, const QWidget *window)
{
    QStringList faults;
    for (const QWidget *w : root->findChildren<const QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || !isControl(w))
            continue;
        const QRect r = covered(w);
        if (r.isEmpty())
            continue;
        const QRect shown(w->parentWidget()->mapTo(window, r.topLeft()), r.size());
        if (!window->rect().contains(shown))
            faults << QStringLiteral("%1 %2 is not inside the window %3").arg(nameOf(w), describe(shown), describe(window->rect()));
    }
    return faults;
}

} // namespace kiv::test
