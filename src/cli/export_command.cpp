// mvlayout export: the layout package of an edit-data file, without dialogs.
#include "cli/commands.hpp"

#include "formats/edit_data.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "formats/package_writer.hpp"
#include "formats/settings_file.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace kiv::cli {

// mvlayout export FILE.mvdata OUT.mvpak [--settings SETUP.INI]
int runExport(const std::vector<std::string> &args)
{
    // Help wins wherever it stands, as in the other commands.
    for (const std::string &a : args) {
        if (a == "--help" || a == "-h") {
            printUsage(false);
            return 0;
        }
    }
    std::vector<std::string> positional;
    std::optional<std::string> settingsArg;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size() && !settingsArg) {
            settingsArg = args[++i];
        } else if (args[i].rfind("--", 0) == 0 || positional.size() == 2) {
            printUsage(true);
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        printUsage(true);
        return 2;
    }
    const std::string &inputPath = positional[0];
    const std::string &packagePath = positional[1];

    // Settings first, as the editor's save command reads them before anything else. A settings
    // file named on the command line must exist; without one the defaults hold.
    formats::ThumbnailSettings settings;
    if (settingsArg) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(formats::pathFromText(*settingsArg), ec))
            return refuse("cannot read the settings file " + *settingsArg);
        std::string reason;
        const std::optional<formats::ThumbnailSettings> read = formats::readSettingsFile(*settingsArg, &reason);
        if (!read)
            return refuse(reason);
        settings = *read;
    }

    // Bounded as every other reader of edit data: a pipe, a device or a huge file is refused
    // before anything is read.
    std::string error;
    const std::optional<std::string> bytes =
        formats::readWholeFile(formats::pathFromText(inputPath), formats::kEditDataMaxFileSize, &error);
    if (!bytes)
        return refuse(error);
    std::string reason;
    const std::optional<core::CustomLayoutList> list = formats::readEditData(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()), &reason);
    if (!list)
        return refuse(inputPath + ": " + reason);

    if (!formats::writeLayoutPackage(*list, settings, packagePath, &error))
        return refuse(error);
    return 0;
}

} // namespace kiv::cli
