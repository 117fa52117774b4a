// Log lines and the one-line form in which queue items travel to the log process.
#include "log/log_item_codec.hpp"
#include "log/log_record.hpp"
#include "log/log_writer.hpp"

#include <QDateTime>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace kiv::log;

namespace {

// Checks the two text forms of a record: the line written to the log file, and the single line
// that carries a queue item between processes. The record built here has every field fixed, and
// its time is given as local time, so the expected text depends neither on the clock nor on the
// time zone. The codec tests encode an item, decode it again and compare, with the stop signal as
// a separate kind of item and malformed lines refused.
LogRecord recordAt(const QDateTime &localTime, const QString &message)
{
    LogRecord record;
    record.name = QStringLiteral("MainProcess");
    record.levelno = 20;
    record.levelname = QStringLiteral("INFO");
    record.created = localTime.toMSecsSinceEpoch();
    record.threadName = QStringLiteral("MainThread");
    record.message = message;
    return record;
}

} // namespace

TEST(LogLine, FieldsPaddedAndMillisecondsAfterComma)
{
    // Every part has one digit too few, so the padding shows: month 3 becomes 03 and 12
    // milliseconds become 012.
    const LogRecord record = recordAt(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 12)), QStringLiteral("hello"));
    EXPECT_EQ(formatLogLine(record), QStringLiteral("2024-03-05 07:08:09,012 MainThread INFO:hello"));
    EXPECT_EQ(encodeLogLine(record), QByteArray("2024-03-05 07:08:09,012 MainThread INFO:hello\n"));
}

TEST(LogLine, HoursRunToTwentyThree)
{
    const LogRecord record = recordAt(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)), QStringLiteral("x"));
    EXPECT_EQ(formatLogLine(record), QStringLiteral("1999-12-31 23:59:59,999 MainThread INFO:x"));
}

TEST(LogLine, TraceFollowsMessageOnItsOwnLines)
{
    // The trace is joined to the message with a line end when the record is made, so formatting
    // does not treat it specially.
    LogRecord record = makeLogRecord(QStringLiteral("n"), 40, QStringLiteral("get_Queue failed"),
                                     QStringLiteral("line one\nline two"));
    EXPECT_EQ(record.levelname, QStringLiteral("ERROR"));
    EXPECT_EQ(record.message, QStringLiteral("get_Queue failed\nline one\nline two"));
    // The creation time is replaced so that the expected line can be written out in full.
    record.created = QDateTime(QDate(2023, 10, 25), QTime(14, 33, 0, 5)).toMSecsSinceEpoch();
    EXPECT_EQ(encodeLogLine(record),
              QByteArray("2023-10-25 14:33:00,005 MainThread ERROR:get_Queue failed\nline one\nline two\n"));
}

TEST(LogRecordOrigin, ThreadNames)
{
    EXPECT_EQ(makeLogRecord(QStringLiteral("n"), 20, QStringLiteral("m")).threadName, QStringLiteral("MainThread"));

    QString plainThread;
    // A std::thread has no Qt object name, so a generated name is expected. join() comes before
    // the read, so plainThread is not shared while it is written.
    std::thread([&plainThread] { plainThread = currentThreadName(); }).join();
    EXPECT_TRUE(plainThread.startsWith(QStringLiteral("Thread-"))) << plainThread.toStdString();

    QString namedThread;
    QThread *thread = QThread::create([&namedThread] { namedThread = currentThreadName(); });
    // The name is set before start(), because the thread asks for it as soon as it runs. wait()
    // must precede both the delete, since a running QThread may not be destroyed, and the read of
    // namedThread.
    thread->setObjectName(QStringLiteral("Worker"));
    thread->start();
    thread->wait();
    delete thread;
    EXPECT_EQ(namedThread, QStringLiteral("Worker"));
}

TEST(LogItemCodec, RecordsSurviveTheTripOnOneLine)
{
    // Line breaks must be escaped, since a real one ends the item. The text "null" must stay a
    // message although the stop signal is the bare word null.
    const QString awkward[] = {
        QStringLiteral("plain"),
        QStringLiteral("two\nlines\r\nand a tab\t"),
        QStringLiteral("quote \" backslash \\ brace }"),
        QString::fromUtf8("get_Queue:他の処理でキューを確認している。"),
        QStringLiteral("null"),
        QString(),
    };
    for (const QString &message : awkward) {
        LogRecord record = makeLogRecord(QStringLiteral("logger \"x\""), 50, message);
        const QByteArray line = encodeLogItem(record);
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(line.count('\n'), 1) << line.toStdString();
        // The result is an optional inside an optional: an empty outer one means the line is no
        // item, an empty inner one means the stop signal.
        const auto decoded = decodeLogItem(line);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_TRUE(decoded->has_value()) << "a record must not turn into the stop signal";
        EXPECT_EQ(**decoded, record);
    }
}

TEST(LogItemCodec, StopSignalIsItsOwnLine)
{
    const QByteArray line = encodeLogItem(std::nullopt);
    EXPECT_EQ(line, QByteArray("null\n"));
    const auto decoded = decodeLogItem(line);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_FALSE(decoded->has_value());
}

TEST(LogItemCodec, LinesThatAreNotItemsAreRefused)
{
    // The first five are not JSON objects at all, the sixth lacks msg, and the seventh has a
    // number where name must be text.
    const char *lines[] = {
        "", "garbage", "{", "[]", "42",
        R"({"name":"n","levelno":20,"levelname":"INFO","created":1,"threadName":"t"})",
        R"({"name":1,"levelno":20,"levelname":"INFO","created":1,"threadName":"t","msg":"m"})",
    };
    for (const char *line : lines)
        EXPECT_FALSE(decodeLogItem(QByteArrayView(line)).has_value()) << line;
}
