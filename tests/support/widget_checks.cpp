// The widget checks: one walk of the visible widgets below a root, shared by every check.
#include "support/widget_checks.hpp"

#include "support/control_walk.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace kiv::test {

namespace {

// Finds layout and accessibility faults in a live widget tree and reports each as one line of
// text. shownWidgets flattens the visible tree below a root into records with geometry in the
// root's coordinates, and the checks for cut controls, overlaps, tool bars and accessibility each
// filter a fresh list of these. scrollBarFaults searches for the bars itself, because the walk
// leaves out a scroll area's own bars. fitFaults joins the four layout checks; the accessibility
// check is called separately. The records hold bare widget pointers, so the tree must not change
// while a check runs.
struct Shown {
    const QWidget *widget;
    QRect rect;    // in the root's coordinates
    QRect visible; // the part no ancestor clips away
};

// `w` must be `root` or lie below it, as mapTo only maps to an ancestor.
QRect rectIn(const QWidget *w, const QWidget *root)
{
    return w == root ? root->rect() : QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

QString describeRect(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls whose children are their own parts (a combo box's field, a line edit's clear button, a
// tab bar's scroll arrows), not further controls.
bool keepsItsParts(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QMenuBar *>(w);
}

// Visible widgets below `parent`, depth first; a scrolled view only through its viewport (its bars,
// headers and corner are its own parts); other windows not at all.
void collect(const QWidget *root, const QWidget *parent, const QRect &clip, std::vector<Shown> &out)
{
    // Null unless `parent` scrolls, in which case only its viewport is entered below.
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent);
    for (const QObject *child : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        // isVisibleTo asks whether the widget would show if `root` did, so the result does not
        // depend on `root` itself being shown. A child window has its own place on the screen and
        // cannot be cut by this one.
        if (!w || w->isWindow() || !w->isVisibleTo(root))
            continue;
        if (area && w != area->viewport())
            continue;
        const QRect rect = rectIn(w, root);
        // The clips add up on the way down: with a parent visible in (0,0 100x50), a child at
        // (80,40 40x40) keeps (80,40 20x10).
        const QRect visible = rect & clip;
        // Listed even when `visible` is empty: a control that is clipped away entirely is what
        // cutControlFaults has to report.
        out.push_back({w, rect, visible});
        // The widget itself is already in the list; only the descent into its parts stops here.
        if (!keepsItsParts(w))
            collect(root, w, visible, out);
    }
}

// The root is the first clip but is not in the list itself, so no check judges the root as a
// control.
std::vector<Shown> shownWidgets(const QWidget *root)
{
    std::vector<Shown> out;
    collect(root, root, root->rect(), out);
    return out;
}

// The scroll area `w` is the viewport of, or null for any other widget, one without a parent
// included.
const QAbstractScrollArea *scrollAreaOfViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w ? area : nullptr;
}

// The ways `scroller` (a scroll area, or a lone scroll bar) may scroll.
Qt::Orientations allowedScrolling(const QWidget *scroller, const WidgetCheckOptions &options)
{
    Qt::Orientations directions;
    // An unnamed widget gets no allowance, not even from an entry whose own name was left empty.
    if (!scroller || scroller->objectName().isEmpty())
        return directions;
    // Entries for the same name add up: one for vertical and one for horizontal scrolling allow
    // both.
    for (const ScrollingAllowance &allowance : options.scrolling)
        if (allowance.scrollAreaName == scroller->objectName())
            directions |= allowance.directions;
    return directions;
}

// The text that helps a reader find the widget in a fault line; empty for the other kinds, and
// describeWidget then leaves out the quotes.
QString buttonText(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return {};
}

QString accessibleName(const QWidget *w)
{
    // Qt takes a non-const object here, though the query is only for reading. Qt keeps ownership
    // of the interface it returns.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w));
    // Without an interface the name counts as empty, which accessibilityFaults reports.
    return face ? face->text(QAccessible::Name) : QString();
}

// A label elsewhere in the window that names `w` (QLabel::setBuddy).
bool hasBuddyLabel(const QWidget *w)
{
    // Searches the whole window rather than the checked root, as the label may stand outside that
    // root.
    const auto labels = w->window()->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(),
                       [w](const QLabel *label) { return label->buddy() == w && !label->text().isEmpty(); });
}

// A name made for code, not for a listener: "icon_mem_in", "ButtonDataLoad".
bool soundsLikeAnIdentifier(const QString &name)
{
    // One space is enough to count as words, so "Load icon_mem" passes.
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); }))
        return false;
    // Looks for a capital right after a small letter: "ButtonDataLoad" has one at "nD", while
    // "Save" and "OK" have none.
    for (qsizetype i = 1; i < name.size(); ++i)
        if (name[i].isUpper() && name[i - 1].isLower())
            return true;
    return name.contains(QLatin1Char('_'));
}

