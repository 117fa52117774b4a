// The custom layout collection.
#include "core/custom_layout.hpp"

#include <algorithm>
#include <cstdio>

namespace kiv::core {

// Forms and picks layout names, and keeps the numbered collection of layouts. The collection holds
// its entries in a vector for their order and a map from number to vector index for lookup. Each
// change must keep the two in step, as find, set and erase trust the stored index without checking
// it against the entry.
std::string customLayoutName(long long number)
{
    char buf[32];
    // Three digits are a minimum, so 7 gives cmv007 and 1234 gives cmv1234.
    std::snprintf(buf, sizeof buf, "cmv%03lld", number);
    return buf;
}

std::string layoutShownName(const CustomLayout &record)
{
    if (record.title && !record.title->empty())
        return *record.title;
    return record.name.value_or(std::string());
}

bool hasLabels(const std::vector<WindowRatio> &windows)
{
    return std::any_of(windows.begin(), windows.end(), [](const WindowRatio &w) { return !w.label.empty(); });
}

CustomLayoutPtr CustomLayoutList::find(long long number) const
{
    const auto it = m_position.find(number);
    // A number stored with a null record also yields null, so contains reports it as absent.
    return it == m_position.end() ? nullptr : m_entries[it->second].second;
}

void CustomLayoutList::set(long long number, CustomLayoutPtr record)
{
    // The size before the append is the index the new entry will take; for a known number
    // try_emplace leaves the old index alone.
    const auto [it, added] = m_position.try_emplace(number, m_entries.size());
    if (!added) {
        m_entries[it->second].second = std::move(record);
        return;
    }
    m_entries.emplace_back(number, std::move(record));
}

bool CustomLayoutList::erase(long long number)
{
    const auto it = m_position.find(number);
    if (it == m_position.end())
        return false;
    // The index is copied out because erasing from the map invalidates the iterator.
    const std::size_t at = it->second;
    m_position.erase(it);
    m_entries.erase(m_entries.begin() + std::ptrdiff_t(at));
    // Entries behind the removed one have slid down by one: erasing index 1 of 4 rewrites indices
    // 1 and 2.
    for (std::size_t i = at; i < m_entries.size(); ++i)
        m_position[m_entries[i].first] = i;
    return true;
}

long long CustomLayoutList::highestNumber() const
{
    // An empty list gives 0, and so does one without positive numbers.
    long long high = 0;
    for (const auto &e : m_entries)
        high = std::max(high, e.first);
    return high;
}

bool operator==(const CustomLayoutList &a, const CustomLayoutList &b)
{
    if (a.m_entries.size() != b.m_entries.size())
        return false;
    for (std::size_t i = 0; i < a.m_entries.size(); ++i) {
        const auto &x = a.m_entries[i];
        const auto &y = b.m_entries[i];
        if (x.first != y.first)
            return false;
        // A shared record, or null on both sides, is equal without comparing contents. Order
        // counts too: the same entries in another order are unequal.
        if (x.second == y.second)
            continue;
        if (!x.second || !y.second || !(*x.second == *y.second))
            return false;
    }
    return true;
}

} // namespace kiv::core
