// The benchmark's yardstick is honest: bench/python_export_reference.py (Pillow + zipfile) makes
// the same package as `mvlayout export`, entry by entry, and mvlayout itself loads no Qt.
#include "formats/edit_data.hpp"
#include "support/file_content.hpp"
#include "support/zip_entries.hpp"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kiv::core;

namespace {

// Exports the same varied layouts with the built mvlayout and with a Python script, then walks
// both zip files side by side. Pictures are compared by their pixels, all other entries by their
// bytes, and times within a tolerance. The comparison runs once with the default look and once
// with a settings file, and is skipped where no Python with Pillow is found. A separate test lists
// the program's shared libraries with ldd. The paths come from the macros KIV_BINARY_DIR and
// KIV_SOURCE_DIR, which must be string literals for the joining to compile.
const QString kMvlayout = QStringLiteral(KIV_BINARY_DIR "/src/cli/mvlayout");

// A python3 that has Pillow (a pyenv shim may hide Debian's), or empty.
QString pythonWithPillow()
{
    for (const QString &python : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import PIL")});
        // A python that cannot be started makes waitForFinished return false, so the loop simply
        // moves on to the next one. Exit code 0 means that the import of PIL worked.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    // An empty string tells the caller to skip the test, not to fail it.
    return {};
}

CustomLayoutPtr layout(long long number, long long w, long long h, std::vector<WindowRatio> windows)
{
    return std::make_shared<const CustomLayout>(
        CustomLayout{customLayoutName(number), LayoutData{CanvasSize{w, h, SeqForm::Tuple}, std::move(windows)}});
}

// What differs from one picture to the next: letter-boxing both ways, overlaps and their order,
// no windows, windows beyond the canvas or narrower than a pixel, a full 32-window grid.
CustomLayoutList variedLayouts()
{
    CustomLayoutList list;
    list.set(1, layout(1, 1920, 1080, {WindowRatio::list(0, 0, 0.5, 0.5), WindowRatio::tuple(0.25, 0.25, 1, 1)}));
    list.set(2, layout(2, 1920, 1080, {}));
    list.set(3, layout(3, 1024, 768, {WindowRatio::tuple(0.1, 0.2, 0.6, 0.9)}));
    // The four numbers are left, top, right and bottom as fractions of the canvas. This window
    // starts 0.2 of the width left of the canvas and ends 0.3 of the height below it.
    list.set(4, layout(4, 1080, 1920, {WindowRatio::list(-0.2, 0.5, 0.4, 1.3)}));
    list.set(5, layout(5, 3840, 1200, {WindowRatio::list(0.5, 0.5, 0.501, 0.502), WindowRatio::list(0, 0, 1, 1)}));
    std::vector<WindowRatio> grid;
    // Eight columns by four rows, with a gap of 0.003 at the left and top of each cell. For i = 9,
    // column 1 and row 1, the window runs from (0.128, 0.253) to (0.25, 0.5).
    for (int i = 0; i < 32; ++i)
        grid.push_back(WindowRatio::tuple((i % 8) / 8.0 + 0.003, (i / 8) / 4.0 + 0.003, (i % 8) / 8.0 + 0.125,
                                          (i / 8) / 4.0 + 0.25));
    list.set(6, layout(6, 1920, 1080, grid));
    return list;
}

// The default of -1 stands for a run that did not start or did not end in time, so a check for 0
// fails on it.
struct Finished {
    int exitCode = -1;
    QString err;
};

// Sets TEMP for the child only; the test's own environment stays as it is.
Finished run(const QString &program, const QStringList &args, const QString &temp)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), temp);
    p.setProcessEnvironment(env);
    p.start(program, args);
    // On a timeout the QProcess destructor kills the child, so no run outlives this function.
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Brings both pictures to one pixel format, so that a different PNG colour type or compression
// does not count as a difference. Data that cannot be decoded gives a null image.
QImage decoded(const QByteArray &png)
{
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB888);
}

// The parameter is the text of a settings file; an empty one means that no --settings option is
// passed.
class PythonReference : public ::testing::TestWithParam<const char *> {};

} // namespace

