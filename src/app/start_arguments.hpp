// The editor's command line: at most one file (edit data or a layout package), --language ja|en, --help, --version and
// the development option --exit-when-shown. Read before any window exists, so that --help and
// --version answer without a display.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace kiv::app {

struct StartArguments {
    bool help = false;
    bool version = false;
    bool exitWhenShown = false;
    QString language; // as given, or empty
    QString file;     // an edit-data file to open or a package to import, or empty
};

class StartArgumentsText {
    Q_DECLARE_TR_FUNCTIONS(StartArgumentsText)
public:
    // What --help prints, in the chosen language.
    static QString usage();
    // The line for a refused command line, with the reason.
    static QString refused(const QString &reason);
    // The licence line of --version and of the About box.
    static QString licence();
};

// `arguments` without the program's name and without the options Qt takes for itself. nullopt
// with *reason set for an unknown option, a second file, or a language the editor does not have.
std::optional<StartArguments> parseStartArguments(const QStringList &arguments, QString *reason);

// `arguments` without the options that QApplication and its platform plugins take for themselves
// (-platform NAME, -style=NAME, --display NAME, -reverse ...), so that the command line can be
// checked before a display is opened and still leave Qt's options to Qt.
QStringList withoutQtOptions(const QStringList &arguments);

// The requests that need no window (--help, --version, --language), found in the raw command line,
// where Qt's own options may still stand between them.
StartArguments scanEarlyArguments(int argc, char **argv);

} // namespace kiv::app
