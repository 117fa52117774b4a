// Plain pickle values (None, bool, int, float, str, list, tuple, dict) held in one document arena.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

enum class PickleKind : std::uint8_t { None, Bool, Int, Float, Str, List, Tuple, Dict };

// The Python type name of a kind ("NoneType", "bool", "int", "float", "str", "list", ...).
const char *pythonTypeName(PickleKind kind);

// One value. Scalars are held inline; text and containers refer to a node of their document, so
// a value reached twice through the memo stays one object.
struct PickleValue {
    PickleKind kind = PickleKind::None;
    std::uint32_t node = 0;   // Str, List, Tuple, Dict
    std::uint64_t bits = 0;   // Bool (0/1), Int (two's complement), Float (IEEE bits)

    static PickleValue none() { return {}; }
    static PickleValue boolean(bool b) { return {PickleKind::Bool, 0, b ? 1u : 0u}; }
    static PickleValue integer(std::int64_t i)
    {
        return {PickleKind::Int, 0, static_cast<std::uint64_t>(i)};
    }
    static PickleValue real(double d) { return {PickleKind::Float, 0, std::bit_cast<std::uint64_t>(d)}; }

    bool asBool() const { return bits != 0; }
    std::int64_t asInt() const { return static_cast<std::int64_t>(bits); }
    double asFloat() const { return std::bit_cast<double>(bits); }
    bool hasNode() const { return kind >= PickleKind::Str; }
    bool isContainer() const { return kind >= PickleKind::List; }
};

class PickleDocument {
public:
    PickleValue root() const { return m_root; }
    void setRoot(PickleValue v) { m_root = v; }

    std::string_view text(PickleValue v) const;
    // List and tuple: the elements. Dict: key, value, key, value, ... in insertion order.
    std::span<const PickleValue> items(PickleValue v) const;
    // Elements of a list or tuple, pairs of a dict, bytes of a str; 0 for scalars.
    std::size_t length(PickleValue v) const;
    // True once a second reference to the object exists (a memo fetch or DUP). Such an object is
    // sealed: the reader lets nothing be added to it, which keeps every document free of cycles.
    bool shared(PickleValue v) const { return v.hasNode() && m_nodes[v.node].shared; }
    // Nesting depth: 0 for scalars and text, 1 + the deepest element for containers.
    std::uint32_t depth(PickleValue v) const { return v.isContainer() ? m_nodes[v.node].depth : 0; }
    // Values in the subtree, counting each reference (saturates at UINT32_MAX).
    std::uint32_t weight(PickleValue v) const { return v.hasNode() ? m_nodes[v.node].weight : 1; }
    // False for lists, dicts and tuples that hold one; Python cannot use those as dict keys.
    bool hashable(PickleValue v) const { return !v.hasNode() || m_nodes[v.node].hashable; }
    std::size_t nodeCount() const { return m_nodes.size(); }

    // Building. `utf8` must be valid UTF-8; callers check.
    PickleValue addText(std::string_view utf8);
    // Dict items are given as key, value, key, value, ...
    PickleValue addContainer(PickleKind kind, std::span<const PickleValue> items);
    // Appends elements (list) or key, value pairs (dict) to a container that is not shared.
    void extend(PickleValue container, std::span<const PickleValue> items);
    void markShared(PickleValue v)
    {
        if (v.hasNode())
            m_nodes[v.node].shared = true;
    }
    void reserve(std::size_t nodes, std::size_t items, std::size_t textBytes);

private:
    struct Node {
        PickleKind kind;
        bool shared = false;
        bool hashable = true;
        std::uint32_t depth = 0;
        std::uint32_t begin = 0; // into m_items (containers) or m_text (str)
        std::uint32_t count = 0; // item slots (a dict holds two per pair) or text bytes
        std::uint32_t capacity = 0;
        std::uint32_t weight = 1;
    };
    void account(Node &node, std::span<const PickleValue> items) const;

    std::vector<Node> m_nodes;
    std::vector<PickleValue> m_items;
    std::string m_text;
    PickleValue m_root;
};

// Same structure and values in both documents: kinds, text, container order, float bits.
bool samePickleValue(const PickleDocument &a, PickleValue x, const PickleDocument &b, PickleValue y);

} // namespace kiv::formats
