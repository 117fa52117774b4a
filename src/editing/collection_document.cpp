// The layout collection's commands and history.
#include "editing/collection_document.hpp"

namespace kiv::editing {

CollectionDocument::CollectionDocument(QObject *parent) : QObject(parent) {}

void CollectionDocument::run(const std::function<core::CollectionStep(core::LayoutCollection &)> &change)
{
    emit stepTaken(change(m_collection));
}

void CollectionDocument::edit(const QString &text,
                                const std::function<core::CollectionStep(core::LayoutCollection &)> &change)
{
    CollectionSnapshot before = snapshot();
    core::CollectionStep step = change(m_collection);
    CollectionSnapshot after = snapshot();
    if (before.layouts == after.layouts) {
        emit stepTaken(step);
        return;
    }
    // The command puts the result in place itself: back to where the change began, then push.
    m_collection.restore(before.layouts, before.selection);
    m_undoStack.push(new CollectionEditCommand(*this, text, std::move(before), std::move(after)));
    // The card list is drawn by the command; the rest of the step (the view to show) happens once.
    step.redrawList = false;
    step.blankCard.reset();
    emit stepTaken(step);
}

void CollectionDocument::restore(const CollectionSnapshot &snapshot)
{
    emit stepTaken(m_collection.restore(snapshot.layouts, snapshot.selection));
}

} // namespace kiv::editing
