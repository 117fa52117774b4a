// The plain-data pickle reader: one iterative pass over the opcodes, every length and count checked.
#include "formats/pickle_reader.hpp"

#include "formats/pickle_opcodes.hpp"
#include "formats/pickle_text.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace kiv::formats {

namespace {

namespace op = pickle_op;
using namespace pickle_text;

std::uint64_t loadLE(const std::uint8_t *p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

const char *refusal(std::uint8_t code)
{
    switch (code) {
    case op::GLOBAL:
    case op::STACK_GLOBAL:
        return "a class or function named by the stream is not plain data";
    case op::REDUCE:
        return "a call is not plain data";
    case op::BUILD:
        return "setting an object's state is not plain data";
    case op::INST:
    case op::OBJ:
    case op::NEWOBJ:
    case op::NEWOBJ_EX:
        return "an object built from a class is not plain data";
    case op::EXT1:
    case op::EXT2:
    case op::EXT4:
        return "an extension code is not plain data";
    case op::PERSID:
    case op::BINPERSID:
        return "a persistent reference is not plain data";
    case op::BINBYTES:
    case op::SHORT_BINBYTES:
    case op::BINBYTES8:
        return "bytes are not plain data";
    case op::BYTEARRAY8:
        return "a bytearray is not plain data";
    case op::EMPTY_SET:
    case op::ADDITEMS:
    case op::FROZENSET:
        return "a set is not plain data";
    case op::NEXT_BUFFER:
    case op::READONLY_BUFFER:
        return "an out-of-band buffer is not plain data";
    default:
        return nullptr;
    }
}

// The value stack: a vector whose push is small enough to inline, so a value goes from registers
// straight into its slot (a copy through memory stalls on store forwarding in the hot loop).
class ValueStack {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const PickleValue *data() const { return m_buf.data(); }
    const PickleValue &operator[](std::size_t i) const { return m_buf[i]; }
    const PickleValue &back() const { return m_buf[m_size - 1]; }
    void pop_back() { --m_size; }
    void resize(std::size_t n) { m_size = n; } // shrinks only
    void push_back(PickleValue v)
    {
        if (m_size == m_buf.size()) [[unlikely]]
            grow();
        m_buf[m_size++] = v;
    }

private:
    [[gnu::noinline]] void grow() { m_buf.resize(std::max<std::size_t>(64, m_buf.size() * 2)); }

    std::vector<PickleValue> m_buf;
    std::size_t m_size = 0;
};

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const PickleLimits &limits)
        : m_begin(bytes.data()), m_p(bytes.data()), m_end(bytes.data() + bytes.size()), m_limits(limits)
    {
    }

    std::optional<PickleDocument> run(std::string *error, PickleFailure *failure)
    {
        if (!parse()) {
            if (error)
                *error = std::move(m_error);
            if (failure)
                *failure = m_failure;
            return std::nullopt;
        }
        return std::move(m_doc);
    }

private:
    bool parse();
    [[gnu::always_inline]] inline bool step();

    std::size_t remaining() const { return std::size_t(m_end - m_p); }
    std::size_t fence() const { return m_marks.empty() ? 0 : m_marks.back(); }
    std::size_t above() const { return m_stack.size() - fence(); }

    bool fail(const std::string &why)
    {
        const char *opName = op::name(m_op);
        m_error = std::string(opName ? opName : "opcode") + " at byte " + std::to_string(m_opPos) +
                  ": " + why;
        return false;
    }
    bool failAs(PickleFailure kind, const std::string &why)
    {
        m_failure = kind;
        return fail(why);
    }
    bool truncated() { return failAs(PickleFailure::Truncated, "the stream ends inside this opcode"); }
    bool underflow() { return fail("the stack holds too few values"); }

    bool need(std::size_t n) { return remaining() >= n || truncated(); }

    bool charge(std::uint64_t n)
    {
        m_charged += n;
        if (m_charged > m_limits.maxValues)
            return fail("the stream builds more than " + std::to_string(m_limits.maxValues) +
                        " values");
        return true;
    }

    [[gnu::always_inline]] bool push(PickleValue v, std::uint64_t cost = 1)
    {
        m_charged += cost;
        if (m_stack.size() >= m_limits.maxStack || m_charged > m_limits.maxValues) [[unlikely]]
            return pushRefused();
        m_stack.push_back(v);
        return true;
    }
    [[gnu::noinline]] bool pushRefused()
    {
        if (m_stack.size() >= m_limits.maxStack)
            return fail("more than " + std::to_string(m_limits.maxStack) + " values on the stack");
        return charge(0);
    }

