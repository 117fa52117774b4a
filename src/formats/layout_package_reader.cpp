// The layout package reader: the archive's names checked, layout.json and the large thumbnails read.
#include "formats/layout_package_reader.hpp"

#include "formats/layout_json_reader.hpp"
#include "formats/png_reader.hpp"
#include "formats/thumbnail_canvas.hpp"
#include "formats/thumbnail_sizes.hpp"
#include "formats/utf8.hpp"
#include "formats/zip_reader.hpp"

#include <algorithm>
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

// What the import has spent of its budget, and the refusal once it would spend more.
class Budget {
public:
    Budget(const PackageLimits &limits, PackageReadCost &cost) : m_limits(limits), m_cost(cost) {}

    bool inflate(std::uint64_t bytes, std::string *error)
    {
        if (bytes > m_limits.maxInflatedBytes - std::min(m_cost.inflatedBytes, m_limits.maxInflatedBytes))
            return refuse(error, "the package inflates to more than the " + mib(m_limits.maxInflatedBytes) +
                                     " an import may read");
        m_cost.inflatedBytes += bytes;
        return true;
    }
    bool decode(std::uint64_t pixels, std::string *error)
    {
        if (pixels > m_limits.maxPixels - std::min(m_cost.pixels, m_limits.maxPixels))
            return refuse(error, "the package's thumbnails hold more than the " + std::to_string(m_limits.maxPixels) +
                                     " pixels an import may decode");
        m_cost.pixels += pixels;
        ++m_cost.thumbnailsDecoded;
        return true;
    }
    // Bytes already inflated (a picture's rows) are counted; false once they pass the budget.
    bool spent(std::uint64_t bytes, std::string *error)
    {
        m_cost.inflatedBytes += bytes;
        if (m_cost.inflatedBytes > m_limits.maxInflatedBytes)
            return refuse(error, "the package inflates to more than the " + mib(m_limits.maxInflatedBytes) +
                                     " an import may read");
        return true;
    }

private:
    static std::string mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }
    static bool refuse(std::string *error, std::string why)
    {
        fail(error, std::move(why));
        return false;
    }

    const PackageLimits &m_limits;
    PackageReadCost &m_cost;
};

