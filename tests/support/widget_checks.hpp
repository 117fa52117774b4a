// Checks a shown window's widgets as a user would look at them: scroll bars, controls cut by an
// ancestor, controls over one another, tool bars that hide actions, and controls a screen reader
// cannot name. Each check returns one readable line per fault (empty: nothing wrong).
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace kiv::test {

// A scroll area (by object name) whose content may legitimately run past it in `directions`, as a
// long list does: its scroll bar there is no fault, nor is a control it clips that way. A lone
// QScrollBar that scrolls something else is allowed by its own object name.
struct ScrollingAllowance {
    QString scrollAreaName;
    Qt::Orientations directions = Qt::Vertical;
};

struct WidgetCheckOptions {
    std::vector<ScrollingAllowance> scrolling; // none: no scroll bar may show
};

// What a user operates or reads: buttons, combo boxes, line edits, spin boxes, sliders, tab bars,
// labels with text, item views and other scrolled views (a plain QScrollArea is a container).
bool isControl(const QWidget *w);

// "QPushButton ButtonDataLoad "Load" (12,40 96x28)": class, object name, text, and the rectangle
// in `root`'s coordinates.
QString describeWidget(const QWidget *w, const QWidget *root);

// Every visible scroll bar below `root`, a scroll area's own included, unless an allowance covers
// its scroll area and orientation.
QStringList scrollBarFaults(const QWidget *root, const WidgetCheckOptions &options = {});
// Every visible control whose rectangle is not inside each of its ancestors' up to `root` (the
// nearest one that cuts it is named), or that has no room at all.
QStringList cutControlFaults(const QWidget *root, const WidgetCheckOptions &options = {});
// Every two visible controls, neither inside the other, whose shown parts overlap in `root`'s
// coordinates.
QStringList overlapFaults(const QWidget *root);
// Every visible tool bar that puts actions behind its extension button (») for want of room.
QStringList hiddenToolBarActionFaults(const QWidget *root);
// All four above: what a screen that fits shows none of.
QStringList fitFaults(const QWidget *root, const WidgetCheckOptions &options = {});

// Every visible control whose accessible name is empty (a label's text is its name; a combo box
// needs a name of its own or a label whose buddy it is, as its current item is no name off Linux),
// every button named like an identifier ("icon_mem_in", "ButtonDataLoad") rather than in words,
// and every icon-only button without a tooltip (Qt's, or the program's own tooltip popup's).
QStringList accessibilityFaults(const QWidget *root);

} // namespace kiv::test
