// The layout collection's commands and history.
#include "app/collection_controller.hpp"

namespace kiv::app {

CollectionController::CollectionController(ShowStep show, QObject *parent) : QObject(parent), m_show(std::move(show)) {}

void CollectionController::run(const std::function<core::CollectionStep(core::LayoutCollection &)> &change)
{
    m_show(change(m_collection));
}

void CollectionController::edit(const QString &text,
                                const std::function<core::CollectionStep(core::LayoutCollection &)> &change)
{
    CollectionSnapshot before = snapshot();
    core::CollectionStep step = change(m_collection);
    CollectionSnapshot after = snapshot();
    if (before.layouts == after.layouts) {
        m_show(step);
        return;
    }
    // The command puts the result in place itself: back to where the change began, then push.
    m_collection.restore(before.layouts, before.selection);
    m_undoStack.push(new CollectionEditCommand(*this, text, std::move(before), std::move(after)));
    // The card list is drawn by the command; the rest of the step (the view to show) happens once.
    step.redrawList = false;
    step.blankCard.reset();
    m_show(step);
}

void CollectionController::restore(const CollectionSnapshot &snapshot)
{
    m_show(m_collection.restore(snapshot.layouts, snapshot.selection));
}

} // namespace kiv::app
