// Platform folders: TEMP where set, else the state folder; refused links and foreign owners;
// the documents folder, path joining.
#include "platform/file_dialog_service.hpp"
#include "platform/paths.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kiv::platform;

namespace {

// Checks how the platform functions turn environment variables into folder paths, and which
// entries on disk they refuse. Each test that changes a variable first builds an EnvGuard for it.
// The guard's destructor puts the earlier state back even when a failed ASSERT returns early, so
// no setting leaks into a later test. Tests that only compare strings use made-up folders such as
// /some/where, while those that create folders, files or links work below a QTemporaryDir. The
// dialog test runs a queue of prepared answers instead.
struct EnvGuard {
    explicit EnvGuard(const char *name) : name(name), had(qEnvironmentVariableIsSet(name)), value(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Kept as a pointer, not copied, so the string must outlive the guard; the literals passed
    // here do.
    const char *name;
    // Needed beside the value because qgetenv() gives an empty array both for an unset variable
    // and for one set to nothing.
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
    // On Unix QDir::tempPath() reads TMPDIR, not TEMP, so the expected value does not depend on
    // the variable under test.
    EXPECT_EQ(tempFolder(), QDir::cleanPath(QDir::tempPath()));
    // Set but empty has to count as unset, or paths would start at the root folder.
    qputenv("TEMP", "");
    EXPECT_EQ(tempFolder(), QDir::cleanPath(QDir::tempPath()));
}

TEST(Paths, DocumentsFolderIsHomeDocumentsOrHome)
{
    EnvGuard guard("HOME");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    // The new home has no Documents folder yet, so the home itself is the answer; once the folder
    // is made, the same call must notice it.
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
    // An empty and a relative value are both passed over in favour of .local/state below HOME.
    for (const char *unusable : {"", "relative/state"}) {
        qputenv("XDG_STATE_HOME", unusable);
        EXPECT_EQ(stateFolder(), QStringLiteral("/home/someone/.local/state/KIV-VELA_MV_Custom_Tool")) << unusable;
    }
}

TEST(Paths, PrivateFoldersAreMadeForTheOwnerOnly)
{
    QTemporaryDir root;
    // None of the three levels exists, so the call must make the parents too; the outermost and
    // innermost are checked below.
    const QString deep = root.path() + QStringLiteral("/a/b/c");
    ASSERT_TRUE(makePrivateFolder(deep));
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString &made : {root.path() + QStringLiteral("/a"), deep}) {
        // Qt also reports the current user's rights as separate flags, so the bits are masked
        // instead of comparing the whole value.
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
    // A plain file is refused both as the folder itself and as a parent of it.
    EXPECT_FALSE(makePrivateFolder(file.fileName()));
    EXPECT_FALSE(makePrivateFolder(file.fileName() + QStringLiteral("/below")));
}

TEST(Paths, WithoutTempLogAndWorkFoldersAreInTheStateFolder)
{
    EnvGuard temp("TEMP");
    EnvGuard state("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/home/someone/.state");
    const QString app = QStringLiteral("/home/someone/.state/KIV-VELA_MV_Custom_Tool");
    // The empty string stands for TEMP set to nothing, nullptr for TEMP removed. The list's type
    // is spelled out because it can't be deduced from these two.
    for (const char *unset : std::initializer_list<const char *>{"", nullptr}) {
        if (unset)
            qputenv("TEMP", unset);
        else
            qunsetenv("TEMP");
        EXPECT_FALSE(tempIsSet());
        EXPECT_EQ(applicationFolder(), app);
        EXPECT_EQ(logFilePath(), app + QStringLiteral("/logs/mv_custom_layout_tool.log"));
        EXPECT_EQ(exportWorkRoot(), app + QStringLiteral("/work"));
    }
    // With TEMP the written paths are kept.
    qputenv("TEMP", "/some/where");
    EXPECT_TRUE(tempIsSet());
    // With TEMP the work root is the application folder itself, without the /work level used in
    // the state folder.
    EXPECT_EQ(exportWorkRoot(), QStringLiteral("/some/where/KIV-VELA_MV_Custom_Tool"));
}

TEST(Paths, LinksAndOtherUsersEntriesOnTheWayAreRefused)
{
    EnvGuard guard("TEMP");
    QTemporaryDir temp;
    QTemporaryDir elsewhere;
    qputenv("TEMP", QFile::encodeName(temp.path()));
    // Asked for only after TEMP is set, so that both paths lie in the temporary folder.
    const QString app = applicationFolder();
    const QString log = logFilePath();
    EXPECT_TRUE(refusedPathReason(log).isEmpty()) << "nothing there yet";

    // A link in place of the application folder, of the log folder or of the log file.
    for (const QString &linkAt : {app, app + QStringLiteral("/logs"), log}) {
        QFile::remove(app); // a link left by the case before; never followed
        QDir(app).removeRecursively();
        // For the application folder the parent is the temporary folder, which exists; making the
        // path would put a real folder where the link must go.
        if (linkAt != app) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(linkAt).path()));
        }
        // The target is never created, so the link dangles: a check that follows links would find
        // nothing there and accept it.
        ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/target"), linkAt));
        const QString reason = refusedPathReason(log);
        EXPECT_TRUE(reason.contains(QStringLiteral("symbolic link")) && reason.contains(linkAt)) << reason.toStdString();
        ASSERT_TRUE(QFile::remove(linkAt));
    }
    QDir(app).removeRecursively();
    ASSERT_TRUE(makePrivateFolder(QFileInfo(log).path()));
    // Real folders of the current user pass, though the log file itself does not exist yet.
    EXPECT_TRUE(refusedPathReason(log).isEmpty());

    // A folder of another user: made here by root and handed over, else one the system owns.
    QString foreign;
    // Only root may give a folder away, so other users test against /usr.
    if (::geteuid() == 0) {
        foreign = app + QStringLiteral("/logs");
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    } else {
        foreign = QStringLiteral("/usr");
    }
    // As root the question is about the log file, yet the reason must name the folder above it
    // that changed hands.
    const QString reason = refusedPathReason(foreign == QStringLiteral("/usr") ? foreign : log);
    EXPECT_TRUE(reason.contains(QStringLiteral("another user")) && reason.contains(foreign)) << reason.toStdString();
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
    // The unanswered request is recorded as well.
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

TEST(Paths, TheSuiteNeverTouchesTheRealStateFolder)
{
    // The test entry point put HOME and XDG_STATE_HOME in a temporary folder of this program.
    const QString state = stateFolder();
    EXPECT_TRUE(state.contains(QStringLiteral("kiv-test-home-"))) << state.toStdString();
    // section() drops the last part of the home path, so /tmp/x/home would give /tmp/x, and the
    // state folder must lie below that. This relies on the guards above having restored both
    // variables.
    EXPECT_TRUE(state.startsWith(QDir::homePath().section(QLatin1Char('/'), 0, -2))) << state.toStdString();
}
