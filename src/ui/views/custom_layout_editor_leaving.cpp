// The custom layout editor view: opening a layout, the borrowed left button, the reference
// resolution, and leaving the layout by Decision (asking first when it has no windows), Cancel
// (asking first when it has changes) or dropping it.
#include "ui/views/custom_layout_editor.hpp"

#include "editing/layout_document.hpp"
#include "ui/framework/message_box.hpp"
#include "ui/views/custom_layout_editor_canvas.hpp"
#include "ui/views/display_options_bar.hpp"
#include "ui/views/reference_size_bar.hpp"

#include <QAction>
#include <QLabel>
#include <QUndoStack>

namespace kiv::views {

void CustomLayoutEditor::setLayout(long long number, const core::CustomLayout *layout)
{
    if (!m_editor)
        return;
    m_editor->setLayout(number, layout);
    m_isNewLayout = layout == nullptr;
    updateSelectionCommands();
    if (auto *num = qobject_cast<QLabel *>(widget("LabelNum"))) {
        num->setText(layoutNumberText(number));
        num->adjustSize();
    }
    showLayoutHeader(number, layout && layout->title ? QString::fromStdString(*layout->title) : QString());
    m_displayOptions->showOptions();
    showReferenceSize();
}

void CustomLayoutEditor::unbind() { owner.unbindLeftButton(); }

void CustomLayoutEditor::rebind() { owner.rebindLeftButton(); }

void CustomLayoutEditor::resetEditor()
{
    m_editor->reset();
    m_editor->fullRedraw();
    if (m_referenceBar)
        m_referenceBar->reset();
    updateSelectionCommands();
    // The options are back at grid on, guide off, 3 x 3: the controls say so too.
    m_displayOptions->showOptions();
}

void CustomLayoutEditor::onButtonDecisionClicked()
{
    if (m_editor->document().windowCount() == 0) {
        // A layout without windows shows nothing on a receiver: drop it, keep it as it is, or go
        // back to editing (the default, and Escape).
        using Answer = ui::MessageBoxDialog::Answer;
        ui::MessageBoxDialog box(dialog, ui::MessageBoxDialog::Icon::Question, tr("Confirm"),
                                 tr("This layout has no windows.\n"
                                    "Yes: drop the layout.\n"
                                    "No: keep it without windows.\n"
                                    "Cancel: go back to editing."),
                                 ui::MessageBoxDialog::Buttons::YesNoCancel, core::normalizeSizeMode(screenSizeMode));
        const Answer answer = box.ask();
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            dropLayout();
            return;
        }
    }
    rebind();
    core::DecisionRecord record = m_editor->decisionRecord();
    resetEditor();
    owner.decideLayout(record);
}

void CustomLayoutEditor::onButtonCancelClicked()
{
    if (!undoStack()->isClean()) {
        ui::MessageBoxDialog box(dialog, ui::MessageBoxDialog::Icon::Question, tr("Confirm"),
                                 tr("Discard the changes to this layout?\n"
                                    "Yes discards them; No keeps editing."),
                                 ui::MessageBoxDialog::Buttons::YesNo, core::normalizeSizeMode(screenSizeMode));
        // No (the default, and Escape) keeps editing.
        if (box.ask() != ui::MessageBoxDialog::Answer::Yes)
            return;
    }
    leaveWithoutSaving();
}

void CustomLayoutEditor::dropLayout()
{
    // A new layout is not in the collection yet; an opened one is the selected card, which
    // Delete removes as one undoable step.
    const bool isNew = m_isNewLayout;
    leaveWithoutSaving();
    if (!isNew)
        if (QAction *remove = owner.collectionAction(CollectionCommand::DeleteLayout))
            remove->trigger();
}

void CustomLayoutEditor::leaveWithoutSaving()
{
    rebind();
    resetEditor();
    owner.cancelLayout();
}

void CustomLayoutEditor::onButtonParamDecisionClicked()
{
    const auto chosen = m_referenceBar ? m_referenceBar->chosenSize() : std::nullopt;
    if (!chosen)
        return;
    // One step; the canvas draws the new monitor and the controls follow its signal.
    m_editor->controller().setReferenceSize(chosen->first, chosen->second);
    showReferenceSize();
}

void CustomLayoutEditor::showReferenceSize()
{
    if (m_referenceBar)
        m_referenceBar->show(m_editor->document().referenceSize());
}

} // namespace kiv::views
