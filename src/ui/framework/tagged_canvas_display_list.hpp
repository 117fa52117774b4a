// CanvasDisplayList: the tagged canvas's items in stacking order, with an index from tag to items.
#pragma once

#include "ui/framework/tagged_canvas_item.hpp"

#include <QString>
#include <QVarLengthArray>

#include <array>
#include <unordered_map>
#include <vector>

namespace kiv::ui {

// The items that carry one tag. Kept in no particular order while tags come and go, and sorted
// into display order when looked up.
struct CanvasTagEntry {
    QString tag;
    std::vector<CanvasItem *> items;
    bool sorted = true;
    unsigned orderGeneration = 0;   // the display order the sort refers to
};

// The items an operation acts on; most name one item or a handful, kept off the heap.
using CanvasItemList = QVarLengthArray<CanvasItem *, 16>;

// Owns the items. Every lookup answers in display order (lowest first) without scanning items
// that do not match; restacking and deleting touch only the display list itself.
class CanvasDisplayList {
public:
    CanvasDisplayList() = default;
    CanvasDisplayList(const CanvasDisplayList &) = delete;
    CanvasDisplayList &operator=(const CanvasDisplayList &) = delete;

    // Takes the item (its tags already free of duplicates) and puts it on top.
    CanvasItem &add(CanvasItem item);
    CanvasItem *find(int id);
    const CanvasItem *find(int id) const;
    // Lowest first.
    const std::vector<CanvasItem *> &order() const { return m_order; }
    int size() const { return int(m_order.size()); }

    // The items `ref` names, in display order.
    CanvasItemList matching(const CanvasRef &ref);

    // Appends `tag` to the item's tags; false when it already carries it.
    bool addTag(CanvasItem &item, const QString &tag);
    // Removes `tag` from the item's tags; false when it did not carry it.
    bool removeTag(CanvasItem &item, const QString &tag);

    // Moves `block` (in display order) as one block to the top or bottom, or just above / below
    // `anchor` (an item that may belong to the block itself).
    void restack(const CanvasItemList &block, bool toTop, const CanvasItem *anchor);

    // Deletes the items (each at most once).
    void erase(const CanvasItemList &items);
    void clear();

private:
    CanvasTagEntry *findEntry(const QString &tag);
    CanvasTagEntry &entryFor(const QString &tag);
    void remember(const QString &tag, CanvasTagEntry *entry);
    void linkTag(CanvasItem &item, qsizetype tagIndex);
    void unlinkTag(CanvasItem &item, qsizetype tagIndex);
    void sortEntry(CanvasTagEntry &entry);

    std::unordered_map<int, CanvasItem> m_items;   // nodes: item addresses stay put
    std::vector<CanvasItem *> m_order;
    std::unordered_map<QString, CanvasTagEntry> m_tags;
    // Callers pass the same few tags item after item (one per card, one per kind of item): the
    // last entries found spare hashing the text again.
    struct RecentTag {
        QString tag;
        CanvasTagEntry *entry = nullptr;
    };
    std::array<RecentTag, 4> m_recent;
    unsigned m_recentNext = 0;
    unsigned m_orderGeneration = 0;
    unsigned m_mark = 0;
};

} // namespace kiv::ui
