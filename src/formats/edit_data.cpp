// Edit-data file: conversion between the plain pickle value and the collection.
#include "formats/edit_data.hpp"

#include "formats/pickle_reader.hpp"
#include "formats/pickle_writer.hpp"

#include <cmath>
#include <unordered_map>

namespace kiv::formats {

namespace {

using core::CanvasSize;
using core::CustomLayout;
using core::CustomLayoutList;
using core::CustomLayoutPtr;
using core::LayoutData;
using core::SeqForm;
using core::WindowRatio;

// Whole numbers in a rectangle become doubles; beyond 2^53 that would change their value.
constexpr std::int64_t kExactIntLimit = std::int64_t(1) << 53;

// The trailing space is part of the result, so kindText() can append the type name directly.
const char *article(PickleKind kind)
{
    return kind == PickleKind::Int ? "an " : "a ";
}

std::string kindText(PickleKind kind)
{
    return article(kind) + std::string(pythonTypeName(kind));
}

// A key from the file, quoted for a one-line reason: control characters escaped, long keys cut
// at a character boundary.
std::string quoted(std::string_view key)
{
    // Counts bytes of the key, not of the output: an escaped control character takes four
    // characters, so the quoted text can grow longer than this.
    constexpr std::size_t maxBytes = 40;
    std::string out = "\"";
    std::size_t i = 0;
    for (; i < key.size() && i < maxBytes; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // A line feed becomes \x0a, while a quote or backslash only gets a backslash in front.
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static const char hex[] = "0123456789abcdef";
            out += c == '"' || c == '\\' ? std::string{'\\', char(c)}
                                         : std::string{'\\', 'x', hex[c >> 4], hex[c & 15]};
        } else {
            out += char(c);
        }
    }
    if (i < key.size()) {
        // Drops the trailing UTF-8 continuation bytes, and the next step drops their lead byte, so
        // no half character stays before the dots. A complete multi-byte character at the cut goes
        // too. The opening quote is not a continuation byte and ends the loop at the latest.
        while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xc0) == 0x80)
            out.pop_back();
        if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xc0)
            out.pop_back();
        out += "...";
    }
    return out + "\"";
}

// Turns the pickle values into a layout list, top down. Each convert step returns false once a
// reason is stored in m_error, and its caller passes that false straight up, so the first fault
// ends the reading.
class Converter {
public:
    explicit Converter(const PickleDocument &doc) : m_doc(doc) {}

    std::optional<CustomLayoutList> run(std::string *error)
    {
        CustomLayoutList list;
        if (!convert(list)) {
            // The caller may pass null when the reason is of no interest. A partly filled list is
            // never handed out.
            if (error)
                *error = std::move(m_error);
            return std::nullopt;
        }
        return list;
    }

private:
    // Returns false so that a caller can store the reason and leave in one statement.
    bool fail(std::string why)
    {
        m_error = std::move(why);
        return false;
    }
    // Names the layout by m_number, so convert() has to set that before a step that can fail here.
    bool failAt(std::string why) { return fail("layout " + std::to_string(m_number) + ": " + why); }

