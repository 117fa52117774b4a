// Pickle protocol 4 writer: an opcode emitter laid out the way CPython's pickler writes, and a
// writer for whole plain value documents.
#pragma once

#include "formats/pickle_value.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kiv::formats {

// Emits one protocol 4 stream. Every call that starts a value first closes the current frame
// when it has reached 64 KiB, as CPython does, so equal structures give equal bytes.
class PickleWriter {
public:
    static constexpr std::size_t kBatchSize = 1000; // items per APPENDS / SETITEMS

    explicit PickleWriter(std::size_t expectedSize = 256);

    void none();
    void boolean(bool b);
    void integer(std::int64_t v);
    void real(double d);
    // Writes the text and memoizes it; returns its memo index.
    std::uint32_t text(std::string_view utf8);
    // A memo reference to an object written before.
    void get(std::uint32_t index);

    // EMPTY_LIST / EMPTY_DICT and MEMOIZE; returns the memo index.
    std::uint32_t beginList();
    std::uint32_t beginDict();
    // Writes a list's n items (or a dict's n pairs) through `item(i)`, in batches as CPython does:
    // one item with APPEND / SETITEM, more with MARK ... APPENDS / SETITEMS per batch.
    template <class F>
    void listItems(std::size_t n, F &&item)
    {
        batches(n, item, kAppend, kAppends);
    }
    template <class F>
    void dictItems(std::size_t n, F &&pair)
    {
        batches(n, pair, kSetItem, kSetItems);
    }
    // A tuple of n: beginTuple, the n items, endTuple. An empty tuple is written whole by
    // beginTuple and is not memoized (endTuple returns nullopt for it).
    void beginTuple(std::size_t n);
    std::optional<std::uint32_t> endTuple(std::size_t n);

    // The pieces of those batches, for writers that walk a tree iteratively.
    void putMark() { put('('); }
    void putBatchEnd(bool dict, bool single)
    {
        put(dict ? (single ? kSetItem : kSetItems) : (single ? kAppend : kAppends));
    }

    // STOP, and the stream.
    std::vector<std::uint8_t> finish();

private:
    static constexpr std::uint8_t kAppend = 'a';
    static constexpr std::uint8_t kAppends = 'e';
    static constexpr std::uint8_t kSetItem = 's';
    static constexpr std::uint8_t kSetItems = 'u';

    template <class F>
    void batches(std::size_t n, F &item, std::uint8_t one, std::uint8_t many)
    {
        if (n == 1) {
            item(std::size_t(0));
            put(one);
            return;
        }
        for (std::size_t i = 0; i < n;) {
            put('(');
            const std::size_t end = n - i > kBatchSize ? i + kBatchSize : n;
            for (; i < end; ++i)
                item(i);
            put(many);
        }
    }

    void startValue(); // the frame boundary
    std::uint32_t memoize();
    std::uint8_t *room(std::size_t n)
    {
        if (m_len + n > m_buf.size())
            m_buf.resize(std::max(m_buf.size() * 2, m_len + n));
        std::uint8_t *p = m_buf.data() + m_len;
        m_len += n;
        return p;
    }
    void put(std::uint8_t b) { *room(1) = b; }
    void closeFrame(bool last);
    void openFrame();

    std::vector<std::uint8_t> m_buf;
    std::size_t m_len = 0;
    std::size_t m_frameStart = 0; // first byte after the current frame's header
    std::uint32_t m_memo = 0;
};

// Writes a whole document as a protocol 4 stream. A node reached twice is written once and
// referenced again through the memo; the walk is iterative.
std::vector<std::uint8_t> writePickle(const PickleDocument &doc, PickleValue root);

} // namespace kiv::formats
