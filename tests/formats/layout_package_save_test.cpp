// The save command's steps around the package dialog: settings first, then the package or nothing.
#include "formats/layout_package_save.hpp"
#include "support/zip_check.hpp"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kiv::formats;
using namespace kiv::core;

namespace {

// A single complete record under number 1: it has both a canvas and a window list, so the package
// step has something to draw and pack.
CustomLayoutList oneLayout()
{
    CustomLayoutList list;
    list.set(1, std::make_shared<const CustomLayout>(CustomLayout{
                    "cmv001", LayoutData{CanvasSize{}, std::vector<WindowRatio>{WindowRatio::list(0, 0, 1, 1)}}}));
    return list;
}

// Puts text into setup.ini inside dir and returns its path. The file is closed when f goes out of
// scope, so the bytes are written out before the caller hands the path on.
QString writeSettings(const QTemporaryDir &dir, const char *text)
{
    const QString path = dir.filePath(QStringLiteral("setup.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(LayoutSave, SettingsAreReadBeforeAnythingElse)
{
    QTemporaryDir dir;
    const QString broken = writeSettings(dir, "outline_width = 2\n[image]\n");
    // The empty list matters here: Nothing instead of Failed would mean that the collection was
    // looked at before the settings.
    for (const CustomLayoutList &list : {CustomLayoutList{}, oneLayout()}) {
        const LayoutSaveStart start = beginLayoutSave(list, broken);
        EXPECT_EQ(start.kind, LayoutSaveStart::Failed);
        EXPECT_TRUE(start.error.contains(QStringLiteral("line 1"))) << start.error.toStdString();
    }
}

TEST(LayoutSave, EmptyCollectionStopsWithoutDialog)
{
    QTemporaryDir dir;
    // missing.ini is never created. An absent settings file is no error, so the empty list alone
    // decides the result.
    const LayoutSaveStart start = beginLayoutSave({}, dir.filePath(QStringLiteral("missing.ini")));
    EXPECT_EQ(start.kind, LayoutSaveStart::Nothing);
    EXPECT_TRUE(start.error.isEmpty());
}

TEST(LayoutSave, SettingsGoToThePackageStep)
{
    QTemporaryDir dir;
    const QString path = writeSettings(dir, "[image]\nBACK_COLOR = (1,2,3)\noutline_width = 4\n");
    const LayoutSaveStart start = beginLayoutSave(oneLayout(), path);
    ASSERT_EQ(start.kind, LayoutSaveStart::AskForPackage);
    EXPECT_EQ(start.settings.backColor, (Rgb{1, 2, 3}));
    EXPECT_EQ(start.settings.outlineWidth, 4);

    // With a layout to save, an absent settings file gives the default settings.
    EXPECT_EQ(beginLayoutSave(oneLayout(), dir.filePath(QStringLiteral("missing.ini"))).settings,
              ThumbnailSettings{});
    EXPECT_EQ(settingsFilePath(QStringLiteral("/work")),
              QStringLiteral("/work/source/custom_mv_layout/setup.ini"));
}

TEST(LayoutSave, PackageStepGoesOnUnlessWritingFailed)
{
    QTemporaryDir temp, out;
    const QByteArray savedTemp = qgetenv("TEMP");
    // The work folder is made under TEMP, so the variable must point into the test's own folder
    // before the first package is written.
    qputenv("TEMP", QFile::encodeName(temp.path()));
    QString error;
    // Cancelled dialog: nothing written, the edit-data save follows.
    EXPECT_TRUE(finishPackageStep(oneLayout(), {}, QString(), &error));
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_TRUE(finishPackageStep(oneLayout(), {}, out.filePath(QStringLiteral("Lobby.mvpak")), &error))
        << error.toStdString();
    expectAcceptedByUnzip(out.filePath(QStringLiteral("Lobby.mvpak")));
    // The folder "no" does not exist under out, so the archive cannot be written there. This is
    // the one case of the three that stops the save.
    EXPECT_FALSE(finishPackageStep(oneLayout(), {}, out.filePath(QStringLiteral("no/Lobby.mvpak")), &error));
    EXPECT_FALSE(error.isEmpty());
    qputenv("TEMP", savedTemp);
}
