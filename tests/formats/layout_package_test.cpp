// areaLayout package: archive entries and their order, stored data, times, UTF-8 names, layout.json,
// stray thumbnails, refused names and the file at the chosen path on failure.
#include "formats/layout_package.hpp"
#include "support/zip_check.hpp"
#include "support/scoped_environment.hpp"
#include "support/zip_entries.hpp"

#include "formats/layout_json.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace kiv::formats;
using namespace kiv::core;

namespace {

// Keeps the archive's order and any repeated name, so comparing the result with a list checks
// order and duplicates as well as presence.
std::vector<std::string> names(const std::vector<ZipEntryInfo> &entries)
{
    std::vector<std::string> out;
    for (const auto &e : entries)
        out.push_back(e.name);
    return out;
}

// Builds a record in which the name, the canvas or the windows can each be absent. The layout
// itself is always set here; a record with no layout at all has to be built directly.
CustomLayoutPtr record(std::optional<std::string> name, std::optional<CanvasSize> canvas,
                       std::optional<std::vector<WindowRatio>> windows)
{
    LayoutData data{canvas, windows};
    return std::make_shared<const CustomLayout>(CustomLayout{std::move(name), data});
}

// Builds a complete record, which the export accepts if its name and numbers are valid. Tests that
// do not care about the canvas get 1920 by 1080.
CustomLayoutPtr layout(const std::string &name, std::vector<WindowRatio> windows, long long w = 1920,
                       long long h = 1080)
{
    return record(name, CanvasSize{w, h, SeqForm::Tuple}, std::move(windows));
}

// Gives each test its own empty TEMP and its own empty target folder, so a test can plant files in
// the work folder beforehand and afterwards check both places for leftovers.
class LayoutPackage : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with an empty
    // folder path.
    void SetUp() override { ASSERT_TRUE(temp.isValid() && out.isValid()); }
    // Spells out where the export collects its files for a package with this base name. It has to
    // match the path used by the export, or planted files would go unnoticed and the checks for
    // removal would pass for nothing.
    QString workFolder(const QString &base) const
    {
        return temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/") + base;
    }
    QString target(const QString &file) const { return out.filePath(file); }

    // Covers three different shapes: windows in both list and tuple form, no windows at all, and a
    // canvas of another size. The numbers 1 to 3 and names cmv001 to cmv003 become Lobby001 to
    // Lobby003 in a package called Lobby.
    static CustomLayoutList threeLayouts()
    {
        CustomLayoutList list;
        list.set(1, layout("cmv001", {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0.5, 0, 1, 0.5)}));
        list.set(2, layout("cmv002", {}));
        list.set(3, layout("cmv003", {WindowRatio::tuple(0.25, 0.25, 0.75, 0.75)}, 1024, 768));
        return list;
    }

    QTemporaryDir temp; // stands in for the user's TEMP
    QTemporaryDir out;  // the folder the user chose
    // Must stay below temp, because members are initialised in declaration order and this one
    // reads temp.path(). Destruction runs the other way round, so it also goes before the folder
    // is deleted.
    ScopedEnvironment tempVariable{"TEMP", QFile::encodeName(temp.path())};
};

} // namespace

