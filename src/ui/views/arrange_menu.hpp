// ArrangeMenu: the commands that arrange several selected windows, in four submenus (align, same
// size, distribute, tile) and Merge, each with a small picture of its result and a tooltip; a
// command is enabled only when enough windows are selected for it, a submenu while one of its
// commands is. Grouped, the menu stays one column on a 720-pixel-high screen.
#pragma once

#include "core/window_arrange.hpp"

#include <QMenu>

#include <functional>
#include <optional>
#include <vector>

namespace kiv::views {

struct ArrangeEntry {
    const char *name; // English; arrangeName() gives the text shown (null for a tile command)
    const char *tip;
    core::ArrangeCommand command;
    int tileCells = 0; // the cells of a tile command: at least as many as the selected windows
    int tileColumns = 0;
    std::vector<core::WindowRatio> picture;
    std::function<std::optional<core::WindowList>(const core::WindowList &, const core::WindowSelection &,
                                                  const core::GridShape &)>
        run;
};

// The commands in menu order.
const std::vector<ArrangeEntry> &arrangeEntries();

// The entry's name and tooltip in the user's language.
QString arrangeName(const ArrangeEntry &entry);
QString arrangeTip(const ArrangeEntry &entry);

// Whether `entry` can act on a selection of `count` windows.
bool arrangeApplies(const ArrangeEntry &entry, int count);

class ArrangeMenu : public QMenu {
    Q_OBJECT
public:
    explicit ArrangeMenu(QWidget *parent = nullptr);

    // Enables each command for a selection of `count` windows.
    void updateFor(int count);
    // The entry of command `index` of arrangeEntries() (null outside it).
    QAction *commandAction(int index) const;
    // The submenu that holds the commands of `kind` (null for a kind the menu does not show).
    QMenu *groupMenu(core::ArrangeCommand kind) const;
    // Merge: the selected windows become one window over their frame.
    QAction *mergeAction() const { return m_merge; }

signals:
    void arrangeChosen(int index);
    void mergeChosen();

private:
    struct Group {
        core::ArrangeCommand kind;
        QMenu *menu;
    };
    std::vector<QAction *> m_actions;
    std::vector<Group> m_groups;
    QAction *m_merge = nullptr;
};

} // namespace kiv::views
