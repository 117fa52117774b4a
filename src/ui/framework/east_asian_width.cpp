// Unicode character properties from ICU.
#include "ui/framework/east_asian_width.hpp"

#include <unicode/uchar.h>

namespace kiv::ui {

// Answers width and upper-case questions from ICU's property data and passes both lookups as
// callbacks to the core's text measures. The QString functions convert to UTF-32 first, so that a
// character outside the basic plane reaches a lookup as one code point, not as two surrogates.
core::EastAsianWidth eastAsianWidth(char32_t c)
{
    switch (u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_AMBIGUOUS: return core::EastAsianWidth::Ambiguous;
    case U_EA_HALFWIDTH: return core::EastAsianWidth::Halfwidth;
    case U_EA_FULLWIDTH: return core::EastAsianWidth::Fullwidth;
    case U_EA_NARROW: return core::EastAsianWidth::Narrow;
    case U_EA_WIDE: return core::EastAsianWidth::Wide;
    // ICU's own neutral value ends here too.
    default: return core::EastAsianWidth::Neutral;
    }
}

bool isUpperCaseLetter(char32_t c)
{
    return u_isupper(UChar32(c));
}

core::PopupCharCounts countPopupChars(const QString &text)
{
    return core::countPopupChars(text.toStdU32String(), eastAsianWidth, isUpperCaseLetter);
}

QString wrapMessage(const QString &message, int columns)
{
    return QString::fromStdU32String(core::matchNumChars(message.toStdU32String(), eastAsianWidth, columns));
}

} // namespace kiv::ui
