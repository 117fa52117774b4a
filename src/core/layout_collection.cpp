// The collection commands: list, open, new, copy, delete, filter, decision and cancel.
#include "core/layout_collection.hpp"

#include "core/layout_name_filter.hpp"
#include "core/layout_titles.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kiv::core {

namespace {

// Commands here work on one shared state: the numbered records, the filtered card list built from
// them and the selected card numbers. A card number is a position in that list, not a layout
// number, so copying, deleting and storing first look the card up to reach a record. After the
// records or a filter change, listRedraw must run, because it rebuilds the positions and drops
// selected cards that are gone. Stored records are replaced by new objects, not edited in place.
CustomLayoutPtr renamed(const CustomLayoutPtr &record, long long number)
{
    if (!record || !record->name)
        return record; // a record without a name keeps having none
    const std::string name = customLayoutName(number);
    if (*record->name == name)
        return record;
    // The card list can hold this same record, so the new name goes into a copy.
    auto copy = std::make_shared<CustomLayout>(*record);
    copy->name = name;
    return copy;
}

} // namespace

std::optional<long long> parseDivision(std::string_view text)
{
    // from_chars alone would accept "-3" and read "12a" as 12; this test turns both away, so no
    // filter is set.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, which would list layouts with zero windows; the
    // maximum matches none.
    if (res.ec == std::errc::result_out_of_range)
        return std::numeric_limits<long long>::max();
    return value;
}

std::vector<WindowRatio> windowsInLayerOrder(const DecisionRecord &record)
{
    std::vector<WindowRatio> out;
    out.reserve(record.windowLayer.size());
    // With three rectangles, the layers {2, 0, 5} give rectangle 2, then 0; the 5 is skipped and
    // later layers move up. An index that occurs twice gives its rectangle twice.
    for (int index : record.windowLayer) {
        if (index >= 0 && static_cast<std::size_t>(index) < record.windowRatio.size())
            out.push_back(record.windowRatio[static_cast<std::size_t>(index)]);
    }
    return out;
}

CustomLayoutPtr decidedRecord(long long number, const DecisionRecord &record, const CustomLayout *replaced)
{
    auto stored = std::make_shared<CustomLayout>();
    stored->name = customLayoutName(number);
    stored->layout = LayoutData{record.resolSize, windowsInLayerOrder(record)};
    if (replaced)
        stored->title = replaced->title;
    return stored;
}

void LayoutCollection::setSelection(std::vector<long long> selection)
{
    m.selectMvLayoutList = std::move(selection);
}

long long LayoutCollection::nextLayoutNumber() const
{
    // Numbers may have gaps: for 1, 2, 5 the size is 3 and 4 is free, so 4 is taken; for 1, 2, 4
    // it is in use, so the result is 5.
    const auto n = static_cast<long long>(m.customLayoutList.size());
    if (!m.customLayoutList.contains(n + 1))
        return n + 1;
    return m.customLayoutList.highestNumber() + 1;
}

std::optional<CardTarget> LayoutCollection::standsFor(long long card) const
{
    const auto &listed = m.mvTemplateCustomListData;
    if (card >= 1 && static_cast<std::size_t>(card) <= listed.size()) {
        const ListedLayout &l = listed[static_cast<std::size_t>(card - 1)];
        return CardTarget{l.number, l.record};
    }
    // The card list is never longer than the collection, so the card after the collection's size
    // cannot also be a listed position, even with a filter set.
    if (m.isNewCustomLayout && card == static_cast<long long>(m.customLayoutList.size()) + 1)
        return CardTarget{nextLayoutNumber(), nullptr};
    return std::nullopt;
}

std::optional<CardTarget> LayoutCollection::selectedTarget() const
{
    if (m.selectMvLayoutList.empty())
        return std::nullopt;
    return standsFor(m.selectMvLayoutList.front());
}

void LayoutCollection::listRedraw()
{
    // Sorting works on a copy, so the cards come in number order while the collection keeps its
    // own order.
    std::vector<CustomLayoutList::Entry> byNumber = m.customLayoutList.entries();
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    auto &listed = m.mvTemplateCustomListData;
    listed.clear();
    for (const auto &[number, record] : byNumber) {
        const std::vector<WindowRatio> *windows = record ? record->windows() : nullptr;
        // Such a record gets no card but still counts in the collection's size, and so in the
        // blank card's position.
        if (!windows)
            continue;
        if (m.currentDivision && static_cast<long long>(windows->size()) != *m.currentDivision)
            continue;
        if (!layoutMatchesFilter(*record, number, m.nameFilter))
            continue;
        listed.push_back(ListedLayout{number, record});
    }

    const auto stillShown = [&](long long card) {
        if (card >= 1 && static_cast<std::size_t>(card) <= listed.size())
            return true;
        return m.isNewCustomLayout && card == static_cast<long long>(m.customLayoutList.size()) + 1;
    };
    // Needs the finished list. If a filter leaves 2 of 5 layouts, the selection {2, 4} becomes
    // {2}, while the blank card 6 stays as long as a new layout is being made.
    std::erase_if(m.selectMvLayoutList, [&](long long card) { return !stillShown(card); });
}