    bool checkDepth(PickleValue v)
    {
        if (m_doc.depth(v) > m_limits.maxDepth)
            return fail("values nest deeper than " + std::to_string(m_limits.maxDepth) + " levels");
        return true;
    }

    bool readLine(std::string_view &line)
    {
        const void *nl = std::memchr(m_p, '\n', remaining());
        if (!nl)
            return failAs(PickleFailure::Truncated, "the stream ends inside this opcode's text line");
        const auto *end = static_cast<const std::uint8_t *>(nl);
        line = std::string_view(reinterpret_cast<const char *>(m_p), std::size_t(end - m_p));
        m_p = end + 1;
        return true;
    }

    bool popMark(std::size_t &mark)
    {
        if (m_marks.empty())
            return fail("no MARK is open");
        mark = m_marks.back();
        m_marks.pop_back();
        return true;
    }

    bool pushText(std::string_view utf8)
    {
        PickleValue v = m_doc.addText(utf8);
        return push(v);
    }

    bool pushUtf8(std::size_t len)
    {
        if (!need(len))
            return false;
        if (!validUtf8(m_p, len))
            return fail("the text is not valid UTF-8");
        std::string_view s(reinterpret_cast<const char *>(m_p), len);
        m_p += len;
        return pushText(s);
    }

    // Python 2 byte strings load as str through the ASCII codec, as Python 3 does by default.
    bool pushAsciiText(std::string_view s)
    {
        if (!isAscii(s))
            return fail("a byte string that is not ASCII does not load as text");
        return pushText(s);
    }

    bool pushContainer(PickleKind kind, std::size_t from)
    {
        std::span<const PickleValue> items(m_stack.data() + from, m_stack.size() - from);
        if (kind == PickleKind::Dict) {
            if (items.size() % 2 != 0)
                return fail("an odd number of values cannot form key, value pairs");
            if (!checkKeys(items))
                return false;
        }
        PickleValue v = m_doc.addContainer(kind, items);
        m_stack.resize(from);
        return checkDepth(v) && push(v);
    }

    bool checkKeys(std::span<const PickleValue> pairs)
    {
        for (std::size_t i = 0; i < pairs.size(); i += 2)
            if (!m_doc.hashable(pairs[i]))
                return fail(pairs[i].kind == PickleKind::Tuple
                                ? "a tuple holding a list or dict cannot be a dict key"
                                : std::string("a ") + pythonTypeName(pairs[i].kind) +
                                      " cannot be a dict key");
        return true;
    }

    // Adds stack values [from, end) to the container at `target`.
    bool addTo(std::size_t target, std::size_t from, PickleKind kind)
    {
        const PickleValue c = m_stack[target];
        if (c.kind != kind)
            return fail(std::string("the target is a ") + pythonTypeName(c.kind) + ", not a " +
                        pythonTypeName(kind));
        if (m_doc.shared(c))
            return fail(std::string("the ") + pythonTypeName(kind) +
                        " is referenced more than once and may not change");
        std::span<const PickleValue> items(m_stack.data() + from, m_stack.size() - from);
        if (kind == PickleKind::Dict) {
            if (items.size() % 2 != 0)
                return fail("an odd number of values cannot form key, value pairs");
            if (!checkKeys(items))
                return false;
        }
        m_doc.extend(c, items);
        m_stack.resize(from);
        return checkDepth(c);
    }

    bool memoPut(std::uint64_t index)
    {
        if (above() == 0)
            return underflow();
        const PickleValue v = m_stack.back();
        if (index < m_memo.size()) {
            m_memo[index] = v;
        } else if (index == m_memo.size()) {
            bool known = false;
            if (!m_sparse.empty())
                known = m_sparse.erase(index) > 0;
            m_memo.push_back(v);
            if (!known)
                ++m_memoCount;
        } else {
            if (m_sparse.size() >= m_limits.maxStack)
                return fail("too many memo entries");
            if (m_sparse.insert_or_assign(index, v).second)
                ++m_memoCount;
        }
        return true;
    }