TEST_F(LayoutPackage, EntriesInOrderStoredWithLayoutJsonLast)
{
    const CustomLayoutList list = threeLayouts();
    QString error;
    ASSERT_TRUE(exportLayoutPackage(list, {}, target(QStringLiteral("Lobby.mvpak")), &error)) << error.toStdString();

    const std::vector<ZipEntryInfo> entries = readZip(target(QStringLiteral("Lobby.mvpak")));
    // The file name without its suffix becomes the top folder and also replaces the "cmv" at the
    // start of a layout name: cmv001 in Lobby.mvpak gives Lobby001.png, and Lobby001s.png for the
    // small thumbnail.
    EXPECT_EQ(names(entries), (std::vector<std::string>{
                                  "Lobby/", "Lobby/images/",
                                  "Lobby/images/Lobby001.png", "Lobby/images/Lobby001s.png",
                                  "Lobby/images/Lobby002.png", "Lobby/images/Lobby002s.png",
                                  "Lobby/images/Lobby003.png", "Lobby/images/Lobby003s.png",
                                  "Lobby/layout.json"}));
    for (const ZipEntryInfo &e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.method, 0); // stored
        EXPECT_EQ(e.compressedSize, e.size);
        EXPECT_EQ(e.flags & 0x800, 0); // ASCII names carry no UTF-8 flag
        // The difference is taken without its sign, since ZIP times have a resolution of two
        // seconds and may be rounded to either side of the real time.
        EXPECT_LE(std::abs(e.time().secsTo(QDateTime::currentDateTime())), 60);
    }
    EXPECT_EQ(entries[0].size, 0u);
    EXPECT_EQ(entries[1].size, 0u);

    // Two folder entries come first and then two images for each layout, so indexes 4 and 5 are
    // the large and small thumbnails of the second layout, the one without windows.
    const QImage large = QImage::fromData(entries[4].data, "PNG");
    const QImage small = QImage::fromData(entries[5].data, "PNG");
    EXPECT_EQ(large.size(), QSize(200, 120));
    EXPECT_EQ(small.size(), QSize(60, 36));
    // The layout without windows shows the empty monitor.
    EXPECT_EQ(large.pixelColor(100, 60), QColor(100, 100, 100));

    // The expected text comes from the same writer as the packed file, so the comparison proves
    // which names, windows and image files were passed on, not how they are formatted. The image
    // named is the large one.
    const std::string json = writeLayoutJson({
        {"Lobby001", *list.find(1)->layout->window, "Lobby001.png"},
        {"Lobby002", {}, "Lobby002.png"},
        {"Lobby003", *list.find(3)->layout->window, "Lobby003.png"},
    });
    EXPECT_EQ(entries.back().data.toStdString(), json);
    // Pins the literal text for an empty layout, CRLF line ends included, which the comparison
    // with the shared writer could not catch.
    EXPECT_NE(json.find("\"layout\": [],\r\n            \"window\": 0,"), std::string::npos);

    EXPECT_FALSE(QFileInfo::exists(workFolder(QStringLiteral("Lobby"))));
    // Hidden files are listed too, so a temporary file left beside the archive would fail the
    // test.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Lobby.mvpak")});
    expectAcceptedByUnzip(target(QStringLiteral("Lobby.mvpak")));
}

