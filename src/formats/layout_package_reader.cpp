// The layout package reader: the archive's names checked, layout.json and the large thumbnails read.
#include "formats/layout_package_reader.hpp"

#include "formats/layout_json_reader.hpp"
#include "formats/png_reader.hpp"
#include "formats/thumbnail_canvas.hpp"
#include "formats/thumbnail_sizes.hpp"
#include "formats/utf8.hpp"
#include "formats/zip_reader.hpp"

#include <unordered_map>

namespace kiv::formats {

namespace {

std::nullopt_t fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

// Names are shown in reasons on one line, as text.
std::string shown(std::string_view name)
{
    return "\"" + shownText(name) + "\"";
}

// Why an entry name may not be used, or "" when it is a plain relative path: no absolute name,
// backslash, drive letter or colon, and no empty, "." or ".." part (a folder ends in one "/").
std::string unsafeNameReason(std::string_view name)
{
    if (name.empty())
        return "is empty";
    if (name.front() == '/')
        return "is absolute";
    if (name.find('\\') != std::string_view::npos)
        return "holds a backslash";
    if (name.find(':') != std::string_view::npos)
        return "holds a drive letter or colon";
    std::string_view rest = name;
    if (rest.back() == '/')
        rest.remove_suffix(1);
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find('/', start);
        const std::string_view part = rest.substr(start, end == std::string_view::npos ? rest.npos : end - start);
        if (part.empty())
            return "has an empty part";
        if (part == "." || part == "..")
            return "climbs out of its folder";
        if (end == std::string_view::npos)
            return "";
        start = end + 1;
    }
}

// The whole content of one entry, never inflating more than `cap` bytes (nor more than the
// entry declares): a zip bomb is stopped at the cap.
std::optional<std::string> readEntry(const ZipReader &zip, std::size_t index, std::string_view name,
                                     std::size_t cap, std::string *error)
{
    const ZipReadEntry &entry = zip.entries()[index];
    if (entry.size > cap)
        return fail(error, shown(name) + " declares " + std::to_string(entry.size) +
                               " bytes, more than the " + std::to_string(cap) + " allowed");
    return zip.read(entry, shown(name), error);
}

// Opens the archive and checks every entry name; finds B, B/layout.json and the images.
struct PackageIndex {
    std::string base;
    std::size_t layoutJson = 0;
    std::unordered_map<std::string, std::size_t> images; // file name in B/images/ -> entry
};

std::optional<PackageIndex> indexEntries(const ZipReader &zip, std::string *error)
{
    PackageIndex index;
    bool haveBase = false;
    bool haveJson = false;
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < zip.entries().size(); ++i) {
        const std::string &name = zip.entries()[i].name;
        if (const std::string why = unsafeNameReason(name); !why.empty())
            return fail(error, "the entry name " + shown(name) + " " + why);
        if (!seen.emplace(name, i).second)
            return fail(error, "the entry " + shown(name) + " appears twice");
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos)
            return fail(error, "the entry " + shown(name) + " lies outside the package folder");
        const std::string top = name.substr(0, slash);
        if (!haveBase) {
            index.base = top;
            haveBase = true;
        } else if (top != index.base) {
            return fail(error, "the package has two top folders, " + shown(index.base) + " and " + shown(top));
        }
        const std::string_view inside = std::string_view(name).substr(slash + 1);
        if (inside == "layout.json") {
            index.layoutJson = i;
            haveJson = true;
        } else if (inside.starts_with("images/") && inside.size() > 7 && inside.back() != '/') {
            index.images.emplace(std::string(inside.substr(7)), i);
        }
    }
    if (!haveBase)
        return fail(error, "the package is empty");
    if (!haveJson)
        return fail(error, "the package has no " + shown(index.base + "/layout.json"));
    return index;
}

// The canvas size a layout's large thumbnail shows; nullopt and why where it tells nothing.
std::optional<core::CanvasSize> thumbnailCanvas(const ZipReader &zip, const PackageIndex &index,
                                                const std::string &thumbnail, std::string *why)
{
    if (thumbnail.empty())
        return fail(why, "layout.json names no thumbnail");
    const auto entry = index.images.find(thumbnail);
    if (entry == index.images.end())
        return fail(why, "the thumbnail " + shown(thumbnail) + " is missing");
    std::string reason;
    const auto bytes = readEntry(zip, entry->second, thumbnail, kThumbnailMaxSize, &reason);
    if (!bytes)
        return fail(why, reason);
    const auto image = readPng({reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()},
                               std::size_t(LARGE_THUMBNAIL_WIDTH) * LARGE_THUMBNAIL_HEIGHT, &reason);
    if (!image)
        return fail(why, "the thumbnail " + shown(thumbnail) + ": " + reason);
    return canvasFromThumbnail(*image, why);
}

} // namespace

std::vector<core::CustomLayoutPtr> ImportedPackage::records() const
{
    std::vector<core::CustomLayoutPtr> out;
    out.reserve(layouts.size());
    for (const auto &entry : layouts.entries())
        out.push_back(entry.second);
    return out;
}

std::optional<ImportedPackage> readLayoutPackage(std::span<const std::uint8_t> bytes, std::string *error)
{
    if (bytes.empty())
        return fail(error, "the file is not a zip archive");
    ZipReader::Failure failure{};
    std::string why;
    const std::optional<ZipReader> zip = ZipReader::open(bytes, kPackageMaxEntries, &failure, &why);
    if (!zip) {
        switch (failure) {
        case ZipReader::Failure::NotZip: return fail(error, "the file is not a zip archive");
        case ZipReader::Failure::TooManyEntries:
            return fail(error, "the package holds more than " + std::to_string(kPackageMaxEntries) + " entries");
        case ZipReader::Failure::Damaged: break;
        }
        return fail(error, "the package is a damaged zip archive: " + why);
    }

    const auto index = indexEntries(*zip, error);
    if (!index)
        return std::nullopt;
    const std::string jsonName = index->base + "/layout.json";
    const auto json = readEntry(*zip, index->layoutJson, jsonName, kLayoutJsonMaxSize, error);
    if (!json)
        return std::nullopt;
    const auto entries = readLayoutJson(*json, error);
    if (!entries)
        return std::nullopt;

    ImportedPackage package;
    package.baseName = index->base;
    package.layouts.reserve(entries->size());
    long long number = 0;
    for (const LayoutJsonEntry &entry : *entries) {
        ++number;
        auto record = std::make_shared<core::CustomLayout>();
        record->name = editorLayoutName(entry.name, index->base);
        std::string why;
        std::optional<core::CanvasSize> canvas = thumbnailCanvas(*zip, *index, entry.thumbnail, &why);
        if (!canvas) {
            package.canvasNotes.push_back("layout " + std::to_string(number) + " " + shown(entry.name) +
                                          ": " + why + "; 1920 x 1080 used");
            canvas = FALLBACK_CANVAS;
        }
        record->layout = core::LayoutData{*canvas, entry.layout};
        package.layouts.set(number, std::move(record));
    }
    return package;
}

std::string canvasSummary(const ImportedPackage &package)
{
    if (package.canvasNotes.empty())
        return "";
    return std::to_string(package.canvasNotes.size()) + " of " + std::to_string(package.layouts.size()) +
           " layouts: the thumbnail did not give the canvas size, 1920 x 1080 was used";
}

} // namespace kiv::formats
