// Whole-file reads up to a cap, and the atomic replace: the bytes arrive whole, also when given as
// more pieces than one gathered write takes, and the earlier file survives a failed write.
#include "formats/file_io.hpp"

#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>

using namespace kiv::formats;

TEST(ReplaceFileAtomically, WritesEveryPieceInOrder)
{
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("out.bin")).toStdString();
    // Some thousands of pieces, empty ones among them, more than one gathered write takes.
    std::vector<std::string> storage;
    for (int i = 0; i < 5000; ++i)
        storage.push_back(i % 7 == 0 ? std::string()
                                     : std::string(static_cast<std::size_t>(i % 300), char('a' + i % 26)));
    std::vector<std::string_view> pieces(storage.begin(), storage.end());
    std::string expected;
    for (const std::string &s : storage)
        expected += s;

    std::string error;
    ASSERT_TRUE(replaceFileAtomically(path, pieces, &error)) << error;
    EXPECT_EQ(readWholeFile(path, INT64_MAX, nullptr), expected);
    ASSERT_TRUE(replaceFileAtomically(path, std::vector<std::string_view>{}, &error)) << error;
    EXPECT_EQ(readWholeFile(path, INT64_MAX, nullptr), "");
}

TEST(ReplaceFileAtomically, AFailedWriteKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("out.bin")).toStdString();
    ASSERT_TRUE(replaceFileAtomically(path, std::string_view("earlier"), nullptr));
    // A folder in the way of the rename.
    const std::filesystem::path folder = dir.filePath(QStringLiteral("folder")).toStdString();
    std::filesystem::create_directory(folder);
    std::string error;
    EXPECT_FALSE(replaceFileAtomically(folder, std::string_view("new"), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_EQ(readWholeFile(path, INT64_MAX, nullptr), "earlier");
    // No temporary is left beside them.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "out.bin"}));
}

TEST(ReadWholeFile, ReadsUpToTheCapAndNoFurther)
{
    QTemporaryDir dir;
    const struct {
        std::size_t size;
        std::int64_t cap;
        bool read;
    } cases[] = {{0, 0, true}, {9, 9, true}, {10, 9, false}, {200000, 200000, true}, {200000, 199999, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, cap " + std::to_string(c.cap));
        const std::filesystem::path path = dir.filePath(QStringLiteral("f.bin")).toStdString();
        std::string bytes(c.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 31);
        ASSERT_TRUE(replaceFileAtomically(path, std::string_view(bytes), nullptr));
        std::string error;
        const std::optional<std::string> got = readWholeFile(path, c.cap, &error);
        EXPECT_EQ(got.has_value(), c.read) << error;
        if (got)
            EXPECT_EQ(*got, bytes);
        else
            EXPECT_NE(error.find("is larger than " + std::to_string(c.cap) + " bytes"), std::string::npos) << error;
    }
}

TEST(ReadWholeFile, AFileThatReportsNoSizeIsReadWhole)
{
    // Files under /proc report a size of 0 and still have content.
    if (!std::filesystem::exists("/proc/self/status"))
        GTEST_SKIP() << "no /proc here";
    const std::optional<std::string> status = readWholeFile("/proc/self/status", INT64_MAX, nullptr);
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    EXPECT_NE(status->find("VmPeak:"), std::string::npos) << "read to the end";
}

#if !defined(_WIN32) // a full device and a file size limit are POSIX
TEST(WriteFiles, AWriteThatFailsIsAFailureAndKeepsTheEarlierFile)
{
    // A full disk: every write fails while opening and closing succeed.
    if (std::filesystem::exists("/dev/full")) {
        std::string error;
        EXPECT_FALSE(writeWholeFile("/dev/full", "bytes", &error));
        EXPECT_NE(error.find("cannot write /dev/full: "), std::string::npos) << error;
    }

    // A write cut short by the file size limit (as by a quota): the temporary never replaces the file.
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("out.bin")).toStdString();
    ASSERT_TRUE(replaceFileAtomically(path, std::string_view("earlier"), nullptr));
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1000;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = replaceFileAtomically(path, std::string(5000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(readWholeFile(path, INT64_MAX, nullptr), "earlier");
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.bin"});
}
#endif