// The whole content of one entry, never inflating more than `cap` bytes (nor more than the
// entry declares, nor past the budget): a zip bomb is stopped at the cap.
std::optional<std::string> readEntry(const ZipReader &zip, std::size_t index, std::string_view name,
                                     std::size_t cap, Budget &budget, std::string *error)
{
    const ZipReadEntry &entry = zip.entries()[index];
    if (entry.size > cap)
        return fail(error, shown(name) + " declares " + std::to_string(entry.size) +
                               " bytes, more than the " + std::to_string(cap) + " allowed");
    if (entry.method != 0 && !budget.inflate(entry.size, error))
        return std::nullopt;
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

// What a thumbnail gave: the canvas size, or why it gave none.
struct ThumbnailCanvas {
    std::optional<core::CanvasSize> canvas;
    std::string why;
};

// The canvas size a layout's large thumbnail shows, or why it tells nothing; nullopt (with the
// reason in `error`) only where the import as a whole is refused (the budget).
std::optional<ThumbnailCanvas> thumbnailCanvas(const ZipReader &zip, std::size_t entryIndex,
                                               const std::string &thumbnail, Budget &budget, std::string *error)
{
    ThumbnailCanvas out;
    std::string reason;
    const ZipReadEntry &entry = zip.entries()[entryIndex];
    if (entry.size > kThumbnailMaxSize) {
        out.why = shown(thumbnail) + " declares " + std::to_string(entry.size) + " bytes, more than the " +
                  std::to_string(kThumbnailMaxSize) + " allowed";
        return out;
    }
    if (entry.method != 0 && !budget.inflate(entry.size, error))
        return std::nullopt;
    const auto bytes = zip.read(entry, shown(thumbnail), &reason);
    if (!bytes) {
        out.why = reason;
        return out;
    }
    const std::span<const std::uint8_t> png{reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()};
    // Only a picture of the large thumbnail's size can give a canvas: any other is not decoded.
    if (const auto size = pngSize(png);
        size && (size->width != LARGE_THUMBNAIL_WIDTH || size->height != LARGE_THUMBNAIL_HEIGHT)) {
        out.why = "the thumbnail is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                  ", not " + std::to_string(LARGE_THUMBNAIL_WIDTH) + " x " + std::to_string(LARGE_THUMBNAIL_HEIGHT);
        return out;
    }
    const std::uint64_t pixels = std::uint64_t(LARGE_THUMBNAIL_WIDTH) * LARGE_THUMBNAIL_HEIGHT;
    if (!budget.decode(pixels, error))
        return std::nullopt;
    PngReadStats stats;
    const auto image = readPng(png, static_cast<std::size_t>(pixels), &reason, &stats);
    if (!budget.spent(stats.inflatedBytes, error))
        return std::nullopt;
    if (!image) {
        out.why = "the thumbnail " + shown(thumbnail) + ": " + reason;
        return out;
    }
    out.canvas = canvasFromThumbnail(*image, &out.why);
    return out;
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

std::optional<ImportedPackage> readLayoutPackage(std::span<const std::uint8_t> bytes, std::string *error,
                                                 const PackageLimits &limits, const PackageProgress &progress,
                                                 PackageReadCost *cost)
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
    PackageReadCost spent;
    Budget budget(limits, cost ? *cost : spent);
    const std::string jsonName = index->base + "/layout.json";
    const auto json = readEntry(*zip, index->layoutJson, jsonName, kLayoutJsonMaxSize, budget, error);
    if (!json)
        return std::nullopt;
    // The number of layouts and of each one's windows are checked here, before any thumbnail.
    const auto entries = readLayoutJson(*json, error, limits.layouts);
    if (!entries)
        return std::nullopt;
    const char *const cancelled = "the import was cancelled";
    if (progress && !progress(0, entries->size()))
        return fail(error, cancelled);

    ImportedPackage package;
    package.baseName = index->base;
    package.layouts.reserve(entries->size());
    // Each distinct thumbnail entry is read and decoded once, however many layouts name it.
    std::unordered_map<std::size_t, ThumbnailCanvas> decoded;
    long long number = 0;
    for (const LayoutJsonEntry &entry : *entries) {
        ++number;
        auto record = std::make_shared<core::CustomLayout>();
        record->name = editorLayoutName(entry.name, index->base);
        // The name the package gives the layout (Lobby001) is what the receiver shows: it stays
        // the layout's title when the name goes back to the editor's cmv number.
        record->title = entry.name;
        ThumbnailCanvas found;
        const auto image = entry.thumbnail.empty() ? index->images.end() : index->images.find(entry.thumbnail);
        if (entry.thumbnail.empty()) {
            found.why = "layout.json names no thumbnail";
        } else if (image == index->images.end()) {
            found.why = "the thumbnail " + shown(entry.thumbnail) + " is missing";
        } else if (const auto known = decoded.find(image->second); known != decoded.end()) {
            found = known->second;
        } else {
            auto made = thumbnailCanvas(*zip, image->second, entry.thumbnail, budget, error);
            if (!made)
                return std::nullopt;
            found = *made;
            decoded.emplace(image->second, std::move(*made));
        }
        std::optional<core::CanvasSize> canvas = found.canvas;
        if (!canvas) {
            package.canvasNotes.push_back("layout " + std::to_string(number) + " " + shown(entry.name) +
                                          ": " + found.why + "; 1920 x 1080 used");
            canvas = FALLBACK_CANVAS;
        }
        record->layout = core::LayoutData{*canvas, entry.layout};
        package.layouts.set(number, std::move(record));
        if (progress && !progress(static_cast<std::size_t>(number), entries->size()))
            return fail(error, cancelled);
    }
    return package;
}

} // namespace kiv::formats
