// The arrange menu: every command once, in its group's submenu, one column high enough for a
// 1280 x 720 screen; each command enabled for the selections it can act on, a group while one of
// its commands is; a command tells its index in the command table.
#include "ui/views/arrange_menu.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <set>

using kiv::core::ArrangeCommand;
using kiv::views::ArrangeMenu;
using kiv::views::arrangeApplies;
using kiv::views::arrangeEntries;
using kiv::views::arrangeName;
using kiv::views::arrangeTip;

namespace {

const ArrangeCommand GROUPS[] = {ArrangeCommand::Align, ArrangeCommand::MatchSize, ArrangeCommand::Distribute,
                                 ArrangeCommand::Tile};

// The room a menu has on a 1280 x 720 screen with a title bar and a 40-pixel panel.
constexpr int ROOM = 660;

// True when every entry of `menu` stands in one column.
bool oneColumn(QMenu &menu)
{
    menu.ensurePolished();
    std::set<int> lefts;
    for (QAction *action : menu.actions())
        if (action->isVisible())
            lefts.insert(menu.actionGeometry(action).left());
    return lefts.size() == 1;
}

} // namespace

TEST(ArrangeMenu, EveryCommandIsInItsGroupInOneColumnThatFitsASmallScreen)
{
    ArrangeMenu menu;
    const auto &entries = arrangeEntries();
    std::set<QAction *> seen;
    for (int i = 0; i < int(entries.size()); ++i) {
        SCOPED_TRACE(arrangeName(entries[std::size_t(i)]).toStdString());
        QAction *action = menu.commandAction(i);
        ASSERT_TRUE(action);
        EXPECT_TRUE(seen.insert(action).second) << "each command has its own entry";
        QMenu *group = menu.groupMenu(entries[std::size_t(i)].command);
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->actions().contains(action));
        EXPECT_EQ(action->text(), arrangeName(entries[std::size_t(i)]));
        EXPECT_EQ(action->toolTip(), arrangeTip(entries[std::size_t(i)]));
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_FALSE(menu.commandAction(int(entries.size())));

    std::vector<QMenu *> menus{&menu};
    for (ArrangeCommand kind : GROUPS) {
        QMenu *group = menu.groupMenu(kind);
        ASSERT_TRUE(group);
        EXPECT_TRUE(menu.actions().contains(group->menuAction()));
        EXPECT_FALSE(group->title().isEmpty());
        EXPECT_FALSE(group->menuAction()->toolTip().isEmpty());
        menus.push_back(group);
    }
    EXPECT_TRUE(menu.actions().contains(menu.mergeAction()));
    for (QMenu *shown : menus) {
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_LE(shown->sizeHint().height(), ROOM);
        EXPECT_TRUE(oneColumn(*shown));
    }
}

TEST(ArrangeMenu, CommandsAndGroupsAreOnForTheSelectionsTheyCanActOn)
{
    ArrangeMenu menu;
    const auto &entries = arrangeEntries();
    struct Case {
        int selected;
        std::set<ArrangeCommand> groupsOn;
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {2, {ArrangeCommand::Align, ArrangeCommand::MatchSize, ArrangeCommand::Tile}},
        {3, {ArrangeCommand::Align, ArrangeCommand::MatchSize, ArrangeCommand::Distribute, ArrangeCommand::Tile}},
        {17, {ArrangeCommand::Align, ArrangeCommand::MatchSize, ArrangeCommand::Distribute}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        menu.updateFor(c.selected);
        for (int i = 0; i < int(entries.size()); ++i)
            EXPECT_EQ(menu.commandAction(i)->isEnabled(), arrangeApplies(entries[std::size_t(i)], c.selected))
                << arrangeName(entries[std::size_t(i)]).toStdString();
        for (ArrangeCommand kind : GROUPS)
            EXPECT_EQ(menu.groupMenu(kind)->menuAction()->isEnabled(), c.groupsOn.count(kind) == 1) << int(kind);
        EXPECT_EQ(menu.mergeAction()->isEnabled(), c.selected >= 2);
    }
}

TEST(ArrangeMenu, ACommandTellsItsIndexAndMergeItsOwnSignal)
{
    ArrangeMenu menu;
    menu.updateFor(4);
    QSignalSpy chosen(&menu, &ArrangeMenu::arrangeChosen);
    QSignalSpy merged(&menu, &ArrangeMenu::mergeChosen);
    const int last = int(arrangeEntries().size()) - 1;
    for (int i : {0, 6, 9, 13}) // one of each group
        menu.commandAction(i)->trigger();
    menu.updateFor(16); // every tile but 4 x 4 has too few cells now
    menu.commandAction(last)->trigger();
    menu.mergeAction()->trigger();
    ASSERT_EQ(chosen.count(), 5);
    const int expected[] = {0, 6, 9, 13, last};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(chosen[k][0].toInt(), expected[k]);
    EXPECT_EQ(merged.count(), 1);
}
