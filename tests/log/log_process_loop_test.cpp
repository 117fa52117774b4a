// The log process's argument checks, the preparation of the log folder and the drain loop.
#include "log/log_process.hpp"
#include "log/log_errors.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace kiv::log;

namespace {

// One row of the check table. The member defaults form a valid set, but they apply only to members
// a row leaves out: an explicit {} gives an empty LogArgument instead.
struct ArgumentCase
{
    const char *what;
    LogArgument logLevel = "INFO";
    LogArgument logSize = 10;
    LogArgument logFiles = 2;
    LogArgument loopInterval = 0.05;
    // No value and an empty LogArgument differ: the first asks the test for a usable path, the
    // second is passed on as a missing path and must be refused.
    std::optional<LogArgument> logPath; // default: a file in a fresh temporary folder
    const char *error = nullptr;         // nullptr: accepted
};

// The columns follow the members of ArgumentCase. The type of each literal counts as much as its
// value: 2.0 is refused as a file count although it is whole, true is refused although it converts
// to 1, yet a whole 1 is accepted as the interval. The rows on both sides of a limit pin it, such
// as 10 accepted and 11 refused for the size. The texts must stay distinct even after the name
// generator below has replaced their spaces.
const ArgumentCase argumentCases[] = {
    {"defaults", {}, {}, {}, {}, {}, nullptr},
    {"smallest size and files", "INFO", 1, 1, 0.05, {}, nullptr},
    {"largest size and files", "INFO", 10, 100, 0.05, {}, nullptr},
    {"whole loop interval", "INFO", 10, 2, 1, {}, nullptr},
    {"no pause at all", "INFO", 10, 2, 0, {}, nullptr},
    {"every level name", "CRITICAL", 10, 2, 0.05, {}, nullptr},
    {"level as number", 20, 10, 2, 0.05, {}, "Argument Type Error"},
    {"level missing", nullptr, 10, 2, 0.05, {}, "Argument Type Error"},
    {"size as text", "INFO", "10", 2, 0.05, {}, "Argument Type Error"},
    {"size fractional", "INFO", 1.5, 2, 0.05, {}, "Argument Type Error"},
    {"size as truth value", "INFO", true, 2, 0.05, {}, "Argument Type Error"},
    {"files fractional", "INFO", 10, 2.0, 0.05, {}, "Argument Type Error"},
    {"interval as text", "INFO", 10, 2, "0.05", {}, "Argument Type Error"},
    {"interval as truth value", "INFO", 10, 2, true, {}, "Argument Type Error"},
    {"interval missing", "INFO", 10, 2, nullptr, {}, "Argument Type Error"},
    {"level in lower case", "info", 10, 2, 0.05, {}, "[log_level] is illegal."},
    {"unknown level", "NOTSET", 10, 2, 0.05, {}, "[log_level] is illegal."},
    {"size 0", "INFO", 0, 2, 0.05, {}, "[log_size] is range[1-10] over."},
    {"size 11", "INFO", 11, 2, 0.05, {}, "[log_size] is range[1-10] over."},
    {"size negative", "INFO", -1, 2, 0.05, {}, "[log_size] is range[1-10] over."},
    {"files 0", "INFO", 10, 0, 0.05, {}, "[log_files] is range[1-100] over."},
    {"files 101", "INFO", 10, 101, 0.05, {}, "[log_files] is range[1-100] over."},
    {"negative interval", "INFO", 10, 2, -0.5, {}, "[loop_interval] is illegal."},
    {"endless interval", "INFO", 10, 2, std::numeric_limits<double>::infinity(), {}, "[loop_interval] is illegal."},
    {"interval not a number", "INFO", 10, 2, std::nan(""), {}, "[loop_interval] is illegal."},
    {"path as number", "INFO", 10, 2, 0.05, LogArgument(5), "log_path Type Error"},
    {"path missing", "INFO", 10, 2, 0.05, LogArgument(), "log_path Type Error"},
    // The first failing check decides the message.
    {"type before level", 7, 0, 0, 0.05, LogArgument(5), "Argument Type Error"},
    {"level before size", "TRACE", 0, 0, 0.05, LogArgument(5), "[log_level] is illegal."},
    {"size before files", "INFO", 11, 0, 0.05, LogArgument(5), "[log_size] is range[1-10] over."},
    {"files before path", "INFO", 10, 101, 0.05, LogArgument(5), "[log_files] is range[1-100] over."},
};

// Needs no state of its own; it only ties the parameter type to the TEST_P below.
class ArgumentCheckTest : public ::testing::TestWithParam<ArgumentCase>
{
};

// Turns the outcome of the constructor into a value that can be compared: nullopt when the
// arguments are accepted, otherwise the message. Only KivLogArgumentError is caught, so an
// exception outside that type leaves the function and fails the test.
std::optional<std::string> constructionError(const ArgumentCase &c, const LogArgument &path)
{
    try {
        LogProcess process(path, c.logLevel, c.logSize, c.logFiles, c.loopInterval);
        return std::nullopt;
    } catch (const KivLogArgumentError &error) {
        // The text is copied because the pointer from what() is good only as long as the exception
        // object.
        return std::string(error.what());
    }
}

} // namespace

