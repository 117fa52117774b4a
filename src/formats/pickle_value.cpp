// The plain value document: node arena, text pool and structural comparison.
#include "formats/pickle_value.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace kiv::formats {

// Keeps a document in three arrays: nodes, item slots and text bytes. A text or container value
// names its node by index, and the node gives the range it owns in the slots or the text. Children
// have to be added before their container, because adding one reads its items' nodes to work out
// depth, weight and hashability. Views handed out point straight into the arrays, so a later
// addition can invalidate them. The comparison walks two documents through those same views.
const char *pythonTypeName(PickleKind kind)
{
    switch (kind) {
    case PickleKind::None: return "NoneType";
    case PickleKind::Bool: return "bool";
    case PickleKind::Int: return "int";
    case PickleKind::Float: return "float";
    case PickleKind::Str: return "str";
    case PickleKind::List: return "list";
    case PickleKind::Tuple: return "tuple";
    case PickleKind::Dict: return "dict";
    }
    return "?";
}

std::string_view PickleDocument::text(PickleValue v) const
{
    if (v.kind != PickleKind::Str)
        return {};
    const Node &n = m_nodes[v.node];
    return std::string_view(m_text).substr(n.begin, n.count);
}

std::span<const PickleValue> PickleDocument::items(PickleValue v) const
{
    if (!v.isContainer())
        return {};
    const Node &n = m_nodes[v.node];
    return std::span<const PickleValue>(m_items.data() + n.begin, n.count);
}

std::size_t PickleDocument::length(PickleValue v) const
{
    if (!v.hasNode())
        return 0;
    const Node &n = m_nodes[v.node];
    // A dict counts slots, two per pair, so 6 slots give a length of 3.
    return v.kind == PickleKind::Dict ? n.count / 2 : n.count;
}

void PickleDocument::reserve(std::size_t nodes, std::size_t items, std::size_t textBytes)
{
    m_nodes.reserve(nodes);
    m_items.reserve(items);
    m_text.reserve(textBytes);
}

PickleValue PickleDocument::addText(std::string_view utf8)
{
    Node n{PickleKind::Str};
    n.begin = static_cast<std::uint32_t>(m_text.size());
    n.count = static_cast<std::uint32_t>(utf8.size());
    m_text.append(utf8);
    m_nodes.push_back(n);
    return PickleValue{PickleKind::Str, static_cast<std::uint32_t>(m_nodes.size() - 1), 0};
}

// Folds new elements into a node's depth, weight and hashability.
void PickleDocument::account(Node &node, std::span<const PickleValue> items) const
{
    // Summed in 64 bits and clamped at the end, so a huge total stops at the 32-bit maximum
    // instead of wrapping. Starting from the node's present weight lets extend pass only the new
    // items: a list of two ints weighs 1 + 1 + 1 = 3, and 4 after one more.
    constexpr std::uint64_t maxWeight = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t weight = node.weight;
    for (const PickleValue &v : items) {
        if (v.hasNode()) {
            const Node &child = m_nodes[v.node];
            weight += child.weight;
            // Text has depth 0, so a list of texts stays at 1, while a list holding an empty list
            // gets 2.
            node.depth = std::max(node.depth, child.depth + 1);
            if (!child.hashable || v.kind == PickleKind::List || v.kind == PickleKind::Dict)
                node.hashable = false;
        } else {
            weight += 1;
        }
    }
    node.weight = static_cast<std::uint32_t>(std::min(weight, maxWeight));
    if (node.kind != PickleKind::Tuple)
        node.hashable = false;
}

PickleValue PickleDocument::addContainer(PickleKind kind, std::span<const PickleValue> items)
{
    Node n{kind};
    // Set here because account raises the depth only for items with a node; an empty list would
    // otherwise stay at 0.
    n.depth = 1;
    n.begin = static_cast<std::uint32_t>(m_items.size());
    n.count = static_cast<std::uint32_t>(items.size());
    n.capacity = n.count;
    account(n, items);
    m_items.insert(m_items.end(), items.begin(), items.end());
    m_nodes.push_back(n);
    return PickleValue{kind, static_cast<std::uint32_t>(m_nodes.size() - 1), 0};
}

void PickleDocument::extend(PickleValue container, std::span<const PickleValue> items)
{
    // The reference stays valid because nothing below adds a node. Only this node's figures
    // change, so a container has to be filled before it goes into another. The new items must not
    // be a view of this document's own slots, which may be reallocated below.
    Node &n = m_nodes[container.node];
    account(n, items);
    const std::size_t needed = std::size_t(n.count) + items.size();
    if (needed > n.capacity) {
        if (std::size_t(n.begin) + n.count == m_items.size()) {
            // Last range of the arena: grow in place.
            m_items.insert(m_items.end(), items.begin(), items.end());
            n.count = n.capacity = static_cast<std::uint32_t>(needed);
            return;
        }
        // Move the range to the end, with room to spare once it has grown before, so that appends
        // which alternate between containers stay linear overall.
        const std::size_t capacity = n.count == 0 ? needed : std::max<std::size_t>(needed * 2, 8);
        // With 3 items and 1 more, 4 are needed and 8 reserved; a container that was empty gets
        // exactly what it needs.
        const std::size_t begin = m_items.size();
        m_items.resize(begin + capacity);
        std::copy_n(m_items.begin() + n.begin, n.count, m_items.begin() + std::ptrdiff_t(begin));
        n.begin = static_cast<std::uint32_t>(begin);
        n.capacity = static_cast<std::uint32_t>(capacity);
    }
    // The count is still the old one here, so the new items land right after the last, in spare
    // slots or in the moved range.
    std::copy(items.begin(), items.end(), m_items.begin() + std::ptrdiff_t(n.begin + n.count));
    n.count = static_cast<std::uint32_t>(needed);
}

bool samePickleValue(const PickleDocument &a, PickleValue x, const PickleDocument &b, PickleValue y)
{
    // An explicit stack, so deep nesting does not use up the call stack.
    std::vector<std::pair<PickleValue, PickleValue>> todo{{x, y}};
    while (!todo.empty()) {
        auto [p, q] = todo.back();
        todo.pop_back();
        if (p.kind != q.kind)
            return false;
        switch (p.kind) {
        case PickleKind::None:
            break;
        case PickleKind::Bool:
        case PickleKind::Int:
        case PickleKind::Float:
            // Comparing bits makes 0.0 and -0.0 differ, while two NaNs with the same bits match.
            if (p.bits != q.bits)
                return false;
            break;
        case PickleKind::Str:
            if (a.text(p) != b.text(q))
                return false;
            break;
        case PickleKind::List:
        case PickleKind::Tuple:
        case PickleKind::Dict: {
            auto pi = a.items(p);
            auto qi = b.items(q);
            if (pi.size() != qi.size())
                return false;
            for (std::size_t i = 0; i < pi.size(); ++i)
                todo.emplace_back(pi[i], qi[i]);
            break;
        }
        }
    }
    return true;
}

} // namespace kiv::formats
