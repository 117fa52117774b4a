// What the views ask of the window that owns them: the collection's commands, the editor's
// decision and cancel, the division filter, and the window itself.
#pragma once

#include "core/decision_record.hpp"

#include <string>

class QAction;
class QWidget;

namespace kiv::views {

// The card list's commands. Each is one QAction of the main window, shared by its button and
// its key.
enum class CollectionCommand { EditLayout, NewLayout, CopyLayout, DeleteLayout, Save, Load, Import, Print, SaveAs };

class ViewOwner {
public:
    virtual ~ViewOwner() = default;
    // The action that runs `command`; a button triggers it and follows its enabled state.
    virtual QAction *collectionAction(CollectionCommand command) const = 0;
    // The editor's Decision (the edited layout) and Cancel.
    virtual void decideLayout(const core::DecisionRecord &record) = 0;
    virtual void cancelLayout() = 0;
    // The division filter's text, as the Division box shows it.
    virtual void filterByDivision(const std::string &division) = 0;
    // The Layout Filter's text, as typed.
    virtual void filterByName(const std::string &text) = 0;
    // Removes / restores the card list's plain left click while the editor borrows the left button.
    virtual void unbindLeftButton() = 0;
    virtual void rebindLeftButton() = 0;
    // The main window (tooltips and dialogs live in it).
    virtual QWidget *mainWindow() const = 0;
};

} // namespace kiv::views
