// The file commands of the card list: the save command (layout package, then edit-data file) and
// the load command, with their dialogs and error messages.
#pragma once

#include "app/user_preferences.hpp"
#include "core/custom_layout.hpp"
#include "editing/collection_file.hpp"
#include "formats/thumbnail_settings.hpp"
#include "platform/file_dialog_service.hpp"
#include "ui/framework/message_box.hpp"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace kiv::ui {
class ScreenLayout;
}

namespace kiv::app {

class LayoutFiles {
    Q_DECLARE_TR_FUNCTIONS(LayoutFiles)
public:
    using LogFunction = std::function<void(const std::string &level, const std::string &message)>;

    // `screen` is the main window's screen: dialogs and message boxes open over its window.
    LayoutFiles(ui::ScreenLayout *screen, LogFunction log);

    // Save writes the collection to `file` without a dialog, asking only for a file it has not got
    // yet; Save As asks for the edit-data file, then for the package (proposed beside it under the
    // same name). Nothing for an empty collection or a cancelled dialog. Both files are written
    // aside and put in place together, so a settings file with a syntax error, a failed export or
    // a failed write keeps the earlier pair and shows an error message. The files written, or
    // none.
    enum class SaveKind { Save, SaveAs };
    std::optional<editing::CollectionFile> save(const core::CustomLayoutList &list, const QString &settingsPath,
                                                SaveKind kind, const editing::CollectionFile &file);

    // Load's file dialog: the edit-data file chosen, or empty (cancelled).
    QString chooseEditDataFile();

    // The collection in `path`, or none: a refused file is logged at WARNING with the technical
    // reason and told in the error box with a one-line reason.
    std::optional<core::CustomLayoutList> loadFile(const QString &path);

    // Import: asks for a layout package and returns `current` with the package's layouts
    // appended, or none (cancelled, or refused with an error message naming the reason). The
    // canvas sizes are guessed from the thumbnails: the size box lists them and lets the user
    // choose each aspect's size before anything is added (its Cancel adds nothing). The package is read on
    // a worker thread while the window keeps handling events; an import that takes a moment shows
    // a progress box whose Cancel stops it (nothing is changed, nothing is shown).
    std::optional<core::CustomLayoutList> importPackage(const core::CustomLayoutList &current);
    // The same import of the package at `path`, without the file dialog (a dropped file, the
    // command line).
    std::optional<core::CustomLayoutList> importPackageFile(const core::CustomLayoutList &current, const QString &path);

    UserPreferences &preferences() { return m_preferences; }

    // Tests: called on the worker thread each time the import tells its progress (after
    // layout.json, then after each layout's thumbnail), e.g. to make an import slow.
    using ImportProgressHook = std::function<void(std::size_t done, std::size_t total)>;
    static void setImportProgressHookForTests(ImportProgressHook hook);

private:
    platform::FileDialogRequest packageRequest(platform::FileDialogRequest::Kind kind);
    QString askFile(const platform::FileDialogRequest &request);
    bool writePair(const core::CustomLayoutList &list, const formats::ThumbnailSettings &settings,
                   const QString &editPath, const QString &packagePath);
    void showError(const QString &message);
    void showBox(const QString &message);
    void showMessage(ui::MessageBoxDialog::Icon icon, const QString &title, const QString &message);

    ui::ScreenLayout *m_screen;
    LogFunction m_log;
    UserPreferences m_preferences;
};

} // namespace kiv::app