    bool convert(CustomLayoutList &list)
    {
        const PickleValue root = m_doc.root();
        if (root.kind != PickleKind::Dict)
            return fail("the top object is " + kindText(root.kind) + ", not a mapping");
        const auto items = m_doc.items(root);
        // Items come flat as key, value, key, value, so half their count is the number of pairs
        // and the loops step by 2. A number written twice counts twice towards the limit.
        if (items.size() / 2 > kEditDataMaxLayouts)
            return fail("the file holds more than " + std::to_string(kEditDataMaxLayouts) +
                        " layouts");
        // Check every number and that every value is a mapping before converting any record.
        for (std::size_t i = 0; i < items.size(); i += 2) {
            const PickleValue key = items[i];
            if (key.kind != PickleKind::Int)
                return fail("a layout number is " + kindText(key.kind) + ", not a whole number");
            m_number = key.asInt();
            if (items[i + 1].kind != PickleKind::Dict)
                return failAt("the record is " + kindText(items[i + 1].kind) + ", not a mapping");
        }
        // Maps a value's node to the record made from it. A mapping that the file refers to under
        // several numbers becomes one record held by several entries, which the Writer can again
        // write once.
        std::unordered_map<std::uint32_t, CustomLayoutPtr> sharedRecords;
        std::vector<CustomLayoutList::Entry> entries;
        entries.reserve(items.size() / 2);
        for (std::size_t i = 0; i < items.size(); i += 2) {
            m_number = items[i].asInt();
            const PickleValue value = items[i + 1];
            CustomLayoutPtr record;
            if (m_doc.shared(value)) {
                auto it = sharedRecords.find(value.node);
                if (it != sharedRecords.end())
                    record = it->second;
            }
            if (!record) {
                auto made = std::make_shared<CustomLayout>();
                if (!convertRecord(value, *made))
                    return false;
                record = std::move(made);
                // Entered only after the conversion succeeded, so a later reference finds a
                // complete record.
                if (m_doc.shared(value))
                    sharedRecords.emplace(value.node, record);
            }
            entries.emplace_back(m_number, std::move(record));
        }
        // A number written twice keeps its first place and its last record, as in a Python dict.
        list.reserve(entries.size());
        for (auto &e : entries)
            list.set(e.first, std::move(e.second));
        return true;
    }

    // `out` is a view of the document's text, not a copy; what is to be kept is copied into a
    // std::string by the callers.
    bool keyText(PickleValue key, std::string_view &out)
    {
        if (key.kind != PickleKind::Str)
            return failAt("a record key is " + kindText(key.kind) + ", not text");
        out = m_doc.text(key);
        return true;
    }

    // The keys may come in any order and each may be absent, which leaves its field unset. If a
    // key is repeated, the later value wins. An unknown key refuses the whole file instead of
    // being dropped.
    bool convertRecord(PickleValue value, CustomLayout &record)
    {
        const auto items = m_doc.items(value);
        for (std::size_t i = 0; i < items.size(); i += 2) {
            std::string_view key;
            if (!keyText(items[i], key))
                return false;
            const PickleValue v = items[i + 1];
            if (key == "name") {
                if (v.kind != PickleKind::Str)
                    return failAt("\"name\" is " + kindText(v.kind) + ", not text");
                record.name = std::string(m_doc.text(v));
            } else if (key == "layout") {
                if (v.kind != PickleKind::Dict)
                    return failAt("\"layout\" is " + kindText(v.kind) + ", not a mapping");
                // Filled on the side, so record.layout is set only when the whole layout could be
                // converted.
                LayoutData layout;
                if (!convertLayout(v, layout))
                    return false;
                record.layout = std::move(layout);
            } else if (key == "title") {
                if (v.kind != PickleKind::Str)
                    return failAt("\"title\" is " + kindText(v.kind) + ", not text");
                record.title = std::string(m_doc.text(v));
            } else {
                return failAt("unexpected key " + quoted(key) + " in the record");
            }
        }
        return true;
    }

    // Both the size and the windows are optional here; LayoutDocument::open treats a layout
    // lacking either as not loaded.
    bool convertLayout(PickleValue value, LayoutData &layout)
    {
        const auto items = m_doc.items(value);
        std::optional<PickleValue> labels; // taken once the windows are known, whatever the key order
        for (std::size_t i = 0; i < items.size(); i += 2) {
            std::string_view key;
            if (!keyText(items[i], key))
                return false;
            const PickleValue v = items[i + 1];
            if (key == "canvas_size") {
                CanvasSize size;
                if (!convertCanvas(v, size))
                    return false;
                layout.canvasSize = size;
            } else if (key == "window") {
                std::vector<WindowRatio> windows;
                if (!convertWindows(v, windows))
                    return false;
                layout.window = std::move(windows);
            } else if (key == "labels") {
                labels = v;
            } else {
                return failAt("unexpected key " + quoted(key) + " in \"layout\"");
            }
        }
        // Without a "labels" key the windows simply keep their empty labels.
        return !labels || convertLabels(*labels, layout);
    }