    bool memoGet(std::uint64_t index)
    {
        PickleValue v;
        if (index < m_memo.size()) {
            v = m_memo[index];
        } else {
            auto it = m_sparse.find(index);
            if (it == m_sparse.end())
                return fail("memo index " + std::to_string(index) + " holds nothing");
            v = it->second;
        }
        m_doc.markShared(v);
        return push(v, m_doc.weight(v));
    }

    bool pushLong(const std::uint8_t *data, std::size_t n)
    {
        // Two's complement, little-endian; any length, as long as the value fits in 64 bits.
        if (n == 0)
            return push(PickleValue::integer(0));
        const bool negative = (data[n - 1] & 0x80) != 0;
        const std::uint8_t fill = negative ? 0xff : 0x00;
        std::size_t used = n;
        while (used > 8 && data[used - 1] == fill)
            --used;
        if (used > 8 || (used == 8 && n > 8 && ((data[7] & 0x80) != 0) != negative))
            return fail("the integer does not fit in 64 bits");
        std::uint64_t bits = loadLE(data, int(used));
        if (negative && used < 8)
            bits |= ~std::uint64_t(0) << (used * 8);
        return push(PickleValue::integer(static_cast<std::int64_t>(bits)));
    }

    const std::uint8_t *m_begin;
    const std::uint8_t *m_p;
    const std::uint8_t *m_end;
    const PickleLimits &m_limits;
    std::size_t m_opPos = 0;
    std::uint8_t m_op = 0;
    std::string m_error;
    PickleDocument m_doc;
    ValueStack m_stack;
    std::vector<std::size_t> m_marks;
    std::vector<PickleValue> m_memo;  // indexes 0 .. n-1, as MEMOIZE fills them
    std::unordered_map<std::uint64_t, PickleValue> m_sparse; // indexes PUT out of order
    std::uint64_t m_memoCount = 0;
    std::uint64_t m_charged = 0;
    bool m_stopped = false;
    PickleFailure m_failure = PickleFailure::Malformed;
};

bool Reader::parse()
{
    const std::size_t size = remaining();
    if (size > m_limits.maxBytes) {
        m_error = "the stream is larger than " + std::to_string(m_limits.maxBytes) + " bytes";
        return false;
    }
    if (size == 0 || *m_p != op::PROTO) {
        m_error = size == 0 ? "the stream is empty"
                            : "the stream does not begin with a protocol marker (PROTO)";
        return false;
    }
    m_doc.reserve(size / 32 + 4, size / 6 + 4, size / 16 + 4);
    while (!m_stopped) {
        if (m_p == m_end) {
            m_error = "the stream ends without STOP";
            m_failure = PickleFailure::Truncated;
            return false;
        }
        if (!step())
            return false;
    }
    if (m_p != m_end) {
        m_error = std::to_string(remaining()) + " bytes follow STOP";
        return false;
    }
    return true;
}

