/*
 * Turns the program's arguments into a StartArguments, either leniently or strictly.
 * scanEarlyArguments() works on the raw argv, passes over whatever it does not know and refuses
 * nothing. parseStartArguments() stops at the first argument it cannot accept, so it needs a list
 * from which withoutQtOptions() has already taken Qt's options. Both read the language through
 * takeLanguage(), which keeps the two spellings of that option alike for them. The message texts
 * are translated at the moment they are asked for, so a translator has to be installed before that
 * to have any effect.
 */
#include "app/start_arguments.hpp"

#include "translation/ui_language.hpp"

#include <algorithm>
#include <iterator>

namespace kiv::app {

namespace {

constexpr char LANGUAGE_OPTION[] = "--language";

// "--language ja" and "--language=ja": the value, and how many arguments were used (0: not this).
int takeLanguage(const QStringList &arguments, qsizetype at, QString *value)
{
    const QString &argument = arguments[at];
    // The equals sign belongs to the prefix, so "--languages" matches neither form. "--language="
    // counts as one used argument with an empty value.
    const QString prefix = QString::fromLatin1(LANGUAGE_OPTION) + QLatin1Char('=');
    if (argument.startsWith(prefix)) {
        *value = argument.mid(prefix.size());
        return 1;
    }
    if (argument != QLatin1String(LANGUAGE_OPTION))
        return 0;
    *value = at + 1 < arguments.size() ? arguments[at + 1] : QString();
    // As the last argument the option has no value to take: the value is empty and only one
    // argument counts as used, so the caller does not step past the end.
    return at + 1 < arguments.size() ? 2 : 1;
}

// Qt's own options (QGuiApplication, QApplication and the X11 platform plugin), each with one
// dash or two: those followed by a value, and those that stand alone.
constexpr const char *QT_OPTIONS_WITH_VALUE[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle", "qwindowicon",
    "session", "style", "stylesheet", "display", "geometry", "title", "icon", "name", "visual", "ncols", "cmap", "im",
};
constexpr const char *QT_FLAGS[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};
// Those Qt also takes as "-name=value".
constexpr const char *QT_OPTIONS_WITH_EQUALS[] = {"style", "stylesheet", "qmljsdebugger"};

// The option's name without its one or two dashes, or empty for a non-option.
QString optionName(const QString &argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
        return {};
    // Two dashes are tested first, so that "-style" and "--style" both give "style". A bare "--"
    // gives an empty name and is therefore kept by withoutQtOptions(), like a lone "-".
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

} // namespace

QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = optionName(arguments[i]);
        const auto is = [&name](const char *option) { return name == QLatin1String(option); };
        // With the equals sign in the comparison, "style=x" matches "style" while "stylesheet=x"
        // matches only its own entry.
        const auto hasValueAfterEquals = [&name](const char *option) {
            return name.startsWith(QLatin1String(option) + QLatin1Char('='));
        };
        // The argument after such an option goes with it, whatever it looks like: "-title Demo
        // a.mvdata" leaves only "a.mvdata". When the option stands last, the extra step just ends
        // the loop.
        if (!name.isEmpty() && std::any_of(std::begin(QT_OPTIONS_WITH_VALUE), std::end(QT_OPTIONS_WITH_VALUE), is)) {
            ++i;  // and its value
            continue;
        }
        if (!name.isEmpty()
            && (std::any_of(std::begin(QT_FLAGS), std::end(QT_FLAGS), is)
                || std::any_of(std::begin(QT_OPTIONS_WITH_EQUALS), std::end(QT_OPTIONS_WITH_EQUALS), hasValueAfterEquals)))
            continue;
        kept << arguments[i];
    }
    return kept;
}

QString StartArgumentsText::usage()
{
    // The whole text is the key by which tr() finds its translation, so a changed word here shows
    // the text untranslated until the translations are updated too.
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
    // The reason is put in after the lookup, because only the pattern with its %1 has a
    // translation.
    return tr("custom_mv_layout_tool: %1\nTry 'custom_mv_layout_tool --help'.").arg(reason);
}

// `reason` is written without a null check, so a caller has to pass a real string; it stays
// untouched on success.
std::optional<StartArguments> parseStartArguments(const QStringList &arguments, QString *reason)
{
    StartArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString language;
        if (const int used = takeLanguage(arguments, i, &language)) {
            // The language is checked here and not in takeLanguage(), so the early scan passes on
            // any value it finds.
            if (!translation::isAvailableLanguage(language)) {
                *reason = StartArgumentsText::tr("unknown language \"%1\" (use %2)")
                              .arg(language, translation::availableLanguages().join(QStringLiteral(", ")));
                return std::nullopt;
            }
            parsed.language = language;
            // The loop itself adds the last step: for "--language ja" at 0, two arguments are
            // used, i becomes 1 here and 2 at the next round.
            i += used - 1;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.help = true;
        } else if (argument == QLatin1String("--version")) {
            parsed.version = true;
        } else if (argument == QLatin1String("--exit-when-shown")) {
            parsed.exitWhenShown = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            *reason = StartArgumentsText::tr("unknown option \"%1\"").arg(argument);
            // This branch comes after all known options, so whatever still starts with a dash is
            // unknown, a lone "-" included.
            return std::nullopt;
        } else if (!parsed.file.isEmpty()) {
            *reason = StartArgumentsText::tr("only one file can be opened");
            return std::nullopt;
        } else {
            // Only the name is taken; whether the file exists or can be read is not looked at
            // here.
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
            // Unchecked, and a later --language replaces an earlier one, as in
            // parseStartArguments().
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
