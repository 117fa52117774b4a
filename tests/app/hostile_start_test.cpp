// The editor executable started on what it must refuse: a pipe, a device, a folder, a huge file
// or a file that is no edit data on its command line, and a pipe in place of its remembered
// preferences or of the user's setup file. Each time it starts, shows its window, and with
// --exit-when-shown quits by itself; a refused file is named in the log in one line.
#include "formats/edit_data_path.hpp"
#include "support/special_files.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kProgram = QStringLiteral(KIV_BINARY_DIR "/src/app/custom_mv_layout_tool");

struct EditorRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString log;
};

// Starts the editor with --exit-when-shown and `file` (if any), its TEMP and configuration
// folders in `home`; a run that does not end by itself within the guard is killed.
EditorRun runEditor(const QString &home, const QString &file = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TEMP"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral(KIV_SOURCE_DIR "/runtime"));
    QStringList arguments{QStringLiteral("--exit-when-shown")};
    if (!file.isEmpty())
        arguments << file;
    process.start(kProgram, arguments);
    EditorRun run;
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    QFile log(home + QStringLiteral("/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log"));
    if (log.open(QIODevice::ReadOnly))
        run.log = QString::fromUtf8(log.readAll());
    return run;
}

const QString kTitle = QStringLiteral("KIV-VELA Multiview Layout Editor");

} // namespace

TEST(HostileStart, ARefusedFileOnTheCommandLineStillStartsAndQuits)
{
    SpecialFiles special(".mvdata");
    ASSERT_TRUE(special.ready());
    std::vector<SpecialFiles::File> files;
    for (const SpecialFiles::File &file : special.files())
        if (file.name.rfind("link-to-", 0) != 0) // the links reach the same reader (formats tests)
            files.push_back(file);
    QTemporaryDir data;
    const QString garbage = data.filePath(QStringLiteral("garbage.mvdata"));
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not edit data");
    }
    files.push_back({"a file that is no edit data", garbage.toStdString(), "garbage.mvdata"});

    for (const SpecialFiles::File &file : files) {
        SCOPED_TRACE(file.what);
        QTemporaryDir home;
        const EditorRun run = runEditor(home.path(), QString::fromStdString(file.path));
        ASSERT_TRUE(run.finished) << "the editor did not quit";
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(kTitle)) << run.out.toStdString();
        // The refusal is one log line naming the file.
        const qsizetype at = run.log.indexOf(QString::fromStdString(file.name));
        ASSERT_GE(at, 0) << run.log.toStdString();
        const qsizetype lineStart = run.log.lastIndexOf(QLatin1Char('\n'), at) + 1;
        EXPECT_TRUE(run.log.mid(lineStart, at - lineStart).contains(QStringLiteral(" WARNING:")))
            << run.log.toStdString();
    }
}

TEST(HostileStart, APipeInPlaceOfThePreferencesOrTheSetupFileIsNeverOpened)
{
    for (const char *name : {"editor.ini", "setup.ini"}) {
        SCOPED_TRACE(name);
        QTemporaryDir home;
        const QString folder = home.path() + QStringLiteral("/config/KIV-VELA_MV_Custom_Tool");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString pipe = folder + QLatin1Char('/') + QLatin1String(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const EditorRun run = runEditor(home.path());
        ASSERT_TRUE(run.finished) << "the editor waited on the pipe";
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.startsWith(kTitle)) << run.out.toStdString();
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was left as it was";
    }
}