TEST_F(LayoutPackage, StrayThumbnailsOfAnUnfinishedExportArePackedToo)
{
    // Fills the work folder before the export runs, as an export that stopped halfway would leave
    // it.
    const QString images = workFolder(QStringLiteral("Lobby")) + QStringLiteral("/images");
    ASSERT_TRUE(QDir().mkpath(images));
    // The seconds are even on purpose: ZIP stores them in steps of two, so 5:06:08 comes back
    // exactly, while an odd second could not equal the stamp below.
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 8));
    // Each file holds its own name as content, so an entry can be traced back to its file. Of the
    // four only the two with a lower-case .png suffix are packed.
    for (const char *name : {"Lobby000.png", "zz-stray.png", "notes.txt", "UPPER.PNG"}) {
        QFile f(images + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
        // The buffered bytes must reach the file before its time is set, or the later write on
        // closing would change the time again.
        f.flush();
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    // The leftover layout.json has to be overwritten, not packed as it is.
    QFile stale(workFolder(QStringLiteral("Lobby")) + QStringLiteral("/layout.json"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    CustomLayoutList list;
    list.set(1, layout("cmv001", {WindowRatio::list(0, 0, 1, 1)}));
    QString error;
    ASSERT_TRUE(exportLayoutPackage(list, {}, target(QStringLiteral("Lobby.mvpak")), &error)) << error.toStdString();

    const std::vector<ZipEntryInfo> entries = readZip(target(QStringLiteral("Lobby.mvpak")));
    // Stray images are sorted in among the new ones by name: Lobby000 goes before Lobby001 and
    // zz-stray after Lobby001s, with layout.json still last.
    EXPECT_EQ(names(entries), (std::vector<std::string>{
                                  "Lobby/", "Lobby/images/", "Lobby/images/Lobby000.png",
                                  "Lobby/images/Lobby001.png", "Lobby/images/Lobby001s.png",
                                  "Lobby/images/zz-stray.png", "Lobby/layout.json"}));
    EXPECT_EQ(entries[2].data, QByteArray("Lobby000.png"));
    EXPECT_EQ(entries[2].time(), stamp); // each entry carries its file's time
    EXPECT_NE(entries.back().data, QByteArray("stale"));
    EXPECT_FALSE(QFileInfo::exists(workFolder(QStringLiteral("Lobby"))));
    expectAcceptedByUnzip(target(QStringLiteral("Lobby.mvpak")));
}

TEST_F(LayoutPackage, NonAsciiNamesAreFlaggedUtf8AndEscapedInJson)
{
    CustomLayoutList list;
    list.set(1, layout("cmv001", {WindowRatio::list(0, 0, 0.5, 0.5)}));
    QString error;
    const QString path = target(QStringLiteral("Caf\u00e9.mvpak"));
    ASSERT_TRUE(exportLayoutPackage(list, {}, path, &error)) << error.toStdString();

    const std::vector<ZipEntryInfo> entries = readZip(path);
    // Two folders, two thumbnails and layout.json make five; the index below relies on it.
    ASSERT_EQ(entries.size(), 5u);
    // The literal is split before 001 because a hex escape takes in every hex digit that follows,
    // so \xA9001 would be read as one oversized character.
    EXPECT_EQ(entries[2].name, "Caf\xC3\xA9/images/Caf\xC3\xA9" "001.png");
    // Folder entries and layout.json are flagged as well, since their paths also begin with the
    // non-ASCII package name.
    for (const ZipEntryInfo &e : entries)
        EXPECT_EQ(e.flags & 0x800, 0x800) << e.name;
    // Inside layout.json the same letter is written as a six-character ASCII escape, not as UTF-8
    // bytes.
    EXPECT_NE(entries.back().data.indexOf("\"name\": \"Caf\\u00e9001\""), -1);
    expectAcceptedByUnzip(path);
}

TEST_F(LayoutPackage, RecordsWithoutCanvasOrWindowsAreLeftOutAndUnnamedOnesGetTheirNumber)
{
    CustomLayoutList list;
    // The first record lacks windows, the second a canvas and the third any layout. The fourth is
    // kept, because an empty window list still counts as present, and only its name is missing.
    list.set(1, record("cmv001", CanvasSize{}, std::nullopt));
    list.set(2, record("cmv002", std::nullopt, std::vector<WindowRatio>{}));
    list.set(3, std::make_shared<const CustomLayout>(CustomLayout{"cmv003", std::nullopt}));
    list.set(4, record(std::nullopt, CanvasSize{}, std::vector<WindowRatio>{}));
    QString error;
    ASSERT_TRUE(exportLayoutPackage(list, {}, target(QStringLiteral("Hall.mvpak")), &error)) << error.toStdString();
    const std::vector<ZipEntryInfo> entries = readZip(target(QStringLiteral("Hall.mvpak")));
    // The unnamed record takes its number in the collection, padded to three digits: 4 becomes
    // Hall004. The records left out do not shift it to 001.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"Hall/", "Hall/images/", "Hall/images/Hall004.png",
                                                        "Hall/images/Hall004s.png", "Hall/layout.json"}));
    EXPECT_EQ(entries.back().data.count("\"name\""), 1);
    expectAcceptedByUnzip(target(QStringLiteral("Hall.mvpak")));
}

