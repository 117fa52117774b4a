// Parsing the command line of `mvlayout sheet`.
#include "sheet_tool/sheet_arguments.hpp"

namespace kiv::sheet_tool {

std::optional<SheetArguments> parseSheetArguments(const std::vector<std::string> &args)
{
    SheetArguments out;
    std::vector<std::string> positional;
    // perPage starts as One, so its value cannot tell whether the option was given; the two
    // optional fields can tell that by themselves.
    bool perPageSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // An option without a value, or one given twice, fails its own branch below and falls
        // through to the dash test, which refuses it.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            out.help = true;
            // Help ends the parsing at once: later arguments go unchecked and input and output may
            // still be empty, so the caller must test `help` first.
            return out;
        }
        if (a == "--per-page" && hasValue && !perPageSeen) {
            const std::string &v = args[++i];
            if (v != "1" && v != "4")
                return std::nullopt;
            out.perPage = v == "4" ? core::SheetPerPage::Four : core::SheetPerPage::One;
            perPageSeen = true;
        } else if (a == "--paper" && hasValue && !out.paper) {
            out.paper = core::parseSheetPaper(args[++i]);
            if (!out.paper)
                return std::nullopt;
        } else if (a == "--settings" && hasValue && !out.settings) {
            out.settings = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return std::nullopt;
        } else {
            // A lone "-" also ends up here, because the dash test asks for more than one
            // character.
            positional.push_back(a);
        }
    }
    if (positional.size() != 2)
        return std::nullopt;
    out.input = positional[0];
    out.output = positional[1];
    return out;
}

} // namespace kiv::sheet_tool