// Qt's tooltip, or the one the program's own tooltip popup shows (TooltipController keeps it in
// this property of the widget).
bool hasTooltip(const QWidget *w)
{
    return !w->toolTip().isEmpty() || !w->property("kivPopupMessage").toString().isEmpty();
}

// Whether the user sees a picture and no words. A button with text can still be icon-only, because
// a tool button's style may leave the text undrawn.
bool isIconOnly(const QAbstractButton *button)
{
    if (button->icon().isNull())
        return false;
    if (button->text().isEmpty())
        return true;
    if (const auto *tool = qobject_cast<const QToolButton *>(button)) {
        Qt::ToolButtonStyle style = tool->toolButtonStyle();
        // This value only says to follow the style, so the style is asked for the real setting
        // before the comparison.
        if (style == Qt::ToolButtonFollowStyle)
            style = Qt::ToolButtonStyle(tool->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, tool));
        return style == Qt::ToolButtonIconOnly;
    }
    // Other kinds of button with both an icon and a text are taken to show both.
    return false;
}

} // namespace

bool isWalkedControl(const QWidget *w)
{
    // Labels are settled first: one without text, such as a picture or a spacer, is nothing to
    // read or operate.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty();
    // Must come before the list below, which would accept both: a scroll bar is a QAbstractSlider
    // and a QScrollArea is a QAbstractScrollArea.
    if (qobject_cast<const QScrollBar *>(w) || qobject_cast<const QScrollArea *>(w))
        return false;
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QAbstractScrollArea *>(w);
}

QString describeWidget(const QWidget *w, const QWidget *root)
{
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += QLatin1Char(' ') + w->objectName();
    // simplified() folds line breaks and runs of spaces, so a text of several lines still gives a
    // one-line fault.
    const QString shown = buttonText(w).simplified();
    // At most 40 characters are shown: a longer text keeps its first 39 and ends in an ellipsis.
    if (!shown.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(shown.size() > 40 ? shown.left(39) + QChar(0x2026) : shown);
    return text + QLatin1Char(' ') + describeRect(rectIn(w, root));
}

QStringList scrollBarFaults(const QWidget *root, const WidgetCheckOptions &options)
{
    QStringList faults;
    // The search is recursive and so also finds the bars that belong to scroll areas.
    for (const QScrollBar *bar : root->findChildren<const QScrollBar *>()) {
        // Bars in a child window, such as a dialog, are left to a check of that window.
        if (bar->window() != root->window() || !bar->isVisibleTo(root))
            continue;
        // A scroll area's own bar, or one of its own that scrolls something else.
        const QAbstractScrollArea *area = nullptr;
        // Climbs until an ancestor owns this bar. The bar's direct parent is usually a helper
        // widget of the area, so looking one level up is not enough. An area that merely contains
        // the bar is reset to null and the climb goes on.
        for (const QWidget *up = bar->parentWidget(); up && up != root && !area; up = up->parentWidget()) {
            area = qobject_cast<const QAbstractScrollArea *>(up);
            if (area && area->verticalScrollBar() != bar && area->horizontalScrollBar() != bar)
                area = nullptr;
        }
        // The allowance is looked up by the area's name, or by the bar's own if no area owns it.
        // It must cover this bar's direction: a list allowed to scroll vertically is still
        // reported for a horizontal bar.
        if (allowedScrolling(area ? static_cast<const QWidget *>(area) : bar, options) & bar->orientation())
            continue;
        const QString which = bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal scroll bar")
                                                                    : QStringLiteral("vertical scroll bar");
        faults << (area ? QStringLiteral("%1 of %2 shows").arg(which, describeWidget(area, root))
                        : QStringLiteral("%1 %2 shows").arg(which, describeWidget(bar, root)));
    }
    return faults;
}

QStringList cutControlFaults(const QWidget *root, const WidgetCheckOptions &options)
{
    QStringList faults;
    for (const Shown &shown : shownWidgets(root)) {
        if (!isWalkedControl(shown.widget))
            continue;
        // Handled before the edges are compared: a rectangle of width 0 has its right edge left of
        // its left edge and could pass as lying inside.
        if (shown.rect.width() <= 0 || shown.rect.height() <= 0) {
            faults << describeWidget(shown.widget, root) + QStringLiteral(" has no room");
            continue;
        }
        // A label is what it draws: a title line's empty top may lie past its strip, its
        // letters may not.
        const auto *label = qobject_cast<const QLabel *>(shown.widget);
        // A label is measured by its drawn text, moved from the label's own coordinates to the
        // root's; every other control by its full rectangle.
        const QRect r = label && !label->text().isEmpty() ? textRect(label).translated(shown.rect.topLeft()) : shown.rect;
        // Past the viewport of a scroll area that may scroll, its content reaches on that way.
        Qt::Orientations scrolls;
        for (const QWidget *up = shown.widget->parentWidget(); up; up = up->parentWidget()) {
            // Directions gather on the way up and are not dropped again: content that may run past
            // an inner viewport may run past the outer ancestors in that direction too.
            scrolls |= allowedScrolling(scrollAreaOfViewport(up), options);
            const QRect a = rectIn(up, root);
            const bool across = scrolls.testFlag(Qt::Horizontal) || (r.left() >= a.left() && r.right() <= a.right());
            // With a viewport covering y 0 to 99, a row at y 90 with height 20 ends at 109. That
            // is a cut, unless vertical scrolling is allowed.
            const bool down = scrolls.testFlag(Qt::Vertical) || (r.top() >= a.top() && r.bottom() <= a.bottom());
            if (!across || !down) {
                faults << QStringLiteral("%1 is cut by %2").arg(describeWidget(shown.widget, root), describeWidget(up, root));
                // Stops at the nearest ancestor that cuts, so a control gives at most one line
                // however many others cut it as well.
                break;
            }
            // The root has been compared by now; whatever lies above it is not part of the check.
            if (up == root)
                break;
        }
    }
    return faults;
}

QStringList overlapFaults(const QWidget *root)
{
    std::vector<Shown> controls;
    // Only controls with a part on show take part, so rows scrolled out of view cannot collide
    // with what lies beyond their list.
    for (const Shown &shown : shownWidgets(root))
        if (isWalkedControl(shown.widget) && !shown.visible.isEmpty())
            controls.push_back(shown);
    QStringList faults;
    // Starting at i + 1 takes each pair once and never pairs a control with itself.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Shown &a = controls[i], &b = controls[j];
            // A control inside another one covers it by design.
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            // Controls that only touch do not intersect: one covering x 0 to 9 and the next
            // starting at 10 are fine.
            if (a.visible.intersects(b.visible))
                faults << QStringLiteral("%1 overlaps %2 at %3")
                              .arg(describeWidget(a.widget, root), describeWidget(b.widget, root),
                                   describeRect(a.visible & b.visible));
        }
    return faults;
}

