// libFuzzer target: the layout package reader on arbitrary bytes, taken both as a zip archive and
// as the text of layout.json. Besides "no crash, no leak, no undefined behaviour" it checks:
//   - a refusal always comes with a one-line reason that is valid UTF-8 (never a raw byte) and
//     holds no character that could steer a terminal;
//   - with the editor's limits, an accepted package holds at most 80 layouts; every accepted
//     layout holds at most 32 windows; an import stays within its budget and decodes each
//     thumbnail entry at most once;
//   - an accepted package numbers its layouts 1..n, each with a canvas of positive size, finite
//     windows and at most one canvas note;
//   - accepted layout.json text, written again by the package writer's layout.json writer, reads
//     back to the same layouts.
#include "formats/layout_json.hpp"
#include "formats/layout_json_reader.hpp"
#include "formats/layout_package_reader.hpp"
#include "formats/pickle_text.hpp"
#include "formats/utf8.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

using namespace kiv::core;
using namespace kiv::formats;

namespace {

[[noreturn]] void finding(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "layout_package_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

void checkReason(const std::string &error)
{
    if (error.empty() || error.find('\n') != std::string::npos)
        finding("refusal without a one-line reason", error);
    if (!pickle_text::validUtf8(reinterpret_cast<const std::uint8_t *>(error.data()), error.size()))
        finding("a reason that is not UTF-8 (a raw byte)", error);
    for (char c : error)
        if (c >= 0 && c < 0x20)
            finding("a reason with a control character", error);
    // Nor anything else that would steer a terminal or turn the text (DEL, C1, bidirectional).
    for (std::size_t i = 0; i < error.size();)
        if (isUnsafeToShow(decodeUtf8(error, i)))
            finding("a reason with a character unsafe to show", error);
}

void checkWindows(const std::vector<WindowRatio> &windows)
{
    for (const WindowRatio &w : windows)
        for (double v : w.v)
            if (!std::isfinite(v))
                finding("a window value is not finite", std::to_string(v));
}

void checkPackage(std::span<const std::uint8_t> bytes, const PackageLimits &limits)
{
    std::string error;
    PackageReadCost cost;
    const auto package = readLayoutPackage(bytes, &error, limits, {}, &cost);
    if (cost.inflatedBytes > limits.maxInflatedBytes || cost.pixels > limits.maxPixels)
        finding("an import past its budget", std::to_string(cost.inflatedBytes));
    if (!package) {
        checkReason(error);
        return;
    }
    if (package->layouts.size() > limits.layouts.maxLayouts)
        finding("more layouts than the limit", std::to_string(package->layouts.size()));
    if (cost.thumbnailsDecoded > package->layouts.size())
        finding("a thumbnail decoded twice", std::to_string(cost.thumbnailsDecoded));
    long long expected = 0;
    for (const auto &[number, record] : package->layouts.entries()) {
        if (number != ++expected)
            finding("layouts are not numbered 1..n", std::to_string(number));
        if (!record->name || !record->layout || !record->layout->canvasSize || !record->layout->window)
            finding("an imported record lacks a field", "");
        if (record->layout->canvasSize->width <= 0 || record->layout->canvasSize->height <= 0)
            finding("a canvas without area", "");
        checkWindows(*record->layout->window);
        if (record->layout->window->size() > limits.layouts.maxWindows)
            finding("a layout with more windows than the limit", std::to_string(record->layout->window->size()));
    }
    if (package->canvasNotes.size() > package->layouts.size())
        finding("more canvas notes than layouts", "");
}

void checkLayoutJson(std::string_view text)
{
    std::string error;
    const auto layouts = readLayoutJson(text, &error);
    if (!layouts) {
        checkReason(error);
        return;
    }
    for (const LayoutJsonEntry &entry : *layouts)
        checkWindows(entry.layout);
    const std::string rewritten = writeLayoutJson(*layouts);
    const auto again = readLayoutJson(rewritten, &error);
    if (!again)
        finding("rewritten layout.json is refused", error);
    if (again->size() != layouts->size())
        finding("rewritten layout.json has another layout count", "");
    for (std::size_t i = 0; i < layouts->size(); ++i) {
        const LayoutJsonEntry &a = (*layouts)[i];
        const LayoutJsonEntry &b = (*again)[i];
        if (a.name != b.name || a.layout != b.layout || a.thumbnail != b.thumbnail)
            finding("rewritten layout.json reads back differently", a.name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    checkPackage(bytes, PackageLimits{});
    PackageLimits editor;
    editor.layouts.maxLayouts = 80;
    editor.layouts.layoutRoomText = "only 80 fit under the limit of 80";
    checkPackage(bytes, editor);
    checkLayoutJson(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
