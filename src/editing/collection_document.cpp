// The layout collection's commands, history and file.
#include "editing/collection_document.hpp"

#include <QFileInfo>

namespace kiv::editing {

CollectionDocument::CollectionDocument(QObject *parent) : QObject(parent)
{
    connect(&m_undoStack, &QUndoStack::cleanChanged, this, &CollectionDocument::modifiedChanged);
    // isModified() also depends on whether the collection is empty, which can change from one step
    // to the next while the clean state stays the same.
    connect(&m_undoStack, &QUndoStack::indexChanged, this, &CollectionDocument::modifiedChanged);
}

void CollectionDocument::open(core::CustomLayoutList layouts, CollectionFile file, bool saved)
{
    m_undoStack.clear();
    m_collection.replaceCollection(std::move(layouts));
    // Compared before the next line overwrites m_file.
    const bool fileMoved = !(m_file == file);
    m_file = std::move(file);
    if (saved)
        m_undoStack.setClean();
    else
        m_undoStack.resetClean(); // no step leads back to a saved state
    emit listChanged();
    emit selectionChanged();
    if (fileMoved)
        emit fileChanged();
    // Clearing the stack can already send modifiedChanged while the old layouts are still in
    // place; this one is sent once everything has settled.
    emit modifiedChanged();
}

void CollectionDocument::markSaved(CollectionFile file)
{
    const bool fileMoved = !(m_file == file);
    m_file = std::move(file);
    m_undoStack.setClean();
    if (fileMoved)
        emit fileChanged();
    emit modifiedChanged();
}

bool CollectionDocument::isModified() const
{
    return !m_undoStack.isClean() && !m_collection.layouts().empty();
}

QString CollectionDocument::fileName() const
{
    return m_file.editDataPath.isEmpty() ? QString() : QFileInfo(m_file.editDataPath).fileName();
}

void CollectionDocument::select(std::vector<long long> cards)
{
    // The order of picking counts: going from {1, 2} to {2, 1} is a change and is signalled.
    if (cards == m_collection.selection())
        return;
    m_collection.setSelection(std::move(cards));
    emit selectionChanged();
}

// Does not go through edit(), so starting a layout leaves no step in the history; the step comes
// when decide() stores it.
std::optional<core::NewLayoutStart> CollectionDocument::startNewLayout()
{
    auto started = m_collection.newLayout();
    if (started)
        emit selectionChanged();
    return started;
}

void CollectionDocument::cancelLayout()
{
    if (m_collection.cancel()) {
        emit listChanged();
        emit selectionChanged();
    }
}

void CollectionDocument::copySelected()
{
    edit(tr("Copy layout"), [](core::LayoutCollection &c) { c.copySelected(); });
}

void CollectionDocument::deleteSelected()
{
    edit(tr("Delete layout"), [](core::LayoutCollection &c) { c.deleteSelected(); });
}

// `withImported` is the whole new list, not just the additions. It may be moved from because
// edit() runs the change exactly once.
void CollectionDocument::importLayouts(core::CustomLayoutList withImported)
{
    // The cards already there keep their places, so the selection stays.
    edit(tr("Import"), [&](core::LayoutCollection &c) { c.restore(std::move(withImported), c.selection()); });
}

void CollectionDocument::decide(const core::DecisionRecord &record)
{
    // Whether the decision adds a layout or changes one is known only once it has run.
    core::LayoutCollection probe = m_collection;
    // The decision is tried on a copy, so m_collection is still untouched when the sizes are
    // compared: 3 layouts becoming 4 reads "Add layout", 3 staying 3 reads "Change layout".
    probe.decision(&record);
    const QString text = probe.layouts().size() > m_collection.layouts().size() ? tr("Add layout") : tr("Change layout");
    edit(text, [&](core::LayoutCollection &c) { c.decision(&record); });
}

void CollectionDocument::setTitle(long long card, const QString &title)
{
    const auto target = m_collection.standsFor(card);
    // A card that stands for nothing, or has no record, is left alone and makes no step.
    if (!target || !target->record)
        return;
    const std::string text = title.toStdString();
    edit(tr("Rename layout"), [&](core::LayoutCollection &c) { c.setTitle(target->number, text); });
}

void CollectionDocument::setDivisionFilter(std::optional<std::string_view> division)
{
    if (m_collection.setDivision(division)) {
        emit listChanged();
        emit selectionChanged();
    }
}

void CollectionDocument::setNameFilter(std::string_view text)
{
    m_collection.setNameFilter(text);
    emit listChanged();
    emit selectionChanged();
}

// Runs `change` on the live collection to learn its result, then rewinds and lets the command
// apply that result, so the first run, undo and redo all go through restore().
void CollectionDocument::edit(const QString &text, const std::function<void(core::LayoutCollection &)> &change)
{
    CollectionSnapshot before = snapshot();
    change(m_collection);
    CollectionSnapshot after = snapshot();
    // A selection set by `change` stays in force here, although no step records it.
    if (before.layouts == after.layouts) {
        emit listChanged();
        emit selectionChanged();
        return;
    }
    // The command puts the result in place itself: back to where the change began, then push.
    m_collection.restore(before.layouts, before.selection);
    // push() calls redo() at once, which restores `after` and sends the list and selection
    // signals. The stack owns the command from here on.
    m_undoStack.push(new CollectionEditCommand(*this, text, std::move(before), std::move(after)));
}

void CollectionDocument::restore(const CollectionSnapshot &snapshot)
{
    m_collection.restore(snapshot.layouts, snapshot.selection);
    emit listChanged();
    emit selectionChanged();
}

} // namespace kiv::editing
