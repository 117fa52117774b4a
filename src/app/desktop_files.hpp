// Files that come from the desktop: dropped on the window, named on the command line or opened
// from a file manager. An edit-data file is loaded (as Load), a layout package imported (as
// Import); any other file is refused with the reason.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QMimeData;

namespace kiv::app {

class MainWindow;

enum class DesktopFileKind { EditData, Package, Other };

// By the name's suffix, in any letter case.
DesktopFileKind desktopFileKind(const QString &path);

// The local files a drag carries (none for text, web addresses and the like).
QStringList localFilesOf(const QMimeData *data);

class DesktopFiles {
    Q_DECLARE_TR_FUNCTIONS(DesktopFiles)
public:
    explicit DesktopFiles(MainWindow &window) : m_window(window) {}

    // Opens the files of a drop: one edit-data file (after the unsaved-changes question) or one
    // package; anything else says why nothing happens.
    void openDropped(const QStringList &paths);
    // Imports the package at `path` as the Import command does; true when layouts were added.
    bool importPackage(const QString &path);

private:
    void tell(const QString &message);

    MainWindow &m_window;
};

} // namespace kiv::app
