// The crash-recovery copy's folder and file by the rules of the log and work folders: planted
// links, pipes, folders and other users' files are set aside unread, a linked or foreign state
// folder is never used, and the copy is written 0600 whatever was there.
#include "app/recovery_store.hpp"

#include "formats/edit_data.hpp"
#include "formats/edit_data_path.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// The mode a file has when the writer makes it private: seen here, in front of the C library's
// fchmod, so that a file created readable by others for a moment is caught too.
namespace {
// Holds the permission bits a file had at the latest fchmod call in the process. The value -1
// means no call has been seen since the last reset.
int modeBeforePrivate = -1;
}

// A definition in the test program is found before the C library's when the call is resolved
// dynamically, so fchmod calls from the store's code land here first. It records the mode and then
// forwards the call, so files still end up with the mode asked for.
extern "C" int fchmod(int fd, mode_t mode)
{
    struct stat info {};
    // The mode has to be read before the real call, which overwrites it. The mask 07777 drops the
    // file type bits, so a regular file of mode 0600 is recorded as 0600.
    if (::fstat(fd, &info) == 0)
        modeBeforePrivate = static_cast<int>(info.st_mode & 07777);
    using Real = int (*)(int, mode_t);
    // RTLD_NEXT looks up the next fchmod after this one in the search order. Calling it by name
    // here would recurse without end.
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fchmod"));
    return real(fd, mode);
}

using kiv::app::RecoveryStore;
using kiv::core::CustomLayout;
using kiv::core::CustomLayoutList;

