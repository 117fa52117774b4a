#include "app/start_arguments.hpp"

#include "translation/ui_language.hpp"

namespace kiv::app {

namespace {

constexpr char LANGUAGE_OPTION[] = "--language";

// "--language ja" and "--language=ja": the value, and how many arguments were used (0: not this).
int takeLanguage(const QStringList &arguments, qsizetype at, QString *value)
{
    const QString &argument = arguments[at];
    const QString prefix = QString::fromLatin1(LANGUAGE_OPTION) + QLatin1Char('=');
    if (argument.startsWith(prefix)) {
        *value = argument.mid(prefix.size());
        return 1;
    }
    if (argument != QLatin1String(LANGUAGE_OPTION))
        return 0;
    *value = at + 1 < arguments.size() ? arguments[at + 1] : QString();
    return at + 1 < arguments.size() ? 2 : 1;
}

} // namespace

QString StartArgumentsText::usage()
{
    return tr("Usage: custom_mv_layout_tool [OPTION]... [FILE.mvdata | FILE.mvpak]\n"
              "Designs multiview layouts. Opens FILE.mvdata, or imports the layouts of the layout\n"
              "package FILE.mvpak, when one is given.\n"
              "\n"
              "  --language LANG  show the editor in LANG: en (English) or ja (Japanese);\n"
              "                   without it, the desktop's language decides\n"
              "  --help           print this help and quit\n"
              "  --version        print the version and quit\n");
}

QString StartArgumentsText::licence()
{
    return tr("Licence: MIT licence. Copyright the KIV-VELA Multiview Layout Editor authors.");
}

QString StartArgumentsText::refused(const QString &reason)
{
    return tr("custom_mv_layout_tool: %1\nTry 'custom_mv_layout_tool --help'.").arg(reason);
}

std::optional<StartArguments> parseStartArguments(const QStringList &arguments, QString *reason)
{
    StartArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString language;
        if (const int used = takeLanguage(arguments, i, &language)) {
            if (!translation::isAvailableLanguage(language)) {
                *reason = StartArgumentsText::tr("unknown language \"%1\" (use %2)")
                              .arg(language, translation::availableLanguages().join(QStringLiteral(", ")));
                return std::nullopt;
            }
            parsed.language = language;
            i += used - 1;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
        } else if (argument == QLatin1String("--version")) {
            parsed.version = true;
        } else if (argument == QLatin1String("--exit-when-shown")) {
            parsed.exitWhenShown = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            *reason = StartArgumentsText::tr("unknown option \"%1\"").arg(argument);
            return std::nullopt;
        } else if (!parsed.file.isEmpty()) {
            *reason = StartArgumentsText::tr("only one file can be opened");
            return std::nullopt;
        } else {
            parsed.file = argument;
        }
    }
    return parsed;
}

StartArguments scanEarlyArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    StartArguments found;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString language;
        if (const int used = takeLanguage(arguments, i, &language)) {
            found.language = language;
            i += used - 1;
        } else if (arguments[i] == QLatin1String("--help") || arguments[i] == QLatin1String("-h")) {
            found.help = true;
        } else if (arguments[i] == QLatin1String("--version")) {
            found.version = true;
        }
    }
    return found;
}

} // namespace kiv::app
