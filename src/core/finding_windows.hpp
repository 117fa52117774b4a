// The window numbers a finding names. Almost every finding names one or two windows, so those
// stay inline; only a covered window with many windows above it spills to the heap. A check of a
// busy collection makes thousands of findings, and one allocation each was most of its time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kiv::core {

class FindingWindows {
public:
    using value_type = int;
    using size_type = std::size_t;
    using const_iterator = const int *;
    using iterator = const_iterator;

    FindingWindows() = default;
    FindingWindows(std::initializer_list<int> numbers) { assign(numbers.begin(), numbers.end()); }
    explicit FindingWindows(const std::vector<int> &numbers) { assign(numbers.data(), numbers.data() + numbers.size()); }

    void push_back(int number)
    {
        if (m_size < INLINE) {
            m_inline[m_size++] = number;
            return;
        }
        if (m_size == INLINE)
            m_more.assign(m_inline.begin(), m_inline.end());
        m_more.push_back(number);
        ++m_size;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const int *data() const { return m_size <= INLINE ? m_inline.data() : m_more.data(); }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    int operator[](std::size_t i) const { return data()[i]; }
    int front() const { return data()[0]; }

    // Callers that word a finding take the numbers as a plain list.
    operator std::vector<int>() const { return std::vector<int>(begin(), end()); }

    friend bool operator==(const FindingWindows &a, const FindingWindows &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const FindingWindows &a, const std::vector<int> &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::size_t INLINE = 3;

    void assign(const int *from, const int *to)
    {
        for (; from != to; ++from)
            push_back(*from);
    }

    std::array<int, INLINE> m_inline{};
    std::size_t m_size = 0;
    std::vector<int> m_more; // all the numbers once there are more than fit inline
};

} // namespace kiv::core
