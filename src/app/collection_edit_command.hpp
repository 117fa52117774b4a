// One step of the card list's history: the collection and its selection before and after a command.
#pragma once

#include "core/custom_layout.hpp"

#include <QUndoCommand>

#include <functional>
#include <vector>

namespace kiv::app {

struct CollectionSnapshot {
    core::CustomLayoutList layouts; // records are shared, so a snapshot is cheap
    std::vector<long long> selection;
};

class CollectionEditCommand : public QUndoCommand {
public:
    using Restore = std::function<void(const CollectionSnapshot &)>;

    // The command has already run when this is pushed; the first redo does nothing.
    CollectionEditCommand(Restore restore, const QString &text, CollectionSnapshot before, CollectionSnapshot after);

    void undo() override { m_restore(m_before); }
    void redo() override;

private:
    Restore m_restore;
    CollectionSnapshot m_before;
    CollectionSnapshot m_after;
    bool m_applied = true;
};

} // namespace kiv::app
