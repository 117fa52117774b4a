// Finding sentences for the editor.
#include "ui/views/finding_text.hpp"

#include "ui/views/source_aspect_setting.hpp"

#include <QStringList>

namespace kiv::views {

namespace {

QString numberList(const std::vector<int> &numbers, std::size_t from)
{
    QStringList out;
    for (std::size_t i = from; i < numbers.size(); ++i)
        out << QString::number(numbers[i]);
    return out.join(QStringLiteral(", "));
}

} // namespace

QString FindingText::message(const core::LayoutFinding &f, const core::CanvasSize &canvas, core::SourceAspect aspect)
{
    using core::FindingKind;
    const QString window = f.windows.empty() ? QString() : QString::number(f.windows[0]);
    switch (f.kind) {
    case FindingKind::Covered:
        return tr("Window %1 is hidden completely by the windows above it (%2): raise it, move it or delete it.")
            .arg(window, numberList(f.windows, 1));
    case FindingKind::NoWindows:
        return tr("The layout has no windows: add one or delete the layout.");
    case FindingKind::Aspect:
        return tr("Window %1 is %2:1, not %3, so the receiver stretches or letterboxes the picture: fit it to the "
                  "aspect.")
            .arg(window, QString::number(f.aspect, 'f', 2), SourceAspectSetting::displayText(aspect));
    case FindingKind::FractionalPixel:
        return tr("Window %1 has an edge between two pixels of %2x%3: move it onto whole pixels.")
            .arg(window, QString::number(canvas.width), QString::number(canvas.height));
    case FindingKind::Duplicate:
        return tr("Layout %1 repeats layout %2: change or delete one of them.")
            .arg(QString::number(f.layout), QString::number(f.otherLayout));
    case FindingKind::Overlap:
        break;
    }
    return tr("Window %1 hides part of window %2: check that this is meant.").arg(window, numberList(f.windows, 1));
}

QString FindingText::severity(core::FindingSeverity severity)
{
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
    const QString errors = counts.errors == 1 ? tr("1 error") : tr("%1 errors").arg(counts.errors);
    const QString warnings = counts.warnings == 1 ? tr("1 warning") : tr("%1 warnings").arg(counts.warnings);
    return tr("%1, %2").arg(errors, warnings);
}

QString FindingText::list(const std::vector<core::LayoutFinding> &findings, const core::CanvasSize &canvas,
                          core::SourceAspect aspect, int limit)
{
    QStringList lines;
    for (const auto &f : findings) {
        if (int(lines.size()) == limit) {
            lines << tr("… and %1 more").arg(int(findings.size()) - limit);
            break;
        }
        lines << severity(f.severity) + QStringLiteral(": ") + message(f, canvas, aspect);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kiv::views
