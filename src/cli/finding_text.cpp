// Finding sentences for the command line.
#include "cli/finding_text.hpp"

#include <cstdio>

namespace kiv::cli {

namespace {

std::string numberList(const std::vector<int> &numbers, std::size_t from)
{
    std::string out;
    for (std::size_t i = from; i < numbers.size(); ++i) {
        if (!out.empty())
            out += ", ";
        out += std::to_string(numbers[i]);
    }
    return out;
}

std::string twoDecimals(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

} // namespace

std::string findingMessage(const core::LayoutFinding &f, const core::CanvasSize &canvas, core::SourceAspect aspect)
{
    using core::FindingKind;
    const std::string window = f.windows.empty() ? std::string() : std::to_string(f.windows[0]);
    switch (f.kind) {
    case FindingKind::Covered:
        return "Window " + window + " is hidden completely by the windows above it (" + numberList(f.windows, 1)
            + "): raise it, move it or delete it.";
    case FindingKind::NoWindows:
        return "The layout has no windows: add one or delete the layout.";
    case FindingKind::Aspect:
        return "Window " + window + " is " + twoDecimals(f.aspect) + ":1, not " + core::sourceAspectText(aspect)
            + ", so the receiver stretches or letterboxes the picture: fit it to the aspect.";
    case FindingKind::FractionalPixel:
        return "Window " + window + " has an edge between two pixels of " + std::to_string(canvas.width) + "x"
            + std::to_string(canvas.height) + ": move it onto whole pixels.";
    case FindingKind::Duplicate:
        return "Layout " + std::to_string(f.layout) + " repeats layout " + std::to_string(f.otherLayout)
            + ": change or delete one of them.";
    case FindingKind::Overlap:
        break;
    }
    return "Window " + window + " hides part of window " + numberList(f.windows, 1) + ": check that this is meant.";
}

} // namespace kiv::cli
