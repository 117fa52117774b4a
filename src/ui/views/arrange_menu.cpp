// The arrange menu and its table of commands.
#include "ui/views/arrange_menu.hpp"

#include "ui/views/template_menu.hpp"

#include <QCoreApplication>

#include <algorithm>

namespace kiv::views {

namespace {

using core::Alignment;
using core::ArrangeCommand;
using core::Direction;
using core::SizeMatch;
using core::WindowRatio;

// Holds a fixed table of arrange commands and builds the menu that offers them. Each entry carries
// its texts, its picture and a callable that runs the matching core function, so the menu itself
// arranges nothing: it only emits the table index of the chosen entry. That index ties the parts
// together, since m_actions is kept in table order and commandAction looks actions up by it.
// updateFor has to be called with the number of selected windows whenever that changes, to enable
// what applies. Merge stands outside the table and has its own signal.
WindowRatio r(double x0, double y0, double x1, double y1) { return WindowRatio::list(x0, y0, x1, y1); }

// An entry that runs `command` (a core arrange function) with its `option`: a side, a size to
// match or a direction.
template <typename Option, typename Command>
ArrangeEntry entry(const char *name, const char *tip, ArrangeCommand kind, Command command, Option option,
                   std::vector<WindowRatio> picture)
{
    // The two zeros are tileCells and tileColumns; zero cells means arrangeApplies sets no upper
    // limit on the selection. The lambda copies command and option because the entry outlives this
    // call.
    return {name, tip, kind, 0, 0, std::move(picture),
            [command, option](const auto &windows, const auto &selection, const auto &grid) {
                // The core functions used here take the option before the grid.
                return command(windows, selection, option, grid);
            }};
}

ArrangeEntry align(const char *name, const char *tip, Alignment side, std::vector<WindowRatio> picture)
{
    return entry(name, tip, ArrangeCommand::Align, &core::alignWindows, side, std::move(picture));
}

ArrangeEntry sameSize(const char *name, const char *tip, SizeMatch match, std::vector<WindowRatio> picture)
{
    return entry(name, tip, ArrangeCommand::MatchSize, &core::matchFirstSelectedSize, match, std::move(picture));
}

ArrangeEntry distribute(const char *name, const char *tip, Direction direction, std::vector<WindowRatio> picture)
{
    return entry(name, tip, ArrangeCommand::Distribute, &core::distributeWindows, direction, std::move(picture));
}

ArrangeEntry tile(int rows, int columns)
{
    // One rectangle for each cell, in fractions of the picture, drawn in by 0.04 at the sides and
    // 0.06 at top and bottom so that gaps show. In a 2 x 3 tiling the middle cell of the first row
    // runs from about 0.373 to 0.627 across and from 0.06 to 0.44 down. More than 12 columns or 8
    // rows would turn the rectangles inside out.
    std::vector<WindowRatio> picture;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            picture.push_back(r(double(j) / columns + 0.04, double(i) / rows + 0.06, double(j + 1) / columns - 0.04,
                                double(i + 1) / rows - 0.06));
    // Name and tip stay null because arrangeName and arrangeTip compose them from the counts. Only
    // cells and columns are stored, 6 and 3 for a 2 x 3 tiling; the rows come back by division.
    return {nullptr, nullptr, ArrangeCommand::Tile, rows * columns, columns, std::move(picture),
            [rows, columns](const auto &windows, const auto &selection, const auto &grid) {
                return core::tileWindows(windows, selection, rows, columns, grid);
            }};
}

// The names and tips are English; the menu shows them translated.
std::vector<ArrangeEntry> makeEntries()
{
    // The position in this list is the number arrangeChosen sends: 0 to 5 align, 6 to 8 match
    // sizes, 9 and 10 distribute, 11 to 17 tile. An entry put in between shifts all later numbers.
    // The first entry of each kind also lends its picture to the submenu. The macros only mark the
    // texts for translation, and their context must stay the one arrangeName and arrangeTip look
    // up.
    return {
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align left"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Lines the selected windows up on the left edge of their frame"), Alignment::Left,
              {r(0.1, 0.1, 0.6, 0.3), r(0.1, 0.4, 0.4, 0.6), r(0.1, 0.7, 0.8, 0.9)}),
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align right"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Lines the selected windows up on the right edge of their frame"), Alignment::Right,
              {r(0.4, 0.1, 0.9, 0.3), r(0.6, 0.4, 0.9, 0.6), r(0.2, 0.7, 0.9, 0.9)}),
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align top"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Lines the selected windows up on the top edge of their frame"), Alignment::Top,
              {r(0.05, 0.1, 0.3, 0.6), r(0.37, 0.1, 0.63, 0.4), r(0.7, 0.1, 0.95, 0.9)}),
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align bottom"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Lines the selected windows up on the bottom edge of their frame"), Alignment::Bottom,
              {r(0.05, 0.4, 0.3, 0.9), r(0.37, 0.6, 0.63, 0.9), r(0.7, 0.1, 0.95, 0.9)}),
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align centres left to right"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Puts the centres of the selected windows on the middle between the "
                                             "left and right edges of their frame"),
              Alignment::HorizontalCentre, {r(0.25, 0.1, 0.75, 0.3), r(0.35, 0.4, 0.65, 0.6), r(0.1, 0.7, 0.9, 0.9)}),
        align(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Align centres top to bottom"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Puts the centres of the selected windows on the middle between the "
                                             "top and bottom edges of their frame"),
              Alignment::VerticalCentre, {r(0.05, 0.25, 0.3, 0.75), r(0.37, 0.35, 0.63, 0.65), r(0.7, 0.1, 0.95, 0.9)}),
        sameSize(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Same width"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Gives the selected windows the width of the first one selected"), SizeMatch::Width,
                 {r(0.1, 0.1, 0.6, 0.3), r(0.1, 0.4, 0.6, 0.6), r(0.1, 0.7, 0.6, 0.9)}),
        sameSize(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Same height"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Gives the selected windows the height of the first one selected"), SizeMatch::Height,
                 {r(0.05, 0.2, 0.3, 0.8), r(0.37, 0.2, 0.63, 0.8), r(0.7, 0.2, 0.95, 0.8)}),
        sameSize(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Same size"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Gives the selected windows the size of the first one selected"), SizeMatch::Both,
                 {r(0.05, 0.1, 0.3, 0.45), r(0.37, 0.3, 0.62, 0.65), r(0.7, 0.5, 0.95, 0.85)}),
        distribute(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Distribute left to right"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Spaces the selected windows so that the gaps between them are equal"),
                   Direction::Horizontal, {r(0.05, 0.2, 0.25, 0.8), r(0.4, 0.3, 0.6, 0.7), r(0.75, 0.2, 0.95, 0.8)}),
        distribute(QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Distribute top to bottom"), QT_TRANSLATE_NOOP("kiv::views::ArrangeMenu", "Spaces the selected windows so that the gaps between them are equal"),
                   Direction::Vertical, {r(0.2, 0.05, 0.8, 0.25), r(0.3, 0.4, 0.7, 0.6), r(0.2, 0.75, 0.8, 0.95)}),
        tile(1, 2), tile(2, 1), tile(2, 2), tile(2, 3), tile(3, 2), tile(3, 3), tile(4, 4),
    };
}

} // namespace

