// Shared pieces of the mvlayout commands: file arguments, the argument check and refusals.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace kiv::cli {

// A file argument as the system passed it.
QString pathArgument(const std::string &arg);

// Exactly `count` file arguments, none of them an option. Returns an exit code when the command
// line is not that (0 after --help, 2 otherwise), or -1 to go on.
int checkArguments(const std::vector<std::string> &args, std::size_t count);

// Prints "mvlayout: <reason>" on stderr and returns the exit code of refused input (1).
int refuse(const QString &reason);

} // namespace kiv::cli
