// mvlayout check: the layout checks of an edit-data file or a layout package, as text or JSON.
#include "cli/commands.hpp"

#include "cli/finding_text.hpp"
#include "core/layout_checks.hpp"
#include "formats/edit_data.hpp"
#include "formats/file_io.hpp"
#include "formats/layout_package_reader.hpp"
#include "formats/utf8.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <span>

namespace kiv::cli {

namespace {

// Exit codes of check: findings without errors, errors found, the file could not be read.
constexpr int kNoErrors = 0;
constexpr int kErrors = 1;
// Also returned for a wrong command line and for output that could not be written.
constexpr int kUnreadable = 2;

// The notes are filled for a layout package only. runCheck() prints them in text mode and leaves
// them out of the JSON.
struct CheckedFile {
    core::CustomLayoutList layouts;
    std::vector<std::string> notes;
};

// A zip (a layout package) is told by its first bytes; anything else is read as edit data.
std::optional<CheckedFile> readLayouts(const std::string &path, std::string *error)
{
    // The package limit holds for both formats, because the format is known only once the bytes
    // are there.
    const auto bytes = formats::readWholeFile(path, formats::kPackageMaxFileSize, error);
    if (!bytes)
        return std::nullopt;
    // A view into `bytes` without a copy, so `bytes` has to live until the readers below are done.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t *>(bytes->data()), bytes->size());
    std::string reason;
    CheckedFile out;
    // With position 0, rfind() compares only the start of the file and does not search the rest. A
    // file shorter than the four bytes simply does not match.
    if (bytes->rfind("PK\x03\x04", 0) == 0) {
        auto package = formats::readLayoutPackage(data, &reason);
        if (!package) {
            *error = path + ": " + reason;
            return std::nullopt;
        }
        out.layouts = std::move(package->layouts);
        out.notes = std::move(package->canvasNotes);
        return out;
    }
    auto list = formats::readEditData(data, &reason);
    if (!list) {
        *error = path + ": " + reason;
        return std::nullopt;
    }
    out.layouts = std::move(*list);
    return out;
}

// Gives "0 errors", "1 error", "2 errors"; fit only for words whose plural just adds an s.
std::string plural(int n, const char *word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

} // namespace

// mvlayout check FILE.mvdata|FILE.mvpak [--json] [--aspect 16:9|16:10|4:3|free]
int runCheck(const std::vector<std::string> &args)
{
    bool json = false;
    core::SourceAspect aspect = core::SourceAspect::Wide16x9;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Arguments are handled in order, so "--help --bogus" prints the help and returns 0, while
        // "--bogus --help" is refused with 2.
        if (a == "--help" || a == "-h") {
            printUsage(false);
            return 0;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--aspect") {
            // A missing value is treated like an unknown one: "--aspect" as the last argument
            // gives nullopt instead of reading past the end.
            const auto parsed = i + 1 < args.size() ? core::parseSourceAspect(args[i + 1]) : std::nullopt;
            if (!parsed) {
                printUsage(true);
                return 2;
            }
            aspect = *parsed;
            // Steps over the value, which would otherwise be taken for a file name.
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            printUsage(true);
            return 2;
        } else {
            files.push_back(a);
        }
    }
    // Counted after the loop, so options may stand before or after the file name. None and more
    // than one are both refused.
    if (files.size() != 1) {
        printUsage(true);
        return 2;
    }
    std::string error;
    const auto file = readLayouts(files[0], &error);
    if (!file) {
        refuse(error);
        return kUnreadable;
    }
    const auto findings = core::checkCollection(file->layouts, aspect);
    // Falls back to an empty layout when the finding's number is not in the list, so a message can
    // be made in either case.
    auto message = [&](const core::LayoutFinding &f) {
        const auto record = file->layouts.find(f.layout);
        return findingMessage(f, record ? *record : core::CustomLayout{}, aspect);
    };

    if (json) {
        // An ordered object keeps the keys in the order they are set below. Starting from an array
        // means a file without findings still prints valid JSON, "[]".
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto &f : findings) {
            nlohmann::ordered_json item;
            item["layout"] = f.layout;
            item["windows"] = std::vector<int>(f.windows);
            item["severity"] = core::findingSeverityId(f.severity);
            item["kind"] = core::findingKindId(f.kind);
            item["message"] = message(f);
            // The windows a finding points to besides its own, each kind under its own key.
            if (f.kind == core::FindingKind::Duplicate)
                item["same_as"] = f.otherLayout;
            else if (f.kind == core::FindingKind::Covered || f.kind == core::FindingKind::Overlap)
                item["above"] = std::vector<int>(f.related);
            else if (f.kind == core::FindingKind::DuplicateLabel)
                item["same_label_as"] = std::vector<int>(f.related);
            out.push_back(std::move(item));
        }
        // Text from the file may hold invalid UTF-8. The replace handler puts a replacement
        // character there, where dump() would by default throw.
        const std::string text = formats::escapedJson(out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) + "\n";
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        // No heading has been printed yet. A heading appears whenever the number changes, so the
        // findings of one layout must follow each other: 3, 3, 5 gives two headings, 3, 5, 3 would
        // give three.
        long long shown = -1;
        for (const auto &f : findings) {
            if (f.layout != shown) {
                shown = f.layout;
                // Called as the sheet calls it: its title (a package's own name), else its name.
                const auto record = file->layouts.find(f.layout);
                const std::string name = record ? formats::shownText(core::layoutShownName(*record)) : std::string();
                // The brackets go away with an empty name: "layout 3 (Left)", but just "layout 3".
                std::printf("layout %lld%s%s%s\n", f.layout, name.empty() ? "" : " (", name.c_str(),
                            name.empty() ? "" : ")");
            }
            std::printf("  %s %s: %s\n", core::findingSeverityId(f.severity).c_str(),
                        core::findingKindId(f.kind).c_str(), formats::shownText(message(f)).c_str());
        }
        // The summary is printed even without findings, so a text run always ends its report with
        // the totals.
        const core::FindingCounts counts = core::countFindings(findings);
        std::printf("%s, %s, %s in %s (source aspect %s)\n", plural(counts.errors, "error").c_str(),
                    plural(counts.warnings, "warning").c_str(), plural(counts.notes, "note").c_str(),
                    plural(int(file->layouts.size()), "layout").c_str(), core::sourceAspectText(aspect).c_str());
        // What the package could not tell (canvas sizes read from its thumbnails).
        for (const std::string &note : file->notes)
            std::fprintf(stderr, "mvlayout: %s\n", formats::shownText(note).c_str());
    }
    // Output is buffered, so a full disk may show only on this flush; ferror() catches writes that
    // failed earlier. Without the check, a cut-off report could still end with a code that says
    // the file was checked.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        refuse("cannot write to standard output");
        return kUnreadable;
    }
    // The same for text and JSON: five warnings and no error still give 0.
    return core::countFindings(findings).errors > 0 ? kErrors : kNoErrors;
}

} // namespace kiv::cli
