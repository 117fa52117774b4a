// The layout editor's window actions.
#include "ui/views/editor_actions.hpp"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace kiv::views {

// Makes one QAction per row of the table and files it under its command. action() indexes the
// array without a lookup, so a new EditorCommand needs a row here, or its entry stays null.
EditorActions::EditorActions(QObject *parent) : QObject(parent)
{
    struct Definition {
        EditorCommand command;
        const char *text;
        const char *tip;
        // May be empty: the action then has no key and is reached only by triggering it.
        QList<QKeySequence> keys;
    };
    // Gives all of the platform's bindings for a standard key, not just the first, so alternative
    // keys for copy, paste or delete work too.
    const auto standard = [](QKeySequence::StandardKey key) { return QKeySequence::keyBindings(key); };
    const Definition definitions[] = {
        {EditorCommand::NewWindow, QT_TR_NOOP("New Window"), QT_TR_NOOP("Place a new window"),
         {QKeySequence(QKeySequence::New)}},
        {EditorCommand::DeleteWindows, QT_TR_NOOP("Delete Window"), QT_TR_NOOP("Delete the selected windows"),
         standard(QKeySequence::Delete)},
        {EditorCommand::RaiseWindow, QT_TR_NOOP("Raise Window"), QT_TR_NOOP("Move the window one layer up"),
         {QKeySequence(Qt::Key_PageUp)}},
        {EditorCommand::LowerWindow, QT_TR_NOOP("Lower Window"), QT_TR_NOOP("Move the window one layer down"),
         {QKeySequence(Qt::Key_PageDown)}},
        {EditorCommand::Templates, QT_TR_NOOP("Templates"), QT_TR_NOOP("Replace the windows with a template"), {}},
        {EditorCommand::Arrange, QT_TR_NOOP("Arrange"), QT_TR_NOOP("Arrange the selected windows"), {}},
        {EditorCommand::FitToAspect, QT_TR_NOOP("Fit to Aspect"),
         QT_TR_NOOP("Shrink the selected windows (or all) to the source aspect, centred on whole pixels"), {}},
        {EditorCommand::CopyWindows, QT_TR_NOOP("Copy Windows"),
         QT_TR_NOOP("Copy the selected windows, to paste them here or into another layout"),
         standard(QKeySequence::Copy)},
        {EditorCommand::PasteWindows, QT_TR_NOOP("Paste Windows"),
         QT_TR_NOOP("Add the copied windows below the others, one grid cell right and down"),
         standard(QKeySequence::Paste)},
        {EditorCommand::SelectAllWindows, QT_TR_NOOP("Select All Windows"), QT_TR_NOOP("Select every window"),
         standard(QKeySequence::SelectAll)},
    };
    for (const Definition &d : definitions) {
        auto *action = new QAction(tr(d.text), this);
        action->setToolTip(tr(d.tip));
        action->setShortcuts(d.keys);
        // A key with this context fires only while a widget holding the action, or one of its
        // children, has the focus. Creating the action is therefore not enough; attachKeys
        // supplies those widgets.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The lambda keeps its own copy of the command, because the table it comes from is gone
        // once the constructor returns.
        const EditorCommand command = d.command;
        connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
        // Placed by enum value, so the order of the table rows is free.
        m_actions[std::size_t(command)] = action;
    }
}

void EditorActions::attachKeys(QWidget *canvas, QWidget *editingArea) const
{
    // The window keys act where the windows are drawn (in the layer list Page Up and Page Down
    // still page through the rows); copy and paste act on the selection wherever it was made.
    for (EditorCommand command : {EditorCommand::DeleteWindows, EditorCommand::RaiseWindow, EditorCommand::LowerWindow,
                                  EditorCommand::SelectAllWindows})
        canvas->addAction(action(command));
    // addAction only links the action to the widget. The action stays a child of this object, so
    // its text, enabled state and triggered signal remain shared with the buttons.
    for (EditorCommand command : {EditorCommand::CopyWindows, EditorCommand::PasteWindows})
        editingArea->addAction(action(command));
}

} // namespace kiv::views