QStringList hiddenToolBarActionFaults(const QWidget *root)
{
    QStringList faults;
    for (const Shown &shown : shownWidgets(root)) {
        const auto *bar = qobject_cast<const QToolBar *>(shown.widget);
        if (!bar)
            continue;
        // The extension button is a direct child of the bar; buttons deeper inside embedded
        // widgets do not count.
        const auto buttons = bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
        const bool overflows = std::any_of(buttons.begin(), buttons.end(), [root](const QToolButton *b) {
            // Qt's class for this button is not public, so it is recognised by its class name
            // instead of a cast.
            return b->inherits("QToolBarExtension") && b->isVisibleTo(root);
        });
        if (!overflows)
            continue;
        QStringList hidden;
        for (QAction *action : bar->actions()) {
            const QWidget *w = bar->widgetForAction(action);
            // What remains is hidden for want of room: separators carry no command, and an action
            // that is itself invisible was hidden by the program. An action without a widget
            // counts as hidden.
            if (action->isSeparator() || !action->isVisible() || (w && w->isVisibleTo(root)))
                continue;
            // An action without text is described by its widget, if it has one, so that the line
            // still tells which it is.
            hidden << (action->text().isEmpty() && w ? describeWidget(w, root)
                                                     : QLatin1Char('"') + action->text() + QLatin1Char('"'));
        }
        faults << QStringLiteral("%1 hides %2 behind its extension button")
                      .arg(describeWidget(bar, root), hidden.join(QStringLiteral(", ")));
    }
    return faults;
}

// The lines come grouped by check in this order, and one widget may appear in several groups.
QStringList fitFaults(const QWidget *root, const WidgetCheckOptions &options)
{
    return scrollBarFaults(root, options) + cutControlFaults(root, options) + overlapFaults(root)
           + hiddenToolBarActionFaults(root);
}

QStringList accessibilityFaults(const QWidget *root)
{
    QStringList faults;
    for (const Shown &shown : shownWidgets(root)) {
        const QWidget *w = shown.widget;
        if (!isWalkedControl(w))
            continue;
        QString name = accessibleName(w);
        // A combo box's name on Linux falls back to its current item; elsewhere, and to a listener,
        // it has none unless it is given one or a label names it.
        if (qobject_cast<const QComboBox *>(w) && w->accessibleName().isEmpty() && !hasBuddyLabel(w))
            name.clear();
        if (name.trimmed().isEmpty()) {
            faults << describeWidget(w, root) + QStringLiteral(" has no accessible name");
            // A nameless control gets this one line only, as the checks below need a name or would
            // repeat the complaint.
            continue;
        }
        const auto *button = qobject_cast<const QAbstractButton *>(w);
        // Only buttons are judged this way: a label or a field may rightly show a file name with
        // an underscore.
        if (button && soundsLikeAnIdentifier(name))
            faults << QStringLiteral("%1 is named \"%2\", an identifier rather than words").arg(describeWidget(w, root), name);
        // Independent of the name check, so one button can give two lines.
        if (button && isIconOnly(button) && !hasTooltip(button))
            faults << describeWidget(w, root) + QStringLiteral(" shows only an icon and has no tooltip");
    }
    return faults;
}

} // namespace kiv::test
