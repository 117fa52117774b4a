// Reading the sheet's layouts from either kind of file.
#include "sheet_tool/sheet_input.hpp"

#include "formats/edit_data.hpp"
#include "formats/file_io.hpp"
#include "formats/layout_package_reader.hpp"

#include <cstdint>
#include <span>

namespace kiv::sheet_tool {

namespace {

std::string packageName(std::string name, const std::string &base)
{
    // The package names its layouts as the export did: every "cmv" becomes the package's name.
    for (std::size_t at = name.find("cmv"); at != std::string::npos; at = name.find("cmv", at + base.size()))
        name.replace(at, 3, base);
    return name;
}

} // namespace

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
        out.entries = core::sheetEntries(package->layouts);
        for (core::SheetEntry &e : out.entries)
            e.name = packageName(std::move(e.name), package->baseName);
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