TEST_F(LayoutPackage, UnsafeOrCollidingLayoutsStopBeforeAnythingIsWritten)
{
    // Every case must be refused, with an error containing the text in named. Collisions are
    // judged by the final file names: cmv001 becomes Lobby001, which equals lobby001 when case is
    // ignored, and the small thumbnail of x is xs.png, which is also the large one of xs.
    struct Case {
        const char *what;
        std::vector<CustomLayoutPtr> records;
        const char *named;
    } cases[] = {
        {"parent folder", {layout("../evil", {})}, "\"../evil\""},
        {"slash", {layout("cmv/x", {})}, "\"cmv/x\""},
        {"backslash", {layout("a\\b", {})}, "\"a\\b\""},
        {"drive", {layout("C:evil", {})}, "\"C:evil\""},
        {"dots", {layout("..", {})}, "\"..\""},
        {"control character", {layout("a\tb", {})}, "\"a?b\""}, // shown safely in the message
        {"device name", {layout("CON", {})}, "\"CON\""},
        {"not UTF-8", {layout("a\xFF", {})}, "layout 1"},
        {"same name twice", {layout("cmv001", {}), layout("cmv001", {})}, "layout 2 \"cmv001\""},
        {"same file where case is ignored", {layout("cmv001", {}), layout("lobby001", {})}, "\"lobby001\""},
        {"small thumbnail of one is the large one of another", {layout("x", {}), layout("xs", {})}, "\"xs\""},
        {"no canvas area", {layout("cmv001", {}, 1920, 0)}, "layout 1 \"cmv001\""},
        {"not a number", {layout("cmv001", {WindowRatio::list(0, 0, NAN, 1)})}, "window 1"},
    };
    QFile old(target(QStringLiteral("Lobby.mvpak")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous package");
    old.close();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CustomLayoutList list;
        // Numbering starts at 1, so "layout 2" in an expected message is the second record of the
        // case.
        for (std::size_t i = 0; i < c.records.size(); ++i)
            list.set(static_cast<long long>(i) + 1, c.records[i]);
        QString error;
        EXPECT_FALSE(exportLayoutPackage(list, {}, target(QStringLiteral("Lobby.mvpak")), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        // An empty TEMP shows that all records are checked before the first folder is created, not
        // one by one while writing.
        EXPECT_TRUE(QDir(temp.path()).isEmpty()) << "the work folder was made";
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("the previous package"));
        old.close();
    }
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Lobby.mvpak")});
}

TEST_F(LayoutPackage, UnsafePackageNamesAreRefused)
{
    // A device name, a drive colon, a space before the suffix and two dots in a row are each
    // refused. "..mvpak" keeps its full text as base name, since leading dots do not start a
    // suffix, and so contains two dots in a row.
    for (const char *file : {"CON.mvpak", "a:b.mvpak", "tail .mvpak", "..mvpak", "a..b.mvpak"}) {
        SCOPED_TRACE(file);
        QString error;
        EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, target(QString::fromUtf8(file)), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QDir(temp.path()).isEmpty());
        EXPECT_TRUE(QDir(out.path()).isEmpty());
    }
}

TEST_F(LayoutPackage, APackageNamedLikeTheLogFolderLeavesTheLogsAlone)
{
    // The log folder lies beside the work folders. A package called logs would therefore use it as
    // its work folder, and that is removed after a successful export.
    const QString logs = workFolder(QStringLiteral("logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    QFile log(logs + QStringLiteral("/mv_custom_layout_tool.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("earlier lines\n");
    log.close();
    QString error;
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, target(QStringLiteral("logs.mvpak")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("log folder"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(log.fileName()));
    // Exactly one name in the list means that nothing was added either, such as an images folder.
    EXPECT_EQ(QDir(logs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("mv_custom_layout_tool.log")});
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    // Another name in the same folder exports as before.
    EXPECT_TRUE(exportLayoutPackage(threeLayouts(), {}, target(QStringLiteral("logs2.mvpak")), &error)) << error.toStdString();
}

TEST_F(LayoutPackage, FailedWritesLeaveThePreviousFileAndGiveTheReason)
{
    // The stages below block one step of the export each and then clear the obstacle, so that the
    // next stage gets further. After each of the first three the old package is read back to show
    // it is unchanged.
    const QString path = target(QStringLiteral("Lobby.mvpak"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the previous package");
    old.close();

    // A file where the work folder belongs: the folder cannot be made.
    ASSERT_TRUE(QDir().mkpath(temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool")));
    QFile blocker(workFolder(QStringLiteral("Lobby")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Lobby"))) << error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the previous package"));
    old.close();
    ASSERT_TRUE(blocker.remove());

    // A folder where a thumbnail belongs: the export stops and names that layout.
    const QString images = workFolder(QStringLiteral("Lobby")) + QStringLiteral("/images");
    // mkpath makes a folder with the name of an image file, and a folder cannot be opened for
    // writing.
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("/Lobby002s.png")));
    error.clear();
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Lobby002s.png"))) << error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the previous package"));
    old.close();
    // Clears the obstacle together with everything the stopped export left, so the next failure
    // can only come from the next obstacle.
    ASSERT_TRUE(QDir(workFolder(QStringLiteral("Lobby"))).removeRecursively());

    // A folder where layout.json belongs.
    ASSERT_TRUE(QDir().mkpath(workFolder(QStringLiteral("Lobby")) + QStringLiteral("/layout.json")));
    error.clear();
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("layout.json: Is a directory"))) << error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the previous package"));
    old.close();
    ASSERT_TRUE(QDir(workFolder(QStringLiteral("Lobby"))).removeRecursively());

    // A chosen folder that does not exist. The stopped export leaves what it made in the work
    // folder, as if it had been written there.
    const QString nowhere = out.path() + QStringLiteral("/missing/Lobby.mvpak");
    error.clear();
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, nowhere, &error));
    EXPECT_TRUE(error.contains(nowhere)) << error.toStdString();
    QFile leftJson(workFolder(QStringLiteral("Lobby")) + QStringLiteral("/layout.json"));
    ASSERT_TRUE(leftJson.open(QIODevice::ReadOnly));
    EXPECT_TRUE(leftJson.readAll().startsWith("{\r\n    \"mv_layout\": ["));
    EXPECT_TRUE(
        QFileInfo::exists(workFolder(QStringLiteral("Lobby")) + QStringLiteral("/images/Lobby003s.png")));

    // A successful export replaces the previous file as a whole.
    ASSERT_TRUE(exportLayoutPackage(threeLayouts(), {}, path, &error)) << error.toStdString();
    // Two folders, three layouts with two thumbnails each, and layout.json make nine.
    EXPECT_EQ(readZip(path).size(), 9u);
    expectAcceptedByUnzip(path);
}

