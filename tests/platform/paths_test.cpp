// Platform folders: TEMP where set, the documents folder, path joining.
#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"

#include <QDir>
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
