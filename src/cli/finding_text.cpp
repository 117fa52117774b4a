// Finding sentences for the command line.
#include "cli/finding_text.hpp"

#include "core/layout_titles.hpp"

#include <cstdio>

namespace kiv::cli {

namespace {

// Turns one finding into one English sentence through a switch over its kind, with small helpers
// that word numbers, ratios and window names. The first entry of the finding's windows is the one
// the sentence is about, and the related list holds the windows it is set against. Labels and
// titles are looked up in the record, so the record must be the layout the finding was made from.
// Overlap leaves the switch and gets its sentence at the end.
std::string numberList(const core::FindingWindows &numbers)
{
    std::string out;
    for (int n : numbers) {
        if (!out.empty())
            out += ", ";
        out += std::to_string(n);
    }
    return out;
}

std::string twoDecimals(double v)
{
    // Rounds for display: 1.7777 becomes "1.78". snprintf is given the buffer size, so a huge
    // value is cut short instead of running past the end.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string quoted(const std::string &text)
{
    return "'" + text + "'";
}

// "4", or "4 'Hidden feed'" for a labelled window.
std::string windowRef(const core::CustomLayout &record, int number)
{
    std::string out = std::to_string(number);
    const auto *windows = record.windows();
    // Window numbers count from 1, the vector from 0. A number outside the list, or a record
    // without windows, gives the bare number.
    if (windows && number >= 1 && std::size_t(number) <= windows->size()) {
        const std::string &label = (*windows)[std::size_t(number) - 1].label;
        if (!label.empty())
            out += " " + quoted(label);
    }
    return out;
}

// " of 'Control room 3'" for a titled layout, else "".
std::string ofLayout(const core::CustomLayout &record)
{
    return record.title && !record.title->empty() ? " of " + quoted(*record.title) : std::string();
}

} // namespace

std::string findingMessage(const core::LayoutFinding &f, const core::CustomLayout &record, core::SourceAspect aspect)
{
    using core::FindingKind;
    // Built ahead of the switch because most cases start with it, for example "4 'Hidden feed' of
    // 'Control room 3'". Kinds that concern a whole layout may carry no window, hence the test
    // before the first entry is read.
    const std::string window = f.windows.empty() ? std::string() : windowRef(record, f.windows[0]) + ofLayout(record);
    const core::CanvasSize canvas = core::checkedCanvas(record);
    switch (f.kind) {
    case FindingKind::Covered:
        return "Window " + window + " is hidden completely by the windows above it (" + numberList(f.related)
            + "): raise it, move it or delete it.";
    case FindingKind::NoWindows:
        if (record.title && !record.title->empty())
            return "The layout " + quoted(*record.title) + " has no windows: add one or delete the layout.";
        return "The layout has no windows: add one or delete the layout.";
    case FindingKind::Aspect:
        return "Window " + window + " is " + twoDecimals(f.aspect) + ":1, not " + core::sourceAspectText(aspect)
            + ", so the receiver stretches or letterboxes the picture: fit it to the aspect.";
    case FindingKind::FractionalPixel:
        return "Window " + window + " has an edge between two pixels of " + std::to_string(canvas.width) + "x"
            + std::to_string(canvas.height) + ": move it onto whole pixels.";
    case FindingKind::Duplicate: {
        std::string layout = std::to_string(f.layout);
        if (record.title && !record.title->empty())
            layout += " " + quoted(*record.title);
        return "Layout " + layout + " repeats layout " + std::to_string(f.otherLayout)
            + ": change or delete one of them.";
    }
    case FindingKind::DuplicateLabel:
        return "Window " + window + " has the same label as window " + numberList(f.related)
            + ": give each window a label of its own.";
    case FindingKind::LongLabel:
        return "Window " + window + " has a label of "
            + std::to_string(f.windows.empty() ? 0 : core::textLength(record.windows()->at(std::size_t(f.windows[0]) - 1).label))
            + " characters; a multiviewer shows about " + std::to_string(core::kLabelShownLength)
            + ": shorten it.";
    case FindingKind::Overlap:
        break;
    }
    // The related window lies on top and the finding's own window below it. The title follows only
    // the upper one, so it appears once in the sentence.
    const std::string above = f.related.empty() ? std::string() : windowRef(record, f.related[0]);
    const std::string below = f.windows.empty() ? std::string() : windowRef(record, f.windows[0]);
    return "Window " + above + ofLayout(record) + " hides part of window " + below + ": check that this is meant.";
}

} // namespace kiv::cli
