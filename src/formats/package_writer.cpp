// The layout package writer: name checks, thumbnails, layout.json, the zip and the clean-up.
#include "formats/package_writer.hpp"

#include "formats/file_io.hpp"
#include "formats/layout_json.hpp"
#include "formats/pickle_text.hpp"
#include "formats/thumbnail.hpp"
#include "formats/utf8.hpp"
#include "formats/zip_writer.hpp"
#include "platform/private_folder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <cstring>
#include <deque>
#include <set>
#include <vector>

namespace kiv::formats {

namespace fs = std::filesystem;

namespace {

// A stray file larger than this would make a package no reader takes (their cap is the same).
constexpr std::int64_t kStrayFileMaxSize = 256LL * 1024 * 1024;

// One layout that goes into the package, with its two thumbnails once they are made.
struct PlannedLayout {
    std::string name; // UTF-8
    const core::CustomLayout *record;
    std::string largePng;
    std::string smallPng;
};

// Reasons quote layout names and paths: shown safely wherever they end up (a message, a log line).
bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = shownText(why);
    return false;
}

bool isValidUtf8(std::string_view s)
{
    return pickle_text::validUtf8(reinterpret_cast<const std::uint8_t *>(s.data()), s.size());
}

// Simple case folding of the scripts a layout name is likely to use (Latin, Greek, Cyrillic,
// full-width Latin): enough to find two thumbnails that one case-blind file system would merge.
char32_t foldCase(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F) || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? c + 1 : c;
    return c;
}

std::string caseFolded(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();)
        appendUtf8(out, foldCase(decodeUtf8(s, i)));
    return out;
}