    // "labels": one text per window, in window order.
    bool convertLabels(PickleValue v, LayoutData &layout)
    {
        if (v.kind != PickleKind::List)
            return failAt("\"labels\" is " + kindText(v.kind) + ", not a list");
        const auto texts = m_doc.items(v);
        const std::size_t windows = layout.window ? layout.window->size() : 0;
        // The first test is needed for an empty label list without any "window": both counts are
        // then 0 and would pass as equal.
        if (!layout.window || texts.size() != windows)
            return failAt("\"labels\" holds " + std::to_string(texts.size()) + " labels for " +
                          std::to_string(windows) + " windows");
        // Every entry is checked before the first label is stored. The reason counts labels from
        // 1.
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k].kind != PickleKind::Str)
                return failAt("label " + std::to_string(k + 1) + " is " + kindText(texts[k].kind) +
                              ", not text");
        for (std::size_t k = 0; k < texts.size(); ++k)
            (*layout.window)[k].label = std::string(m_doc.text(texts[k]));
        return true;
    }

    bool convertCanvas(PickleValue v, CanvasSize &size)
    {
        if (v.kind != PickleKind::Tuple && v.kind != PickleKind::List)
            return failAt("\"canvas_size\" is " + kindText(v.kind) + ", not a pair");
        const auto items = m_doc.items(v);
        if (items.size() != 2)
            return failAt("\"canvas_size\" holds " + std::to_string(items.size()) +
                          " values, not 2");
        for (const PickleValue &n : items)
            if (n.kind != PickleKind::Int)
                return failAt("\"canvas_size\" holds " + kindText(n.kind) +
                              ", not a whole number");
        // Zero and negative sizes are kept as they stand; LayoutDocument::open refuses them when
        // the layout is opened.
        size.width = items[0].asInt();
        size.height = items[1].asInt();
        // The form is remembered so that the Writer gives back a tuple or a list as it was read.
        size.form = v.kind == PickleKind::Tuple ? SeqForm::Tuple : SeqForm::List;
        return true;
    }

    // The outer sequence has to be a list, while each rectangle may be a tuple or a list and keeps
    // its own form.
    bool convertWindows(PickleValue v, std::vector<WindowRatio> &windows)
    {
        if (v.kind != PickleKind::List)
            return failAt("\"window\" is " + kindText(v.kind) + ", not a list");
        const auto rects = m_doc.items(v);
        windows.reserve(rects.size());
        for (std::size_t r = 0; r < rects.size(); ++r) {
            const PickleValue rect = rects[r];
            // Built only for a reason, never on the way through.
            auto where = [r] { return "window " + std::to_string(r + 1); };
            if (rect.kind != PickleKind::Tuple && rect.kind != PickleKind::List)
                return failAt(where() + " is " + kindText(rect.kind) + ", not a rectangle");
            const auto values = m_doc.items(rect);
            if (values.size() != 4)
                return failAt(where() + " holds " + std::to_string(values.size()) +
                              " values, not 4");
            WindowRatio w;
            w.form = rect.kind == PickleKind::Tuple ? SeqForm::Tuple : SeqForm::List;
            for (int k = 0; k < 4; ++k) {
                const PickleValue n = values[std::size_t(k)];
                if (n.kind == PickleKind::Float) {
                    w.v[std::size_t(k)] = n.asFloat();
                } else if (n.kind == PickleKind::Int) {
                    const std::int64_t i = n.asInt();
                    // 9007199254740992 is still accepted; the next whole number, 9007199254740993,
                    // has no double of its own and would turn into its neighbour.
                    if (i > kExactIntLimit || i < -kExactIntLimit)
                        return failAt(where() + " holds a whole number too large to keep exactly");
                    w.v[std::size_t(k)] = double(i);
                    // Bit k records that value k was a whole number in the file. The rectangle (0,
                    // 0, 0.5, 1) sets bits 0, 1 and 3, a mask of 11, and number() later writes
                    // those three as integers again.
                    w.wholeMask = static_cast<std::uint8_t>(w.wholeMask | (1u << k));
                } else {
                    return failAt(where() + " holds " + kindText(n.kind) + ", not a number");
                }
            }
            windows.push_back(w);
        }
        return true;
    }

    // Only referred to, so the document has to outlive the converter.
    const PickleDocument &m_doc;
    std::int64_t m_number = 0;
    std::string m_error;
};

