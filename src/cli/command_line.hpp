// Shared pieces of the mvlayout commands: the argument check.
#pragma once

#include <string>
#include <vector>

namespace kiv::cli {

// Exactly `count` file arguments, none of them an option. Returns an exit code when the command
// line is not that (0 after --help, 2 otherwise), or -1 to go on.
int checkArguments(const std::vector<std::string> &args, std::size_t count);

} // namespace kiv::cli
