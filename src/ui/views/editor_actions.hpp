// The layout editor's window commands as actions: text, tooltip, key and enabled state, shared by
// the buttons that trigger them (New and Trash have two each) and by the canvas keys.
#pragma once

#include <QObject>

#include <array>

class QAction;

namespace kiv::views {

enum class EditorCommand { NewWindow, DeleteWindows, RaiseWindow, LowerWindow, Templates, Arrange, FitToAspect };

class EditorActions : public QObject {
    Q_OBJECT

public:
    explicit EditorActions(QObject *parent = nullptr);

    QAction *action(EditorCommand command) const { return m_actions[std::size_t(command)]; }
    // Runs `command` unless its action is off (Up and Down while several windows are selected).
    void trigger(EditorCommand command) const;

signals:
    void triggered(kiv::views::EditorCommand command);

private:
    static constexpr std::size_t COUNT = std::size_t(EditorCommand::FitToAspect) + 1;
    std::array<QAction *, COUNT> m_actions{};
};

} // namespace kiv::views
