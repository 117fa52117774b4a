// The logger factory, the process-wide loggers and what they put into the queue.
#include "log/logger.hpp"
#include "log/log_errors.hpp"

#include <gtest/gtest.h>

using namespace kiv::log;

namespace {

// Logs through loggers made by LoggerFactory and inspects what arrives in a MemoryLogQueue, which
// this function empties without waiting. Loggers are shared across the process by name and keep
// their handlers, so each test that logs uses names of its own; a reused name would bring extra
// records or another level. A stop signal in the queue counts as a failure here, because logging
// must produce records only. The remaining tests cover the levels and names that are refused.
std::vector<LogRecord> drain(MemoryLogQueue &queue)
{
    std::vector<LogRecord> records;
    LogQueueItem item;
    while (queue.tryGet(item)) {
        EXPECT_TRUE(item.has_value());
        if (item)
            records.push_back(*item);
    }
    return records;
}

// Gives the message of the refusal, or an empty string if the level is accepted. An exception of
// another type is not caught and fails the calling test.
std::string factoryError(const LogArgument &level)
{
    try {
        LoggerFactory factory(level);
        return {};
    } catch (const KivLogArgumentError &error) {
        return error.what();
    }
}

} // namespace

TEST(KivLogger, AcceptsExactlyTheLevelNames)
{
    EXPECT_EQ(LoggerFactory().logLevel(), QStringLiteral("INFO"));
    for (const char *name : LOG_LEVEL_DEF)
        EXPECT_EQ(factoryError(name), "") << name;
    // Names are compared exactly, so lower case is refused, and so is 20, although that is the
    // number of INFO.
    const LogArgument refused[] = {"info", "", "NOTSET", 20, LogArgument(), true};
    for (const LogArgument &level : refused)
        EXPECT_EQ(factoryError(level), "Illegal log_level");
}

TEST(KivLogger, NameMustBeText)
{
    // The same factory goes through all the refusals, so the last check shows that none of them
    // left a logger behind.
    LoggerFactory factory;
    auto queue = std::make_shared<MemoryLogQueue>();
    for (const LogArgument &name : {LogArgument(5), LogArgument(1.5), LogArgument(false)}) {
        try {
            factory.connectLogger(queue, name);
            ADD_FAILURE() << "accepted a name that is not text";
        } catch (const KivLogArgumentError &error) {
            EXPECT_STREQ(error.what(), "logeer name is a invalid type.");
        }
    }
    EXPECT_EQ(factory.logger(), nullptr);
}

TEST(KivLogger, NoNameMeansTheProcessName)
{
    LoggerFactory factory;
    auto queue = std::make_shared<MemoryLogQueue>();
    const auto logger = factory.connectLogger(queue);
    EXPECT_EQ(logger->name(), QStringLiteral("MainProcess"));
    // The factory remembers the logger it connected, and it is the same object that the caller
    // receives.
    EXPECT_EQ(factory.logger(), logger);
    logger->info(QStringLiteral("kiv.MV_CUSTOM_LAYOUT_TOOL:start"));
    const auto records = drain(*queue);
    // An assertion, not an expectation: the lines below index the first element, which must exist.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, QStringLiteral("MainProcess"));
    EXPECT_EQ(records[0].levelno, LOG_LEVEL_INFO);
    EXPECT_EQ(records[0].levelname, QStringLiteral("INFO"));
    EXPECT_EQ(records[0].threadName, QStringLiteral("MainThread"));
    EXPECT_EQ(records[0].message, QStringLiteral("kiv.MV_CUSTOM_LAYOUT_TOOL:start"));
}

// The level serves three purposes: it configures the factory, becomes part of the logger's name
// and names the test case. The messages must be listed in the order in which they are logged,
// because the comparison respects order.
struct LevelCase
{
    const char *factoryLevel;
    std::vector<QString> reaching; // of debug, info, warning, error, critical
};

class LoggerLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(LoggerLevelTest, RecordsBelowTheLevelNeverReachTheQueue)
{
    const LevelCase &c = GetParam();
    LoggerFactory factory(c.factoryLevel);
    auto queue = std::make_shared<MemoryLogQueue>();
    // The level is part of the name, so every case gets a fresh logger with a single handler. With
    // one shared name the second case would receive each record twice.
    const auto logger = factory.connectLogger(queue, QStringLiteral("level-") + QLatin1String(c.factoryLevel));
    logger->debug(QStringLiteral("debug"));
    logger->info(QStringLiteral("info"));
    logger->warning(QStringLiteral("warning"));
    logger->error(QStringLiteral("error"));
    logger->critical(QStringLiteral("critical"));
    std::vector<QString> reached;
    for (const LogRecord &record : drain(*queue)) {
        // Each message is its level name in lower case, so "warning" must arrive in a record of
        // level WARNING.
        EXPECT_EQ(record.levelname, record.message.toUpper());
        reached.push_back(record.message);
    }
    EXPECT_EQ(reached, c.reaching);
}

