// The custom layout collection.
#include "core/custom_layout.hpp"

#include <algorithm>
#include <cstdio>

namespace kiv::core {

std::string customLayoutName(long long number)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "cmv%03lld", number);
    return buf;
}

CustomLayoutPtr CustomLayoutList::find(long long number) const
{
    for (const auto &e : m_entries)
        if (e.first == number)
            return e.second;
    return nullptr;
}

void CustomLayoutList::set(long long number, CustomLayoutPtr record)
{
    for (auto &e : m_entries) {
        if (e.first == number) {
            e.second = std::move(record);
            return;
        }
    }
    m_entries.emplace_back(number, std::move(record));
}

bool CustomLayoutList::erase(long long number)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [number](const Entry &e) { return e.first == number; });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

long long CustomLayoutList::highestNumber() const
{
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
        if (x.second == y.second)
            continue;
        if (!x.second || !y.second || !(*x.second == *y.second))
            return false;
    }
    return true;
}

} // namespace kiv::core