namespace {

// Another user's id, for files this test plants as that user (needs root).
constexpr uid_t kOtherUser = 65534;

CustomLayoutList oneLayout()
{
    CustomLayoutList list;
    // The layout has a name but no layout data, which is enough to tell a restored collection from
    // an empty one.
    list.set(1, std::make_shared<const CustomLayout>(CustomLayout{"cmv001", std::nullopt}));
    return list;
}

QByteArray editData(const CustomLayoutList &list)
{
    const std::vector<std::uint8_t> bytes = kiv::formats::writeEditData(list);
    // QByteArray copies the bytes, so the result outlives the local vector.
    return {reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// Plants a file with exactly the given mode. The mode is set by chmod after the file is closed
// because a creation mode is cut by the umask: 0646 under umask 022 would become 0644.
bool writeFile(const QString &path, const QByteArray &bytes, mode_t mode = 0600)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A file that can't be opened gives the same empty result as an empty file, so a comparison only
// proves something against content that isn't empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Stat {
    bool exists = false;
    bool link = false;
    bool regular = false;
    mode_t mode = 0;
    uid_t owner = 0;
};

// Uses lstat so that a link is described itself and not its target. A dangling link therefore
// counts as existing, and a failed lstat leaves the defaults with exists false.
Stat lstatOf(const QString &path)
{
    struct stat info {};
    Stat out;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return out;
    out.exists = true;
    out.link = S_ISLNK(info.st_mode);
    out.regular = S_ISREG(info.st_mode);
    out.mode = info.st_mode & 07777;
    out.owner = info.st_uid;
    return out;
}

class RecoveryRules : public ::testing::Test {
public:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    QString at(const QString &name) const { return temp.path() + QLatin1Char('/') + name; }
    QString folder() const { return at(QStringLiteral("state")); }
    QString copy() const { return folder() + QStringLiteral("/recovery.mvdata"); }
    // The callback captures the fixture and joins level and text with a space, so tests match
    // lines such as "WARNING recovery copy not read: ...". A store must not outlive the fixture it
    // logs to.
    RecoveryStore store() { return RecoveryStore(folder(), [this](const std::string &level, const std::string &line) {
        logged.push_back(level + " " + line);
    }); }
    QStringList asideNames() const
    {
        // QDir::System is needed for pipes and dangling links to be listed at all. Without it
        // those rows would count no file set aside.
        return QDir(folder()).entryList({QStringLiteral("recovery.mvdata.unreadable-*")},
                                        QDir::AllEntries | QDir::System | QDir::Hidden);
    }
    // Giving a file to another user with chown needs root, so rows that do this ask here first.
    bool root() const { return ::geteuid() == 0; }

    QTemporaryDir temp;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(RecoveryRules, ACopyThatBreaksTheRulesIsSetAsideUnread)
{
    // The content is valid in the rows that plant it, so a refusal there can only come from what
    // kind of file it is or whose it is.
    const QByteArray good = editData(oneLayout());
    // Each row plants something in the copy's place; `fault` is the warning's words for it.
    const struct {
        const char *label;
        std::function<bool(RecoveryRules &)> plant;
        const char *fault;
        bool needsRoot;
    } cases[] = {
        {"a link to the user's own good copy", [&](RecoveryRules &t) {
             return writeFile(t.at(QStringLiteral("elsewhere.mvdata")), good) &&
                    QFile::link(t.at(QStringLiteral("elsewhere.mvdata")), t.copy());
         }, "is a symbolic link", false},
        {"a link to another user's file", [&](RecoveryRules &t) {
             const QString target = t.at(QStringLiteral("theirs.mvdata"));
             return writeFile(target, good, 0646) && ::chown(QFile::encodeName(target).constData(), kOtherUser, kOtherUser) == 0 &&
                    QFile::link(target, t.copy());
         }, "is a symbolic link", true},
        {"a dangling link", [](RecoveryRules &t) { return QFile::link(t.at(QStringLiteral("nothing")), t.copy()); },
         "is a symbolic link", false},
        {"a named pipe (reading it would wait forever)",
         [](RecoveryRules &t) { return ::mkfifo(QFile::encodeName(t.copy()).constData(), 0600) == 0; }, "is a named pipe",
         false},
        {"a folder", [](RecoveryRules &t) { return QDir().mkpath(t.copy()); }, "is a folder", false},
        {"another user's good copy", [&](RecoveryRules &t) {
             return writeFile(t.copy(), good) && ::chown(QFile::encodeName(t.copy()).constData(), kOtherUser, kOtherUser) == 0;
         }, "belongs to another user", true},
        {"a second name of a good copy (a hard link)", [&](RecoveryRules &t) {
             // Both names share one inode, so the planted copy is a regular file of the right user
             // and differs from an acceptable one only in its link count of 2.
             return writeFile(t.at(QStringLiteral("first.mvdata")), good) &&
                    ::link(QFile::encodeName(t.at(QStringLiteral("first.mvdata"))).constData(),
                           QFile::encodeName(t.copy()).constData()) == 0;
         }, "has other names (hard links)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsRoot && !root()) {
            std::fprintf(stderr, "row skipped: planting another user's file needs root\n");
            continue;
        }
        // Removing the temporary folder clears the previous row's files and set-aside copies,
        // which would otherwise upset the count of one below. Its path stays the same, and the
        // next line makes it again together with the state folder.
        ASSERT_TRUE(temp.remove());
        ASSERT_TRUE(QDir().mkpath(folder()));
        logged.clear();
        ASSERT_TRUE(c.plant(*this));
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        // Whatever stands under the copy's name counts as a copy here, even a dangling link. The
        // rules are applied when it is taken.
        ASSERT_TRUE(recovery.hasCopy());
        EXPECT_FALSE(recovery.takeCopy());
        // Checked with lstat, since an ordinary existence test would miss a dangling link left in
        // place.
        EXPECT_FALSE(lstatOf(copy()).exists);
        EXPECT_EQ(asideNames().size(), 1);
        ASSERT_EQ(logged.size(), 1u);
        // rfind with position 0 tests only for a prefix. The text after the fault names the place
        // the file was moved to, which the next check looks for.
        EXPECT_EQ(logged[0].rfind("WARNING recovery copy not read: " + QFile::encodeName(copy()).toStdString() + " " + c.fault, 0), 0u)
            << logged[0];
        EXPECT_NE(logged[0].find("; kept as "), std::string::npos) << logged[0];
    }
}

TEST_F(RecoveryRules, TheUsersOwnRegularCopyIsRestored)
{
    // A copy that others can read is still accepted: 0644 is no reason to refuse the user's own
    // regular file.
    for (const mode_t mode : {mode_t(0600), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(temp.remove());
        ASSERT_TRUE(QDir().mkpath(folder()));
        ASSERT_TRUE(writeFile(copy(), editData(oneLayout()), mode));
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        const auto back = recovery.takeCopy();
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->layouts == oneLayout());
        EXPECT_TRUE(back->file.isEmpty()) << "a copy without its file's names comes back without them";
        EXPECT_TRUE(asideNames().isEmpty());
    }
}

TEST_F(RecoveryRules, ACopyKeepsTheFilesItsCollectionBelongsTo)
{
    // The space and the accented letter make sure that names outside plain ASCII survive the round
    // trip.
    const kiv::editing::CollectionFile lobby{QStringLiteral("/site/lobby \u00e9.mvdata"), QStringLiteral("/site/lobby.mvpak")};
    const struct {
        const char *what;
        QByteArray planted; // written over the names after the copy; empty: left as written
        kiv::editing::CollectionFile expected;
    } cases[] = {
        {"as written", {}, lobby},
        {"a third line", QByteArrayLiteral("/a.mvdata\n/a.mvpak\n/b\n"), {}},
        {"no end of line", QByteArrayLiteral("/a.mvdata\n/a.mvpak"), {}},
        {"a NUL in a name", QByteArray("/a\0.mvdata\n/a.mvpak\n", 21), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(temp.remove());
        ASSERT_TRUE(QDir().mkpath(folder()));
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        recovery.write(oneLayout(), lobby);
        // The store writes a proper copy first and only the names file is replaced, so a row with
        // bad names tests those alone.
        if (!c.planted.isEmpty()) {
            ASSERT_TRUE(writeFile(copy() + QStringLiteral(".file"), c.planted));
        }
        const auto back = recovery.takeCopy();
        ASSERT_TRUE(back);
        // Names that can't be used cost only the names: the layouts still come back, with an empty
        // file pair.
        EXPECT_TRUE(back->layouts == oneLayout());
        EXPECT_EQ(back->file, c.expected);
        // Declining the copy removes the names with it.
        recovery.discard();
        EXPECT_FALSE(QFile::exists(copy() + QStringLiteral(".file")));
    }
}

TEST_F(RecoveryRules, ACopyIsReadUpToTheEditDataSizeLimitAndNoFurther)
{
    // Zeros (sparse): read at the limit and refused for what they hold; one byte more, not read.
    const std::string limit = std::to_string(kiv::formats::kEditDataMaxFileSize);
    // The limit itself is allowed. At exactly the limit the size message must be absent, and at
    // limit + 1 it must appear, which is what found says.
    const struct {
        std::int64_t size;
        const char *reason;
        bool found;
    } cases[] = {
        {kiv::formats::kEditDataMaxFileSize, " is larger than ", false},
        {kiv::formats::kEditDataMaxFileSize + 1, " is larger than ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_TRUE(temp.remove());
        ASSERT_TRUE(QDir().mkpath(folder()));
        logged.clear();
        {
            // The inner block closes the file before the store looks at it.
            QFile f(copy());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(c.size));
        }
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        EXPECT_FALSE(recovery.takeCopy());
        EXPECT_EQ(asideNames().size(), 1);
        ASSERT_EQ(logged.size(), 1u);
        // This warning says "not restored", where a file that breaks the rules on links, kind or
        // owner is reported as "not read".
        EXPECT_EQ(logged[0].rfind("WARNING recovery copy not restored: ", 0), 0u) << logged[0];
        EXPECT_EQ(logged[0].find(c.reason + limit + " bytes") != std::string::npos, c.found) << logged[0];
    }
}

TEST_F(RecoveryRules, AStateFolderThatIsALinkOrAnotherUsersIsNeverUsed)
{
    const struct {
        const char *label;
        std::function<bool(RecoveryRules &)> plant;
        const char *fault;
        bool needsRoot;
    } cases[] = {
        {"a link to another user's world-writable folder", [](RecoveryRules &t) {
             const QString target = t.at(QStringLiteral("shared"));
             return QDir().mkpath(target) && ::chmod(QFile::encodeName(target).constData(), 0777) == 0 &&
                    ::chown(QFile::encodeName(target).constData(), kOtherUser, kOtherUser) == 0 &&
                    QFile::link(target, t.folder());
         }, "is a symbolic link", true},
        {"a link to the user's own folder", [](RecoveryRules &t) {
             return QDir().mkpath(t.at(QStringLiteral("mine"))) && QFile::link(t.at(QStringLiteral("mine")), t.folder());
         }, "is a symbolic link", false},
        {"another user's folder", [](RecoveryRules &t) {
             return QDir().mkpath(t.folder()) && ::chmod(QFile::encodeName(t.folder()).constData(), 0777) == 0 &&
                    ::chown(QFile::encodeName(t.folder()).constData(), kOtherUser, kOtherUser) == 0;
         }, "belongs to another user", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.needsRoot && !root()) {
            std::fprintf(stderr, "row skipped: planting another user's folder needs root\n");
            continue;
        }
        ASSERT_TRUE(temp.remove());
        // Only the temporary folder is made again, not the state folder, because the row plants
        // that itself and a link can't be made over an existing name.
        ASSERT_TRUE(QDir().mkpath(temp.path()));
        logged.clear();
        ASSERT_TRUE(c.plant(*this));
        // The listing goes through a link, so it shows the content of the target folder, where a
        // wrongly made lock or copy would appear.
        const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        RecoveryStore recovery = store();
        EXPECT_FALSE(recovery.open());
        // Writing after a failed open must do nothing. The single log line expected below also
        // shows that it adds no second warning.
        recovery.write(oneLayout());
        // Neither the lock nor a copy was made in it.
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0], "WARNING crash recovery is off: " + QFile::encodeName(folder()).toStdString() + " " + c.fault);
    }

    // The user's own folder, made with a loose mode, is used and made private.
    ASSERT_TRUE(temp.remove());
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
    RecoveryStore recovery = store();
    EXPECT_TRUE(recovery.open());
    // The mode was set to 0755 above, so 0700 can only come from the store tightening it.
    EXPECT_EQ(lstatOf(folder()).mode, 0700u);
}

TEST_F(RecoveryRules, TheCopyIsWrittenPrivateWhateverWasThere)
{
    const struct {
        const char *label;
        std::function<bool(RecoveryRules &)> plant;
        // With mask 0277 a file created as 0600 would get 0600 & ~0277 = 0400, so the final 0600
        // depends on the mode being set explicitly afterwards.
        mode_t mask = 0;
    } cases[] = {
        {"nothing", [](RecoveryRules &) { return true; }},
        {"a copy of mode 0644", [](RecoveryRules &t) { return writeFile(t.copy(), "old", 0644); }},
        {"a link to a 0646 file", [](RecoveryRules &t) {
             return writeFile(t.at(QStringLiteral("target")), "target", 0646) &&
                    QFile::link(t.at(QStringLiteral("target")), t.copy());
         }},
        // A umask that takes the owner's own write bit still gives 0600.
        {"nothing, umask 0277", [](RecoveryRules &) { return true; }, 0277},
    };
    // The umask belongs to the whole process. At 0 it hides nothing, so a file created too openly
    // shows its real mode.
    const mode_t earlierMask = ::umask(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(temp.remove());
        ASSERT_TRUE(QDir().mkpath(folder()));
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        // Planted after open, unlike in the tests of reading, so that it is the write that meets
        // the old file or link.
        ASSERT_TRUE(c.plant(*this));
        ::umask(c.mask);
        // Reset just before the write, so a value left by the previous row or by open can't pass
        // for this one.
        modeBeforePrivate = -1;
        recovery.write(oneLayout());
        ::umask(0);
        // For the link row, a regular file here means the link was replaced and not followed.
        const Stat written = lstatOf(copy());
        EXPECT_TRUE(written.regular);
        EXPECT_EQ(written.mode, 0600u);
        // Under umask 0 too, the file was never open to others, not even before it was made private.
        EXPECT_NE(modeBeforePrivate, -1);
        // The mask 077 keeps the group and other bits: 0644 would leave 044 and fail, while 0600
        // or 0400 leaves 0.
        EXPECT_EQ(modeBeforePrivate & 077, 0) << std::oct << modeBeforePrivate;
        EXPECT_EQ(written.owner, ::geteuid());
        EXPECT_EQ(readFile(copy()), editData(oneLayout()));
        // Only the link row makes this target. Its content and its mode 0646 must both be
        // untouched, since writing or changing the mode through the link would alter them.
        if (lstatOf(at(QStringLiteral("target"))).exists) {
            EXPECT_EQ(readFile(at(QStringLiteral("target"))), QByteArray("target"));
            EXPECT_EQ(lstatOf(at(QStringLiteral("target"))).mode, 0646u);
        }
        EXPECT_TRUE(logged.empty()) << logged.front();
    }
    ::umask(earlierMask);
}

#endif

TEST_F(RecoveryRules, TitlesAndLabelsComeBackWithTheCopy)
{
    kiv::core::WindowRatio cam = kiv::core::WindowRatio::list(0, 0, 0.5, 0.5);
    cam.label = "Stage cam";
    CustomLayoutList list;
    list.set(1, std::make_shared<const CustomLayout>(CustomLayout{
                    "cmv001", kiv::core::LayoutData{kiv::core::CanvasSize{}, std::vector<kiv::core::WindowRatio>{cam}},
                    "Lobby main wall"}));
    {
        // The first store is destroyed at the end of this block, before a second one opens the
        // same folder as a new run would.
        RecoveryStore recovery = store();
        ASSERT_TRUE(recovery.open());
        recovery.write(list);
    }
    RecoveryStore again = store();
    ASSERT_TRUE(again.open());
    const auto back = again.takeCopy();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->layouts == list);
    // The title is checked by itself as well, so the test doesn't depend on whether comparing
    // layouts takes titles into account.
    EXPECT_EQ(back->layouts.entries().front().second->title, std::optional<std::string>("Lobby main wall"));
}
