// Reading the sheet's layouts from either kind of file.
#include "sheet_tool/sheet_input.hpp"

#include "formats/edit_data.hpp"
#include "formats/file_io.hpp"
#include "formats/layout_package_reader.hpp"

#include <cstdint>
#include <span>

namespace kiv::sheet_tool {

std::optional<SheetInput> readSheetInput(const std::filesystem::path &path, std::string *error)
{
    const auto bytes = formats::readWholeFile(path, formats::kPackageMaxFileSize, error);
    if (!bytes)
        return std::nullopt;
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size());
    std::string reason;
    SheetInput out;
    if (bytes->rfind("PK\x03\x04", 0) == 0) {
        const auto package = formats::readLayoutPackage(data, &reason);
        if (!package) {
            if (error)
                *error = formats::pathText(path) + ": " + reason;
            return std::nullopt;
        }
        // Each layout's title is the name the package gives it (Lobby001), as check shows it.
        out.entries = core::sheetEntries(package->layouts);
        out.notes = package->canvasNotes;
        return out;
    }
    const auto list = formats::readEditData(data, &reason);
    if (!list) {
        if (error)
            *error = formats::pathText(path) + ": " + reason;
        return std::nullopt;
    }
    out.entries = core::sheetEntries(*list);
    return out;
}

} // namespace kiv::sheet_tool