TEST_F(LayoutPackage, PlantedLinksAndOtherUsersWorkFoldersAreRefused)
{
    const QString path = target(QStringLiteral("Lobby.mvpak"));
    const QString app = temp.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool");
    // Must stay empty throughout: any file in it would have been written through one of the links.
    QTemporaryDir elsewhere; // where a planted link would send our files
    struct Case {
        const char *what;
        QString linkAt;
    };
    const Case cases[] = {{"the application folder is a link", app},
                          {"the work folder is a link", workFolder(QStringLiteral("Lobby"))}};
    for (const Case &c : cases) {
        // Each round starts without the application folder. In the first case the link takes its
        // place; in the second a real one is made again, because the link needs a parent to sit
        // in.
        ASSERT_TRUE(QDir().mkpath(app));
        ASSERT_TRUE(QDir(app).removeRecursively());
        if (c.linkAt != app) {
            ASSERT_TRUE(QDir().mkpath(app));
        }
        ASSERT_TRUE(QFile::link(elsewhere.path(), c.linkAt)) << c.what;
        QString error;
        EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, path, &error)) << c.what;
        EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << c.what << ": something was written through the link";
        EXPECT_FALSE(QFile::exists(path)) << c.what;
        // Removes the link itself and not the folder it points to, which leaves the path free for
        // the next case.
        ASSERT_TRUE(QFile::remove(c.linkAt));
    }

    // Another user's work folder, made before us, is not written into.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a folder that belongs to another user";
    // Both link cases have already run by now, so a run without root still checks them before it
    // is reported as skipped.
    ASSERT_TRUE(QDir().mkpath(workFolder(QStringLiteral("Lobby"))));
    // The test runs as root here, so any other user id makes the folder foreign to the process.
    // Root could still write into it, which means the refusal comes from comparing owners and not
    // from a denied write.
    ASSERT_EQ(::chown(QFile::encodeName(workFolder(QStringLiteral("Lobby"))).constData(), 65534, 65534), 0);
    QString error;
    EXPECT_FALSE(exportLayoutPackage(threeLayouts(), {}, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("another user"))) << error.toStdString();
    EXPECT_TRUE(QDir(workFolder(QStringLiteral("Lobby"))).isEmpty());
}