// Writes one list as a pickle. The memo numbers kept in its members belong to the stream being
// written, so a Writer serves for a single run.
class Writer {
public:
    explicit Writer(std::size_t expected) : m_w(expected) {}

    std::vector<std::uint8_t> run(const CustomLayoutList &list)
    {
        const auto &entries = list.entries();
        m_w.beginDict();
        // Each call of the function must write exactly one key followed by its value, since the
        // number of pairs is announced beforehand.
        m_w.dictItems(entries.size(), [&](std::size_t i) {
            m_w.integer(entries[i].first);
            record(entries[i].second);
        });
        return m_w.finish();
    }

private:
    // `memo` must be the member that belongs to `text`: once it is set, the text is ignored and
    // only the reference is written.
    void key(std::string_view text, std::optional<std::uint32_t> &memo)
    {
        // CPython writes each key text once and refers back to it, as its literals are one object.
        if (memo)
            m_w.get(*memo);
        else
            memo = m_w.text(text);
    }

    void record(const CustomLayoutPtr &ptr)
    {
        // A count of 1 proves that the record occurs once in the list, so the map can be skipped.
        // A higher count may also come from holders outside the list, such as an undo snapshot;
        // that costs one map entry and does not alter the result.
        const bool shared = ptr.use_count() > 1;
        if (shared) {
            auto it = m_shared.find(ptr.get());
            if (it != m_shared.end()) {
                // The reference stands in for the whole mapping, so nothing more may be written
                // for this entry.
                m_w.get(it->second);
                return;
            }
        }
        // The mapping is opened before the null test, so a null pointer still yields a value for
        // its number.
        const std::uint32_t index = m_w.beginDict();
        if (shared)
            m_shared.emplace(ptr.get(), index);
        if (!ptr) // never stored by the editor; an empty record keeps the file loadable
            return;
        const CustomLayout &r = *ptr;
        // Keys in the file's order; a title only where there is one.
        enum Field { Name, Layout, Title };
        // The fields present are gathered first because dictItems needs their count. A record with
        // a name and a title but no layout gives Name, Title and a count of 2.
        Field fields[3];
        std::size_t count = 0;
        if (r.name)
            fields[count++] = Name;
        if (r.layout)
            fields[count++] = Layout;
        if (r.title)
            fields[count++] = Title;
        m_w.dictItems(count, [&](std::size_t i) {
            switch (fields[i]) {
            case Name:
                key("name", m_nameKey);
                m_w.text(*r.name);
                break;
            case Layout:
                key("layout", m_layoutKey);
                layout(*r.layout);
                break;
            case Title:
                key("title", m_titleKey);
                m_w.text(*r.title);
                break;
            }
        });
    }

    void layout(const LayoutData &l)
    {
        m_w.beginDict();
        // Labels only where a window has one, so a layout without labels is written as before.
        const bool labels = l.window && core::hasLabels(*l.window);
        // With all three present, 0 is the size, 1 the windows and 2 the labels; without a size, 0
        // is the windows and 1 the labels.
        const std::size_t fields = (l.canvasSize ? 1 : 0) + (l.window ? 1 : 0) + (labels ? 1 : 0);
        m_w.dictItems(fields, [&](std::size_t i) {
            // Labels come last and imply windows, so `fields` is at least 2 here and this branch
            // cannot take the place of index 0.
            if (labels && i + 1 == fields) {
                key("labels", m_labelsKey);
                m_w.beginList();
                // Empty labels are written too: convertLabels() demands one text per window.
                m_w.listItems(l.window->size(), [&](std::size_t k) { m_w.text((*l.window)[k].label); });
            } else if (i == 0 && l.canvasSize) {
                key("canvas_size", m_canvasKey);
                const CanvasSize &c = *l.canvasSize;
                if (c.form == SeqForm::Tuple) {
                    m_w.beginTuple(2);
                    m_w.integer(c.width);
                    m_w.integer(c.height);
                    m_w.endTuple(2);
                } else {
                    m_w.beginList();
                    m_w.listItems(2, [&](std::size_t k) { m_w.integer(k == 0 ? c.width : c.height); });
                }
            } else {
                // Reached only when there are windows: a layout with just a size has the single
                // index 0, which the branch above takes.
                key("window", m_windowKey);
                windows(*l.window);
            }
        });
    }

