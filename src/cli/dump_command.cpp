// mvlayout dump and build: an edit-data file to JSON and back.
#include "cli/commands.hpp"

#include "cli/json_layouts.hpp"
#include "formats/edit_data_file.hpp"

#include <QFile>

#include <cstdio>

namespace kiv::cli {

namespace {

// The JSON form is larger than the pickle stream; this still admits far more than 80 layouts.
constexpr qint64 kMaxJsonSize = 64 * 1024 * 1024;

int refuse(const QString &reason)
{
    std::fprintf(stderr, "mvlayout: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

QString pathArgument(const std::string &arg)
{
    return QFile::decodeName(QByteArray(arg.data(), static_cast<qsizetype>(arg.size())));
}

// Exactly `count` file arguments, none of them an option. Returns an exit code when the command
// line is not that (0 after --help, 2 otherwise), or -1 to go on.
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

} // namespace

// mvlayout dump FILE.mvdata
int runDump(const std::vector<std::string> &args)
{
    if (const int code = checkArguments(args, 1); code >= 0)
        return code;
    QString error;
    const auto list = formats::loadEditDataFile(pathArgument(args[0]), &error);
    if (!list)
        return refuse(error);
    std::string reason;
    const auto json = layoutsToJson(*list, &reason);
    if (!json)
        return refuse(pathArgument(args[0]) + QStringLiteral(": ") + QString::fromStdString(reason));
    std::fwrite(json->data(), 1, json->size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return refuse(QStringLiteral("cannot write to standard output"));
    return 0;
}

// mvlayout build FILE.json OUT.mvdata
int runBuild(const std::vector<std::string> &args)
{
    if (const int code = checkArguments(args, 2); code >= 0)
        return code;
    const QString jsonPath = pathArgument(args[0]);
    const QString outPath = pathArgument(args[1]);
    QString error;
    const auto bytes = formats::readFileBytes(jsonPath, kMaxJsonSize, &error);
    if (!bytes)
        return refuse(error);
    std::string reason;
    const auto list = layoutsFromJson(std::string_view(bytes->constData(), std::size_t(bytes->size())), &reason);
    if (!list)
        return refuse(jsonPath + QStringLiteral(": ") + QString::fromStdString(reason));
    if (!formats::saveEditDataFile(outPath, *list, &error))
        return refuse(error);
    return 0;
}

} // namespace kiv::cli
