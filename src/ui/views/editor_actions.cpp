// The layout editor's window actions.
#include "ui/views/editor_actions.hpp"

#include <QAction>
#include <QKeySequence>

namespace kiv::views {

EditorActions::EditorActions(QObject *parent) : QObject(parent)
{
    struct Definition {
        EditorCommand command;
        const char *text;
        const char *tip;
        QKeySequence key;
    };
    // The keys act on the canvas once it has the focus; the editor's keyboard handler triggers the
    // actions, so the shortcuts here name them without grabbing them window-wide.
    const Definition definitions[] = {
        {EditorCommand::NewWindow, QT_TR_NOOP("New Window"), QT_TR_NOOP("Place a new window"),
         QKeySequence(QKeySequence::New)},
        {EditorCommand::DeleteWindows, QT_TR_NOOP("Delete Window"), QT_TR_NOOP("Delete the selected windows"),
         QKeySequence(QKeySequence::Delete)},
        {EditorCommand::RaiseWindow, QT_TR_NOOP("Raise Window"), QT_TR_NOOP("Move the window one layer up"),
         QKeySequence(Qt::Key_PageUp)},
        {EditorCommand::LowerWindow, QT_TR_NOOP("Lower Window"), QT_TR_NOOP("Move the window one layer down"),
         QKeySequence(Qt::Key_PageDown)},
        {EditorCommand::Templates, QT_TR_NOOP("Templates"), QT_TR_NOOP("Replace the windows with a template"),
         QKeySequence()},
        {EditorCommand::Arrange, QT_TR_NOOP("Arrange"), QT_TR_NOOP("Arrange the selected windows"), QKeySequence()},
        {EditorCommand::FitToAspect, QT_TR_NOOP("Fit to Aspect"),
         QT_TR_NOOP("Shrink the selected windows (or all) to the source aspect, centred on whole pixels"),
         QKeySequence()},
    };
    for (const Definition &d : definitions) {
        auto *action = new QAction(tr(d.text), this);
        action->setToolTip(tr(d.tip));
        action->setShortcut(d.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        const EditorCommand command = d.command;
        connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
        m_actions[std::size_t(command)] = action;
    }
}

void EditorActions::trigger(EditorCommand command) const
{
    QAction *a = action(command);
    if (a->isEnabled())
        a->trigger();
}

} // namespace kiv::views