std::optional<CardTarget> LayoutCollection::openSelected() const
{
    if (m.selectMvLayoutList.empty())
        return std::nullopt;
    const long long card = m.selectMvLayoutList.front();
    const auto &listed = m.mvTemplateCustomListData;
    // Unlike standsFor, this gives nothing for the blank card, which has no record to open.
    if (card < 1 || static_cast<std::size_t>(card) > listed.size())
        return std::nullopt;
    const ListedLayout &l = listed[static_cast<std::size_t>(card - 1)];
    return CardTarget{l.number, l.record};
}

std::optional<NewLayoutStart> LayoutCollection::newLayout()
{
    const auto n = static_cast<long long>(m.customLayoutList.size());
    if (m.isNewCustomLayout || n >= MV_CUSTOM_LAYOUT_LIMIT)
        return std::nullopt;

    // The blank card takes the slot after the collection's size; the layout takes a free number.
    const long long card = n + 1;
    m.selectMvLayoutList = {card};
    m.isNewCustomLayout = true;
    // Card and number can differ: with layouts 1, 2 and 4 the blank card is 4 but the number is 5.
    return NewLayoutStart{card, nextLayoutNumber()};
}

void LayoutCollection::copySelected()
{
    if (m.selectMvLayoutList.empty() || m.isNewCustomLayout)
        return;
    const long long card = m.selectMvLayoutList.front();
    const auto &listed = m.mvTemplateCustomListData;
    if (card < 1 || static_cast<std::size_t>(card) > listed.size())
        return;
    // Holds its own reference to the record, whose layout is set because listRedraw lists only
    // records with windows.
    const CustomLayoutPtr source = listed[static_cast<std::size_t>(card - 1)].record;

    if (static_cast<long long>(m.customLayoutList.size()) < MV_CUSTOM_LAYOUT_LIMIT) {
        const long long number = nextLayoutNumber();
        auto copy = std::make_shared<CustomLayout>();
        copy->name = customLayoutName(number);
        copy->layout = LayoutData{source->layout->canvasSize, source->layout->window};
        copy->title = source->title; // with the labels: what the user copied, renamed when he likes
        m.customLayoutList.set(number, std::move(copy));
    }
    listRedraw();
}

void LayoutCollection::deleteSelected()
{
    if (m.selectMvLayoutList.empty())
        return;
    // While a new layout is being made nothing is deleted and the cards are only relisted.
    if (!m.isNewCustomLayout) {
        if (auto target = selectedTarget()) {
            m.customLayoutList.erase(target->number);
            // A separate list keeps a new number from landing on a record not yet moved. After
            // deleting 2 of 1 to 4, the old 3 becomes 2 and 4 becomes 3. The selection keeps its
            // position, so the next card moves under it.
            CustomLayoutList renumbered;
            long long number = 0;
            for (const auto &[old, record] : m.customLayoutList.entries()) {
                (void)old;
                ++number;
                renumbered.set(number, renamed(record, number));
            }
            m.customLayoutList = std::move(renumbered);
        }
    }
    listRedraw();
}

bool LayoutCollection::setDivision(std::optional<std::string_view> division)
{
    if (!division)
        return false;
    // Text that is not a number clears the filter, whereas a missing option leaves it as it was.
    m.currentDivision = parseDivision(*division);
    listRedraw();
    return true;
}

void LayoutCollection::setNameFilter(std::string_view typed)
{
    m.nameFilter = normalizedNameFilter(typed);
    listRedraw();
}

bool LayoutCollection::decision(const DecisionRecord *record)
{
    bool stored = false;
    if (record && !m.selectMvLayoutList.empty()) {
        if (auto target = selectedTarget()) {
            // The target was looked up before this change, since adding a record shifts the blank
            // card's slot. It also keeps the replaced record alive while its title is read.
            m.customLayoutList.set(target->number, decidedRecord(target->number, *record, target->record.get()));
            m.isNewCustomLayout = false;
            m.selectMvLayoutList.clear();
            stored = true;
        }
    }
    if (record)
        listRedraw();
    return stored;
}

bool LayoutCollection::cancel()
{
    if (!m.isNewCustomLayout)
        return false;
    m.isNewCustomLayout = false;
    m.selectMvLayoutList.clear();
    listRedraw();
    return true;
}

bool LayoutCollection::setTitle(long long number, std::string_view title)
{
    const CustomLayoutPtr record = m.customLayoutList.find(number);
    if (!record)
        return false;
    m.customLayoutList.set(number, withTitle(record, title));
    // The name filter also looks at titles, so a new title can add or remove the card.
    listRedraw();
    return true;
}

void LayoutCollection::replaceCollection(CustomLayoutList layouts)
{
    m.customLayoutList = std::move(layouts);
    m.selectMvLayoutList.clear();
    listRedraw();
}

void LayoutCollection::restore(CustomLayoutList layouts, std::vector<long long> selection)
{
    m.customLayoutList = std::move(layouts);
    m.selectMvLayoutList = std::move(selection);
    // Must come before listRedraw, which would otherwise keep a restored selection of the blank
    // card.
    m.isNewCustomLayout = false;
    listRedraw();
}

} // namespace kiv::core
