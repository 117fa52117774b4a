// Unicode character properties from ICU for the text measures of the core.
#pragma once

#include "core/text_measure.hpp"

#include <QString>

namespace kiv::ui {

core::EastAsianWidth eastAsianWidth(char32_t c);
bool isUpperCaseLetter(char32_t c);

// The text measures on QStrings, with the ICU lookups.
core::PopupCharCounts countPopupChars(const QString &text);
QString wrapMessage(const QString &message, int columns = 50);

} // namespace kiv::ui