// With INFO only debug is dropped and four of the five messages remain; with CRITICAL just one
// does. The level text also serves as the test name, where only letters, digits and underscores
// are allowed.
INSTANTIATE_TEST_SUITE_P(
    KivLogger, LoggerLevelTest,
    ::testing::Values(
        LevelCase{"DEBUG", {QStringLiteral("debug"), QStringLiteral("info"), QStringLiteral("warning"),
                            QStringLiteral("error"), QStringLiteral("critical")}},
        LevelCase{"INFO", {QStringLiteral("info"), QStringLiteral("warning"), QStringLiteral("error"),
                           QStringLiteral("critical")}},
        LevelCase{"ERROR", {QStringLiteral("error"), QStringLiteral("critical")}},
        LevelCase{"CRITICAL", {QStringLiteral("critical")}}),
    [](const auto &info) { return std::string(info.param.factoryLevel); });

TEST(KivLogger, SameNameTwiceQueuesEveryRecordTwice)
{
    LoggerFactory factory;
    auto queue = std::make_shared<MemoryLogQueue>();
    const auto first = factory.connectLogger(queue, QStringLiteral("twice"));
    // The second call finds the existing logger and adds another handler to it. Each handler
    // queues the record, so one warning arrives as two equal records.
    const auto second = factory.connectLogger(queue, QStringLiteral("twice"));
    EXPECT_EQ(first, second) << "one process-wide logger per name";
    EXPECT_EQ(first->handlerCount(), 2u);
    first->warning(QStringLiteral("echo"));
    const auto records = drain(*queue);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], records[1]);

    // A logger of another name is not affected.
    const auto other = factory.connectLogger(queue, QStringLiteral("once"));
    other->warning(QStringLiteral("single"));
    // One record arrives although the queue is the same: the handlers belong to the logger, and
    // the earlier drain left nothing over.
    EXPECT_EQ(drain(*queue).size(), 1u);
}

TEST(KivLogger, LastFactoryLevelAppliesToTheSharedLogger)
{
    auto queue = std::make_shared<MemoryLogQueue>();
    LoggerFactory debug("DEBUG");
    LoggerFactory error("ERROR");
    const auto logger = debug.connectLogger(queue, QStringLiteral("shared-level"));
    // This later connection sets the shared logger to ERROR. The warning below is then dropped,
    // even though it is logged through the pointer obtained from the DEBUG factory.
    error.connectLogger(queue, QStringLiteral("shared-level"));
    logger->warning(QStringLiteral("dropped"));
    EXPECT_TRUE(drain(*queue).empty());
}

TEST(KivLogger, ErrorsCarryTheirTraceOnFollowingLines)
{
    LoggerFactory factory;
    auto queue = std::make_shared<MemoryLogQueue>();
    const auto logger = factory.connectLogger(queue, QStringLiteral("trace"));
    try {
        throw KivLogAccessError("log_path can not access.");
    } catch (...) {
        // The call sits inside the catch block because the exception is not passed: it is taken
        // from the one being handled, and its type and text become the second line of the message.
        logger->exception(QStringLiteral("get_Queue:予期しない例外が発生しました。"));
    }
    logger->errorWithTrace(QStringLiteral("explicit"), QStringLiteral("frame 1\nframe 2"));
    // An explicit null stands for no exception, so the message gets no further line.
    logger->exception(QStringLiteral("nothing in flight"), nullptr);
    const auto records = drain(*queue);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].levelname, QStringLiteral("ERROR"));
    EXPECT_EQ(records[0].message, QStringLiteral("get_Queue:予期しない例外が発生しました。\n"
                                                 "kiv::log::KivLogAccessError: log_path can not access."));
    EXPECT_EQ(records[1].message, QStringLiteral("explicit\nframe 1\nframe 2"));
    EXPECT_EQ(records[2].message, QStringLiteral("nothing in flight"));
}

TEST(KivLogger, MissingQueueIsRefused)
{
    LoggerFactory factory;
    // The refusal comes when connecting, not when the first record is logged.
    EXPECT_THROW(factory.connectLogger(nullptr, QStringLiteral("no-queue")), KivLogArgumentError);
}
