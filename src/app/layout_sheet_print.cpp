// The card list's print command.
#include "app/layout_sheet_print.hpp"

#include "app/layout_files.hpp"
#include "app/main_window.hpp"
#include "formats/settings_file.hpp"
#include "ui/print/sheet_print_preview.hpp"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>

namespace kiv::app {

namespace {

// Gathers the listed layouts, the document's file name and the thumbnail settings into one sheet
// source, then hands it to a modal print preview. The source is filled before the preview opens,
// because it is moved into it.
class PrintText {
    Q_DECLARE_TR_FUNCTIONS(PrintText)
public:
    static QString changed(const QString &name) { return tr("%1 (unsaved changes)").arg(name); }
};

} // namespace

void printLayouts(MainWindow &tool)
{
    core::CustomLayoutList shown;
    // Each record keeps its listed number as its key.
    for (const core::ListedLayout &listed : tool.collection().listed())
        shown.set(listed.number, listed.record);

    print::SheetSource source;
    source.entries = core::sheetEntries(shown);
    const QString name = tool.collectionDocument().fileName();
    // An unnamed collection stays unnamed even with unsaved changes; a changed "a.json" becomes
    // "a.json (unsaved changes)".
    source.fileName = name.isEmpty() || !tool.hasUnsavedChanges() ? name : PrintText::changed(name);
    // The thumbnails' look; a settings file the save command would refuse leaves the defaults here.
    std::string reason;
    if (const auto settings = formats::readSettingsFile(std::filesystem::path(tool.settingsPath().toStdU16String()), &reason))
        source.settings = *settings;

    print::SheetPrintPreview preview(tool.screen(), std::move(source));
    preview.exec();
}

} // namespace kiv::app
