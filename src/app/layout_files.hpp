// The file commands of the card list: the save command (layout package, then edit-data file) and
// the load command, with their dialogs and error messages.
#pragma once

#include "app/user_preferences.hpp"
#include "core/custom_layout.hpp"
#include "formats/thumbnail_settings.hpp"
#include "platform/file_dialog_service.hpp"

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

    // Save writes the collection to its edit-data file and its package without a dialog, asking
    // only for a file it has not got yet; Save As asks for the edit-data file, then for the package
    // (proposed beside it under the same name). Nothing for an empty collection or a cancelled
    // dialog. Both files are written aside and put in place together, so a settings file with a
    // syntax error, a failed export or a failed write keeps the earlier pair and shows an error
    // message. True when both were written.
    enum class SaveKind { Save, SaveAs };
    bool save(const core::CustomLayoutList &list, const QString &settingsPath, SaveKind kind);

    // Load: the chosen file's collection, or none (cancelled, or refused as loadFile
    // refuses). The caller redraws the list either way.
    std::optional<core::CustomLayoutList> chooseAndLoad();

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

    // The edit-data file last saved or loaded, and the package last saved with it; empty before.
    const QString &filePath() const { return m_filePath; }
    const QString &packagePath() const { return m_packagePath; }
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
    void showMessage(const QString &kind, const QString &title, const QString &message);

    ui::ScreenLayout *m_screen;
    LogFunction m_log;
    UserPreferences m_preferences;
    QString m_filePath;
    QString m_packagePath;
};

} // namespace kiv::app