TEST_F(LayoutPackage, WithoutTempTheWorkFolderIsPrivateInTheStateFolder)
{
    QTemporaryDir state;
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    // Undoes the fixture's setting so that the lookup has to fall back to the state folder.
    qunsetenv("TEMP");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    // The fallback has an extra "work" level, which the path under TEMP does not have.
    const QString root = state.path() + QStringLiteral("/KIV-VELA_MV_Custom_Tool/work");
    EXPECT_EQ(packageWorkFolder(QStringLiteral("Lobby")), root + QStringLiteral("/Lobby"));
    QString error;
    EXPECT_TRUE(exportLayoutPackage(threeLayouts(), {}, target(QStringLiteral("Lobby.mvpak")), &error))
        << error.toStdString();
    // QFile::permissions also reports the current user's rights as separate User flags, so these
    // are masked out together with the owner's. Whatever remains would be a right for the group or
    // for others.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    EXPECT_EQ(QFile::permissions(root) & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::Permissions{});
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/Lobby"))) << "the work folder is removed after the export";
    // qgetenv gives an empty array for an unset variable, so in that case the variable is removed
    // again instead of being set to an empty value.
    if (savedState.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", savedState);
}

TEST_F(LayoutPackage, EmptyCollectionIsRefused)
{
    QString error;
    // Refused even though the save command already stops on an empty collection, so the export
    // does not depend on its caller for this.
    EXPECT_FALSE(exportLayoutPackage({}, {}, target(QStringLiteral("Lobby.mvpak")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST(LayoutPackageNames, BaseNameAndPlainFileNames)
{
    // Only the last suffix is cut off: a.b.mvpak gives a.b, and a bare trailing dot goes as well.
    // Leading dots belong to the name, so .mvpak and ..x stay whole.
    const std::pair<const char *, const char *> bases[] = {
        {"/d/Lobby.mvpak", "Lobby"}, {"/d/a.b.mvpak", "a.b"}, {"/d/Lobby", "Lobby"},
        {"/d/.mvpak", ".mvpak"}, {"/d/..x", "..x"}, {"/d/x.", "x"},
    };
    for (const auto &[path, base] : bases)
        EXPECT_EQ(packageBaseName(QString::fromUtf8(path)), QString::fromUtf8(base)) << path;

    // Near misses that must pass: COM and LPT are device names only with a digit after them, and
    // con1 is none at all. The four-byte UTF-8 characters become surrogate pairs in a QString and
    // are valid as long as both halves are there.
    for (const char *ok : {"Lobby001", "Caf\xC3\xA9", ".hidden", "a b", "con1", "COM", "LPT",
                           "cmv\xF0\x9F\x8E\xA5", "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6"})
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(ok))) << ok;
    // Only text that is not text: a surrogate without its partner, or a pair the wrong way round.
    const char16_t high = 0xD83C, low = 0xDFA5;
    for (const QString &lone : {QString(QChar(high)), QStringLiteral("cmv") + QChar(low),
                                QString(QChar(high)) + QStringLiteral("x"), QString(QChar(low)) + QChar(high)})
        EXPECT_FALSE(isPlainFileName(lone)) << lone.size();
    // Device names are refused in any case and also with a suffix, as in nul, Aux.txt and com1. A
    // dot or space at the end is refused too, and so are two dots in a row anywhere in the name.
    for (const char *bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:", "x\x7f", "a..b", "x.", "x ",
                            "nul", "Aux.txt", "com1", "LPT9", "a*b", "a?b", "a|b", "a<b", "a\"b"})
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(bad))) << bad;
}