TEST_P(ArgumentCheckTest, AcceptsOrRefusesWithTheMessage)
{
    const ArgumentCase &c = GetParam();
    QTemporaryDir dir;
    // The temporary folder exists before the constructor runs, so a row without its own path can
    // fail only because of its other arguments.
    const LogArgument path = c.logPath ? *c.logPath : LogArgument(dir.filePath(QStringLiteral("kiv.log")));
    // Defaults of the table stand for the constructor's own defaults.
    if (std::string(c.what) == "defaults") {
        // This row's other columns are empty arguments that would be refused if passed on, so only
        // the path is given and the getters show what the constructor filled in.
        const LogProcess process(path);
        EXPECT_EQ(process.logLevel(), QStringLiteral("INFO"));
        EXPECT_EQ(process.logSize(), 10);
        EXPECT_EQ(process.logFiles(), 2);
        EXPECT_DOUBLE_EQ(process.loopInterval(), 0.05);
        return;
    }
    const auto error = constructionError(c, path);
    if (c.error)
        EXPECT_EQ(error, std::optional<std::string>(c.error)) << c.what;
    else
        EXPECT_EQ(error, std::nullopt) << c.what;
}

// GoogleTest accepts only letters, digits and underscores in parameter names and needs them
// unique, so "size 0" becomes "size_0".
INSTANTIATE_TEST_SUITE_P(KivLogProcess, ArgumentCheckTest, ::testing::ValuesIn(argumentCases),
                         [](const auto &info) {
                             std::string name = info.param.what;
                             for (char &ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Callers may catch a refused argument as KivLogException or as std::runtime_error. The second
// half passes values that differ from the defaults, so a getter that returned a default would show
// up; the whole number 1 comes back as the double 1.0.
TEST(KivLogProcess, ErrorsBelongToTheFamily)
{
    EXPECT_THROW(LogProcess(LogArgument(5)), KivLogException);
    EXPECT_THROW(LogProcess(LogArgument(5)), std::runtime_error);
    QTemporaryDir dir;
    const LogProcess process(dir.filePath(QStringLiteral("a.log")), "ERROR", 3, 7, 1);
    EXPECT_EQ(process.logLevel(), QStringLiteral("ERROR"));
    EXPECT_EQ(process.logSize(), 3);
    EXPECT_EQ(process.logFiles(), 7);
    EXPECT_DOUBLE_EQ(process.loopInterval(), 1.0);
}

// Construction alone has to make the missing folders, as neither run nor runWith is called here.
TEST(KivLogProcessFolder, CreatedWithItsParents)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/c/kiv.log"));
    const LogProcess process(path);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
    EXPECT_EQ(process.logPath(), path);
    // An existing folder is fine too.
    EXPECT_NO_THROW(LogProcess{path});
}

TEST(KivLogProcessFolder, DefaultPathIsUnderTheWorkingFolder)
{
    EXPECT_EQ(defaultLogPath(), QDir::currentPath() + QStringLiteral("/logs/kiv_log.log"));
}

// These paths have the right type but can't be used, so they raise KivLogAccessError rather than
// the argument error of the table above.
TEST(KivLogProcessFolder, UnusablePathsAreIllegal)
{
    QTemporaryDir dir;
    const QString regularFile = dir.filePath(QStringLiteral("plain"));
    {
        QFile file(regularFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString paths[] = {
        regularFile + QStringLiteral("/x/log"), // a folder would have to go below a regular file
        regularFile + QStringLiteral("/log"),
        dir.path(),                              // a folder where the file should be
        QString(),
    };
    for (const QString &path : paths) {
        try {
            LogProcess process(path);
            // ADD_FAILURE lets the loop go on, so one accepted path doesn't hide the result of the
            // others.
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const KivLogAccessError &error) {
            EXPECT_STREQ(error.what(), "log_path is illegal.") << path.toStdString();
        }
    }
}

TEST(KivLogProcessFolder, ExistingFileNeedsNoFolderWork)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kiv.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_NO_THROW(LogProcess{path});
}

// A folder without write rights: as root the check runs in a child that has given up root.
TEST(KivLogProcessFolder, RefusedFolderCannotBeAccessed)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // A QTemporaryDir is open to its owner only. Without read and execute for the others, the
    // child would be stopped here after changing its user and never reach the locked folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    // Nobody gets write permission, not even the owner, so creating "sub" fails for a user other
    // than root in any case.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                      | QFile::ReadGroup | QFile::ExeGroup);
    const QString path = locked + QStringLiteral("/sub/kiv.log");

    // Giving up root can't be undone within a process, so a child does it and the parent keeps its
    // rights for the cleanup. The child reports through its exit code and leaves by _exit, which
    // skips the destructors and the remaining tests that belong to the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. A run without root skips both calls, as the permission bits already bind
        // it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            LogProcess process(path);
            ::_exit(1);
        } catch (const KivLogAccessError &error) {
            ::_exit(std::string(error.what()) == "log_path can not access." ? 0 : 2);
        } catch (...) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this has to hold before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: accepted, 2: other message, 3: could not drop root";
    // Write permission returns before the QTemporaryDir destructor runs, since anything left
    // inside the folder couldn't be deleted by its owner without it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

namespace {

// Keeps the message texts in the order the loop delivers them and reports success. The tests hand
// it over as a LogWriter and cast back to read the list afterwards.
class CapturingWriter : public LogWriter
{
public:
    bool write(const LogRecord &record) override
    {
        messages.push_back(record.message);
        return true;
    }
    std::vector<QString> messages;
};

// Reports failure for each record but counts the calls, so a test can tell whether the loop goes
// on offering records to a writer that has failed.
class FailingWriter : public LogWriter
{
public:
    bool write(const LogRecord &) override
    {
        ++attempts;
        return false;
    }
    int attempts = 0;
};

LogRecord record(const QString &message, int level = 20)
{
    return makeLogRecord(QStringLiteral("test"), level, message);
}

// The interval of 0 spares the tests any pause between rounds. The constructor prepares the
// folder, so dir must still exist when this is called.
LogProcess quickProcess(const QTemporaryDir &dir)
{
    return LogProcess(dir.filePath(QStringLiteral("kiv.log")), "INFO", 10, 2, 0);
}

} // namespace

// The whole queue is filled before the loop starts, so the outcome doesn't depend on timing. A
// loop that returned as soon as it met the stop signal would deliver "before" alone and leave two
// records behind.
TEST(KivLogProcessLoop, RecordsBehindTheStopSignalAreStillWritten)
{
    QTemporaryDir dir;
    MemoryLogQueue queue;
    queue.put(record(QStringLiteral("before")));
    queue.putStopSignal();
    queue.put(record(QStringLiteral("first after")));
    queue.put(record(QStringLiteral("second after")));
    std::vector<std::unique_ptr<LogWriter>> writers;
    writers.push_back(std::make_unique<CapturingWriter>());
    quickProcess(dir).runWith(queue, writers);
    const auto &messages = static_cast<CapturingWriter &>(*writers[0]).messages;
    EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("before"), QStringLiteral("first after"),
                                              QStringLiteral("second after")}));
    EXPECT_TRUE(queue.empty());
}