    void number(const WindowRatio &w, std::size_t k)
    {
        const double d = w.v[k];
        // The mark alone is not enough, as the value may have been changed since. With the bit
        // set, 1.0 is written as 1 but 0.5 stays a real number; without it, 1.0 stays real as
        // well.
        if ((w.wholeMask >> k) & 1u) {
            const double limit = double(kExactIntLimit);
            // The range test also keeps the cast defined: an infinity passes the trunc comparison
            // but fails here, and a NaN fails at once. Both are written as real numbers.
            if (std::trunc(d) == d && d <= limit && d >= -limit) {
                m_w.integer(static_cast<std::int64_t>(d));
                return;
            }
        }
        m_w.real(d);
    }

    void windows(const std::vector<WindowRatio> &list)
    {
        m_w.beginList();
        m_w.listItems(list.size(), [&](std::size_t i) {
            const WindowRatio &w = list[i];
            // Each rectangle is written in its own form, so tuples and lists can be mixed in one
            // window list.
            if (w.form == SeqForm::Tuple) {
                m_w.beginTuple(4);
                for (std::size_t k = 0; k < 4; ++k)
                    number(w, k);
                m_w.endTuple(4);
            } else {
                m_w.beginList();
                m_w.listItems(4, [&](std::size_t k) { number(w, k); });
            }
        });
    }

    PickleWriter m_w;
    // One memo number per key text, empty until that key is first written.
    std::optional<std::uint32_t> m_nameKey, m_layoutKey, m_canvasKey, m_windowKey, m_titleKey, m_labelsKey;
    // Keyed by address, which is sound because the list holds the records throughout the run.
    std::unordered_map<const CustomLayout *, std::uint32_t> m_shared;
};

// An estimate for the PickleWriter, not an exact length. One record named with 5 bytes and holding
// two unlabelled windows gives 64 + 96 + 84 + 5 = 249. A record shared by several entries is
// counted for each of them.
std::size_t expectedSize(const CustomLayoutList &list)
{
    std::size_t size = 64;
    for (const auto &e : list.entries()) {
        size += 96;
        if (e.second) {
            if (const auto *w = e.second->windows()) {
                size += w->size() * 42;
                for (const WindowRatio &r : *w)
                    size += r.label.size();
            }
            if (e.second->title)
                size += e.second->title->size() + 16;
            if (e.second->name)
                size += e.second->name->size();
        }
    }
    return size;
}

} // namespace

std::optional<core::CustomLayoutList> editDataFromPickle(const PickleDocument &doc,
                                                         std::string *error)
{
    return Converter(doc).run(error);
}

// Both stages get the same `error`, so the reason comes from whichever fails: reading the pickle,
// or turning its values into layouts.
std::optional<core::CustomLayoutList> readEditData(std::span<const std::uint8_t> bytes,
                                                   std::string *error)
{
    auto doc = readPickle(bytes, error);
    if (!doc)
        return std::nullopt;
    return editDataFromPickle(*doc, error);
}

std::vector<std::uint8_t> writeEditData(const core::CustomLayoutList &list)
{
    // A new Writer for each call, so no memo number of an earlier stream can slip in.
    return Writer(expectedSize(list)).run(list);
}

} // namespace kiv::formats