TEST_P(PythonReference, MakesTheSamePackageAsMvlayout)
{
    const QString python = pythonWithPillow();
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 with Pillow (scripts/install-deps installs python3-pil)";
    // Two output folders let both packages be called Lobby.mvpak. The file name goes into the
    // package's contents, so different names would make the entries differ.
    QTemporaryDir temp, ours, theirs;
    ASSERT_TRUE(temp.isValid() && ours.isValid() && theirs.isValid());

    const std::vector<std::uint8_t> bytes = kiv::formats::writeEditData(variedLayouts());
    const QString input = temp.filePath(QStringLiteral("layouts.mvdata"));
    writeContent(input, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    QStringList extra;
    if (const QByteArray ini = GetParam(); !ini.isEmpty()) {
        const QString path = temp.filePath(QStringLiteral("setup.ini"));
        writeContent(path, ini);
        extra = {QStringLiteral("--settings"), path};
    }

    const QString oursPath = ours.filePath(QStringLiteral("Lobby.mvpak"));
    const QString theirsPath = theirs.filePath(QStringLiteral("Lobby.mvpak"));
    const QString work = temp.filePath(QStringLiteral("work"));
    const Finished mine = run(kMvlayout, QStringList{QStringLiteral("export"), input, oursPath} + extra, work);
    ASSERT_EQ(mine.exitCode, 0) << mine.err.toStdString();
    const Finished reference = run(python,
                              QStringList{QStringLiteral(KIV_SOURCE_DIR "/bench/python_export_reference.py"), input,
                                          theirsPath} + extra, work);
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    // isEmpty is also true for a folder that does not exist, so the programs may either empty this
    // folder or remove it.
    EXPECT_TRUE(QDir(work + QStringLiteral("/KIV-VELA_MV_Custom_Tool")).isEmpty()) << "a work folder was left";

    const std::vector<ZipEntryInfo> a = readZip(oursPath);
    const std::vector<ZipEntryInfo> b = readZip(theirsPath);
    // 15 entries: two for each of the six layouts and three more. Both sizes are asserted because
    // the loop indexes b with a's positions.
    ASSERT_EQ(a.size(), 2u + 6 * 2 + 1);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].name);
        // Entries are paired by position, so the order in the archive has to agree as well.
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].method, b[i].method);
        // Compares only bit 11, which in the ZIP format marks names as UTF-8; the other flags may
        // differ.
        EXPECT_EQ(a[i].flags & 0x800, b[i].flags & 0x800);
        // The programs run one after the other, so their time stamps cannot be expected to match
        // exactly.
        EXPECT_LE(std::abs(a[i].time().secsTo(b[i].time())), 60);
        if (a[i].name.ends_with(".png")) {
            const QImage mineImage = decoded(a[i].data);
            // Without this, two pictures that both failed to decode would compare as equal.
            ASSERT_FALSE(mineImage.isNull());
            EXPECT_EQ(mineImage, decoded(b[i].data));
        } else {
            EXPECT_EQ(a[i].data, b[i].data);
        }
    }
}

// The second look includes a fill_color of 300, above the 255 a colour channel can hold, so both
// programs must also treat an out-of-range value alike.
INSTANTIATE_TEST_SUITE_P(DefaultAndCustomLook, PythonReference,
                         ::testing::Values("",
                                           "[image]\nback_color = (10,20,30)\noutline_color = (200,0,0)\n"
                                           "fill_color = (300,200,100)\noutline_width = 3\n"));

TEST(MvlayoutProgram, LoadsNeitherQtNorIcu)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {kMvlayout});
    if (!ldd.waitForStarted())
        GTEST_SKIP() << "no ldd";
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    // Shows that ldd really listed libraries. On empty output the checks below would pass without
    // proving anything.
    ASSERT_TRUE(libraries.contains(QStringLiteral("libc.so"))) << libraries.toStdString();
    for (const char *heavy : {"libQt6", "libicu", "libdbus"})
        EXPECT_FALSE(libraries.contains(QString::fromUtf8(heavy))) << heavy << " in\n" << libraries.toStdString();
}
