// What the editor remembers between runs for its user: the folder of the last file dialog and the
// edit-data files opened or saved last (newest first, at most eight). Kept in editor.ini beside the
// user's own setup file; nothing of it goes into the layout files.
#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace kiv::app {

class UserPreferences {
public:
    static constexpr int RECENT_FILE_COUNT = 8;
    // Longer paths (in UTF-8 bytes) are not remembered: no system opens them, and a huge one
    // would only stall and widen the menu that lists them.
    static constexpr int RECENT_PATH_MAX_BYTES = 4096;
    // editor.ini holds a few lines; a larger one is left alone, as one that is not a regular file.
    static constexpr qint64 FILE_MAX_SIZE = 1024 * 1024;

    // The file in the user's configuration folder, or `path` (tests).
    explicit UserPreferences(QString path = defaultPath());
    static QString defaultPath();

    // The folder the file dialogs open in: the last one used, else the documents folder.
    QString lastFolder() const;
    void rememberFolderOf(const QString &file);

    QStringList recentFiles() const;
    // `file` goes first; an older mention of it and the ninth file drop out.
    void addRecentFile(const QString &file);

    // A recent file as its menu entry shows it: native separators, elided in the middle when
    // wider than about sixty characters of `metrics`.
    static QString recentFileMenuText(const QString &file, const QFontMetrics &metrics);

    // Empty when the file may be read and written (absent, or a regular file within
    // FILE_MAX_SIZE); else why it is left alone. A pipe or a device there is never opened, as
    // QSettings would wait on it or read it without end.
    QString refusal() const;

private:
    QString m_path;
};

} // namespace kiv::app
