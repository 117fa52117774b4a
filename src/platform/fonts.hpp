// The Japanese font families the screens ask for, resolved to an installed gothic face.
#pragma once

#include <QString>

namespace kiv::platform {

// Maps "ＭＳ Ｐゴシック" and "游ゴシック" to an installed Japanese gothic face where they are missing.
void installFontSubstitutions();

// The installed Japanese gothic family used for substitution (empty when none is installed).
QString japaneseGothicFamily();

} // namespace kiv::platform
