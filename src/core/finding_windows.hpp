// The window numbers a finding names. Almost every finding names one or two windows, so up to
// four stay inline; only a covered window with many windows above it goes to the heap. A check of
// a busy collection makes thousands of findings: one allocation each was most of its time, and
// the list is no bigger than a std::vector so the findings stay small.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kiv::core {

class FindingWindows {
public:
    using value_type = int;
    using size_type = std::size_t;
    using const_iterator = const int *;
    using iterator = const_iterator;

    FindingWindows() = default;
    FindingWindows(std::initializer_list<int> numbers) { append(numbers.begin(), numbers.end()); }
    explicit FindingWindows(const std::vector<int> &numbers) { append(numbers.data(), numbers.data() + numbers.size()); }
    FindingWindows(const FindingWindows &o) { append(o.begin(), o.end()); }
    FindingWindows(FindingWindows &&o) noexcept { take(o); }
    FindingWindows &operator=(const FindingWindows &o)
    {
        if (this != &o) {
            FindingWindows copy(o);
            release();
            take(copy);
        }
        return *this;
    }
    FindingWindows &operator=(FindingWindows &&o) noexcept
    {
        if (this != &o) {
            release();
            take(o);
        }
        return *this;
    }
    ~FindingWindows() { release(); }

    void push_back(int number)
    {
        if (m_size == m_capacity) {
            const std::uint32_t capacity = m_capacity * 2;
            int *more = new int[capacity];
            std::copy(begin(), end(), more);
            const std::uint32_t size = m_size;
            release();
            m_heap = more;
            m_size = size;
            m_capacity = capacity;
        }
        data()[m_size++] = number;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const int *data() const { return onHeap() ? m_heap : m_inline; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + m_size; }
    int operator[](std::size_t i) const { return data()[i]; }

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
    static constexpr std::uint32_t INLINE = 4;

    bool onHeap() const { return m_capacity > INLINE; }
    int *data() { return onHeap() ? m_heap : m_inline; }

    void append(const int *from, const int *to)
    {
        for (; from != to; ++from)
            push_back(*from);
    }
    void release()
    {
        if (onHeap())
            delete[] m_heap;
        m_size = 0;
        m_capacity = INLINE;
    }
    // Takes `o`'s numbers and leaves it empty; this one holds nothing before.
    void take(FindingWindows &o) noexcept
    {
        m_size = o.m_size;
        m_capacity = o.m_capacity;
        if (o.onHeap())
            m_heap = o.m_heap;
        else
            std::copy(o.m_inline, o.m_inline + INLINE, m_inline);
        o.m_size = 0;
        o.m_capacity = INLINE;
    }

    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = INLINE;
    union {
        int m_inline[INLINE] = {};
        int *m_heap;
    };
};

} // namespace kiv::core
