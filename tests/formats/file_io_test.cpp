// Whole-file reads up to a cap, and the atomic replace: the bytes arrive whole, also when given as
// more pieces than one gathered write takes, and the earlier file survives a failed write. Pipes,
// devices, folders and huge files are refused by every reader at once, in one line naming them.
#include "formats/file_io.hpp"

#include "formats/edit_data_file.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/settings_file.hpp"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include "support/special_files.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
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

#if !defined(_WIN32) // pipes, devices and symbolic links as POSIX makes them
namespace {

// Runs `read` with a guard: a reader that waits on a pipe is let go by a writer that opens and
// closes it, so the test fails instead of hanging.
template <typename Read>
auto guarded(const std::string &path, Read read)
{
    auto pending = std::async(std::launch::async, read);
    if (pending.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        ADD_FAILURE() << path << " held the reader";
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return pending.get();
}

// What a refusal of each special file says.
std::string expectedReason(const SpecialFiles::File &file)
{
    if (file.name.find("folder") != std::string::npos)
        return " is a folder, not a file";
    if (file.name.find("sparse") != std::string::npos)
        return " is larger than 16777216 bytes";
    return " is not a regular file";
}

} // namespace

TEST(SpecialFiles, EveryReaderRefusesThemAtOnceInOneLine)
{
    SpecialFiles special(".mvdata");
    ASSERT_TRUE(special.ready());
    for (const SpecialFiles::File &file : special.files()) {
        SCOPED_TRACE(file.what);
        const std::string reason = expectedReason(file);
        auto expectRefusal = [&](const std::string &error) {
            EXPECT_NE(error.find(file.name + reason), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        };

        std::string error;
        int code = 0;
        EXPECT_FALSE(guarded(file.path, [&] { return readWholeFile(file.path, 16 * 1024 * 1024, &error, &code); }));
        expectRefusal(error);
        EXPECT_NE(code, 0);

        std::string loadError;
        EXPECT_FALSE(guarded(file.path, [&] { return loadEditDataAt(file.path, &loadError); }));
        expectRefusal(loadError);

        QString qtError;
        EXPECT_FALSE(guarded(file.path, [&] {
            return loadEditDataFile(QString::fromStdString(file.path), &qtError, nullptr);
        }));
        expectRefusal(qtError.toStdString());

        // The check for readers that open by name themselves (QSettings).
        expectRefusal(unreadableFileReason(file.path, 16 * 1024 * 1024));

        // A settings file that cannot be opened is skipped, as configparser skips it; one that
        // would hold or flood the reader is refused.
        std::string settingsError;
        const auto settings =
            guarded(file.path, [&] { return readSettingsFile(file.path, &settingsError); });
        if (reason == " is a folder, not a file") {
            EXPECT_EQ(settings, ThumbnailSettings{});
        } else {
            EXPECT_FALSE(settings);
            if (reason == " is not a regular file")
                expectRefusal(settingsError);
            else
                EXPECT_NE(settingsError.find(file.name + " is larger than 1048576 bytes"), std::string::npos)
                    << settingsError;
        }
    }
    // Nothing at a path is no reason to refuse it: it is made on the first write.
    EXPECT_EQ(unreadableFileReason(special.folder() + "/missing.ini", 10), "");
}

TEST(SpecialFiles, AControlCharacterInAPathIsNotPassedOnRaw)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/a\x1b[2Jb\xe2\x80\xae.mvdata";
    std::string error;
    EXPECT_FALSE(readWholeFile(path, 100, &error));
    EXPECT_NE(error.find("a?[2Jb?.mvdata"), std::string::npos) << error;

    // The editor's messages: missing, then there but no edit data.
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "not edit data" : "missing");
        if (present) {
            ASSERT_TRUE(writeWholeFile(path, "not a pickle", nullptr));
        }
        QString qtError;
        QString userReason;
        EXPECT_FALSE(loadEditDataFile(QString::fromStdString(path), &qtError, &userReason));
        for (const QString &text : {qtError, userReason}) {
            EXPECT_TRUE(text.contains(QStringLiteral("a?[2Jb?.mvdata"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QChar(0x1b)) || text.contains(QChar(0x202e))) << text.toStdString();
        }
    }
}
#endif
