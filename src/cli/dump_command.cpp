// mvlayout dump and build: an edit-data file to JSON and back.
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "cli/json_layouts.hpp"
#include "formats/edit_data_file.hpp"

#include <QFile>

#include <cstdio>

namespace kiv::cli {

namespace {

// The JSON form is larger than the pickle stream; this still admits far more than 80 layouts.
constexpr qint64 kMaxJsonSize = 64 * 1024 * 1024;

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
