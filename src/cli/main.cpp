// mvlayout: the editor's headless companion (dump, build, export, import).
#include "cli/commands.hpp"

#include <cstring>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 2) {
        kiv::cli::printUsage(true);
        return 2;
    }
    std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        kiv::cli::printUsage(false);
        return 0;
    }
    if (command == "dump")
        return kiv::cli::runDump(args);
    if (command == "build")
        return kiv::cli::runBuild(args);
    if (command == "export")
        return kiv::cli::runExport(args);
    if (command == "import")
        return kiv::cli::runImport(args);
    kiv::cli::printUsage(true);
    return 2;
}