// The white space that trimming drops (Unicode's separators and the ASCII blanks).
bool isSpace(char32_t c)
{
    return (c >= 9 && c <= 13) || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void replaceAll(std::string &s, std::string_view from, std::string_view to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::string quoted(const std::string &utf8)
{
    // A name that is not valid UTF-8 is shown with replacement characters, as text would show it.
    std::string shown;
    for (std::size_t i = 0; i < utf8.size();)
        appendUtf8(shown, decodeUtf8(utf8, i));
    return '"' + shown + '"';
}

// Chooses the layouts of the package and checks everything that comes from the loaded file
// before a single file is made.
bool planLayouts(const core::CustomLayoutList &list, const std::string &base, std::vector<PlannedLayout> *plan,
                 std::string *error)
{
    std::set<std::string> fileNames;
    for (const auto &[number, record] : list.entries()) {
        // A record without a name (only from a foreign file) is named after its number.
        const std::string recordName = record->name ? *record->name : core::customLayoutName(number);
        const std::string what = "layout " + std::to_string(number) + " " + quoted(recordName);
        if (!record->layout || !record->layout->canvasSize || !record->layout->window)
            continue;
        if (!isValidUtf8(recordName))
            return fail(error, what + ": the name is not valid text");
        std::string name = recordName;
        replaceAll(name, "cmv", base);
        if (!isPlainFileNameUtf8(name))
            return fail(error, what + ": the name cannot be used as a file name");

        const core::CanvasSize &canvas = *record->layout->canvasSize;
        if (canvas.width <= 0 || canvas.height <= 0)
            return fail(error, what + ": the canvas size " + std::to_string(canvas.width) + " × "
                                   + std::to_string(canvas.height) + " has no area");
        const std::vector<core::WindowRatio> &windows = *record->layout->window;
        for (std::size_t i = 0; i < windows.size(); ++i)
            for (double v : windows[i].v)
                if (!std::isfinite(v))
                    return fail(error, what + ": window " + std::to_string(i + 1)
                                           + " holds a value that is not a number");

        // Two layouts whose thumbnails would share a file (also where case is ignored) would
        // silently overwrite each other's picture.
        for (const std::string &file : {name + ".png", name + "s.png"}) {
            if (!fileNames.insert(caseFolded(file)).second)
                return fail(error, what + ": its thumbnail " + file + " would overwrite another layout's");
        }
        plan->push_back({name, record.get(), {}, {}});
    }
    return true;
}

bool renderThumbnails(PlannedLayout &layout, const ThumbnailSettings &settings, std::string *error)
{
    const core::CanvasSize &canvas = *layout.record->layout->canvasSize;
    std::vector<std::vector<double>> windows;
    windows.reserve(layout.record->layout->window->size());
    for (const core::WindowRatio &w : *layout.record->layout->window)
        windows.emplace_back(w.v.begin(), w.v.end());
    const auto width = static_cast<double>(canvas.width);
    const auto height = static_cast<double>(canvas.height);
    std::string why;
    if (!renderThumbnail(width, height, windows, settings, LARGE_THUMBNAIL_WIDTH, LARGE_THUMBNAIL_HEIGHT,
                         LARGE_THUMBNAIL_OFFSET, &layout.largePng, &why)
        || !renderThumbnail(width, height, windows, settings, SMALL_THUMBNAIL_WIDTH, SMALL_THUMBNAIL_HEIGHT,
                            SMALL_THUMBNAIL_OFFSET, &layout.smallPng, &why))
        return fail(error, "layout \"" + layout.name + "\": " + why);
    return true;
}

// One thread is enough: all 160 pictures of a full collection take a few milliseconds, less than
// starting helper threads and their memory arenas costs (measured with bench/export_vs_python.py).
bool renderAllThumbnails(std::vector<PlannedLayout> &plan, const ThumbnailSettings &settings, std::string *error)
{
    for (PlannedLayout &layout : plan)
        if (!renderThumbnails(layout, settings, error))
            return false;
    return true;
}

// The thumbnails made so far, written to the images folder: what a stopped export leaves behind.
bool writeThumbnailFiles(const std::vector<PlannedLayout> &plan, const fs::path &imagesFolder, std::string *error)
{
    for (const PlannedLayout &layout : plan) {
        std::string why;
        if ((!layout.largePng.empty()
             && !writeWholeFile(imagesFolder / pathFromText(layout.name + ".png"), layout.largePng, &why))
            || (!layout.smallPng.empty()
                && !writeWholeFile(imagesFolder / pathFromText(layout.name + "s.png"), layout.smallPng, &why)))
            return fail(error, "layout \"" + layout.name + "\": " + why);
    }
    return true;
}

// Why a new file cannot be written where something else already is: empty when nothing is there
// or a plain file that can be replaced.
std::string notAPlainFileReason(const fs::path &path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return "";
    return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a plain file";
}

std::int64_t modified(const fs::path &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_mtime) : 0;
}

// The entries in package order. The new thumbnails and layout.json go from memory into the
// archive, stamped with the time they were made; every other .png found in the images folder (one
// an earlier unfinished export left there) is packed from its file. A non-file where a new
// thumbnail belongs stops the export as writing that thumbnail would have.
bool collectEntries(const std::string &base, const fs::path &workFolder, const fs::path &imagesFolder,
                    std::vector<PlannedLayout> &plan, const std::string &json, std::int64_t madeAt,
                    std::deque<std::string> *strayBytes, std::vector<StoredZipEntry> *entries, std::string *error)
{
    struct Made {
        std::string file;
        const PlannedLayout *layout;
        std::string *png;
    };
    std::vector<Made> made;
    for (PlannedLayout &layout : plan) {
        made.push_back({layout.name + ".png", &layout, &layout.largePng});
        made.push_back({layout.name + "s.png", &layout, &layout.smallPng});
    }
    std::sort(made.begin(), made.end(), [](const Made &a, const Made &b) { return a.file < b.file; });
    auto findMade = [&](const std::string &file) -> Made * {
        auto it = std::lower_bound(made.begin(), made.end(), file,
                                   [](const Made &m, const std::string &key) { return m.file < key; });
        return it != made.end() && it->file == file ? &*it : nullptr;
    };

    std::vector<std::string> strays;
    std::error_code ec;
    for (fs::directory_iterator it(imagesFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = pathText(it->path().filename());
        if (const Made *m = findMade(name)) {
            const std::string why = notAPlainFileReason(it->path());
            if (why.empty())
                continue; // replaced by the new picture
            return fail(error, "layout \"" + m->layout->name + "\": cannot write " + pathText(it->path()) + ": " + why);
        }
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0 && !it->is_symlink(ec)
            && it->is_regular_file(ec))
            strays.push_back(name);
    }
    if (ec)
        return fail(error, "cannot read " + pathText(imagesFolder) + ": " + ec.message());

    const std::string prefix = base + '/';
    entries->push_back({prefix, {}, true, modified(workFolder)});
    entries->push_back({prefix + "images/", {}, true, madeAt});
    // In ascending order of the names' code points (the order of their UTF-8 bytes).
    std::sort(strays.begin(), strays.end());
    auto stray = strays.begin();
    auto mine = made.begin();
    while (stray != strays.end() || mine != made.end()) {
        if (mine == made.end() || (stray != strays.end() && *stray < mine->file)) {
            const fs::path path = imagesFolder / pathFromText(*stray);
            std::string why;
            std::optional<std::string> bytes = readWholeFile(path, kStrayFileMaxSize, &why);
            if (!bytes)
                return fail(error, why);
            strayBytes->push_back(std::move(*bytes));
            entries->push_back({prefix + "images/" + *stray, strayBytes->back(), false, modified(path)});
            ++stray;
        } else {
            entries->push_back({prefix + "images/" + mine->file, *mine->png, false, madeAt});
            ++mine;
        }
    }
    entries->push_back({prefix + "layout.json", json, false, madeAt});
    return true;
}

} // namespace

