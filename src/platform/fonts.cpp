// Font substitution for the Windows Japanese font names.
#include "platform/fonts.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace kiv::platform {

// Finds one installed Japanese gothic family and registers it with Qt as the substitute for two
// Windows font names. The order of the preference list decides: with both IPAGothic and Meiryo
// installed, IPAGothic is taken. The font database needs a running QGuiApplication.
QString japaneseGothicFamily()
{
    const QStringList families = QFontDatabase::families();
    const QStringList preferred{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
                                QStringLiteral("IPAPGothic"), QStringLiteral("Yu Gothic"),
                                QStringLiteral("Meiryo"), QStringLiteral("MS PGothic")};
    for (const QString &name : preferred)
        if (families.contains(name))
            return name;
    return {};
}

void installFontSubstitutions()
{
    const QString gothic = japaneseGothicFamily();
    if (gothic.isEmpty())
        return;
    const QStringList families = QFontDatabase::families();
    // A name that is installed itself gets no substitution, so its real face stays in use.
    for (const QString &name : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("游ゴシック")})
        if (!families.contains(name))
            QFont::insertSubstitution(name, gothic);
}

} // namespace kiv::platform
