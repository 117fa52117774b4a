// The collection commands: list, open, new, copy, delete, filter, decision and cancel.
#include "core/layout_collection.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kiv::core {

namespace {

CustomLayoutPtr renamed(const CustomLayoutPtr &record, long long number)
{
    if (!record || !record->name)
        return record; // a record without a name keeps having none
    const std::string name = customLayoutName(number);
    if (*record->name == name)
        return record;
    auto copy = std::make_shared<CustomLayout>(*record);
    copy->name = name;
    return copy;
}

} // namespace

std::optional<long long> parseDivision(std::string_view text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        return std::numeric_limits<long long>::max();
    return value;
}

std::vector<WindowRatio> windowsInLayerOrder(const DecisionRecord &record)
{
    std::vector<WindowRatio> out;
    out.reserve(record.window_layer.size());
    for (int index : record.window_layer) {
        if (index >= 0 && static_cast<std::size_t>(index) < record.window_ratio.size())
            out.push_back(record.window_ratio[static_cast<std::size_t>(index)]);
    }
    return out;
}

CustomLayoutPtr decidedRecord(long long number, const DecisionRecord &record)
{
    auto stored = std::make_shared<CustomLayout>();
    stored->name = customLayoutName(number);
    stored->layout = LayoutData{record.resol_size, windowsInLayerOrder(record)};
    return stored;
}

void LayoutCollection::setSelection(std::vector<long long> selection)
{
    m.select_MVlayout_list = std::move(selection);
}

long long LayoutCollection::nextLayoutNumber() const
{
    const auto n = static_cast<long long>(m.custom_layout_list.size());
    if (!m.custom_layout_list.contains(n + 1))
        return n + 1;
    return m.custom_layout_list.highestNumber() + 1;
}

std::optional<CardTarget> LayoutCollection::standsFor(long long card) const
{
    const auto &listed = m.MV_template_custom_list_data;
    if (card >= 1 && static_cast<std::size_t>(card) <= listed.size()) {
        const ListedLayout &l = listed[static_cast<std::size_t>(card - 1)];
        return CardTarget{l.number, l.record};
    }
    if (m.isNewCustomLayout && card == static_cast<long long>(m.custom_layout_list.size()) + 1)
        return CardTarget{nextLayoutNumber(), nullptr};
    return std::nullopt;
}

std::optional<CardTarget> LayoutCollection::selectedTarget() const
{
    if (m.select_MVlayout_list.empty())
        return std::nullopt;
    return standsFor(m.select_MVlayout_list.front());
}

CollectionStep LayoutCollection::listRedraw()
{
    std::vector<CustomLayoutList::Entry> byNumber = m.custom_layout_list.entries();
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    auto &listed = m.MV_template_custom_list_data;
    listed.clear();
    for (const auto &[number, record] : byNumber) {
        const std::vector<WindowRatio> *windows = record ? record->windows() : nullptr;
        if (!windows)
            continue;
        if (m._current_division_ && static_cast<long long>(windows->size()) != *m._current_division_)
            continue;
        listed.push_back(ListedLayout{number, record});
    }

    const auto stillShown = [&](long long card) {
        if (card >= 1 && static_cast<std::size_t>(card) <= listed.size())
            return true;
        return m.isNewCustomLayout && card == static_cast<long long>(m.custom_layout_list.size()) + 1;
    };
    std::erase_if(m.select_MVlayout_list, [&](long long card) { return !stillShown(card); });

    CollectionStep step;
    step.redrawList = true;
    return step;
}

CollectionStep LayoutCollection::openSelected()
{
    if (m.select_MVlayout_list.empty())
        return {};
    const long long card = m.select_MVlayout_list.front();
    const auto &listed = m.MV_template_custom_list_data;
    if (card < 1 || static_cast<std::size_t>(card) > listed.size())
        return {};
    const ListedLayout &l = listed[static_cast<std::size_t>(card - 1)];

    CollectionStep step;
    step.view = CollectionStep::View::Editor;
    step.openEditor = CollectionStep::OpenEditor{l.number, l.record};
    return step;
}

CollectionStep LayoutCollection::newLayout()
{
    const auto n = static_cast<long long>(m.custom_layout_list.size());
    if (m.isNewCustomLayout || n >= MV_CUSTOM_LAYOUT_LIMIT)
        return {};

    // The blank card takes the slot after the collection's size; the layout takes a free number.
    const long long card = n + 1;
    m.select_MVlayout_list = {card};
    m.isNewCustomLayout = true;

    CollectionStep step;
    step.blankCard = card;
    step.openEditor = CollectionStep::OpenEditor{nextLayoutNumber(), nullptr};
    step.view = CollectionStep::View::Editor;
    return step;
}

CollectionStep LayoutCollection::copySelected()
{
    if (m.select_MVlayout_list.empty() || m.isNewCustomLayout)
        return {};
    const long long card = m.select_MVlayout_list.front();
    const auto &listed = m.MV_template_custom_list_data;
    if (card < 1 || static_cast<std::size_t>(card) > listed.size())
        return {};
    const CustomLayoutPtr source = listed[static_cast<std::size_t>(card - 1)].record;

    if (static_cast<long long>(m.custom_layout_list.size()) < MV_CUSTOM_LAYOUT_LIMIT) {
        const long long number = nextLayoutNumber();
        auto copy = std::make_shared<CustomLayout>();
        copy->name = customLayoutName(number);
        copy->layout = LayoutData{source->layout->canvas_size, source->layout->window};
        m.custom_layout_list.set(number, std::move(copy));
    }
    return listRedraw();
}

CollectionStep LayoutCollection::deleteSelected()
{
    if (m.select_MVlayout_list.empty())
        return {};
    if (!m.isNewCustomLayout) {
        if (auto target = selectedTarget()) {
            m.custom_layout_list.erase(target->number);
            CustomLayoutList renumbered;
            long long number = 0;
            for (const auto &[old, record] : m.custom_layout_list.entries()) {
                (void)old;
                ++number;
                renumbered.set(number, renamed(record, number));
            }
            m.custom_layout_list = std::move(renumbered);
        }
    }
    return listRedraw();
}

CollectionStep LayoutCollection::setDivision(std::optional<std::string_view> division)
{
    if (!division)
        return {};
    m._current_division_ = parseDivision(*division);
    return listRedraw();
}

CollectionStep LayoutCollection::decision(const DecisionRecord *record)
{
    CollectionStep step;
    step.view = CollectionStep::View::List;
    if (!record)
        return step;

    if (!m.select_MVlayout_list.empty()) {
        if (auto target = selectedTarget()) {
            m.custom_layout_list.set(target->number, decidedRecord(target->number, *record));
            m.isNewCustomLayout = false;
            m.select_MVlayout_list.clear();
        }
    }
    step.redrawList = listRedraw().redrawList;
    return step;
}

CollectionStep LayoutCollection::cancel()
{
    CollectionStep step;
    if (m.isNewCustomLayout) {
        m.isNewCustomLayout = false;
        m.select_MVlayout_list.clear();
        step = listRedraw();
    }
    step.view = CollectionStep::View::List;
    return step;
}

CollectionStep LayoutCollection::replaceCollection(CustomLayoutList layouts)
{
    m.custom_layout_list = std::move(layouts);
    m.select_MVlayout_list.clear();
    return listRedraw();
}

CollectionStep LayoutCollection::restore(CustomLayoutList layouts, std::vector<long long> selection)
{
    m.custom_layout_list = std::move(layouts);
    m.select_MVlayout_list = std::move(selection);
    m.isNewCustomLayout = false;
    return listRedraw();
}

} // namespace kiv::core