namespace {

// The archive's bytes with every entry's modification time zeroed: two exports made a second
// apart differ only there.
QByteArray withoutTimes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray zip = file.readAll();
    // The end record closes the archive, so the search runs from the back. The length is given
    // because the signature contains control bytes and is meant as exactly four bytes.
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0)
        return zip;
    // The end record holds the number of entries at offset 10 and the start of the central
    // directory at offset 16.
    const std::uint32_t count = le(zip, eocd + 10, 2);
    qsizetype at = le(zip, eocd + 16, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each central header stores at offset 42 where the entry's local header begins. The time
        // is kept in both places, so both have to be cleared.
        const qsizetype local = le(zip, at + 42, 4);
        // Time and date take two bytes each and stand together, at offset 12 here and at offset 10
        // in the local header. Four bytes replace four, so the stored offsets stay valid.
        zip.replace(at + 12, 4, QByteArray(4, '\0'));
        zip.replace(local + 10, 4, QByteArray(4, '\0'));
        // A central header has 46 fixed bytes, followed by the name, the extra field and the
        // comment, whose lengths are at 28, 30 and 32. The entry "Lobby/" with neither of the last
        // two moves on by 46 + 6 = 52.
        at += 46 + le(zip, at + 28, 2) + le(zip, at + 30, 2) + le(zip, at + 32, 2);
    }
    return zip;
}

} // namespace

TEST_F(LayoutPackage, TitlesAndLabelsLeaveThePackageAsItWas)
{
    // What a receiver reads is the same whether or not the user named anything.
    const CustomLayoutList plain = threeLayouts();
    CustomLayoutList named;
    for (const auto &[number, record] : plain.entries()) {
        // The records in the list are const and shared, so each is copied before it gets a title;
        // plain keeps its records without title or labels.
        auto copy = std::make_shared<CustomLayout>(*record);
        copy->title = "Lobby main wall " + std::to_string(number) + " \u4f1a\u8b70\u5ba4";
        int k = 0;
        // The windows can be reached without a check because threeLayouts gives every record a
        // list. The second one is empty and gets a title only.
        for (WindowRatio &w : *copy->layout->window)
            w.label = "Stage cam " + std::to_string(++k);
        named.set(number, copy);
    }
    // The second archive needs a folder of its own because both must be called Lobby.mvpak: the
    // base name is part of every entry path and would otherwise make the bytes differ.
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString namedPath = other.filePath(QStringLiteral("Lobby.mvpak"));
    QString error;
    ASSERT_TRUE(exportLayoutPackage(plain, {}, target(QStringLiteral("Lobby.mvpak")), &error)) << error.toStdString();
    ASSERT_TRUE(exportLayoutPackage(named, {}, namedPath, &error)) << error.toStdString();
    const QByteArray a = withoutTimes(target(QStringLiteral("Lobby.mvpak")));
    // Guards the comparison below, which would also hold for two empty results.
    EXPECT_GT(a.size(), 1000);
    // Compared inside EXPECT_TRUE so that a failure does not print both archives byte by byte.
    EXPECT_TRUE(a == withoutTimes(namedPath));
}
