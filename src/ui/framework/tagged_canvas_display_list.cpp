// CanvasDisplayList: stacking order, tag index and deletion of the tagged canvas's items.
#include "ui/framework/tagged_canvas_display_list.hpp"

#include <algorithm>

namespace kiv::ui {

// Positions (CanvasItem::pos) always grow along the display list: new items take the next number,
// deleting leaves gaps, and restacking numbers the list afresh. Sorting a tag's items by position
// therefore gives display order.

CanvasItem &CanvasDisplayList::add(CanvasItem item)
{
    // The id is copied out first because the item is moved from on the next line. It must be new
    // to the list: a repeated id would overwrite the stored item and put its pointer in m_order
    // twice.
    const int id = item.id;
    CanvasItem &stored = m_items.insert_or_assign(id, std::move(item)).first->second;
    // Taken from the last item rather than the count, which could repeat a position: with
    // positions 0, 1, 2 and the middle item deleted, the count gives 2 again, while this gives 3.
    stored.pos = m_order.empty() ? 0 : m_order.back()->pos + 1;
    // linkTag writes its slot by index, so the slots must exist first; tagSlots[i] belongs to
    // tags[i] from here on.
    stored.tagSlots.resize(stored.tags.size());
    for (qsizetype i = 0; i < stored.tags.size(); ++i)
        linkTag(stored, i);
    m_order.push_back(&stored);
    return stored;
}

CanvasItem *CanvasDisplayList::find(int id)
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

const CanvasItem *CanvasDisplayList::find(int id) const
{
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : &it->second;
}

CanvasItemList CanvasDisplayList::matching(const CanvasRef &ref)
{
    CanvasItemList items;
    if (ref.isId()) {
        if (CanvasItem *item = find(ref.id()))
            items.append(item);
    } else if (ref.tag() == QLatin1String("all")) {
        // The pointers are copied, so the result stays usable while erase or restack rearranges
        // m_order and the tag entries.
        items.append(m_order.data(), qsizetype(m_order.size()));
    } else if (CanvasTagEntry *entry = findEntry(ref.tag())) {
        // Tag entries are sorted only when read; adding, removing and restacking just leave them
        // marked as possibly out of order.
        sortEntry(*entry);
        items.append(entry->items.data(), qsizetype(entry->items.size()));
    }
    return items;
}

void CanvasDisplayList::remember(const QString &tag, CanvasTagEntry *entry)
{
    // A small ring: the newest lookup overwrites the oldest slot. It holds raw pointers into
    // m_tags, so a slot must be cleared before its entry is erased.
    m_recent[m_recentNext] = RecentTag{tag, entry};
    m_recentNext = (m_recentNext + 1) % unsigned(m_recent.size());
}

CanvasTagEntry *CanvasDisplayList::findEntry(const QString &tag)
{
    for (const RecentTag &r : m_recent)
        if (r.entry && r.tag == tag)
            return r.entry;
    auto it = m_tags.find(tag);
    if (it == m_tags.end())
        return nullptr;
    remember(tag, &it->second);
    return &it->second;
}

CanvasTagEntry &CanvasDisplayList::entryFor(const QString &tag)
{
    if (CanvasTagEntry *entry = findEntry(tag))
        return *entry;
    CanvasTagEntry &entry = m_tags[tag];
    entry.tag = tag;
    // An entry starts at the current generation, so a tag that only gains items in display order
    // needs no sort.
    entry.orderGeneration = m_orderGeneration;
    remember(tag, &entry);
    return entry;
}

void CanvasDisplayList::sortEntry(CanvasTagEntry &entry)
{
    if (entry.sorted && entry.orderGeneration == m_orderGeneration)
        return;
    const auto byPosition = [](const CanvasItem *a, const CanvasItem *b) { return a->pos < b->pos; };
    // A restack makes every entry suspect, though many keep their relative order; those skip both
    // the sort and the index rewrite.
    if (!std::is_sorted(entry.items.begin(), entry.items.end(), byPosition)) {
        std::sort(entry.items.begin(), entry.items.end(), byPosition);
        // Sorting moved the pointers, and unlinkTag finds an item by its stored index, so each
        // slot must follow its item.
        for (qsizetype i = 0; i < qsizetype(entry.items.size()); ++i)
            for (CanvasTagSlot &slot : entry.items[std::size_t(i)]->tagSlots)
                if (slot.entry == &entry)
                    slot.index = i;
    }
    entry.sorted = true;
    entry.orderGeneration = m_orderGeneration;
}

void CanvasDisplayList::linkTag(CanvasItem &item, qsizetype tagIndex)
{
    CanvasTagEntry &entry = entryFor(item.tags.at(tagIndex));
    // A freshly added item has the highest position and keeps the entry sorted; tagging an older
    // item may not.
    if (!entry.items.empty() && entry.items.back()->pos > item.pos)
        entry.sorted = false;
    item.tagSlots[tagIndex] = CanvasTagSlot{&entry, qsizetype(entry.items.size())};
    entry.items.push_back(&item);
}

void CanvasDisplayList::unlinkTag(CanvasItem &item, qsizetype tagIndex)
{
    // Removal takes constant time however many items carry the tag: removing b from [a, b, c, d]
    // gives [a, d, c], to be sorted at the next read. The caller takes the tag itself out of
    // item.tags.
    const CanvasTagSlot slot = item.tagSlots[tagIndex];
    CanvasTagEntry &entry = *slot.entry;
    CanvasItem *last = entry.items.back();
    if (last != &item) {
        // The last item takes the freed place.
        entry.items[std::size_t(slot.index)] = last;
        for (CanvasTagSlot &s : last->tagSlots)
            if (s.entry == &entry)
                s.index = slot.index;
        entry.sorted = false;
    }
    entry.items.pop_back();
    item.tagSlots.remove(tagIndex);
    if (entry.items.empty()) {
        // findEntry looks here first and would otherwise return a pointer to the erased entry.
        for (RecentTag &r : m_recent)
            if (r.entry == &entry)
                r = RecentTag{};
        const QString tag = entry.tag;  // the key must outlive the erase
        m_tags.erase(tag);
    }
}

bool CanvasDisplayList::addTag(CanvasItem &item, const QString &tag)
{
    if (item.tags.contains(tag))
        return false;
    item.tags.append(tag);
    item.tagSlots.append(CanvasTagSlot{});
    linkTag(item, item.tags.size() - 1);
    return true;
}

bool CanvasDisplayList::removeTag(CanvasItem &item, const QString &tag)
{
    const qsizetype i = item.tags.indexOf(tag);
    if (i < 0)
        return false;
    unlinkTag(item, i);
    item.tags.removeAt(i);
    return true;
}

void CanvasDisplayList::restack(const CanvasItemList &block, bool toTop, const CanvasItem *anchor)
{
    if (block.empty())
        return;
    // A fresh mark value tests membership in the block without a search and makes older marks
    // stale without resetting them.
    const unsigned mark = ++m_mark;
    for (CanvasItem *item : block)
        item->mark = mark;
    const auto moved = [mark](const CanvasItem *item) { return item->mark == mark; };

    std::vector<CanvasItem *> order;
    order.reserve(m_order.size());
    if (!anchor) {
        if (!toTop)
            order.assign(block.begin(), block.end());
        for (CanvasItem *item : m_order)
            if (!moved(item))
                order.push_back(item);
        if (toTop)
            order.insert(order.end(), block.begin(), block.end());
    } else if (moved(anchor)) {
        // The anchor moves with the block: the block takes the anchor's place.
        for (CanvasItem *item : m_order) {
            // With A B C D E, block B D and anchor D, the result is A C B D E.
            if (item == anchor)
                order.insert(order.end(), block.begin(), block.end());
            else if (!moved(item))
                order.push_back(item);
        }
    } else {
        for (CanvasItem *item : m_order) {
            if (moved(item))
                continue;
            if (item == anchor && !toTop)
                order.insert(order.end(), block.begin(), block.end());
            order.push_back(item);
            if (item == anchor && toTop)
                order.insert(order.end(), block.begin(), block.end());
        }
    }
    m_order = std::move(order);
    for (qsizetype i = 0; i < qsizetype(m_order.size()); ++i)
        m_order[std::size_t(i)]->pos = i;
    // Outdates every tag entry at once; sortEntry checks each one when it is next read.
    ++m_orderGeneration;
}

void CanvasDisplayList::erase(const CanvasItemList &items)
{
    if (items.empty())
        return;
    // The items are distinct, so equal counts mean the whole list, and unlinking tag by tag can be
    // skipped.
    if (std::size_t(items.size()) == m_order.size()) {
        clear();
        return;
    }
    const unsigned mark = ++m_mark;
    for (CanvasItem *item : items) {
        item->mark = mark;
        // Backwards, because unlinkTag removes the slot and shifts those after it.
        for (qsizetype i = item->tagSlots.size() - 1; i >= 0; --i)
            unlinkTag(*item, i);
    }
    // The predicate reads the items, so m_order is filtered before m_items destroys them.
    std::erase_if(m_order, [mark](const CanvasItem *item) { return item->mark == mark; });
    for (CanvasItem *item : items)
        m_items.erase(item->id);
}

void CanvasDisplayList::clear()
{
    m_order.clear();
    m_recent.fill(RecentTag{});
    m_tags.clear();
    m_items.clear();
}

} // namespace kiv::ui
