// mvlayout dump and build: an edit-data file to JSON and back.
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "cli/json_layouts.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"

#include <cstdint>
#include <cstdio>

namespace kiv::cli {

namespace {

// The JSON form is larger than the pickle stream; this still admits far more than 80 layouts.
constexpr std::int64_t kMaxJsonSize = 64 * 1024 * 1024;

} // namespace

// mvlayout dump FILE.mvdata
int runDump(const std::vector<std::string> &args)
{
    if (const int code = checkArguments(args, 1); code >= 0)
        return code;
    std::string error;
    const auto list = formats::loadEditDataAt(args[0], &error);
    if (!list)
        return refuse(error);
    std::string reason;
    const auto json = layoutsToJson(*list, &reason);
    if (!json)
        return refuse(args[0] + ": " + reason);
    std::fwrite(json->data(), 1, json->size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return refuse("cannot write to standard output");
    return 0;
}

// mvlayout build FILE.json OUT.mvdata
int runBuild(const std::vector<std::string> &args)
{
    if (const int code = checkArguments(args, 2); code >= 0)
        return code;
    std::string error;
    const auto bytes = formats::readWholeFile(args[0], kMaxJsonSize, &error);
    if (!bytes)
        return refuse(error);
    std::string reason;
    const auto list = layoutsFromJson(*bytes, &reason);
    if (!list)
        return refuse(args[0] + ": " + reason);
    if (!formats::saveEditDataAt(args[1], *list, &error))
        return refuse(error);
    return 0;
}

} // namespace kiv::cli
