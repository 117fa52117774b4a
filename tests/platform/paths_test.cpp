// Platform folders: TEMP where set, the documents folder, path joining.
#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kiv::platform;

namespace {

struct EnvGuard {
    explicit EnvGuard(const char *name) : name(name), had(qEnvironmentVariableIsSet(name)), value(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    const char *name;
    bool had;
    QByteArray value;
};

} // namespace

TEST(Paths, TempFolderFollowsTempOrFallsBack)
{
    EnvGuard guard("TEMP");
    qputenv("TEMP", "/some/where");
    EXPECT_EQ(tempFolder(), QStringLiteral("/some/where"));
    EXPECT_EQ(applicationFolder(), QStringLiteral("/some/where/KIV-VELA_MV_Custom_Tool"));
    EXPECT_EQ(logFilePath(), QStringLiteral("/some/where/KIV-VELA_MV_Custom_Tool/logs/mv_custom_layout_tool.log"));
    qunsetenv("TEMP");
    EXPECT_EQ(tempFolder(), QDir::cleanPath(QDir::tempPath()));
    qputenv("TEMP", "");
    EXPECT_EQ(tempFolder(), QDir::cleanPath(QDir::tempPath()));
}

TEST(Paths, DocumentsFolderIsHomeDocumentsOrHome)
{
    EnvGuard guard("HOME");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    EXPECT_EQ(documentsFolder(), QDir::homePath());
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    EXPECT_EQ(documentsFolder(), QDir::homePath() + QStringLiteral("/Documents"));
}

TEST(Paths, StateFolderFollowsXdgStateHome)
{
    EnvGuard state("XDG_STATE_HOME");
    EnvGuard home("HOME");
    qputenv("HOME", "/home/someone");
    qputenv("XDG_STATE_HOME", "/var/state");
    EXPECT_EQ(stateFolder(), QStringLiteral("/var/state/KIV-VELA_MV_Custom_Tool"));
    for (const char *unusable : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", unusable);
        EXPECT_EQ(stateFolder(), QStringLiteral("/home/someone/.local/state/KIV-VELA_MV_Custom_Tool")) << unusable;
    }
}

TEST(Paths, PrivateFoldersAreMadeForTheOwnerOnly)
{
    QTemporaryDir root;
    const QString deep = root.path() + QStringLiteral("/a/b/c");
    ASSERT_TRUE(makePrivateFolder(deep));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &made : {root.path() + QStringLiteral("/a"), deep}) {
        const QFileDevice::Permissions permissions = QFile::permissions(made);
        EXPECT_EQ(permissions & ownerOnly, ownerOnly) << made.toStdString();
        EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther))
            << made.toStdString();
    }
    EXPECT_TRUE(makePrivateFolder(deep)); // already there
    QFile file(root.path() + QStringLiteral("/file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(makePrivateFolder(file.fileName()));
    EXPECT_FALSE(makePrivateFolder(file.fileName() + QStringLiteral("/below")));
}

TEST(Paths, JoinUsesForwardSlashes)
{
    EXPECT_EQ(joinPath(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a/b"));
    EXPECT_EQ(joinPath(QStringLiteral("a/"), QStringLiteral("b")), QStringLiteral("a/b"));
    EXPECT_FALSE(joinPath(QStringLiteral("x"), QStringLiteral("y")).contains(QLatin1Char('\\')));
}

TEST(FileDialogs, ScriptedServiceAnswersInOrderAndCancelsWhenEmpty)
{
    ScriptedFileDialogService dialogs;
    dialogs.answers = {QStringLiteral("/tmp/a.mvdata")};
    FileDialogRequest request;
    request.title = QStringLiteral("t");
    EXPECT_EQ(dialogs.ask(nullptr, request), QStringLiteral("/tmp/a.mvdata"));
    EXPECT_EQ(dialogs.ask(nullptr, request), QString());
    EXPECT_EQ(dialogs.asked.size(), 2u);
}
