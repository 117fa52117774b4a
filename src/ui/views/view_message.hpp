// What a view reports to its owner, and the owner operations the views call.
#pragma once

#include "core/decision_record.hpp"

#include <map>
#include <string>
#include <variant>

class QWidget;

namespace kiv::views {

// A keyword with an optional option record: none, the editor's DecisionRecord, or a text map
// such as {"division": "12"}.
struct ViewMessage {
    using TextOptions = std::map<std::string, std::string>;
    std::string message;
    std::variant<std::monostate, core::DecisionRecord, TextOptions> option;

    const core::DecisionRecord *decision() const { return std::get_if<core::DecisionRecord>(&option); }
    const TextOptions *texts() const { return std::get_if<TextOptions>(&option); }
};

// The editor's main class, as the views see it.
class ViewOwner {
public:
    virtual ~ViewOwner() = default;
    // Collection and file commands, and the editor's decision and cancel.
    virtual void CustomLayoutEditorFrameClicked(const ViewMessage &message) = 0;
    // The division filter ("custom_division").
    virtual void LayoutSettingFrameClicked(const ViewMessage &message) = 0;
    // Removes / restores the main window's left-button press, drag and release bindings (the
    // custom layout editor borrows the left button while it is shown).
    virtual void unbindLeftButton() = 0;
    virtual void rebindLeftButton() = 0;
    // The main window (tooltips and dialogs live in it).
    virtual QWidget *mainWindow() const = 0;
};

} // namespace kiv::views
