// The editor executable: starts, logs its start record through the log process and shows its
// window; a log folder that cannot be made, or a planted link, stops it before any window opens;
// without TEMP it logs into the private state folder; a refused command line says why; --help and
// --version answer without a display.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// The path is joined from the build folder macro at compile time, so the tests start the program
// of this build tree and never search PATH for it.
const QString kProgram = QStringLiteral(KIV_BINARY_DIR "/src/app/custom_mv_layout_tool");

// What one finished run left behind. An exit code of -1 with both texts empty means that the
// program did not start or did not end in time.
struct EditorRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the editor from runtime/ with `env` over the test's environment (an empty value unsets).
EditorRun runEditorWith(const std::map<QString, QString> &env, const QStringList &arguments = {QStringLiteral("--exit-when-shown")})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set before the loop over `env`, so a caller can name another platform or, with an empty
    // value, take this one away again.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto &[name, value] : env) {
        // An unset variable and an empty one can mean different things to a program, so an empty
        // value removes the name instead of passing on an empty text.
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
    process.start(kProgram, arguments);
    EditorRun run;
    // A run gets 20 seconds. After the kill the second wait collects the ended process before the
    // QProcess is destroyed, and the untouched `run` goes back with its -1.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    // QProcess keeps the two channels apart by default, so tests can demand text on one and
    // silence on the other.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// What --help prints in English.
QString englishUsage()
{
    // LC_ALL overrides LANG and the single LC_ variables; LANGUAGE is removed as well, so that a
    // language list from the tester's shell has no say.
    const EditorRun help = runEditorWith({{QStringLiteral("LC_ALL"), QStringLiteral("C")}, {QStringLiteral("LANGUAGE"), QString()}},
                                         {QStringLiteral("--help")});
    // Checks with EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a QString.
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: custom_mv_layout_tool"))) << help.out.toStdString();
    return help.out;
}

// An environment without any display: no X11, no Wayland, no platform chosen.
std::map<QString, QString> withoutDisplay(const QString &temp)
{
    // Relies on runEditorWith() treating empty values as removals: the first entry takes back the
    // offscreen platform it sets by default. LC_ALL and LANGUAGE are set as in englishUsage(), so
    // that messages can be compared with its text.
    return {{QStringLiteral("QT_QPA_PLATFORM"), QString()}, {QStringLiteral("DISPLAY"), QString()},
            {QStringLiteral("WAYLAND_DISPLAY"), QString()}, {QStringLiteral("TEMP"), temp},
            {QStringLiteral("LC_ALL"), QStringLiteral("C")},  {QStringLiteral("LANGUAGE"), QString()}};
}

// Starts the editor with the default argument --exit-when-shown, so a successful run ends by
// itself once the window has been up.
EditorRun runEditor(const QString &temp)
{
    return runEditorWith({{QStringLiteral("TEMP"), temp}});
}

} // namespace

