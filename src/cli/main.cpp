// mvlayout: the editor's headless companion (dump, build, export, import, sheet, check).
#include "cli/commands.hpp"

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

int main(int argc, char **argv)
{
#if defined(__GLIBC__)
    // An export holds a few buffers of some hundred kilobytes (the edit-data file, layout.json).
    // Kept in the heap rather than in fresh mappings, the pages freed by one are reused by the
    // next instead of being faulted in anew (measured with bench/export_vs_python.py).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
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
    if (command == "sheet")
        return kiv::cli::runSheet(args);
    if (command == "check")
        return kiv::cli::runCheck(args);
    if (command == "grid")
        return kiv::cli::runGrid(args);
    kiv::cli::printUsage(true);
    return 2;
}
