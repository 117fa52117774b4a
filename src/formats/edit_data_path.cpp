// Edit-data file reading and atomic saving by path.
#include "formats/edit_data_path.hpp"

#include "formats/edit_data.hpp"
#include "formats/file_io.hpp"

namespace kiv::formats {

std::optional<core::CustomLayoutList> loadEditDataAt(const std::filesystem::path &path, std::string *error)
{
    // A failed read has already filled `error` with a text naming the path, so nothing is added
    // before returning.
    const std::optional<std::string> bytes = readWholeFile(path, kEditDataMaxFileSize, error);
    if (!bytes)
        return std::nullopt;
    // Kept apart from `error`, which may be null and which gets the path put in front.
    std::string reason;
    auto list = readEditData(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()), &reason);
    if (!list && error)
        *error = pathText(path) + ": " + reason;
    return list;
}

bool saveEditDataAt(const std::filesystem::path &path, const core::CustomLayoutList &list, std::string *error)
{
    // The whole stream is built in memory before the file is touched, and must outlive the view
    // passed below.
    const std::vector<std::uint8_t> bytes = writeEditData(list);
    return replaceFileAtomically(
        path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()), error);
}

} // namespace kiv::formats
