// The size-rotating log file.
#include "log/log_writer.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kiv::log;

namespace {

// Writes short lines through RotatingFileWriter in a temporary folder and compares the bytes on
// disk. A line goes into the current file only while the result stays below the limit; otherwise
// that file becomes .1, older ones move up by one number and the oldest beyond the backup count
// disappears. The files are read while the writer is still open, so a line must have reached the
// file when writeLine returns. This helper gives an empty array for a missing file, which is why
// existence is checked separately where it matters.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A line of exactly width bytes (line end included) that names its number.
QByteArray numberedLine(int n, int width)
{
    // Four digits and the line end need a width of at least 5, since padding does not shorten. For
    // n = 7 and width 16 the result is 0007, eleven dots and the line end.
    QByteArray line = QByteArray::number(n).rightJustified(4, '0');
    line = line.leftJustified(width - 1, '.');
    return line + '\n';
}

} // namespace

// linesPerFile is the largest count whose bytes stay strictly below limit. With limit 100 and
// width 30 it is 3, as 90 fits and 120 does not; with limit 64 and width 16 it is also 3, as a
// fourth line would reach 64.
struct RotationCase
{
    int backupCount;
    qint64 limit;
    int lineWidth;
    int linesPerFile; // what fits below the limit
};

class RotationTest : public ::testing::TestWithParam<RotationCase>
{
};

TEST_P(RotationTest, KeepsCurrentAndExactlyNOlderFilesBelowTheLimit)
{
    const RotationCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.log"));
    RotatingFileWriter writer(path, c.limit, c.backupCount);
    // The largest case can hold at most 6 files of 3 lines, or 18, so 40 lines push old files out
    // in every case.
    const int total = 40;
    for (int n = 1; n <= total; ++n)
        ASSERT_TRUE(writer.writeLine(numberedLine(n, c.lineWidth)));

    // Oldest first: path.N ... path.1, path. Together they hold the newest lines in order.
    QByteArray joined;
    for (int n = c.backupCount; n >= 1; --n) {
        const QString backup = path + QLatin1Char('.') + QString::number(n);
        ASSERT_TRUE(QFile::exists(backup)) << backup.toStdString();
        const QByteArray content = readAll(backup);
        EXPECT_LT(content.size(), c.limit);
        EXPECT_EQ(content.size(), c.linesPerFile * c.lineWidth) << "a rotated file is full";
        joined += content;
    }
    EXPECT_FALSE(QFile::exists(path + QLatin1Char('.') + QString::number(c.backupCount + 1)));
    const QByteArray current = readAll(path);
    EXPECT_LT(current.size(), c.limit);
    joined += current;

    QByteArray expected;
    const int kept = static_cast<int>(joined.size() / c.lineWidth);
    for (int n = total - kept + 1; n <= total; ++n)
        expected += numberedLine(n, c.lineWidth);
    EXPECT_EQ(joined, expected);

    QDir folder(dir.path());
    // Counting all files also shows that rotation leaves no other file behind.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), c.backupCount + 1);
}

INSTANTIATE_TEST_SUITE_P(Rotation, RotationTest,
                         ::testing::Values(RotationCase{1, 100, 30, 3},
                                           RotationCase{2, 100, 30, 3},
                                           // 4 lines make 100 bytes: reaching the limit rotates
                                           RotationCase{2, 100, 25, 3},
                                           RotationCase{5, 64, 16, 3}),
                         [](const auto &info) {
                             const RotationCase &c = info.param;
                             return "keep" + std::to_string(c.backupCount) + "_limit" + std::to_string(c.limit)
                                    + "_line" + std::to_string(c.lineWidth);
                         });

TEST(RotatingFileWriter, AppendsToAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.log"));
    {
        // The inner block closes the file, so its bytes are on disk before the writer opens the
        // same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier run\n");
    }
    RotatingFileWriter writer(path, 1024, 2);
    ASSERT_TRUE(writer.writeLine("this run\n"));
    EXPECT_EQ(readAll(path), QByteArray("earlier run\nthis run\n"));
}

TEST(RotatingFileWriter, ExistingContentCountsTowardsTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.log"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(90, 'x'));
    }
    RotatingFileWriter writer(path, 100, 2);
    // 90 bytes are there already and 11 more would make 101, so the old content moves to .1 before
    // the line is written.
    ASSERT_TRUE(writer.writeLine("0123456789\n"));
    EXPECT_EQ(readAll(path + QStringLiteral(".1")), QByteArray(90, 'x'));
    EXPECT_EQ(readAll(path), QByteArray("0123456789\n"));
}

TEST(RotatingFileWriter, OversizedLineGetsAFileOfItsOwnWithoutEmptyBackups)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.log"));
    RotatingFileWriter writer(path, 50, 2);
    // This line has 81 bytes, more than the limit of 50, so it fits into no file. It is written
    // whole all the same, and the next line then causes the rotation.
    const QByteArray big = QByteArray(80, 'b') + '\n';
    ASSERT_TRUE(writer.writeLine(big));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".1"))) << "an empty file is never rotated";
    ASSERT_TRUE(writer.writeLine("small\n"));
    EXPECT_EQ(readAll(path + QStringLiteral(".1")), big);
    EXPECT_EQ(readAll(path), QByteArray("small\n"));
}

TEST(RotatingFileWriter, UnwritablePathDropsRecordsAndRecovers)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("later"));
    const QString path = folder + QStringLiteral("/tool.log");
    RotatingFileWriter writer(path, 1024, 2);
    // The folder is missing, so the write reports failure without throwing. The line is not kept
    // for later, but the same writer tries the path again at the next call.
    EXPECT_FALSE(writer.writeLine("lost\n"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(writer.writeLine("kept\n"));
    EXPECT_EQ(readAll(path), QByteArray("kept\n"));
}

TEST(RotatingFileWriter, WritesFormattedRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool.log"));
    RotatingFileWriter writer(path, 1024, 2);
    LogRecord record = makeLogRecord(QStringLiteral("MainProcess"), 30, QStringLiteral("careful"));
    ASSERT_TRUE(writer.write(record));
    // The expected bytes come from encodeLogLine with the same record, so the time of the run does
    // not matter.
    EXPECT_EQ(readAll(path), encodeLogLine(record));
    EXPECT_TRUE(readAll(path).endsWith(" MainThread WARNING:careful\n"));
}

TEST(RotatingFileWriter, APlantedLinkIsNeverFollowedAndNewFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("someone_elses_file"));
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("theirs\n");
    file.close();
    const QString path = dir.filePath(QStringLiteral("app.log"));
    ASSERT_TRUE(QFile::link(victim, path));
    {
        // The block ends this writer before the link is removed, so the second part starts with a
        // fresh one.
        RotatingFileWriter writer(path, 1024, 2);
        EXPECT_FALSE(writer.writeLine("ours\n"));
    }
    EXPECT_EQ(readAll(victim), QByteArray("theirs\n"));

    // Removing the path deletes the link itself and not the file it points to, which leaves the
    // name free for a new file.
    ASSERT_TRUE(QFile::remove(path));
    RotatingFileWriter writer(path, 1024, 2);
    EXPECT_TRUE(writer.writeLine("ours\n"));
    // The mask keeps only the read and write rights of group and others, and none of these may be
    // set.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                          | QFileDevice::WriteOther),
              QFileDevice::Permissions{});
}
