// The close question and the recovery copy.
#include "app/close_guard.hpp"

#include "app/custom_layout_editor_view.hpp"
#include "app/main_window.hpp"
#include "app/recovery_store.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/views/custom_layout_editor.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"

#include <QUndoStack>

namespace kiv::app {

CloseGuard::CloseGuard(MainWindow &window, LogFunction log) : QObject(&window), m_window(window), m_log(std::move(log))
{
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(1000);
    connect(&m_recoveryTimer, &QTimer::timeout, this, &CloseGuard::writeRecoveryCopy);
    for (QUndoStack *stack : {m_window.collectionUndoStack(), m_window.editorUndoStack()}) {
        connect(stack, &QUndoStack::indexChanged, this, [this] {
            if (m_recovery)
                m_recoveryTimer.start();
        });
        connect(stack, &QUndoStack::cleanChanged, this, [this] {
            if (m_recovery)
                m_recoveryTimer.start();
        });
    }
}

CloseGuard::~CloseGuard() = default;

bool CloseGuard::editorHoldsEdit() const
{
    return m_window.editorShown() && !m_window.editorUndoStack()->isClean();
}

bool CloseGuard::hasUnsavedChanges() const
{
    return m_window.collectionDocument().isModified() || editorHoldsEdit();
}

bool CloseGuard::mayClose()
{
    // One close can reach the window more than once: the user answers once.
    if (!m_closeConfirmed && !confirmClose())
        return false;
    m_closeConfirmed = true;
    // A clean quit: nothing is left to recover.
    m_recoveryTimer.stop();
    if (m_recovery)
        m_recovery->discard();
    return true;
}

bool CloseGuard::confirmClose()
{
    return askToSave(tr("There are unsaved changes.\nSave them before quitting?"));
}

bool CloseGuard::mayReplaceCollection()
{
    return askToSave(tr("There are unsaved changes.\nSave them before opening another file?"));
}

bool CloseGuard::askToSave(const QString &question)
{
    if (!hasUnsavedChanges())
        return true;
    using Answer = ui::MessageBoxDialog::Answer;
    ui::MessageBoxDialog box(m_window.screen()->dialog, ui::MessageBoxDialog::Icon::Question, tr("Confirm"), question,
                             ui::MessageBoxDialog::Buttons::YesNoCancel,
                             core::normalizeSizeMode(m_window.screen()->screenSizeMode));
    const Answer answer = box.ask(); // Cancel is the default
    if (answer == Answer::No)
        return true; // No: go on without saving
    if (answer != Answer::Yes)
        return false; // Cancel: nothing happens
    // Yes: the layout in the editor joins the collection first, as Decision would store it.
    if (editorHoldsEdit())
        m_window.decideOpenLayout();
    // Not written (cancelled or failed): nothing may be lost.
    return m_window.saveCollection();
}

void CloseGuard::enableRecovery(const QString &folder)
{
    m_recovery = std::make_unique<RecoveryStore>(folder, m_log);
}

void CloseGuard::offerRecoveryLater()
{
    if (m_recovery)
        QTimer::singleShot(0, this, [this] { offerRecovery(); });
}

void CloseGuard::writeRecoveryCopy()
{
    m_recoveryTimer.stop();
    if (!m_recovery || !m_recovery->isOpen())
        return;
    if (!hasUnsavedChanges()) {
        m_recovery->discard();
        return;
    }
    core::CustomLayoutList list = m_window.collection().layouts();
    if (editorHoldsEdit()) {
        // The layout being edited comes back as its card.
        const views::CustomLayoutEditorCanvas *canvas = m_window.editorView()->view()->editorCanvas();
        if (const auto number = canvas->document().layoutNumber())
            list.set(*number, core::decidedRecord(*number, canvas->decisionRecord(), list.find(*number).get()));
    }
    m_recovery->write(list, m_window.collectionDocument().file());
}

void CloseGuard::offerRecovery()
{
    if (!m_recovery || !m_recovery->open())
        return;
    auto copy = m_recovery->takeCopy();
    if (!copy)
        return;
    ui::MessageBoxDialog box(m_window.screen()->dialog, ui::MessageBoxDialog::Icon::Question, tr("Confirm"),
                             tr("The last session did not end normally.\nRestore the unsaved layouts?"),
                             ui::MessageBoxDialog::Buttons::YesNo,
                             core::normalizeSizeMode(m_window.screen()->screenSizeMode));
    if (box.ask() != ui::MessageBoxDialog::Answer::Yes) { // No (the default) drops the copy
        m_recovery->discard();
        return;
    }
    // The restored layouts are the document again, with the files they belong to, and unsaved.
    m_window.collectionDocument().open(std::move(copy->layouts), std::move(copy->file), /*saved=*/false);
    // Restored layouts are unsaved: keep the copy until they are saved or the editor quits cleanly.
    writeRecoveryCopy();
}

} // namespace kiv::app
