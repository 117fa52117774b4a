// Shared pieces of the mvlayout commands.
#include "cli/command_line.hpp"

#include "cli/commands.hpp"

#include <QFile>

#include <cstdio>

namespace kiv::cli {

QString pathArgument(const std::string &arg)
{
    return QFile::decodeName(QByteArray(arg.data(), static_cast<qsizetype>(arg.size())));
}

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

int refuse(const QString &reason)
{
    std::fprintf(stderr, "mvlayout: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

} // namespace kiv::cli
