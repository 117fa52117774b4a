// Read-only data lookup: the working folder first, then the install's data folder; the user's
// own settings file ahead of the shipped one.
#include "platform/resources.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kiv::platform;

namespace {

// Tests the order in which data and settings are looked up, by creating the candidates one after
// another and asking again after each. The lookup starts at the process's working folder, so
// CwdGuard notes that folder before a test moves to a temporary one and goes back on destruction.
struct CwdGuard {
    CwdGuard() : saved(QDir::currentPath()) {}
    ~CwdGuard() { QDir::setCurrent(saved); }
    QString saved;
};

// Makes an empty file along with its parent folders; the path must contain a slash. ASSERT_TRUE
// needs a void function and leaves only this helper, so the calling test runs on after a failure.
void touch(const QString &path)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(Resources, TheInstallsDataFolderSitsBesideTheProgramsFolder)
{
    EXPECT_EQ(installDataFolder(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kiv-mv-layout-editor")));
}

TEST(Resources, WorkingFolderFirstThenTheInstall)
{
    CwdGuard cwd;
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    // The install's data folder of this test program; made here and removed afterwards.
    const QString data = installDataFolder();
    // Stops before the remover below exists, so a folder this test did not make is not deleted.
    ASSERT_FALSE(QFileInfo::exists(data)) << "leftover " << data.toStdString();
    struct Remove {
        QString path;
        // Runs on an early return from a failed ASSERT too.
        ~Remove() { QDir(path).removeRecursively(); }
    } remove{data};

    // Built from currentPath() and not work.path(), since the two can differ where the temporary
    // path goes through a link.
    const QString here = QDir::currentPath() + QStringLiteral("/icon");
    EXPECT_EQ(resourcePath(QStringLiteral("icon")), here) << "nowhere: where it was looked for first";
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/icon")));
    EXPECT_EQ(resourcePath(QStringLiteral("icon")), data + QStringLiteral("/icon"));
    ASSERT_TRUE(QDir().mkpath(here));
    // Both folders exist now, and the working one wins.
    EXPECT_EQ(resourcePath(QStringLiteral("icon")), here);
}

TEST(Resources, TheUsersOwnSettingsFileWins)
{
    CwdGuard cwd;
    QTemporaryDir work;
    QTemporaryDir config;
    QDir::setCurrent(work.path());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Points the user's settings at an empty folder, so the shipped file is the only candidate at
    // first.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString shipped = QDir::currentPath() + QStringLiteral("/source/custom_mv_layout/setup.ini");
    touch(shipped);
    EXPECT_EQ(settingsFilePath(), shipped);
    EXPECT_TRUE(userSettingsFilePath().startsWith(config.path() + QLatin1Char('/')));
    EXPECT_TRUE(userSettingsFilePath().endsWith(QStringLiteral("/setup.ini")));
    touch(userSettingsFilePath());
    // The shipped file is still there, so this shows precedence and not just a fallback.
    EXPECT_EQ(settingsFilePath(), userSettingsFilePath());
    if (saved.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}
