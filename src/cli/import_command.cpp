// mvlayout import: the layouts of a layout package written as an edit-data file.
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "formats/layout_package_reader.hpp"

#include <cstdio>

namespace kiv::cli {

// mvlayout import PACKAGE.mvpak OUT.mvdata
int runImport(const std::vector<std::string> &args)
{
    if (const int code = checkArguments(args, 2); code >= 0)
        return code;
    std::string error;
    const auto bytes = formats::readWholeFile(args[0], formats::kPackageMaxFileSize, &error);
    if (!bytes)
        return refuse(error);
    std::string reason;
    const auto package = formats::readLayoutPackage(
        {reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()}, &reason);
    if (!package)
        return refuse(args[0] + ": " + reason);
    if (!formats::saveEditDataAt(args[1], package->layouts, &error))
        return refuse(error);
    for (const std::string &note : package->canvasNotes)
        std::fprintf(stderr, "mvlayout: note: %s\n", note.c_str());
    return 0;
}

} // namespace kiv::cli
