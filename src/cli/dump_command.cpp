// mvlayout dump and build.
#include "cli/commands.hpp"

#include <cstdio>

namespace kiv::cli {

int runDump(const std::vector<std::string> &)
{
    std::fputs("mvlayout: dump is not available yet\n", stderr);
    return 1;
}

int runBuild(const std::vector<std::string> &)
{
    std::fputs("mvlayout: build is not available yet\n", stderr);
    return 1;
}

} // namespace kiv::cli
