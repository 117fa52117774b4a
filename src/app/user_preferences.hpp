// What the editor remembers between runs for its user: the folder of the last file dialog and the
// edit-data files opened or saved last (newest first, at most eight). Kept in editor.ini beside the
// user's own setup file; nothing of it goes into the layout files.
#pragma once

#include <QString>
#include <QStringList>

namespace kiv::app {

class UserPreferences {
public:
    static constexpr int RECENT_FILE_COUNT = 8;

    // The file in the user's configuration folder, or `path` (tests).
    explicit UserPreferences(QString path = defaultPath());
    static QString defaultPath();

    // The folder the file dialogs open in: the last one used, else the documents folder.
    QString lastFolder() const;
    void rememberFolderOf(const QString &file);

    QStringList recentFiles() const;
    // `file` goes first; an older mention of it and the ninth file drop out.
    void addRecentFile(const QString &file);

private:
    QString m_path;
};

} // namespace kiv::app
