// The card list's actions.
#include "ui/views/collection_actions.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace kiv::views {

// Builds one QAction per row of a fixed table and adds it to the window, which makes its shortcut
// work there. The actions sit in m_actions under their command's value, and their triggered
// signals are passed on as one triggered(command) signal. setEnabled() switches them together, and
// bindButton() ties a button to an action in both directions.
CollectionActions::CollectionActions(QWidget *window) : QObject(window)
{
    struct Definition {
        CollectionCommand command;
        const char *text;
        const char *tip;
        QKeySequence key;
    };
    // The texts are just marked for translation here; tr() translates them in the loop, when an
    // object is built.
    static const Definition definitions[] = {
        {CollectionCommand::EditLayout, QT_TR_NOOP("Edit Layout"), QT_TR_NOOP("Open the selected layout in the editor"),
         QKeySequence()},
        {CollectionCommand::NewLayout, QT_TR_NOOP("New Layout"), QT_TR_NOOP("Make a new layout"), QKeySequence::New},
        {CollectionCommand::CopyLayout, QT_TR_NOOP("Copy Layout"), QT_TR_NOOP("Copy the selected layout"),
         QKeySequence()},
        {CollectionCommand::DeleteLayout, QT_TR_NOOP("Delete Layout"), QT_TR_NOOP("Delete the selected layouts"),
         QKeySequence()},
        {CollectionCommand::Save, QT_TR_NOOP("Save Layout"), QT_TR_NOOP("Save the layouts and export the package"),
         QKeySequence::Save},
        {CollectionCommand::Load, QT_TR_NOOP("Load Layout"), QT_TR_NOOP("Load layouts from an edit-data file"),
         QKeySequence::Open},
        {CollectionCommand::Import, QT_TR_NOOP("Import Package"), QT_TR_NOOP("Add the layouts of a layout package"),
         QKeySequence(Qt::CTRL | Qt::Key_I)},
        {CollectionCommand::Print, QT_TR_NOOP("Print…"), QT_TR_NOOP("Print or export the layouts as PDF"),
         QKeySequence::Print},
        {CollectionCommand::SaveAs, QT_TR_NOOP("Save Layout As…"),
         QT_TR_NOOP("Save the layouts and the package under new names"),
         // Not every platform binds a key to Save As; Ctrl+Shift+S where it has none.
         QKeySequence::keyBindings(QKeySequence::SaveAs).value(0, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))},
    };
    for (const Definition &d : definitions) {
        auto *action = new QAction(tr(d.text), this);
        action->setToolTip(tr(d.tip));
        if (!d.key.isEmpty())
            action->setShortcut(d.key);
        const CollectionCommand command = d.command;
        connect(action, &QAction::triggered, this, [this, command] { emit triggered(command); });
        window->addAction(action);
        // The array is sized from SaveAs, so that command must keep the highest value.
        m_actions[std::size_t(command)] = action;
    }
}

void CollectionActions::setEnabled(bool enabled)
{
    // A slot without an action would be a null pointer here, so each command needs a row in the
    // table.
    for (QAction *action : m_actions)
        action->setEnabled(enabled);
}

void bindButton(QAbstractButton *button, QAction *action)
{
    if (!button || !action)
        return;
    button->setEnabled(action->isEnabled());
    // trigger() does nothing on a disabled action. Naming the action as context ends the
    // connection when it is destroyed.
    QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
}

} // namespace kiv::views
