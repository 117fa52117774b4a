// File dialog services.
#include "platform/file_dialog_service.hpp"

#include <QFileDialog>

namespace kiv::platform {

// Gets one file path through a replaceable service. Callers pass a request to the object behind
// fileDialogs(), which either runs a modal Qt dialog or takes the next queued answer. The
// installed service sits in a function-local static that the getter and the setter share, and an
// empty text means that no path was chosen.
QString QtFileDialogService::ask(QWidget *parent, const FileDialogRequest &request)
{
    QFileDialog dialog(parent, request.title, request.initialDir, request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ScriptedFileDialogService::ask(QWidget *, const FileDialogRequest &request)
{
    asked.push_back(request);
    // The request is already recorded here, so `asked` shows it even when the queue is empty,
    // which counts as a cancel.
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

namespace {
std::shared_ptr<FileDialogService> &current()
{
    static std::shared_ptr<FileDialogService> service = std::make_shared<QtFileDialogService>();
    return service;
}
} // namespace

FileDialogService &fileDialogs()
{
    return *current();
}

void setFileDialogService(std::shared_ptr<FileDialogService> service)
{
    // Null brings the Qt dialogs back, so fileDialogs() has an object to return. The replaced
    // service loses this owner, so don't keep the reference across a call.
    current() = service ? std::move(service) : std::make_shared<QtFileDialogService>();
}

} // namespace kiv::platform
