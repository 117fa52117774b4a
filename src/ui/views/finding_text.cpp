// Finding sentences for the editor.
#include "ui/views/finding_text.hpp"

#include "core/layout_titles.hpp"
#include "ui/views/source_aspect_setting.hpp"

#include <QStringList>

namespace kiv::views {

namespace {

// Turns the findings of a layout check into translated text without keeping any state. list()
// starts each line with severity() and adds the sentence from message(), which picks its wording
// by the kind of finding. Window names come from windowRef(), which looks labels up in the layout
// record; without a record the sentences still work and show bare numbers. counts() stands apart
// and words just the totals.
QString numberList(const core::FindingWindows &numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QString::number(n);
    return out.join(QStringLiteral(", "));
}

// A missing record and a record without a title both give an empty string, which the callers test
// to choose a wording without a title.
QString titleOf(const core::CustomLayout *record)
{
    return record && record->title ? QString::fromStdString(*record->title) : QString();
}

} // namespace

// "4", or "4 'Hidden feed'" for a labelled window; `ofLayout` adds " of 'Control room 3'".
static QString windowRef(const core::CustomLayout *record, int number, bool ofLayout)
{
    // Window numbers start at 1 and the list at 0: number 4 reads entry 3. A number outside the
    // list, such as 9 of 4 windows, stays a bare "9". Each two-argument arg() fills both places in
    // one pass, so a "%1" typed into a label or title is not taken for a placeholder.
    QString out = QString::number(number);
    const auto *windows = record ? record->windows() : nullptr;
    if (windows && number >= 1 && std::size_t(number) <= windows->size()) {
        const std::string &label = (*windows)[std::size_t(number) - 1].label;
        if (!label.empty())
            out = FindingText::tr("%1 '%2'", "window number and label").arg(out, QString::fromStdString(label));
    }
    const QString title = titleOf(record);
    if (ofLayout && !title.isEmpty())
        out = FindingText::tr("%1 of '%2'", "window of a titled layout").arg(out, title);
    return out;
}

// Each kind but Overlap returns from inside the switch; Overlap breaks out of it to the sentence
// at the end.
QString FindingText::message(const core::LayoutFinding &f, const core::CanvasSize &canvas, core::SourceAspect aspect,
                             const core::CustomLayout *record)
{
    using core::FindingKind;
    // A finding about the whole layout can come without window numbers, so the first one is read
    // only when there is one.
    const QString window = f.windows.empty() ? QString() : windowRef(record, f.windows[0], true);
    const QString title = titleOf(record);
    switch (f.kind) {
    case FindingKind::Covered:
        return tr("Window %1 is hidden completely by the windows above it (%2): raise it, move it or delete it.")
            .arg(window, numberList(f.related));
    case FindingKind::NoWindows:
        if (!title.isEmpty())
            return tr("The layout '%1' has no windows: add one or delete the layout.").arg(title);
        return tr("The layout has no windows: add one or delete the layout.");
    case FindingKind::Aspect:
        // The aspect is rounded to two decimals: 1.7778 is shown as 1.78:1.
        return tr("Window %1 is %2:1, not %3, so the receiver stretches or letterboxes the picture: fit it to the "
                  "aspect.")
            .arg(window, QString::number(f.aspect, 'f', 2), SourceAspectSetting::displayText(aspect));
    case FindingKind::FractionalPixel:
        return tr("Window %1 has an edge between two pixels of %2x%3: move it onto whole pixels.")
            .arg(window, QString::number(canvas.width), QString::number(canvas.height));
    case FindingKind::Duplicate: {
        // `record` belongs to the layout the finding is of, so only that one can be named by its
        // title; the other layout is given by number alone.
        QString layout = QString::number(f.layout);
        if (!title.isEmpty())
            layout = tr("%1 '%2'", "window number and label").arg(layout, title);
        return tr("Layout %1 repeats layout %2: change or delete one of them.")
            .arg(layout, QString::number(f.otherLayout));
    }
    case FindingKind::DuplicateLabel:
        return tr("Window %1 has the same label as window %2: give each window a label of its own.")
            .arg(window, numberList(f.related));
    case FindingKind::LongLabel: {
        const auto *windows = record ? record->windows() : nullptr;
        const std::size_t length = windows && !f.windows.empty() && std::size_t(f.windows[0]) <= windows->size()
                                       ? core::textLength((*windows)[std::size_t(f.windows[0]) - 1].label)
                                       : 0;
        return tr("Window %1 has a label of %2 characters; a multiviewer shows about %3: shorten it.")
            .arg(window, QString::number(length), QString::number(core::kLabelShownLength));
    }
    case FindingKind::Overlap:
        break;
    }
    // For an overlap `related` holds the upper window and `windows` the lower one. With 2 and 4 in
    // 'Control room 3' the text reads "Window 2 of 'Control room 3' hides part of window 4"; the
    // title is asked for once, so it is not repeated.
    const QString above = f.related.empty() ? QString() : windowRef(record, f.related[0], true);
    const QString below = f.windows.empty() ? QString() : windowRef(record, f.windows[0], false);
    return tr("Window %1 hides part of window %2: check that this is meant.").arg(above, below);
}

QString FindingText::severity(core::FindingSeverity severity)
{
    // Note is returned after the switch, so a value that matches no case is worded as a note too.
    switch (severity) {
    case core::FindingSeverity::Error:
        return tr("Error");
    case core::FindingSeverity::Warning:
        return tr("Warning");
    case core::FindingSeverity::Note:
        break;
    }
    return tr("Note");
}

QString FindingText::counts(const core::FindingCounts &counts)
{
    // Only exactly one takes the singular: 1 and 0 give "1 error, 0 warnings".
    const QString errors = counts.errors == 1 ? tr("1 error") : tr("%1 errors").arg(counts.errors);
    const QString warnings = counts.warnings == 1 ? tr("1 warning") : tr("%1 warnings").arg(counts.warnings);
    return tr("%1, %2").arg(errors, warnings);
}

QString FindingText::list(const std::vector<core::LayoutFinding> &findings, const core::CanvasSize &canvas,
                          core::SourceAspect aspect, int limit, const core::CustomLayout *record)
{
    QStringList lines;
    for (const auto &f : findings) {
        // The limit is tested before a line is added, so the closing line appears only when
        // something is left out. With a limit of 12, 15 findings give 12 lines and "… and 3 more",
        // while 12 findings give just their 12 lines.
        if (int(lines.size()) == limit) {
            lines << tr("… and %1 more").arg(int(findings.size()) - limit);
            break;
        }
        lines << severity(f.severity) + QStringLiteral(": ") + message(f, canvas, aspect, record);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kiv::views
