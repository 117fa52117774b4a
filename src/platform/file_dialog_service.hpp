// Open and save file dialogs behind an interface, so that tests can answer them.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QWidget;

namespace kiv::platform {

struct FileDialogRequest {
    enum class Kind { Open, Save } kind = Kind::Open;
    QString title;
    QString initialDir;
    QString proposedName;  // a file name the dialog fills in, or empty
    QString defaultSuffix; // without the dot
    QString filter;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString ask(QWidget *parent, const FileDialogRequest &request) = 0;
};

// The toolkit's dialogs.
class QtFileDialogService : public FileDialogService {
public:
    QString ask(QWidget *parent, const FileDialogRequest &request) override;
};

// Answers from a queue (an empty answer cancels) and remembers what was asked.
class ScriptedFileDialogService : public FileDialogService {
public:
    QString ask(QWidget *parent, const FileDialogRequest &request) override;
    std::deque<QString> answers;
    std::deque<FileDialogRequest> asked;
};

// The service the program uses; the toolkit's dialogs unless a test installed another.
FileDialogService &fileDialogs();
void setFileDialogService(std::shared_ptr<FileDialogService> service);

} // namespace kiv::platform
