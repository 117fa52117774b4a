// mvlayout export.
#include "cli/commands.hpp"

#include <cstdio>

namespace kiv::cli {

int runExport(const std::vector<std::string> &)
{
    std::fputs("mvlayout: export is not available yet\n", stderr);
    return 1;
}

} // namespace kiv::cli
