// The editor's words for a layout check's finding, in the user's language.
#pragma once

#include "core/layout_checks.hpp"

#include <QCoreApplication>
#include <QString>

#include <vector>

namespace kiv::views {

class FindingText {
    Q_DECLARE_TR_FUNCTIONS(FindingText)

public:
    // One short sentence: what is wrong and what to do. Where `record` (the layout the finding is
    // of) is given, its title and its windows' labels name what the finding is about.
    static QString message(const core::LayoutFinding &finding, const core::CanvasSize &canvas,
                           core::SourceAspect aspect, const core::CustomLayout *record = nullptr);
    // "Error", "Warning" or "Note".
    static QString severity(core::FindingSeverity severity);
    // "1 error, 2 warnings" (notes are not counted).
    static QString counts(const core::FindingCounts &counts);
    // The findings one per line, "Error: …", at most `limit` lines and a last line for the rest.
    static QString list(const std::vector<core::LayoutFinding> &findings, const core::CanvasSize &canvas,
                        core::SourceAspect aspect, int limit = 12, const core::CustomLayout *record = nullptr);
};

} // namespace kiv::views
