// Edit-data files on disk: save and load, size cap, and a failed save that keeps the earlier file.
#include "formats/edit_data_file.hpp"
#include "support/file_content.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kiv::core;
using namespace kiv::formats;

namespace {

// Numbers the layouts from 1 and gives each its own record, whose windows step right by 1/64. With
// i = 3 a window spans x from 0.046875 to 0.296875, fractions a double holds exactly.
CustomLayoutList collection(int layouts, int windows)
{
    CustomLayoutList list;
    for (int n = 1; n <= layouts; ++n) {
        auto r = std::make_shared<CustomLayout>();
        r->name = customLayoutName(n);
        std::vector<WindowRatio> w;
        for (int i = 0; i < windows; ++i)
            w.push_back(WindowRatio::tuple(i / 64.0, 0.1, i / 64.0 + 0.25, 0.9));
        r->layout = LayoutData{CanvasSize{}, w};
        list.set(n, r);
    }
    return list;
}


} // namespace

TEST(EditDataFile, SavesAndLoadsTheCollection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layouts.mvdata"));
    const CustomLayoutList list = collection(3, 4);
    QString error;
    ASSERT_TRUE(saveEditDataFile(path, list, &error)) << error.toStdString();
    auto loaded = loadEditDataFile(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(*loaded, list);

    // Saving again replaces the content and leaves no temporary file behind.
    ASSERT_TRUE(saveEditDataFile(path, collection(1, 1), &error));
    EXPECT_EQ(loadEditDataFile(path, &error)->size(), 1u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("layouts.mvdata")});
}

TEST(EditDataFile, AFailedSaveLeavesTheEarlierFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layouts.mvdata"));
    QString error;
    ASSERT_TRUE(saveEditDataFile(path, collection(1, 1), &error));
    const QByteArray before = contentOf(path);

    // Let the kernel refuse writes past 4 KiB, so the save fails in the middle of its data.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Copying the old limits keeps the hard limit as it was, so the soft limit can be raised again
    // without extra rights.
    rlimit small = old;
    small.rlim_cur = 4096;
    // SIGXFSZ ends the process by default. Ignoring it before the limit drops turns the oversized
    // write into an ordinary error that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 20 layouts of 32 windows hold 2560 numbers, which at eight bytes each come to 20480 bytes,
    // well past the 4096 allowed.
    const bool saved = saveEditDataFile(path, collection(20, 32), &error);
    // The limit covers the whole process, so it goes back before the checks below, whose own
    // output may go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot write"))) << error.toStdString();
    EXPECT_EQ(contentOf(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("layouts.mvdata")});

    // A folder that does not exist: nothing is created.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/x.mvdata"));
    EXPECT_FALSE(saveEditDataFile(missing, collection(1, 1), &error));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(EditDataFile, LoadGivesAReasonForFilesItCannotUse)
{
    QTemporaryDir dir;
    QString error;

    EXPECT_FALSE(loadEditDataFile(dir.filePath(QStringLiteral("absent.mvdata")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("cannot open"))) << error.toStdString();

    // A folder does exist, so it gets a reason of its own, apart from the one for an absent path.
    EXPECT_FALSE(loadEditDataFile(dir.path(), &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral("is a folder, not a file"))) << error.toStdString();

    const QString big = dir.filePath(QStringLiteral("big.mvdata"));
    {
        // The inner block closes the file before the load opens it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kEditDataMaxFileSize + 1)); // sparse, nothing is written
    }
    EXPECT_FALSE(loadEditDataFile(big, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is larger than 16777216 bytes"))) << error.toStdString();

    const QString refused = dir.filePath(QStringLiteral("list.mvdata"));
    // A complete pickle of an empty list, so the refusal comes from its shape and not from a
    // damaged stream.
    writeContent(refused, QByteArray("\x80\x04]\x94.", 5));
    EXPECT_FALSE(loadEditDataFile(refused, &error));
    // The whole message is compared here: the path, a colon and the reason.
    EXPECT_EQ(error, refused + QStringLiteral(": the top object is a list, not a mapping"));
}

TEST(EditDataFile, ReadFileBytesHonoursTheCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ten"));
    writeContent(path, QByteArray(10, 'x'));
    QString error;
    // The cap is inclusive: ten bytes pass a cap of 10 and are refused with a cap of 9.
    EXPECT_EQ(readFileBytes(path, 10, &error), QByteArray(10, 'x'));
    EXPECT_FALSE(readFileBytes(path, 9, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is larger than 9 bytes")));
}
