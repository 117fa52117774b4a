// The protocol 4 emitter and the document writer.
#include "formats/pickle_writer.hpp"

#include "formats/pickle_opcodes.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace kiv::formats {

namespace op = pickle_op;

namespace {
// Builds the stream in one growing buffer, cut into frames whose headers are filled in afterwards.
// Calls that begin a value pass through startValue, the one place where a frame can end before
// finish. Memo indexes follow the order of the MEMOIZE opcodes, and callers keep them to refer
// back with get. finish comes last, since it gives the buffer away. writePickle drives the emitter
// over a document with its own stack and a table from node to memo index.
constexpr std::size_t kFrameHeader = 9;
constexpr std::size_t kFrameTarget = 64 * 1024;
constexpr std::size_t kFrameMin = 4;

// Stores the low n bytes, lowest first: 300 in two bytes is 2C 01. A negative number cast to
// unsigned keeps its two's complement form.
void storeLE(std::uint8_t *p, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
} // namespace

PickleWriter::PickleWriter(std::size_t expectedSize)
{
    // The vector's size is the room available and m_len the part in use; finish cuts off the rest.
    m_buf.resize(std::max<std::size_t>(expectedSize, 64));
    std::uint8_t *p = room(2);
    p[0] = op::PROTO;
    p[1] = 4;
    openFrame();
}

void PickleWriter::openFrame()
{
    // Leaves a gap of one opcode byte and eight length bytes, because the length is known only
    // when the frame closes.
    room(kFrameHeader);
    m_frameStart = m_len;
}

void PickleWriter::closeFrame(bool last)
{
    const std::size_t len = m_len - m_frameStart;
    // Computed afresh from the frame's offset, as the buffer may have moved while the frame grew.
    std::uint8_t *header = m_buf.data() + m_frameStart - kFrameHeader;
    // A tiny last frame goes without a header: None plus STOP is 2 bytes, which slide down 9
    // places over the gap.
    if (last && len < kFrameMin) {
        std::memmove(header, header + kFrameHeader, len);
        m_len -= kFrameHeader;
        return;
    }
    header[0] = op::FRAME;
    storeLE(header + 1, len, 8);
}

void PickleWriter::startValue()
{
    // Tested only before a value, so an opcode and its argument stay in one frame, and a long text
    // can take a frame well past the target.
    if (m_len - m_frameStart >= kFrameTarget) {
        closeFrame(false);
        openFrame();
    }
}

// MEMOIZE carries no index; the reader numbers objects in order of arrival. The counter mirrors
// that, so each MEMOIZE has to go through here.
std::uint32_t PickleWriter::memoize()
{
    put(op::MEMOIZE);
    return m_memo++;
}

void PickleWriter::none()
{
    startValue();
    put(op::NONE);
}

void PickleWriter::boolean(bool b)
{
    startValue();
    put(b ? op::NEWTRUE : op::NEWFALSE);
}

void PickleWriter::integer(std::int64_t v)
{
    startValue();
    // The one- and two-byte forms are unsigned, so -1 takes BININT, as does 65536.
    if (v >= 0 && v <= 0xff) {
        std::uint8_t *p = room(2);
        p[0] = op::BININT1;
        p[1] = static_cast<std::uint8_t>(v);
    } else if (v >= 0 && v <= 0xffff) {
        std::uint8_t *p = room(3);
        p[0] = op::BININT2;
        storeLE(p + 1, std::uint64_t(v), 2);
    } else if (v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max()) {
        std::uint8_t *p = room(5);
        p[0] = op::BININT;
        storeLE(p + 1, static_cast<std::uint64_t>(v), 4);
    } else {
        // Shortest two's complement, as CPython's LONG1.
        std::uint8_t bytes[8];
        storeLE(bytes, static_cast<std::uint64_t>(v), 8);
        int n = 8;
        // Drops a top byte while the one below still shows the same sign. 2147483648 shrinks to 00
        // 00 00 80 00: the last zero stays, or the number would read as negative.
        while (n > 1) {
            const std::uint8_t top = bytes[n - 1];
            const bool nextNegative = (bytes[n - 2] & 0x80) != 0;
            if ((top == 0x00 && !nextNegative) || (top == 0xff && nextNegative))
                --n;
            else
                break;
        }
        std::uint8_t *p = room(2 + std::size_t(n));
        p[0] = op::LONG1;
        p[1] = static_cast<std::uint8_t>(n);
        std::memcpy(p + 2, bytes, std::size_t(n));
    }
}

void PickleWriter::real(double d)
{
    startValue();
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::uint8_t *p = room(9);
    p[0] = op::BINFLOAT;
    // Highest byte first, unlike the integers: 1.0 begins 3F F0.
    for (int i = 0; i < 8; ++i)
        p[1 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

std::uint32_t PickleWriter::text(std::string_view utf8)
{
    startValue();
    const std::size_t n = utf8.size();
    std::uint8_t *p;
    if (n <= 0xff) {
        p = room(2 + n);
        p[0] = op::SHORT_BINUNICODE;
        p[1] = static_cast<std::uint8_t>(n);
        p += 2;
    } else if (n <= 0xffffffffu) {
        p = room(5 + n);
        p[0] = op::BINUNICODE;
        storeLE(p + 1, n, 4);
        p += 5;
    } else {
        p = room(9 + n);
        p[0] = op::BINUNICODE8;
        storeLE(p + 1, n, 8);
        p += 9;
    }
    // An empty view may have a null pointer, which memcpy must not be given.
    if (n)
        std::memcpy(p, utf8.data(), n);
    return memoize();
}

void PickleWriter::get(std::uint32_t index)
{
    startValue();
    if (index <= 0xff) {
        std::uint8_t *p = room(2);
        p[0] = op::BINGET;
        p[1] = static_cast<std::uint8_t>(index);
    } else {
        std::uint8_t *p = room(5);
        p[0] = op::LONG_BINGET;
        storeLE(p + 1, index, 4);
    }
}

// Memoized before its items, so a list holding one new text gets the lower index; a tuple is
// memoized after its items and gets the higher.
std::uint32_t PickleWriter::beginList()
{
    startValue();
    put(op::EMPTY_LIST);
    return memoize();
}

std::uint32_t PickleWriter::beginDict()
{
    startValue();
    put(op::EMPTY_DICT);
    return memoize();
}

void PickleWriter::beginTuple(std::size_t n)
{
    startValue();
    // One to three items need no MARK, since TUPLE1 to TUPLE3 take a fixed number off the stack.
    // endTuple must be given the same n.
    if (n == 0)
        put(op::EMPTY_TUPLE);
    else if (n > 3)
        put(op::MARK);
}

std::optional<std::uint32_t> PickleWriter::endTuple(std::size_t n)
{
    if (n == 0)
        return std::nullopt;
    put(n == 1 ? op::TUPLE1 : n == 2 ? op::TUPLE2 : n == 3 ? op::TUPLE3 : op::TUPLE);
    return memoize();
}

std::vector<std::uint8_t> PickleWriter::finish()
{
    put(op::STOP);
    // Has to run before the resize, as it may shorten m_len.
    closeFrame(true);
    m_buf.resize(m_len);
    return std::move(m_buf);
}

std::vector<std::uint8_t> writePickle(const PickleDocument &doc, PickleValue root)
{
    constexpr std::uint32_t unset = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> memoOf(doc.nodeCount(), unset);
    PickleWriter w;

    struct Open {
        PickleValue v;
        std::size_t next = 0; // next item slot
    };
    std::vector<Open> open;

    // Writes a scalar, text or memo reference at once; opens a container and returns false.
    auto start = [&](PickleValue v) {
        // An empty tuple never gets an index, so it is written out again at each reference.
        if (v.hasNode() && memoOf[v.node] != unset) {
            w.get(memoOf[v.node]);
            return true;
        }
        switch (v.kind) {
        case PickleKind::None: w.none(); return true;
        case PickleKind::Bool: w.boolean(v.asBool()); return true;
        case PickleKind::Int: w.integer(v.asInt()); return true;
        case PickleKind::Float: w.real(v.asFloat()); return true;
        case PickleKind::Str: memoOf[v.node] = w.text(doc.text(v)); return true;
        case PickleKind::List: memoOf[v.node] = w.beginList(); break;
        case PickleKind::Dict: memoOf[v.node] = w.beginDict(); break;
        case PickleKind::Tuple: w.beginTuple(doc.length(v)); break;
        }
        open.push_back({v, 0});
        return false;
    };

    start(root);
    while (!open.empty()) {
        Open &o = open.back();
        const auto items = doc.items(o.v);
        const std::size_t slots = items.size();
        if (o.next == slots) {
            // Copied first, because pop_back destroys the entry that o refers to.
            const PickleValue v = o.v;
            open.pop_back();
            if (v.kind == PickleKind::Tuple) {
                if (auto index = w.endTuple(slots))
                    memoOf[v.node] = *index;
            } else if (slots > 0) {
                // Close the last batch, as listItems / dictItems do.
                const std::size_t step = v.kind == PickleKind::Dict ? 2 : 1;
                // Judged by the whole container, matching the test that puts the MARK. With 1001
                // items the last batch holds one, yet has a MARK and so ends with APPENDS.
                const bool single = slots == step;
                w.putBatchEnd(v.kind == PickleKind::Dict, single);
            }
            continue;
        }
        if (o.v.kind != PickleKind::Tuple) {
            const std::size_t step = o.v.kind == PickleKind::Dict ? 2 : 1;
            const std::size_t count = slots / step;
            const std::size_t index = o.next / step;
            // The step test keeps a dict's batch from starting between key and value: index 1000
            // covers slots 2000 and 2001, and only 2000 passes.
            if (count > 1 && o.next % step == 0 && index % PickleWriter::kBatchSize == 0) {
                if (index > 0)
                    w.putBatchEnd(o.v.kind == PickleKind::Dict, false);
                w.putMark();
            }
        }
        // The position advances before start is called, since start may push onto the stack and
        // leave o dangling.
        const PickleValue child = items[o.next++];
        start(child);
    }
    return w.finish();
}

} // namespace kiv::formats
