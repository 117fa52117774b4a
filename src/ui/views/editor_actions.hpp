// The layout editor's window commands as actions: text, tooltip, keys and enabled state, shared by
// the buttons that trigger them (New and Trash have two each) and by their keys. A key has this
// one path: the action's shortcut, alive while the focus is on the canvas (or, for copy and paste,
// anywhere in the editing area).
#pragma once

#include <QObject>

#include <array>

class QAction;
class QWidget;

namespace kiv::views {

enum class EditorCommand {
    NewWindow,
    DeleteWindows,
    RaiseWindow,
    LowerWindow,
    Templates,
    Arrange,
    FitToAspect,
    CopyWindows,
    PasteWindows,
    SelectAllWindows,
};

class EditorActions : public QObject {
    Q_OBJECT

public:
    explicit EditorActions(QObject *parent = nullptr);

    QAction *action(EditorCommand command) const { return m_actions[std::size_t(command)]; }
    // Gives the keys their place: the window keys act while `canvas` has the focus, copy and paste
    // while anything in `editingArea` has it.
    void attachKeys(QWidget *canvas, QWidget *editingArea) const;

signals:
    void triggered(kiv::views::EditorCommand command);

private:
    static constexpr std::size_t COUNT = std::size_t(EditorCommand::SelectAllWindows) + 1;
    std::array<QAction *, COUNT> m_actions{};
};

} // namespace kiv::views