std::string packageBaseNameUtf8(const fs::path &packagePath)
{
    const std::string file = pathText(packagePath.filename());
    const std::size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return file;
    for (std::size_t i = 0; i < dot; ++i)
        if (file[i] != '.')
            return file.substr(0, dot);
    return file;
}

bool isPlainFileNameUtf8(std::string_view name)
{
    if (name.empty() || name.find("..") != std::string_view::npos || name.back() == '.' || name.back() == ' '
        || !isValidUtf8(name))
        return false;
    std::u32string text;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = decodeUtf8(name, i);
        // Control characters are refused with the reserved characters; any other character, also
        // beyond the Basic Multilingual Plane, is allowed.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)
            || std::u32string_view(U"/\\:<>\"|?*").find(c) != std::u32string_view::npos)
            return false;
        text += c;
    }
    // Windows opens a device, not a file, for these names, with or without an extension.
    std::u32string stem = text.substr(0, text.find(U'.'));
    while (!stem.empty() && isSpace(stem.back()))
        stem.pop_back();
    while (!stem.empty() && isSpace(stem.front()))
        stem.erase(0, 1);
    for (char32_t &c : stem)
        if (c >= 'a' && c <= 'z')
            c -= 0x20;
    if (stem == U"CON" || stem == U"PRN" || stem == U"AUX" || stem == U"NUL")
        return false;
    if (stem.size() == 4 && (stem.starts_with(U"COM") || stem.starts_with(U"LPT")) && stem[3] >= '0' && stem[3] <= '9')
        return false;
    return true;
}

fs::path packageWorkFolderPath(std::string_view baseName)
{
    return platform::exportWorkRootPath() / pathFromText(baseName);
}

bool writeLayoutPackage(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                        const fs::path &packagePath, std::string *error)
{
    if (list.empty())
        return fail(error, "there are no layouts to export");
    const std::string base = packageBaseNameUtf8(packagePath);
    if (!isValidUtf8(base) || !isPlainFileNameUtf8(base))
        return fail(error, "the package name \"" + base + "\" cannot be used as a folder name");
    std::vector<PlannedLayout> plan;
    if (!planLayouts(list, base, &plan, error))
        return false;

    const fs::path workFolder = packageWorkFolderPath(base);
    // With TEMP set, work folders sit beside the log folder: the export would pack the logs and
    // then delete them with its work folder.
    if (workFolder.lexically_normal() == platform::logFolderPath().lexically_normal())
        return fail(error, "the package name \"" + base + "\" is the name of the log folder; choose another name");
    const fs::path imagesFolder = workFolder / "images";
    // A planted link or another user's folder is never followed or written into.
    if (const std::string refused = platform::refusedPathReasonText(imagesFolder); !refused.empty())
        return fail(error, "the work folder cannot be used: " + refused);
    if (!platform::makePrivateFolderPath(imagesFolder))
        return fail(error, "cannot create the folder " + pathText(imagesFolder));

    // A failure leaves the work folder with the thumbnails and layout.json made so far, as if each
    // had been written the moment it was made; on success they never need to touch the disk.
    const fs::path jsonPath = workFolder / "layout.json";
    std::string text;
    auto stop = [&] {
        writeThumbnailFiles(plan, imagesFolder, nullptr);
        if (!text.empty() && notAPlainFileReason(jsonPath).empty())
            writeWholeFile(jsonPath, text, nullptr);
        return false;
    };
    if (!renderAllThumbnails(plan, settings, error))
        return stop();
    const auto madeAt = static_cast<std::int64_t>(std::time(nullptr));
    std::vector<LayoutJsonEntry> json;
    json.reserve(plan.size());
    for (const PlannedLayout &layout : plan)
        json.push_back({layout.name, *layout.record->layout->window, layout.name + ".png"});
    text = writeLayoutJson(json);
    if (const std::string why = notAPlainFileReason(jsonPath); !why.empty()) {
        fail(error, "cannot write " + pathText(jsonPath) + ": " + why);
        return stop();
    }

    std::deque<std::string> strayBytes;
    std::vector<StoredZipEntry> entries;
    if (!collectEntries(base, workFolder, imagesFolder, plan, text, madeAt, &strayBytes, &entries, error))
        return stop();
    const std::optional<StoredZip> zip = layOutStoredZip(entries, error);
    if (!zip)
        return stop();

    // Written beside the target and renamed over it: the old file survives any failure.
    if (!replaceFileAtomically(packagePath, zip->pieces, error))
        return stop();

    std::error_code ec;
    fs::remove_all(workFolder, ec);
    if (ec)
        return fail(error, "the package was written, but the work folder " + pathText(workFolder)
                               + " could not be removed");
    return true;
}

} // namespace kiv::formats