inline bool Reader::step()
{
    m_opPos = std::size_t(m_p - m_begin);
    m_op = *m_p++;
    switch (m_op) {
    case op::PROTO: {
        if (!need(1))
            return false;
        const int proto = *m_p++;
        if (proto < 2 || proto > 5)
            return fail("protocol " + std::to_string(proto) + " is not read (2 to 5 are)");
        return true;
    }
    case op::FRAME: {
        if (!need(8))
            return false;
        const std::uint64_t len = loadLE(m_p, 8);
        m_p += 8;
        if (len > remaining())
            return failAs(PickleFailure::Truncated, "the frame runs past the end of the stream");
        return true;
    }
    case op::STOP:
        if (!m_marks.empty())
            return fail("a MARK is still open");
        if (m_stack.size() != 1)
            return fail(m_stack.empty() ? std::string("the stack is empty")
                                        : std::to_string(m_stack.size()) +
                                              " values are left where one is expected");
        m_doc.setRoot(m_stack.back());
        m_stopped = true;
        return true;

    // Scalars.
    case op::NONE:
        return push(PickleValue::none());
    case op::NEWTRUE:
        return push(PickleValue::boolean(true));
    case op::NEWFALSE:
        return push(PickleValue::boolean(false));
    case op::BININT1:
        if (!need(1))
            return false;
        return push(PickleValue::integer(*m_p++));
    case op::BININT2: {
        if (!need(2))
            return false;
        const auto v = std::int64_t(loadLE(m_p, 2));
        m_p += 2;
        return push(PickleValue::integer(v));
    }
    case op::BININT: {
        if (!need(4))
            return false;
        const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(loadLE(m_p, 4)));
        m_p += 4;
        return push(PickleValue::integer(v));
    }
    case op::LONG1: {
        if (!need(1))
            return false;
        const std::size_t n = *m_p++;
        if (!need(n))
            return false;
        const std::uint8_t *data = m_p;
        m_p += n;
        return pushLong(data, n);
    }
    case op::LONG4: {
        if (!need(4))
            return false;
        const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(loadLE(m_p, 4)));
        m_p += 4;
        if (n < 0)
            return fail("negative byte count");
        if (!need(std::size_t(n)))
            return false;
        const std::uint8_t *data = m_p;
        m_p += n;
        return pushLong(data, std::size_t(n));
    }
    case op::BINFLOAT:
        // A run of floats (a rectangle's four values) is read in one go.
        for (;;) {
            if (!need(8))
                return false;
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | m_p[i];
            m_p += 8;
            if (!push(PickleValue{PickleKind::Float, 0, bits}))
                return false;
            if (m_p == m_end || *m_p != op::BINFLOAT)
                return true;
            m_opPos = std::size_t(m_p - m_begin);
            ++m_p;
        }
    case op::INT: {
        std::string_view line;
        if (!readLine(line))
            return false;
        if (line == "01" || line == "00")
            return push(PickleValue::boolean(line == "01"));
        std::int64_t v = 0;
        const Parse r = parseDecimal(line, v);
        if (r != Parse::Ok)
            return fail(r == Parse::Overflow ? "the integer does not fit in 64 bits"
                                             : "malformed integer text");
        return push(PickleValue::integer(v));
    }
    case op::LONG: {
        std::string_view line;
        if (!readLine(line))
            return false;
        if (!line.empty() && line.back() == 'L')
            line.remove_suffix(1);
        std::int64_t v = 0;
        const Parse r = parseDecimal(line, v);
        if (r != Parse::Ok)
            return fail(r == Parse::Overflow ? "the integer does not fit in 64 bits"
                                             : "malformed integer text");
        return push(PickleValue::integer(v));
    }
    case op::FLOAT: {
        std::string_view line;
        if (!readLine(line))
            return false;
        std::string_view digits = line;
        if (!digits.empty() && digits[0] == '+' && digits.size() > 1 && digits[1] != '-')
            digits.remove_prefix(1);
        double d = 0;
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), d);
        if (res.ec != std::errc() || res.ptr != digits.data() + digits.size())
            return fail(res.ec == std::errc::result_out_of_range ? "the float is out of range"
                                                                : "malformed float text");
        return push(PickleValue::real(d));
    }

    // Text.
    case op::SHORT_BINUNICODE:
        if (!need(1))
            return false;
        return pushUtf8(*m_p++);
    case op::BINUNICODE: {
        if (!need(4))
            return false;
        const std::size_t n = loadLE(m_p, 4);
        m_p += 4;
        return pushUtf8(n);
    }
    case op::BINUNICODE8: {
        if (!need(8))
            return false;
        const std::uint64_t n = loadLE(m_p, 8);
        m_p += 8;
        if (n > remaining())
            return truncated();
        return pushUtf8(std::size_t(n));
    }
    case op::UNICODE: {
        std::string_view line;
        if (!readLine(line))
            return false;
        auto text = rawUnicodeEscapeDecode(line);
        if (!text)
            return fail("malformed \\u escape, or a surrogate, in the text");
        return pushText(*text);
    }
    case op::SHORT_BINSTRING: {
        if (!need(1))
            return false;
        const std::size_t n = *m_p++;
        if (!need(n))
            return false;
        std::string_view s(reinterpret_cast<const char *>(m_p), n);
        m_p += n;
        return pushAsciiText(s);
    }
    case op::BINSTRING: {
        if (!need(4))
            return false;
        const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(loadLE(m_p, 4)));
        m_p += 4;
        if (n < 0)
            return fail("negative byte count");
        if (!need(std::size_t(n)))
            return false;
        std::string_view s(reinterpret_cast<const char *>(m_p), std::size_t(n));
        m_p += n;
        return pushAsciiText(s);
    }
    case op::STRING: {
        std::string_view line;
        if (!readLine(line))
            return false;
        if (line.size() < 2 || line.front() != line.back() || (line[0] != '\'' && line[0] != '"'))
            return fail("the text must be quoted");
        auto text = escapeDecode(line.substr(1, line.size() - 2));
        if (!text)
            return fail("malformed escape in the text");
        return pushAsciiText(*text);
    }

    // Containers.
    case op::EMPTY_LIST:
        return push(m_doc.addContainer(PickleKind::List, {}));
    case op::EMPTY_DICT:
        return push(m_doc.addContainer(PickleKind::Dict, {}));
    case op::EMPTY_TUPLE:
        return push(m_doc.addContainer(PickleKind::Tuple, {}));
    case op::TUPLE1:
    case op::TUPLE2:
    case op::TUPLE3: {
        const std::size_t n = std::size_t(m_op - op::TUPLE1) + 1;
        if (above() < n)
            return underflow();
        return pushContainer(PickleKind::Tuple, m_stack.size() - n);
    }
    case op::MARK:
        if (m_marks.size() >= m_limits.maxDepth)
            return fail("more than " + std::to_string(m_limits.maxDepth) + " MARKs are open");
        m_marks.push_back(m_stack.size());
        return true;
    case op::TUPLE:
    case op::LIST:
    case op::DICT: {
        std::size_t mark = 0;
        if (!popMark(mark))
            return false;
        const PickleKind kind = m_op == op::TUPLE ? PickleKind::Tuple
                                : m_op == op::LIST ? PickleKind::List
                                                   : PickleKind::Dict;
        return pushContainer(kind, mark);
    }
    case op::APPEND:
        if (above() < 2)
            return underflow();
        return addTo(m_stack.size() - 2, m_stack.size() - 1, PickleKind::List);
    case op::SETITEM:
        if (above() < 3)
            return underflow();
        return addTo(m_stack.size() - 3, m_stack.size() - 2, PickleKind::Dict);
    case op::APPENDS:
    case op::SETITEMS: {
        std::size_t mark = 0;
        if (!popMark(mark))
            return false;
        if (mark == 0 || mark <= fence())
            return underflow();
        return addTo(mark - 1, mark, m_op == op::APPENDS ? PickleKind::List : PickleKind::Dict);
    }

    // Stack housekeeping.
    case op::POP:
        if (above() > 0) {
            m_stack.pop_back();
            return true;
        }
        if (!m_marks.empty()) {
            m_marks.pop_back();
            return true;
        }
        return underflow();
    case op::POP_MARK: {
        std::size_t mark = 0;
        if (!popMark(mark))
            return false;
        m_stack.resize(mark);
        return true;
    }
    case op::DUP: {
        if (above() == 0)
            return underflow();
        const PickleValue v = m_stack.back();
        m_doc.markShared(v);
        return push(v, m_doc.weight(v));
    }

    // Memo.
    case op::MEMOIZE:
        return memoPut(m_memoCount);
    case op::BINPUT:
        if (!need(1))
            return false;
        return memoPut(*m_p++);
    case op::LONG_BINPUT: {
        if (!need(4))
            return false;
        const std::uint64_t index = loadLE(m_p, 4);
        m_p += 4;
        return memoPut(index);
    }
    case op::PUT:
    case op::GET: {
        std::string_view line;
        if (!readLine(line))
            return false;
        std::int64_t index = 0;
        if (parseDecimal(line, index) != Parse::Ok || index < 0)
            return fail("malformed memo index");
        return m_op == op::PUT ? memoPut(std::uint64_t(index)) : memoGet(std::uint64_t(index));
    }
    case op::BINGET:
        if (!need(1))
            return false;
        return memoGet(*m_p++);
    case op::LONG_BINGET: {
        if (!need(4))
            return false;
        const std::uint64_t index = loadLE(m_p, 4);
        m_p += 4;
        return memoGet(index);
    }

    default:
        if (const char *why = refusal(m_op))
            return failAs(PickleFailure::NotPlainData, why);
        {
            static const char hex[] = "0123456789abcdef";
            std::string code = "0x";
            code += hex[m_op >> 4];
            code += hex[m_op & 15];
            m_error = "unknown opcode " + code + " at byte " + std::to_string(m_opPos);
        }
        return false;
    }
}

} // namespace

std::optional<PickleDocument> readPickle(std::span<const std::uint8_t> bytes, std::string *error,
                                         const PickleLimits &limits, PickleFailure *failure)
{
    return Reader(bytes, limits).run(error, failure);
}

} // namespace kiv::formats
