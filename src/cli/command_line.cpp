// Shared pieces of the mvlayout commands.
#include "cli/command_line.hpp"

#include "cli/commands.hpp"

namespace kiv::cli {

// Scans the arguments from left to right before counting them, so the first help option or dashed
// argument decides the exit code. A lone "-" counts as a file argument.
int checkArguments(const std::vector<std::string> &args, std::size_t count)
{
    for (const std::string &a : args) {
        if (a == "--help" || a == "-h") {
            printUsage(false);
            return 0;
        }
        if (a.size() > 1 && a[0] == '-') {
            printUsage(true);
            return 2;
        }
    }
    if (args.size() != count) {
        printUsage(true);
        return 2;
    }
    return -1;
}

} // namespace kiv::cli
