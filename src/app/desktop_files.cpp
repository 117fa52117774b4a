// Dropped and named files: load, import or say why not.
#include "app/desktop_files.hpp"

#include "app/close_guard.hpp"
#include "app/layout_files.hpp"
#include "app/main_window.hpp"
#include "ui/framework/message_box.hpp"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace kiv::app {

// Sorts files by suffix and sends each to its command: edit data to the window's load, a package
// to the import. A drop passes its checks in a fixed order, first the number of files, then an
// open editor, then the kind, and the first one that fails ends it before the collection is
// touched.
DesktopFileKind desktopFileKind(const QString &path)
{
    // Only the part after the last dot counts: "a.MVPAK" is a package, "a.mvdata.zip" is Other.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("mvdata"), Qt::CaseInsensitive) == 0)
        return DesktopFileKind::EditData;
    if (suffix.compare(QLatin1String("mvpak"), Qt::CaseInsensitive) == 0)
        return DesktopFileKind::Package;
    return DesktopFileKind::Other;
}

QStringList localFilesOf(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // Web addresses are skipped without a message, so a drag of one file and two links yields a
    // single path.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

void DesktopFiles::tell(const QString &message)
{
    ui::ScreenLayout *screen = m_window.screen();
    ui::MessageBoxDialog box(screen->dialog, ui::MessageBoxDialog::Icon::Information, tr("Information"), message,
                             ui::MessageBoxDialog::Buttons::Ok, core::normalizeSizeMode(screen->screenSizeMode));
    box.exec();
}

void DesktopFiles::openDropped(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // With several files not even the first is opened, so the outcome never depends on the order
    // in which they were dropped.
    if (paths.size() > 1) {
        tell(tr("Drop one file at a time: %1 files were dropped, none was opened.").arg(paths.size()));
        return;
    }
    const QString &path = paths.front();
    const QString name = QFileInfo(path).fileName();
    if (m_window.editorShown()) {
        // The editor's layout is finished (Decision or Cancel) before the collection changes.
        tell(tr("\"%1\" was not opened: finish the layout in the editor (Decision or Cancel) first.").arg(name));
        return;
    }
    // The kind is looked at last, so with the editor open even an unsupported file gets the
    // message about finishing the layout.
    switch (desktopFileKind(path)) {
    case DesktopFileKind::EditData:
        m_window.openEditData(path);
        return;
    case DesktopFileKind::Package:
        importPackage(path);
        return;
    case DesktopFileKind::Other:
        tell(tr("\"%1\" was not opened: only layout edit data (.mvdata) and layout packages (.mvpak) can be "
                "opened here.")
                 .arg(name));
        return;
    }
}

bool DesktopFiles::importPackage(const QString &path)
{
    editing::CollectionDocument &document = m_window.collectionDocument();
    // Works from the present layouts and leaves the document alone until importLayouts below, so a
    // failed or refused import adds no step.
    auto imported = m_window.files().importPackageFile(m_window.collection().layouts(), path);
    if (!imported)
        return false;
    // The package's layouts come after the present ones, as one step.
    document.importLayouts(std::move(*imported));
    return true;
}

} // namespace kiv::app