const std::vector<ArrangeEntry> &arrangeEntries()
{
    // Built on the first call and kept for the rest of the run, so references to entries stay
    // valid. It holds the untranslated texts, so it does not depend on the language in use at that
    // moment.
    static const std::vector<ArrangeEntry> entries = makeEntries();
    return entries;
}

QString arrangeName(const ArrangeEntry &entry)
{
    // Tile entries must be caught before the lookup below, as their name is null. With 6 cells in
    // 3 columns the rows are 6 / 3 = 2, giving "Tile 2 x 3".
    if (entry.command == ArrangeCommand::Tile)
        return ArrangeMenu::tr("Tile %1 x %2").arg(entry.tileCells / entry.tileColumns).arg(entry.tileColumns);
    return QCoreApplication::translate("kiv::views::ArrangeMenu", entry.name);
}

QString arrangeTip(const ArrangeEntry &entry)
{
    // Same split as in arrangeName: the tip of a tile entry is null as well, so it is put together
    // from rows and columns.
    if (entry.command == ArrangeCommand::Tile)
        return ArrangeMenu::tr("Fits the selected windows into %1 rows and %2 columns over their frame")
            .arg(entry.tileCells / entry.tileColumns)
            .arg(entry.tileColumns);
    return QCoreApplication::translate("kiv::views::ArrangeMenu", entry.tip);
}

bool arrangeApplies(const ArrangeEntry &entry, int count)
{
    // A tiling may have cells to spare but never too few: 2 x 2 has 4 cells, so it is refused for
    // 5 windows, while 3 windows pass this part of the test. Commands other than tile only need
    // the minimum number.
    return count >= core::minimumSelection(entry.command) && (entry.tileCells == 0 || entry.tileCells >= count);
}

