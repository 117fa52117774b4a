// The real log process: this test program starts itself again in the log-process mode (and, for
// one test, as a stand-in editor that is then killed), exactly as the editor executable does.
#include "log/logger.hpp"
#include "log/log_errors.hpp"
#include "log/log_process_launch.hpp"
#include "log/log_writer.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace kiv::log;

namespace {

constexpr char EDITOR_ROLE[] = "KIV_LOG_TEST_EDITOR";

// Static initialisers are given no argc and argv, so the arguments are read back from /proc, which
// ties this program to Linux. The kernel ends each argument with a zero byte:
// "tool\0--log-process\0" gives two strings. An empty argument is kept as an empty string, and
// text after the last zero byte is dropped.
std::vector<std::string> ownArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::string current;
    for (char ch : all) {
        if (ch == '\0') {
            arguments.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    return arguments;
}

// Starts a log process on logPath, logs one record, prints the log process's id and waits to be
// killed.
[[noreturn]] void playEditor(const char *logPath, char *program)
{
    // QCoreApplication keeps a reference to argc and goes on using argv, so both must live as long
    // as app does.
    static int argc = 1;
    static char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    const LogProcess config(QString::fromLocal8Bit(logPath));
    const auto queue = startLogProcess(config);
    LoggerFactory factory;
    factory.connectLogger(queue)->info(QStringLiteral("editor record"));
    std::printf("%lld\n", static_cast<long long>(queue->processId()));
    // Standard output is a pipe here and therefore block-buffered. This process never exits
    // normally, so without the flush the id would stay in the buffer and the waiting test would
    // time out.
    std::fflush(stdout);
    // pause() returns after a handled signal, hence the loop. As the function never returns, queue
    // is not destroyed and the log process is not told to end in an orderly way.
    for (;;)
        ::pause();
}

// Runs before main(), so the log-process mode sees no application object, as in the editor.
[[maybe_unused]] const bool roleDispatched = [] {
    std::vector<std::string> arguments = ownArguments();
    std::vector<char *> argv;
    // The pointers refer to the characters inside the strings, so arguments must not change or go
    // away while argv is in use.
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    // By convention argv[argc] is null. The count on the next line comes from arguments, so this
    // extra entry is not included.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());
    if (isLogProcessInvocation(argc, argv.data()))
        std::exit(logProcessMain(argc, argv.data()));
    if (const char *logPath = std::getenv(EDITOR_ROLE))
        playEditor(logPath, argv[0]);
    // Only an ordinary test run gets here. The value means nothing; the variable exists so that
    // its initialiser runs.
    return false;
}();

// A file that cannot be opened and an empty file both give an empty array, so callers can poll a
// path before anything exists there.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The content is read before the clock is checked, so text that is already there is found even
// with a timeout of 0.
bool waitForFileContaining(const QString &path, const QByteArray &text, int msecs)
{
    QDeadlineTimer deadline(msecs);
    while (!readAll(path).contains(text)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Gone, or a zombie nobody has collected yet.
bool processEnded(qint64 pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Once the process has been collected its /proc entry is gone, the open fails and nothing is
    // read.
    if (stat.empty())
        return true;
    // The line reads "pid (name) state ...", and the name may itself hold spaces and brackets.
    // Searching from the end finds the bracket that closes the name: in "812 (a) b) Z 1" the state
    // is two characters after the last one.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

} // namespace

TEST(LogProcessInvocation, OnlyTheFirstArgumentSelectsTheMode)
{
    char program[] = "tool", option[] = "--log-process", other[] = "--other";
    char *plain[] = {program, nullptr};
    char *logMode[] = {program, option, nullptr};
    char *later[] = {program, other, option, nullptr};
    EXPECT_FALSE(isLogProcessInvocation(1, plain));
    EXPECT_TRUE(isLogProcessInvocation(2, logMode));
    EXPECT_FALSE(isLogProcessInvocation(3, later));
}

TEST(LogProcessArguments, ConfigurationSurvivesTheCommandLine)
{
    QTemporaryDir dir;
    // The folder name has spaces, an equals sign like the one between option and value, non-ASCII
    // text, and %41, which percent-decoding would turn into A. All of it must come back unchanged.
    const QString awkwardPath = dir.filePath(QString::fromUtf8("log folder %41 = ログ/tool.log"));
    for (const LogArgument &interval : {LogArgument(0.05), LogArgument(1)}) {
        // The size 3 and the file count 17 differ, so the test would notice if the two were
        // exchanged on the way.
        const LogProcess config(awkwardPath, "WARNING", 3, 17, interval);
        const QStringList arguments = logProcessArguments(config);
        EXPECT_EQ(arguments.first(), QStringLiteral("--log-process"));
        EXPECT_TRUE(arguments.contains(QStringLiteral("--name=LayouToolLogProcess")));
        const LogProcess back = parseLogProcessArguments(arguments);
        EXPECT_EQ(back.logPath(), awkwardPath);
        EXPECT_EQ(back.logLevel(), QStringLiteral("WARNING"));
        EXPECT_EQ(back.logSize(), 3);
        EXPECT_EQ(back.logFiles(), 17);
        EXPECT_EQ(back.loopInterval(), config.loopInterval());
    }
}

TEST(LogProcessArguments, BadValuesAreCheckedAgain)
{
    QTemporaryDir dir;
    // The path is valid, which leaves the argument under test as the only reason to refuse.
    const QString path = QStringLiteral("--log-path=") + dir.filePath(QStringLiteral("x.log"));
    // One value is not a number, 11 is just above the range 1-10, 0 is just below 1-100, and the
    // last is an unknown level name.
    const std::pair<const char *, const char *> cases[] = {
        {"--log-size=abc", "Argument Type Error"},
        {"--log-size=11", "[log_size] is range[1-10] over."},
        {"--log-files=0", "[log_files] is range[1-100] over."},
        {"--log-level=LOUD", "[log_level] is illegal."},
    };
    for (const auto &[argument, message] : cases) {
        try {
            parseLogProcessArguments({QStringLiteral("--log-process"), path, QString::fromLatin1(argument)});
            ADD_FAILURE() << "accepted " << argument;
        } catch (const KivLogException &error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(LogProcess, WritesWhatItIsSentAndEndsWhenThePipeCloses)
{
    QTemporaryDir dir;
    // The folder logs does not exist yet, so the file can only appear if the folder is created
    // along the way.
    const LogProcess config(dir.filePath(QStringLiteral("logs/tool.log")));
    const auto queue = startLogProcess(config);
    const qint64 pid = queue->processId();
    ASSERT_GT(pid, 0);
    // The process names itself once it runs; the kernel keeps 15 bytes of the name.
    const QString comm = QStringLiteral("/proc/%1/comm").arg(pid);
    // LayouToolLogProcess has 19 characters, so comm shows LayouToolLogPro, and the kernel adds a
    // line end. Polling is needed because a valid process id does not mean that the child has
    // already renamed itself.
    QDeadlineTimer named(10000);
    while (readAll(comm) != "LayouToolLogPro\n" && !named.hasExpired())
        QThread::msleep(5);
    EXPECT_EQ(readAll(comm), QByteArray("LayouToolLogPro\n"));
    EXPECT_TRUE(readAll(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains("--name=LayouToolLogProcess"));

    LoggerFactory factory;
    const auto logger = factory.connectLogger(queue, QStringLiteral("process-test"));
    logger->info(QStringLiteral("plain"));
    logger->errorWithTrace(QString::fromUtf8("失敗"), QStringLiteral("trace one\ntrace two"));
    const LogRecord debug = makeLogRecord(QStringLiteral("other"), LOG_LEVEL_DEBUG, QStringLiteral("sent anyway"));
    // The logger would drop this record, as DEBUG is below the factory's default level INFO.
    // Putting it straight into the queue shows what the receiving side does with it.
    queue->put(debug);

    // No stop signal is sent: closing alone must let the process write what is pending and end.
    // The file is read only after that end, when nothing more can be added.
    queue->close();
    ASSERT_TRUE(queue->waitForFinished(10000));
    const QList<QByteArray> lines = readAll(config.logPath()).split('\n');
    // One plain line, one error line with two trace lines, the debug line, and the empty piece
    // that split() leaves after the last line end make 6.
    ASSERT_EQ(lines.size(), 6) << readAll(config.logPath()).toStdString();
    EXPECT_TRUE(lines[0].endsWith(" MainThread INFO:plain"));
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(" MainThread ERROR:失敗").toLocal8Bit()));
    EXPECT_EQ(lines[2], QByteArray("trace one"));
    EXPECT_EQ(lines[3], QByteArray("trace two"));
    EXPECT_EQ(lines[4] + '\n', encodeLogLine(debug)) << "no level filter in the log process";
    EXPECT_EQ(lines[5], QByteArray());
}

TEST(LogProcess, StopSignalEndsItAfterWritingWhatCameBefore)
{
    QTemporaryDir dir;
    const LogProcess config(dir.filePath(QStringLiteral("tool.log")));
    const auto queue = startLogProcess(config);
    queue->put(makeLogRecord(QStringLiteral("n"), LOG_LEVEL_INFO, QStringLiteral("one")));
    queue->put(makeLogRecord(QStringLiteral("n"), LOG_LEVEL_INFO, QStringLiteral("two")));
    queue->putStopSignal();
    ASSERT_TRUE(queue->waitForFinished(10000));
    const QByteArray content = readAll(config.logPath());
    EXPECT_TRUE(content.contains("INFO:one\n")) << content.toStdString();
    EXPECT_TRUE(content.contains("INFO:two\n")) << content.toStdString();
    // Nothing is checked afterwards: the point is that put() returns although the reader has
    // ended.
    queue->put(makeLogRecord(QStringLiteral("n"), LOG_LEVEL_INFO, QStringLiteral("into the void")));
}

TEST(LogProcess, BadConfigurationEndsItWithAnError)
{
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments({QStringLiteral("--log-process"), QStringLiteral("--log-size=0")});
    process.start();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("[log_size] is range[1-10] over."));
}

TEST(LogProcess, EndsWithinASecondOfTheEditorBeingKilled)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("tool.log"));
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // setProcessEnvironment replaces the whole environment, so the variable is added to a copy of
    // the current one.
    environment.insert(QString::fromLatin1(EDITOR_ROLE), logPath);
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.setProgram(QCoreApplication::applicationFilePath());
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    QDeadlineTimer deadline(10000);
    // The id may arrive in pieces, so the loop waits for a complete line rather than for the first
    // bytes.
    while (!editor.canReadLine() && !deadline.hasExpired())
        editor.waitForReadyRead(100);
    bool ok = false;
    const qint64 logPid = editor.readLine().trimmed().toLongLong(&ok);
    ASSERT_TRUE(ok) << "the stand-in editor did not report its log process";
    // The record in the file proves that the log process is up and connected. Together with the
    // next check, this ties its later end to the kill.
    ASSERT_TRUE(waitForFileContaining(logPath, "MainThread INFO:editor record\n", 10000));
    EXPECT_FALSE(processEnded(logPid));

    editor.kill(); // SIGKILL: the editor gets no chance to close anything
    ASSERT_TRUE(editor.waitForFinished(10000));
    // The log process is a child of the editor and not of this test, so it cannot be waited for
    // directly and is watched through /proc.
    QDeadlineTimer second(1000);
    while (!processEnded(logPid) && !second.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(processEnded(logPid)) << "log process " << logPid << " outlived the editor";
    // After a failed check the log process is still running, and it must not remain behind once
    // the tests are over.
    if (!processEnded(logPid))
        ::kill(static_cast<pid_t>(logPid), SIGKILL);
}
