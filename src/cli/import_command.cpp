// mvlayout import: the layouts of a layout package written as an edit-data file.
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "core/import_sizes.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "formats/layout_package_reader.hpp"
#include "formats/utf8.hpp"

#include <cstdio>

namespace kiv::cli {

namespace {

// Converts a layout package to edit data, letting the user replace canvas sizes that were guessed.
// The size options are taken out of the arguments first, which leaves the two paths for the common
// argument check. Each given size is then matched by aspect against the groups of guessed layouts
// and applied to the layouts of every matching group. Notes are printed only after the output has
// been saved. A size keeps its typed text for messages next to the parsed numbers used for
// matching.
struct GivenSize {
    std::string text;
    long long width = 0;
    long long height = 0;
};

// Takes "--size WxH" and "--size=WxH" out of `args`. False (after saying why) for a malformed
// size or two sizes of one aspect.
bool takeSizes(std::vector<std::string> &args, std::vector<GivenSize> &sizes)
{
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--size") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "mvlayout: --size needs a size such as 3840x2160\n");
                return false;
            }
            // Takes the next argument unseen, so "--size --help" is judged as a size and not as a
            // call for help.
            value = args[++i];
        } else if (args[i].rfind("--size=", 0) == 0) {
            value = args[i].substr(7);
        } else {
            rest.push_back(args[i]);
            continue;
        }
        const auto size = core::parseCanvasSize(value);
        if (!size) {
            std::fprintf(stderr, "mvlayout: --size \"%s\" is not a size such as 3840x2160\n",
                         formats::shownText(value).c_str());
            return false;
        }
        const core::Aspect aspect = core::aspectOfSize(size->first, size->second);
        // Sizes are matched to layouts by aspect alone, so two of one aspect would both claim the
        // same groups and the later would overwrite the earlier.
        for (const GivenSize &earlier : sizes) {
            if (core::aspectOfSize(earlier.width, earlier.height) == aspect) {
                std::fprintf(stderr, "mvlayout: --size %s and --size %s are of one aspect\n", earlier.text.c_str(),
                             value.c_str());
                return false;
            }
        }
        sizes.push_back({value, size->first, size->second});
    }
    // The caller's arguments are replaced only on success, when every size has been taken out.
    args = std::move(rest);
    return true;
}

} // namespace

// mvlayout import PACKAGE.mvpak OUT.mvdata [--size WxH]...
int runImport(const std::vector<std::string> &given)
{
    std::vector<std::string> args = given;
    std::vector<GivenSize> sizes;
    // Has to run before checkArguments, which answers any dashed argument it does not know with
    // the usage and exit code 2.
    if (!takeSizes(args, sizes)) {
        printUsage(true);
        return 2;
    }
    if (const int code = checkArguments(args, 2); code >= 0)
        return code;
    std::string error;
    const auto bytes = formats::readWholeFile(args[0], formats::kPackageMaxFileSize, &error);
    if (!bytes)
        return refuse(error);
    std::string reason;
    auto package = formats::readLayoutPackage(
        {reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size()}, &reason);
    if (!package)
        return refuse(args[0] + ": " + reason);
    // Every size came from a thumbnail: a given size replaces the guesses of its aspect.
    std::vector<long long> numbers;
    for (const auto &entry : package->layouts.entries())
        numbers.push_back(entry.first);
    // Grouped once from the package's own layouts, before any size is replaced, so the order of
    // the size options does not change which layouts each one reaches.
    const auto groups = core::guessedSizeGroups(package->layouts, numbers);
    core::CustomLayoutList layouts = package->layouts;
    std::vector<std::string> unused;
    for (const GivenSize &size : sizes) {
        const core::Aspect aspect = core::aspectOfSize(size.width, size.height);
        bool used = false;
        for (const core::GuessedSizeGroup &group : groups) {
            if (group.aspect == aspect) {
                layouts = core::withCanvasSize(std::move(layouts), group.numbers, size.width, size.height);
                used = true;
            }
        }
        if (!used)
            unused.push_back(size.text);
    }
    if (!formats::saveEditDataAt(args[1], layouts, &error))
        return refuse(error);
    // Notes come after the save, so a failed save prints only its refusal. They go to stderr and
    // leave the exit code at 0.
    for (const std::string &note : package->canvasNotes)
        std::fprintf(stderr, "mvlayout: note: %s\n", formats::shownText(note).c_str());
    for (const std::string &text : unused)
        std::fprintf(stderr, "mvlayout: note: no layout of the aspect of %s; --size %s used nowhere\n", text.c_str(),
                     text.c_str());
    return 0;
}

} // namespace kiv::cli
