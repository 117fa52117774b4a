// Why a typed layout title or window label was refused, in the user's words.
#pragma once

#include "core/layout_titles.hpp"

#include <QCoreApplication>
#include <QString>

namespace kiv::views {

class NameTextReason {
    Q_DECLARE_TR_FUNCTIONS(NameTextReason)

public:
    static QString label(core::NameTextProblem problem);
    static QString title(core::NameTextProblem problem);
};

} // namespace kiv::views
