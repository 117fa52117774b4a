// The editor executable: starts, logs its start record through the log process and shows its
// window; a log folder that cannot be made stops it before any window opens.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(KIV_BINARY_DIR "/src/app/custom_mv_layout_tool");

struct EditorRun {
    int exitCode = -1;
    QString out;
    QString err;
};

EditorRun runEditor(const QString &temp)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), temp);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
    process.start(kProgram, {QStringLiteral("--exit-when-shown")});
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
