// mvlayout grid: the grid generator's windows written as a one-layout edit-data file.
#include "cli/commands.hpp"

#include "cli/command_line.hpp"
#include "core/import_sizes.hpp"
#include "core/window_grid.hpp"
#include "formats/edit_data_path.hpp"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

namespace kiv::cli {

namespace {

// A whole number from 0 to `limit`, all of `text`.
std::optional<long long> wholeNumber(const std::string &text, long long limit)
{
    long long value = 0;
    const char *end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and it reports empty or overflowing text
    // as an error. Comparing stop with end refuses a number with a tail: "12px" stops after "12".
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value < 0 || value > limit)
        return std::nullopt;
    return value;
}

// Each field is optional so that an option left out differs from one given as 0. Rows, columns,
// size and out are required by readArguments; gap and margin may stay empty and become 0 in
// runGrid.
struct GridArguments {
    std::optional<long long> rows, columns, gap, margin;
    std::optional<std::pair<long long, long long>> size;
    std::optional<std::string> out;
};

// Says which option is wrong; false ends the command with the usage.
bool readArguments(const std::vector<std::string> &args, GridArguments &given)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        // Splits at the first equals sign only, so "--out=a=b.mvdata" gives the value
        // "a=b.mvdata". The other form takes the following argument whatever it looks like:
        // "--rows --columns" hands "--columns" to wholeNumber, which refuses it.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            std::fprintf(stderr, "mvlayout: %s needs a value\n", name.c_str());
            return false;
        }
        // Bounds only keep the arithmetic safe; the generator says what does not fit.
        constexpr long long kLargest = 1000000;
        // Points at the field the option fills, so the four number options share one check and one
        // message. Null means the name is something else. An option given twice keeps its last
        // value.
        std::optional<long long> *number = name == "--rows"      ? &given.rows
                                           : name == "--columns" ? &given.columns
                                           : name == "--gap"     ? &given.gap
                                           : name == "--margin"  ? &given.margin
                                                                 : nullptr;
        if (number) {
            *number = wholeNumber(value, kLargest);
            if (!*number) {
                std::fprintf(stderr, "mvlayout: %s \"%s\" is not a whole number of 0 or more\n", name.c_str(),
                             value.c_str());
                return false;
            }
        } else if (name == "--size") {
            given.size = core::parseCanvasSize(value);
            if (!given.size || given.size->first > kLargest || given.size->second > kLargest) {
                std::fprintf(stderr, "mvlayout: --size \"%s\" is not a size such as 1920x1080\n", value.c_str());
                return false;
            }
        } else if (name == "--out") {
            given.out = value;
        } else {
            std::fprintf(stderr, "mvlayout: grid does not know %s\n", name.c_str());
            return false;
        }
    }
    if (!given.rows || !given.columns || !given.size || !given.out) {
        std::fprintf(stderr, "mvlayout: grid needs --rows, --columns, --size and --out\n");
        return false;
    }
    return true;
}

} // namespace

// mvlayout grid --rows R --columns C [--gap PX] [--margin PX] --size WxH --out FILE.mvdata
int runGrid(const std::vector<std::string> &args)
{
    // Help is looked for before any option is parsed, so it wins even where it stands as the value
    // of another option.
    for (const std::string &a : args) {
        if (a == "--help" || a == "-h") {
            printUsage(false);
            return 0;
        }
    }
    GridArguments given;
    if (!readArguments(args, given)) {
        printUsage(true);
        return 2;
    }
    // The required fields can be dereferenced because readArguments returned true. Its limit of
    // 1000000 lets rows and columns fit an int. Margin comes before gap in this initializer; both
    // are plain numbers, so swapping them would still compile.
    const core::GridRequest request{int(*given.rows), int(*given.columns), given.margin.value_or(0),
                                    given.gap.value_or(0), given.size->first, given.size->second};
    core::GridOutcome grid = core::makeGrid(request);
    if (grid.refusal != core::GridRefusal::None) {
        std::fprintf(stderr, "mvlayout: %s\n", core::gridRefusalText(grid.refusal));
        printUsage(true);
        return 2;
    }
    core::CustomLayoutList layouts;
    // The only layout gets number 1, and its name is made from the same number. The windows are
    // moved out of the outcome, so grid.windows must not be read after this.
    layouts.set(1, std::make_shared<const core::CustomLayout>(core::CustomLayout{
                       core::customLayoutName(1),
                       core::LayoutData{core::CanvasSize{request.width, request.height, core::SeqForm::Tuple},
                                        std::move(grid.windows)}}));
    std::string error;
    if (!formats::saveEditDataAt(*given.out, layouts, &error))
        return refuse(error);
    return 0;
}

} // namespace kiv::cli
