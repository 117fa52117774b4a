// The editor executable: starts, logs its start record through the log process and shows its
// window; a log folder that cannot be made, or a planted link, stops it before any window opens;
// without TEMP it logs into the private state folder; extra arguments give the usage line.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kProgram = QStringLiteral(KIV_BINARY_DIR "/src/app/custom_mv_layout_tool");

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
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto &[name, value] : env) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
    process.start(kProgram, arguments);
    EditorRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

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
    EXPECT_EQ(run.out.trimmed(), QStringLiteral("KIV-VELA Multiview Layout Editor Ver 1.0.7.7 Dev"));
    QFile log(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(" INFO:kiv_mv_custom_layout_tool.KIV_MV_CUSTOM_LAYOUT_TOOL:start")))
        << text.toStdString();
}

TEST(Startup, UnusableLogFolderStopsBeforeAnyWindow)
{
    QTemporaryDir temp;
    // TEMP names a regular file, so the log folder below it cannot be made.
    const QString blocker = temp.path() + QStringLiteral("/not-a-folder");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const EditorRun run = runEditor(blocker);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << "no window may open";
    EXPECT_TRUE(run.err.contains(QStringLiteral("log_path is illegal."))) << run.err.toStdString();
}

TEST(Startup, WithoutTempTheLogIsPrivateInTheStateFolderAndNothingGoesToTheSharedTemp)
{
    QTemporaryDir state;
    QTemporaryDir sharedTemp; // stands in for /tmp
    QTemporaryDir runtime;    // the session's private runtime folder, as a desktop login sets it
    const EditorRun run = runEditorWith({{QStringLiteral("TEMP"), QString()},
                                         {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
                                         {QStringLiteral("XDG_STATE_HOME"), state.path()},
                                         {QStringLiteral("TMPDIR"), sharedTemp.path()}});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString app = state.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool");
    QFile log(app + QStringLiteral("/logs/mv_custom_layout_tool.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral(":start")));
    for (const QString &made : {app, app + QStringLiteral("/logs")})
        EXPECT_EQ(QFile::permissions(made) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions{})
            << made.toStdString();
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
    ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs")));
    ASSERT_TRUE(QFile::link(victim, temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log")));
    const EditorRun run = runEditor(temp.path());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty()) << "no window may open";
    EXPECT_TRUE(run.err.contains(QStringLiteral("log_path can not access."))) << run.err.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("theirs\n"));
}

TEST(Startup, ExtraArgumentsGiveTheUsageLine)
{
    QTemporaryDir temp;
    for (const QStringList &arguments : {QStringList{QStringLiteral("a.mvdata"), QStringLiteral("b.mvdata")},
                                         QStringList{QStringLiteral("--no-such-option")}}) {
        const EditorRun run = runEditorWith({{QStringLiteral("TEMP"), temp.path()}}, arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: custom_mv_layout_tool [FILE.mvdata]\n"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "no log process is started for a usage error";
}
