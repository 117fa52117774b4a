// The custom layout collection, its card-list state and the commands that change them.
#pragma once

#include "core/custom_layout.hpp"
#include "core/decision_record.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::core {

// A layout shown in the card list; its card number is its position in the list, from 1.
struct ListedLayout {
    long long number = 0;
    CustomLayoutPtr record; // has "layout" and "window"
    const std::vector<WindowRatio> &windows() const { return *record->windows(); }
};

// The layout a card number stands for; `record` is null for the new layout being made.
struct CardTarget {
    long long number = 0;
    CustomLayoutPtr record;
};

struct CollectionState {
    CustomLayoutList customLayoutList;
    std::vector<long long> selectMvLayoutList; // card numbers; commands use the first
    bool isNewCustomLayout = false;
    std::optional<long long> currentDivision; // window count a listed layout must have
    std::string nameFilter;                   // part of the name a listed layout must have
    // Position p of the card list at index p - 1: the layout number and its record (whose window
    // list is the card's picture).
    std::vector<ListedLayout> mvTemplateCustomListData;
};

// A new layout being made: the card its blank card takes (the slot after the collection's size)
// and the number the layout will be stored under.
struct NewLayoutStart {
    long long card = 0;
    long long number = 0;
    friend bool operator==(const NewLayoutStart &, const NewLayoutStart &) = default;
};

class LayoutCollection {
public:
    const CollectionState &state() const { return m; }
    const CustomLayoutList &layouts() const { return m.customLayoutList; }
    const std::vector<long long> &selection() const { return m.selectMvLayoutList; }
    const std::vector<ListedLayout> &listed() const { return m.mvTemplateCustomListData; }

    // The selected card numbers, in the order they were picked (commands use the first, a Shift
    // click extends from the last).
    void setSelection(std::vector<long long> selection);
    // A new layout is being made: its blank card stands at the end of the list.
    bool makingNewLayout() const { return m.isNewCustomLayout; }

    // What card number `card` stands for: a position of the list, or while a new layout is being
    // made, the card n + 1 of the new layout; anything else stands for nothing.
    std::optional<CardTarget> standsFor(long long card) const;

    // The number a new or copied layout gets: n + 1, or, when a collection read from a file already
    // uses n + 1, the number after the highest one, so nothing is ever overwritten.
    long long nextLayoutNumber() const;

    // Rebuilds the card list from the collection and the filter. The selection keeps the cards that
    // are still drawn (and the new layout's card while one is made); the rest is dropped, so a
    // command never acts on a card the user cannot see selected.
    void listRedraw();

    // The commands of the card list. Each relists the cards where the layouts changed.
    // The first selected listed layout, to be opened in the editor ("CustomLayoutEditor").
    std::optional<CardTarget> openSelected() const;
    // Starts a new layout ("CSLayoutNew"): selects its blank card; none while one is made or at
    // the limit.
    std::optional<NewLayoutStart> newLayout();
    void copySelected();   // "CSLayoutCopy"
    void deleteSelected(); // "CSLayoutDelete"
    // The division filter ("custom_division"); false (nothing relisted) for no option.
    bool setDivision(std::optional<std::string_view> division);
    // The Layout Filter's text: only layouts whose title, name or a window label holds it are
    // listed (with the division).
    void setNameFilter(std::string_view typed);
    // Stores the edited layout under the selected card ("CSLayoutDecision"); false when nothing
    // was stored (no option, or no selected card).
    bool decision(const DecisionRecord *record);
    // Leaves the editor ("CSLayoutCancel"): a new layout being made is dropped. True when that
    // took its blank card away (the list is drawn anew).
    bool cancel();

    // Gives layout `number` the title `title` (an empty one removes it); false when there is no
    // such layout. The name and the number stay.
    bool setTitle(long long number, std::string_view title);

    // A collection read from a file, taken as stored; the filter stays and the selection is cleared.
    void replaceCollection(CustomLayoutList layouts);

    // The edit history's way back (or forward): the collection and the selection as they were.
    void restore(CustomLayoutList layouts, std::vector<long long> selection);

private:
    std::optional<CardTarget> selectedTarget() const;

    CollectionState m;
};

// The record a decision stores as layout `number`. The editor changes windows, never the title:
// the title of `replaced` (the record the decision overwrites, if any) is kept.
CustomLayoutPtr decidedRecord(long long number, const DecisionRecord &record,
                              const CustomLayout *replaced = nullptr);

// The filter a division text sets: a number when the text is decimal digits only, else none.
// Digits too large for a number filter on a count no layout can have.
std::optional<long long> parseDivision(std::string_view text);

// The window list a decision stores: the rectangles in layer order, layer k taking the rectangle
// at its window index windowLayer[k]; an index outside the rectangle list has nothing to show
// and is left out. With the identity table the editor delivers, this is windowRatio as it is.
std::vector<WindowRatio> windowsInLayerOrder(const DecisionRecord &record);

} // namespace kiv::core
