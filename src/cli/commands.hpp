// The mvlayout commands; each returns the process exit code (0 ok, 1 refused input, 2 usage).
#pragma once

#include <string>
#include <vector>

namespace kiv::cli {

int runDump(const std::vector<std::string> &args);
int runBuild(const std::vector<std::string> &args);
int runExport(const std::vector<std::string> &args);
int runImport(const std::vector<std::string> &args);
int runSheet(const std::vector<std::string> &args);
// Exit code 0 without errors, 1 with errors, 2 when the file cannot be read or the usage is wrong.
int runCheck(const std::vector<std::string> &args);
// Exit code 2 for wrong numbers, as for any wrong command line.
int runGrid(const std::vector<std::string> &args);

// Prints the usage text to stdout (help) or stderr (wrong command line).
void printUsage(bool toStderr);

// Prints "mvlayout: " and the reason as one line on stderr; returns the exit code of refused input.
int refuse(const std::string &reason);

} // namespace kiv::cli