ArrangeMenu::ArrangeMenu(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("ArrangeMenu"));
    TemplateMenu::showPictures(this);
    // QMenu does not show the tool tips of its actions unless told to; each submenu needs the same
    // setting.
    setToolTipsVisible(true);
    struct GroupText {
        ArrangeCommand kind;
        const char *objectName;
        const char *title;
        const char *tip;
    };
    // The order here is the order of the submenus. The texts are only marked at this point and go
    // through tr() when the menus are made.
    const GroupText groups[] = {
        {ArrangeCommand::Align, "ArrangeAlignMenu", QT_TR_NOOP("Align"),
         QT_TR_NOOP("Lines the selected windows up on an edge or a centre line of their frame")},
        {ArrangeCommand::MatchSize, "ArrangeSizeMenu", QT_TR_NOOP("Size"),
         QT_TR_NOOP("Gives the selected windows the width, the height or the size of the first one selected")},
        {ArrangeCommand::Distribute, "ArrangeDistributeMenu", QT_TR_NOOP("Distribute"),
         QT_TR_NOOP("Spaces the selected windows so that the gaps between them are equal")},
        {ArrangeCommand::Tile, "ArrangeTileMenu", QT_TR_NOOP("Tile"),
         QT_TR_NOOP("Fits the selected windows into rows and columns over their frame")},
    };
    const auto &entries = arrangeEntries();
    // Sized before the loops because actions are filled in by table index, group by group, not
    // appended. An entry whose kind had no group would keep a null slot, which updateFor skips.
    m_actions.resize(entries.size());
    for (const GroupText &group : groups) {
        // Each submenu is a child of this menu and is destroyed with it.
        auto *menu = new QMenu(tr(group.title), this);
        menu->setObjectName(QString::fromLatin1(group.objectName));
        TemplateMenu::showPictures(menu);
        menu->setToolTipsVisible(true);
        // Goes through the whole table for each group, so entries of one kind need not stand
        // together, and i stays the table index rather than the position in the submenu.
        for (int i = 0; i < int(entries.size()); ++i) {
            const ArrangeEntry &entry = entries[std::size_t(i)];
            if (entry.command != group.kind)
                continue;
            QAction *action =
                menu->addAction(QIcon(TemplateMenu::picture(entry.picture, TemplateMenu::PICTURE_SIZE)), arrangeName(entry));
            action->setIconVisibleInMenu(true);
            action->setToolTip(arrangeTip(entry));
            // The index is captured by value, so each action reports its own entry after the loop
            // has moved on.
            connect(action, &QAction::triggered, this, [this, i] { emit arrangeChosen(i); });
            m_actions[std::size_t(i)] = action;
            // The group shows the picture of its first command.
            if (menu->icon().isNull())
                menu->setIcon(action->icon());
        }
        // The submenu has its icon by now, taken from its first command; the opener is the action
        // that shows it in this menu.
        QAction *opener = addMenu(menu);
        opener->setIconVisibleInMenu(true);
        opener->setToolTip(tr(group.tip));
        m_groups.push_back({group.kind, menu});
    }
    addSeparator();
    // The picture is a grid of thirds whose upper left 2 x 2 block is one large window, with five
    // single cells around it.
    m_merge = addAction(QIcon(TemplateMenu::picture({r(0, 0, 2.0 / 3, 2.0 / 3), r(2.0 / 3, 0, 1, 1.0 / 3),
                                                     r(2.0 / 3, 1.0 / 3, 1, 2.0 / 3), r(0, 2.0 / 3, 1.0 / 3, 1),
                                                     r(1.0 / 3, 2.0 / 3, 2.0 / 3, 1), r(2.0 / 3, 2.0 / 3, 1, 1)},
                                                    TemplateMenu::PICTURE_SIZE)),
                        tr("Merge"));
    m_merge->setObjectName(QStringLiteral("MergeAction"));
    m_merge->setIconVisibleInMenu(true);
    m_merge->setToolTip(tr("Makes the selected windows one window that covers their frame"));
    // One signal is passed straight on to the other; no index is needed, as merging has no table
    // entry.
    connect(m_merge, &QAction::triggered, this, &ArrangeMenu::mergeChosen);
    // Starts out as for an empty selection. It has to come last, because it works on the actions,
    // groups and merge action made above.
    updateFor(0);
}

void ArrangeMenu::updateFor(int count)
{
    const auto &entries = arrangeEntries();
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (m_actions[i])
            m_actions[i]->setEnabled(arrangeApplies(entries[i], count));
    // Runs after the commands are set, since a submenu can be opened only while at least one of
    // its commands is enabled. With 5 windows the 2 x 2 tiling is off but Tile stays open for the
    // larger ones; with 17 no tiling fits, the largest having 16 cells, and the whole submenu is
    // disabled.
    for (const Group &group : m_groups) {
        const QList<QAction *> commands = group.menu->actions();
        group.menu->menuAction()->setEnabled(
            std::any_of(commands.begin(), commands.end(), [](const QAction *a) { return a->isEnabled(); }));
    }
    // Merge has no table entry for arrangeApplies to judge, so its minimum of two windows is set
    // here.
    if (m_merge)
        m_merge->setEnabled(count >= 2);
}

QMenu *ArrangeMenu::groupMenu(core::ArrangeCommand kind) const
{
    for (const Group &group : m_groups)
        if (group.kind == kind)
            return group.menu;
    // A kind without a submenu gives null, so callers have to check the result.
    return nullptr;
}

QAction *ArrangeMenu::commandAction(int index) const
{
    // The range is checked while the index is still signed, so a negative one gives null instead
    // of turning into a huge unsigned position.
    return index >= 0 && index < int(m_actions.size()) ? m_actions[std::size_t(index)] : nullptr;
}

} // namespace kiv::views