// The process is set to INFO, yet the record with level 10 is expected too, so the loop must not
// filter by level. The failing writer stands first on purpose: if its failure ended the round, the
// second writer would receive nothing.
TEST(KivLogProcessLoop, WritesEveryLevelAndSurvivesAFailingWriter)
{
    QTemporaryDir dir;
    MemoryLogQueue queue;
    queue.put(record(QStringLiteral("debug"), 10));
    queue.put(record(QStringLiteral("critical"), 50));
    queue.putStopSignal();
    std::vector<std::unique_ptr<LogWriter>> writers;
    writers.push_back(std::make_unique<FailingWriter>());
    writers.push_back(std::make_unique<CapturingWriter>());
    quickProcess(dir).runWith(queue, writers);
    // Two attempts for two records: the writer is neither dropped after its first failure nor
    // asked again for the same record.
    EXPECT_EQ(static_cast<FailingWriter &>(*writers[0]).attempts, 2);
    EXPECT_EQ(static_cast<CapturingWriter &>(*writers[1]).messages,
              (std::vector<QString>{QStringLiteral("debug"), QStringLiteral("critical")}));
}

// Runs the loop in a second thread while records trickle in, so it can find the queue empty
// between them. An empty queue without a stop signal must not end it.
TEST(KivLogProcessLoop, KeepsDrainingUntilTheStopSignalArrives)
{
    QTemporaryDir dir;
    MemoryLogQueue queue;
    std::vector<std::unique_ptr<LogWriter>> writers;
    writers.push_back(std::make_unique<CapturingWriter>());
    const LogProcess process(dir.filePath(QStringLiteral("kiv.log")), "INFO", 10, 2, 0.01);
    std::thread loop([&] { process.runWith(queue, writers); });
    for (int i = 0; i < 20; ++i) {
        queue.put(record(QString::number(i)));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    queue.putStopSignal();
    // The join has to come before messages is read, because until then the other thread may still
    // be adding to it.
    loop.join();
    const auto &messages = static_cast<CapturingWriter &>(*writers[0]).messages;
    // Stops the test on a wrong count, since the loop below indexes 20 elements.
    ASSERT_EQ(messages.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(messages[static_cast<std::size_t>(i)], QString::number(i));
}

// No stop signal is ever put here: closing the queue has to end the loop by itself, but only after
// the waiting record has been written.
TEST(KivLogProcessLoop, EndsWhenTheSenderSideCloses)
{
    QTemporaryDir dir;
    MemoryLogQueue queue;
    queue.put(record(QStringLiteral("last words")));
    queue.close();
    std::vector<std::unique_ptr<LogWriter>> writers;
    writers.push_back(std::make_unique<CapturingWriter>());
    // A long pause must not hold the loop once nothing more can arrive.
    const LogProcess process(dir.filePath(QStringLiteral("kiv.log")), "INFO", 10, 2, 3600);
    process.runWith(queue, writers);
    EXPECT_EQ(static_cast<CapturingWriter &>(*writers[0]).messages, std::vector<QString>{QStringLiteral("last words")});
}

// Uses run instead of runWith, so no writer is handed in and the file itself is compared. It lies
// in a fresh folder, so its whole content must be exactly the two encoded records.
TEST(KivLogProcessLoop, RunWritesTheLogFile)
{
    QTemporaryDir dir;
    const LogProcess process = quickProcess(dir);
    MemoryLogQueue queue;
    // Both records are kept because the expected bytes are encoded from these same objects. The
    // second has a line break in its message, which must reach the file just as encodeLogLine
    // renders it.
    const LogRecord first = record(QStringLiteral("one"));
    const LogRecord second = record(QStringLiteral("two\ntrace line"), 40);
    queue.put(first);
    queue.put(second);
    queue.putStopSignal();
    process.run(queue);
    QFile file(process.logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), encodeLogLine(first) + encodeLogLine(second));
}