TEST(Startup, ShowsTheMainWindowAndLogsTheStart)
{
    QTemporaryDir temp;
    const EditorRun run = runEditor(temp.path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A successful start prints just this title. The tests below build on that: an empty stdout
    // tells them that no window was shown.
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("KIV-VELA Multiview Layout Editor Ver 1.0.7.7 Dev"));
    QFile log(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Looks for the record inside the text, so whatever stands before the level on its line is not
    // compared.
    EXPECT_TRUE(text.contains(QStringLiteral(" INFO:kiv_mv_custom_layout_tool.KIV_MV_CUSTOM_LAYOUT_TOOL:start")))
        << text.toStdString();
}

TEST(Startup, UnusableLogFolderStopsBeforeAnyWindow)
{
    QTemporaryDir temp;
    // TEMP names a regular file, so the log folder below it cannot be made.
    const QString blocker = temp.path() + QStringLiteral("/not-a-folder");
    // A folder below a regular file cannot be created even by root, whereas a folder without write
    // permission would not stop root.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const EditorRun run = runEditor(blocker);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << "no window may open";
    // The message tells this case, a folder that cannot be made, from a log file that is refused
    // inside an existing folder, which reads "can not access" in the link test.
    EXPECT_TRUE(run.err.contains(QStringLiteral("log_path is illegal."))) << run.err.toStdString();
}

TEST(Startup, WithoutTempTheLogIsPrivateInTheStateFolderAndNothingGoesToTheSharedTemp)
{
    QTemporaryDir state;
    QTemporaryDir sharedTemp; // stands in for /tmp
    QTemporaryDir runtime;    // the session's private runtime folder, as a desktop login sets it
    // Each variable points to a folder of its own, so a file that lands in the wrong place can be
    // told by where it lies.
    const EditorRun run = runEditorWith({{QStringLiteral("TEMP"), QString()},
                                         {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
                                         {QStringLiteral("XDG_STATE_HOME"), state.path()},
                                         {QStringLiteral("TMPDIR"), sharedTemp.path()}});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString app = state.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool");
    QFile log(app + QStringLiteral("/logs/mv_custom_layout_tool.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral(":start")));
    // Both folder levels must give group and others no permission at all: mode 0700 leaves the
    // mask empty, 0750 would leave ReadGroup and ExeGroup.
    for (const QString &made : {app, app + QStringLiteral("/logs")})
        EXPECT_EQ(QFile::permissions(made) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions{})
            << made.toStdString();
    // Hidden and System are named because the default filter of isEmpty() passes over dot files
    // and over sockets or pipes, which would count as leftovers too.
    EXPECT_TRUE(QDir(sharedTemp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
}

TEST(Startup, APlantedLinkAtTheLogIsRefusedBeforeAnyWindow)
{
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.path() + QStringLiteral("/victim");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("theirs\n");
    file.close();
    // The folders are made beforehand, so that the link can wait at exactly the path where the
    // editor puts its log.
    ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs")));
    // The first argument is the file pointed to, the second the link that is made.
    ASSERT_TRUE(QFile::link(victim, temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log")));
    const EditorRun run = runEditor(temp.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << "no window may open";
    EXPECT_TRUE(run.err.contains(QStringLiteral("log_path can not access."))) << run.err.toStdString();
    // Opened anew after the run. The unchanged text shows that the editor neither emptied the file
    // nor appended to it through the link.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("theirs\n"));
}

TEST(Startup, RefusedArgumentsSayWhyAndPointToHelp)
{
    QTemporaryDir temp;
    const std::map<QString, QString> english{{QStringLiteral("TEMP"), temp.path()},
                                             {QStringLiteral("LC_ALL"), QStringLiteral("C")},
                                             {QStringLiteral("LANGUAGE"), QString()}};
    // Two file names, an option that does not exist, a language that is not offered, and
    // --language as the last argument, whose missing value is reported as an empty language.
    const struct {
        QStringList arguments;
        const char *reason;
    } cases[] = {
        {{QStringLiteral("a.mvdata"), QStringLiteral("b.mvdata")}, "only one file can be opened"},
        {{QStringLiteral("--no-such-option")}, "unknown option \"--no-such-option\""},
        {{QStringLiteral("--language"), QStringLiteral("de")}, "unknown language \"de\" (use en, ja)"},
        {{QStringLiteral("--language")}, "unknown language \"\" (use en, ja)"},
    };
    for (const auto &c : cases) {
        // --exit-when-shown is not passed here: the editor has to end by itself with 2. A run that
        // had to be killed would come back with -1 and fail.
        const EditorRun run = runEditorWith(english, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        // Compares the whole of stderr: the reason, the hint, an empty line and then the same
        // usage text that --help prints, so nothing else may be written there.
        EXPECT_EQ(run.err, QStringLiteral("custom_mv_layout_tool: ") + QString::fromUtf8(c.reason) +
                               QStringLiteral("\nTry 'custom_mv_layout_tool --help'.\n\n") + englishUsage());
        EXPECT_TRUE(run.out.isEmpty());
    }
    // TEMP is where a started editor makes its log folder, so an empty folder means that logging
    // never began. englishUsage() runs without this TEMP and cannot leave anything in it.
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "no log process is started for a refused command line";
}

// A mistake on the command line is found before a display is needed: without one the editor
// prints why and the usage on stderr and ends with 2 (it used to abort opening the display).
// Qt's own options are not mistakes: they are left to Qt.
TEST(Startup, ArgumentErrorsWithoutADisplayPrintTheUsage)
{
    QTemporaryDir temp;
    const QString usage = englishUsage();
    // The mixed cases check how Qt's options are counted. The "offscreen" after -platform is its
    // value and not a file; -style=Fusion carries its value and -reverse takes none, which leaves
    // two files. "--exit" shows that a shortened option name is not accepted.
    const struct {
        QStringList arguments;
        const char *reason;
    } wrong[] = {
        {{QStringLiteral("--bogus")}, "unknown option \"--bogus\""},
        {{QStringLiteral("-x")}, "unknown option \"-x\""},
        {{QStringLiteral("a.mvdata"), QStringLiteral("b.mvpak")}, "only one file can be opened"},
        {{QStringLiteral("--language=de")}, "unknown language \"de\" (use en, ja)"},
        {{QStringLiteral("--language")}, "unknown language \"\" (use en, ja)"},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bogus")}, "unknown option \"--bogus\""},
        {{QStringLiteral("-style=Fusion"), QStringLiteral("a.mvdata"), QStringLiteral("-reverse"), QStringLiteral("b.mvdata")},
         "only one file can be opened"},
        {{QStringLiteral("--exit-when-shown"), QStringLiteral("--exit")}, "unknown option \"--exit\""},
    };
    for (const auto &c : wrong) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // With no display to open, only a check made before Qt connects to one can end with 2 and
        // exactly this text.
        const EditorRun run = runEditorWith(withoutDisplay(temp.path()), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_EQ(run.err, QStringLiteral("custom_mv_layout_tool: ") + QString::fromUtf8(c.reason) +
                               QStringLiteral("\nTry 'custom_mv_layout_tool --help'.\n\n") + usage);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // Help and version need no display either, also behind Qt's options.
    const QStringList fine[] = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("--version")},
        {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")},
        {QStringLiteral("--platform"), QStringLiteral("wayland"), QStringLiteral("-style"), QStringLiteral("Fusion"),
         QStringLiteral("--version")},
    };
    // The platforms named here could not open a window in this environment, so exit code 0 and a
    // silent stderr show that the answer comes before Qt tries them.
    for (const QStringList &arguments : fine) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const EditorRun run = runEditorWith(withoutDisplay(temp.path()), arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.isEmpty());
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "nothing is started for a refused command line";
}

// Qt's options, in every form Qt takes them, reach Qt and are not refused: the editor starts.
TEST(Startup, QtsOwnOptionsAreLeftToQt)
{
    // One or two dashes, a value as the next argument or behind "=", and options without a value.
    const QStringList forms[] = {
        {QStringLiteral("-platform"), QStringLiteral("offscreen")},
        {QStringLiteral("--platform"), QStringLiteral("offscreen")},
        {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("-reverse")},
        {QStringLiteral("-style=Fusion"), QStringLiteral("--qwindowgeometry"), QStringLiteral("800x600+0+0")},
        {QStringLiteral("-qwindowtitle"), QStringLiteral("Editor"), QStringLiteral("-widgetcount")},
    };
    for (const QStringList &qtOptions : forms) {
        SCOPED_TRACE(qtOptions.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir temp;
        // --exit-when-shown comes last on purpose: if -reverse or -widgetcount were thought to
        // take a value, it would be swallowed and the run would not end in time. stderr is not
        // compared, as -widgetcount makes Qt report there.
        const EditorRun run =
            runEditorWith({{QStringLiteral("TEMP"), temp.path()}}, qtOptions + QStringList{QStringLiteral("--exit-when-shown")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.isEmpty()) << "the window was shown";
    }
}

// --help and --version answer without a display (no platform, no DISPLAY) and start nothing; the
// help speaks the chosen language: --language, else the user's setup file, else the locale.
TEST(Startup, HelpAndVersionAnswerWithoutADisplayInTheUsersLanguage)
{
    QTemporaryDir temp;
    QTemporaryDir config;
    const QString setupFolder = config.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool");
    ASSERT_TRUE(QDir().mkpath(setupFolder));
    QFile setup(setupFolder + QStringLiteral("/setup.ini"));
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    // The language stands in the second section, so the reader has to get past [image] to find it.
    setup.write("[image]\nback_color = (245,245,245)\n\n[editor]\nlanguage = ja\n");
    setup.close();

    const QString english = QStringLiteral("Usage: custom_mv_layout_tool");
    const QString japanese = QString::fromUtf8("使い方: custom_mv_layout_tool");
    // The cases set the sources against each other. LC_ALL=C with a setup file saying ja gives
    // Japanese, so the file beats the locale; --language=en beats both. In "de:ja" German is not
    // offered, so the next entry, Japanese, is taken.
    const struct {
        const char *what;
        QStringList arguments;
        std::map<QString, QString> env;
        QString startsWith;
    } cases[] = {
        {"C locale", {QStringLiteral("--help")}, {{QStringLiteral("LC_ALL"), QStringLiteral("C")}}, english},
        {"Japanese locale", {QStringLiteral("--help")}, {{QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8")}}, japanese},
        {"German before Japanese", {QStringLiteral("-h")},
         {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}, {QStringLiteral("LANGUAGE"), QStringLiteral("de:ja")}},
         japanese},
        {"--language over the locale", {QStringLiteral("--help"), QStringLiteral("--language=en")},
         {{QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8")}}, english},
        {"--language ja", {QStringLiteral("--language"), QStringLiteral("ja"), QStringLiteral("--help")},
         {{QStringLiteral("LC_ALL"), QStringLiteral("C")}}, japanese},
        {"the setup file", {QStringLiteral("--help")},
         {{QStringLiteral("LC_ALL"), QStringLiteral("C")}, {QStringLiteral("XDG_CONFIG_HOME"), config.path()}}, japanese},
        {"--language over the setup file", {QStringLiteral("--help"), QStringLiteral("--language=en")},
         {{QStringLiteral("XDG_CONFIG_HOME"), config.path()}}, english},
        {"version", {QStringLiteral("--version")}, {}, QStringLiteral("custom_mv_layout_tool Ver ")},
    };
    for (const auto &c : cases) {
        std::map<QString, QString> env = c.env;
        // emplace() leaves a name alone that the case has already set and adds the others as
        // empty, which unsets them. For "Japanese locale" LANG stays ja_JP.UTF-8 while LC_ALL,
        // which would override it, is removed.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            env.emplace(QString::fromLatin1(name), QString());
        env[QStringLiteral("TEMP")] = temp.path();
        const EditorRun run = runEditorWith(env, c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.startsWith)) << c.what << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << c.what << ": " << run.err.toStdString();
    }
    // One folder serves all the cases, so a single look at the end finds what any of them left.
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "no log process is started for --help or --version";

    // --version names the licence, in the chosen language too.
    std::map<QString, QString> env{{QStringLiteral("TEMP"), temp.path()}, {QStringLiteral("LC_ALL"), QStringLiteral("C")}};
    // LC_ALL is not in this list because `env` already sets it to C.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_MESSAGES", "LANG", "LANGUAGE"})
        env.emplace(QString::fromLatin1(name), QString());
    // The leading line break in the searched text demands that the licence starts a line of its
    // own.
    EXPECT_TRUE(runEditorWith(env, {QStringLiteral("--version")}).out.contains(QStringLiteral("\nLicence: MIT licence.")));
    // The same environment with --language=ja: the option alone turns the licence line Japanese,
    // against LC_ALL=C.
    EXPECT_TRUE(runEditorWith(env, {QStringLiteral("--version"), QStringLiteral("--language=ja")})
                    .out.contains(QString::fromUtf8("\nライセンス: MIT ライセンス.")));
}
