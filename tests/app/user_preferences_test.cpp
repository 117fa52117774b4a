// What the editor remembers in editor.ini: recent paths only up to 4,096 bytes, elided in the
// menu; a pipe or an oversized file in place of editor.ini is neither read nor written.
#include "app/user_preferences.hpp"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using kiv::app::UserPreferences;

namespace {

// An absolute path of exactly `bytes` UTF-8 bytes under `folder`.
QString pathOfBytes(const QString &folder, int bytes)
{
    // The fill is counted against the UTF-8 size of `start`, not its length in characters, so the
    // total stays exact when the temporary folder's name holds multi-byte letters. Each 'a' adds
    // one byte. `bytes` has to be larger than the folder and its slash.
    const QString start = folder + QStringLiteral("/");
    return start + QString(bytes - int(start.toUtf8().size()), QLatin1Char('a'));
}

} // namespace

TEST(UserPreferences, RecentPathsAreKeptUpTo4096Bytes)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("editor.ini"));
    // These two paths lie on either side of the limit, one byte apart, so a comparison that is off
    // by one fails on one of them.
    const QString longest = pathOfBytes(dir.path(), UserPreferences::RECENT_PATH_MAX_BYTES);
    const QString tooLong = pathOfBytes(dir.path(), UserPreferences::RECENT_PATH_MAX_BYTES + 1);
    const QString huge = pathOfBytes(dir.path(), 1000 * 1000); // a megabyte, editor.ini still within its cap
    const QString plain = dir.filePath(QStringLiteral("site.mvdata"));
    // As another program (or an older editor) may have left them.
    QSettings(ini, QSettings::IniFormat)
        .setValue(QStringLiteral("files/recent"), QStringList{huge, plain, tooLong, longest});
    // The temporary QSettings above is destroyed at the end of its statement, which writes the
    // file, so the list read here comes from disk.
    UserPreferences preferences(ini);
    // The two paths over the limit are dropped on reading, and the remaining ones keep their
    // order.
    EXPECT_EQ(preferences.recentFiles(), (QStringList{plain, longest}));

    preferences.addRecentFile(tooLong);
    EXPECT_EQ(preferences.recentFiles(), (QStringList{plain, longest})) << "not remembered";
    // A path already in the list moves to the front and is not listed twice.
    preferences.addRecentFile(longest);
    EXPECT_EQ(preferences.recentFiles(), (QStringList{longest, plain}));
}

TEST(UserPreferences, ALongPathIsElidedInTheMenuAndAShortOneShownWhole)
{
    // The braces matter: with round brackets this line would declare a function.
    const QFontMetrics metrics{QFont()};
    const QString shortPath = QStringLiteral("/home/user/site.mvdata");
    EXPECT_EQ(UserPreferences::recentFileMenuText(shortPath, metrics), shortPath);

    // The path is 11 + 4000 + 11 = 4022 bytes long, still short enough to be remembered, so the
    // menu really can meet one like it.
    const QString longPath = QStringLiteral("/home/user/") + QString(4000, QLatin1Char('x')) + QStringLiteral("/end.mvdata");
    const QString shown = UserPreferences::recentFileMenuText(longPath, metrics);
    EXPECT_LE(metrics.horizontalAdvance(shown), 60 * metrics.averageCharWidth());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/user/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/end.mvdata"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "the cut is shown";
}

TEST(UserPreferences, APipeOrAHugeFileInPlaceOfEditorIniIsLeftAlone)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    // Opening a pipe for reading blocks until a writer comes, so preferences that opened it would
    // hang the test here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Growing the file by resize gives it a size one byte over the cap without writing any
        // content.
        ASSERT_TRUE(f.resize(UserPreferences::FILE_MAX_SIZE + 1));
    }
    for (const QString &ini : {pipe, huge}) {
        SCOPED_TRACE(ini.toStdString());
        UserPreferences preferences(ini);
        EXPECT_FALSE(preferences.refusal().isEmpty());
        EXPECT_TRUE(preferences.recentFiles().isEmpty());
        EXPECT_FALSE(preferences.lastFolder().isEmpty()) << "the documents folder";
        // Both calls would normally have something to save, which makes them the ones that could
        // touch the pipe or the huge file.
        preferences.addRecentFile(dir.filePath(QStringLiteral("site.mvdata")));
        preferences.rememberFolderOf(dir.filePath(QStringLiteral("site.mvdata")));
        EXPECT_TRUE(preferences.recentFiles().isEmpty());
    }
    struct stat info {};
    // stat looks at what now bears the name: a save that renamed a new file over the pipe would
    // leave a regular file here.
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is not replaced";
    EXPECT_EQ(QFileInfo(huge).size(), UserPreferences::FILE_MAX_SIZE + 1) << "the file is not rewritten";

    // A plain editor.ini, and none yet, are fine.
    EXPECT_TRUE(UserPreferences(dir.filePath(QStringLiteral("none.ini"))).refusal().isEmpty());
}
