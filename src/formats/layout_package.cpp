// The layout package writer: name checks, thumbnails, layout.json, the zip and the clean-up.
#include "formats/layout_package.hpp"

#include "formats/layout_json.hpp"
#include "formats/thumbnail.hpp"
#include "platform/paths.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kiv::formats {

namespace {

// One layout that goes into the package.
struct PlannedLayout {
    QString name;
    const core::CustomLayout *record;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

QString quoted(const std::string &utf8)
{
    return QLatin1Char('"') + QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        + QLatin1Char('"');
}

bool isValidUtf8(const std::string &s)
{
    const QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return text.toUtf8() == QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Chooses the layouts of the package and checks everything that comes from the loaded file
// before a single file is made.
bool planLayouts(const core::CustomLayoutList &list, const QString &base,
                 std::vector<PlannedLayout> *plan, QString *error)
{
    QSet<QString> fileNames;
    for (const auto &[number, record] : list.entries()) {
        // A record without a name (only from a foreign file) is named after its number.
        const std::string recordName = record->name ? *record->name : core::customLayoutName(number);
        const QString what = QStringLiteral("layout %1 %2").arg(number).arg(quoted(recordName));
        if (!record->layout || !record->layout->canvas_size || !record->layout->window)
            continue;
        if (!isValidUtf8(recordName))
            return fail(error, QStringLiteral("%1: the name is not valid text").arg(what));
        QString name = QString::fromUtf8(recordName.data(), static_cast<qsizetype>(recordName.size()));
        name.replace(QStringLiteral("cmv"), base);
        if (!isPlainFileName(name))
            return fail(error, QStringLiteral("%1: the name cannot be used as a file name").arg(what));

        const core::CanvasSize &canvas = *record->layout->canvas_size;
        if (canvas.width <= 0 || canvas.height <= 0)
            return fail(error, QStringLiteral("%1: the canvas size %2 × %3 has no area")
                                   .arg(what).arg(canvas.width).arg(canvas.height));
        const std::vector<core::WindowRatio> &windows = *record->layout->window;
        for (std::size_t i = 0; i < windows.size(); ++i)
            for (double v : windows[i].v)
                if (!std::isfinite(v))
                    return fail(error, QStringLiteral("%1: window %2 holds a value that is not a number")
                                           .arg(what).arg(i + 1));

        // Two layouts whose thumbnails would share a file (also where case is ignored) would
        // silently overwrite each other's picture.
        for (const QString &file : {name + QStringLiteral(".png"), name + QStringLiteral("s.png")}) {
            if (fileNames.contains(file.toCaseFolded()))
                return fail(error, QStringLiteral("%1: its thumbnail %2 would overwrite another layout's")
                                       .arg(what, file));
            fileNames.insert(file.toCaseFolded());
        }
        plan->push_back({name, record.get()});
    }
    return true;
}

bool writeThumbnails(const PlannedLayout &layout, const ThumbnailSettings &settings,
                     const QString &imagesFolder, QString *error)
{
    const core::CanvasSize &canvas = *layout.record->layout->canvas_size;
    std::vector<std::vector<double>> windows;
    windows.reserve(layout.record->layout->window->size());
    for (const core::WindowRatio &w : *layout.record->layout->window)
        windows.emplace_back(w.v.begin(), w.v.end());
    const auto width = static_cast<double>(canvas.width);
    const auto height = static_cast<double>(canvas.height);
    QString why;
    if (!renderThumbnail(width, height, windows, settings, LARGE_THUMBNAIL_WIDTH,
                         LARGE_THUMBNAIL_HEIGHT, LARGE_THUMBNAIL_OFFSET,
                         platform::joinPath(imagesFolder, layout.name + QStringLiteral(".png")), &why)
        || !renderThumbnail(width, height, windows, settings, SMALL_THUMBNAIL_WIDTH,
                            SMALL_THUMBNAIL_HEIGHT, SMALL_THUMBNAIL_OFFSET,
                            platform::joinPath(imagesFolder, layout.name + QStringLiteral("s.png")), &why))
        return fail(error, QStringLiteral("layout \"%1\": %2").arg(layout.name, why));
    return true;
}

// Each picture is independent of the others, so they are drawn and encoded on a few threads; a
// failure reports the first failing layout in the collection's order.
bool writeAllThumbnails(const std::vector<PlannedLayout> &plan, const ThumbnailSettings &settings,
                        const QString &imagesFolder, QString *error)
{
    std::vector<QString> failures(plan.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < plan.size();)
            writeThumbnails(plan[i], settings, imagesFolder, &failures[i]);
    };
    const std::size_t helpers =
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 4, plan.size() / 8 + 1}) - 1;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    for (const QString &why : failures)
        if (!why.isEmpty())
            return fail(error, why);
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()
        || !file.flush())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    file.close();
    return true;
}

// One archive entry: a folder (no data) or a file's bytes, with the time it was last changed.
struct ZipEntry {
    QByteArray name; // UTF-8, "/"-separated, folders ending in "/"
    QByteArray data;
    bool folder = false;
    qint64 mtime = 0;
};

bool collectEntries(const QString &base, const QString &workFolder, const QString &imagesFolder,
                    std::vector<ZipEntry> *entries, QString *error)
{
    auto modified = [](const QString &path) {
        return QFileInfo(path).lastModified().toSecsSinceEpoch();
    };
    const QByteArray prefix = base.toUtf8() + '/';
    entries->push_back({prefix, {}, true, modified(workFolder)});
    entries->push_back({prefix + "images/", {}, true, modified(imagesFolder)});

    // Every .png of the images folder, also those an earlier unfinished export left there, in
    // ascending order of their names' code points (the order of their UTF-8 bytes).
    QStringList pngs = QDir(imagesFolder).entryList({QStringLiteral("*.png")},
                                                    QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                                    QDir::NoSort);
    pngs.removeIf([](const QString &n) { return !n.endsWith(QStringLiteral(".png")); });
    std::vector<QByteArray> names;
    for (const QString &n : pngs)
        names.push_back(n.toUtf8());
    std::sort(names.begin(), names.end());
    for (const QByteArray &n : names) {
        const QString path = platform::joinPath(imagesFolder, QString::fromUtf8(n));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        entries->push_back({prefix + "images/" + n, file.readAll(), false, modified(path)});
    }
    const QString json = platform::joinPath(workFolder, QStringLiteral("layout.json"));
    QFile file(json);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1: %2").arg(json, file.errorString()));
    entries->push_back({prefix + "layout.json", file.readAll(), false, modified(json)});
    return true;
}

// Builds the zip in memory: every entry stored, with its time, names flagged UTF-8 where not ASCII.
bool buildZip(const std::vector<ZipEntry> &entries, QByteArray *out, QString *error)
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!buffer) {
        const QString why = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return fail(error, QStringLiteral("cannot make the archive: %1").arg(why));
    }
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
    zip_t *za = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerr);
    if (!za) {
        const QString why = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        return fail(error, QStringLiteral("cannot make the archive: %1").arg(why));
    }
    zip_error_fini(&zerr);
    zip_source_keep(buffer); // the archive's close must leave the bytes to us

    auto zipFail = [&](const QString &what) {
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        return fail(error, QStringLiteral("cannot make the archive (%1): %2").arg(what, why));
    };
    for (const ZipEntry &e : entries) {
        zip_int64_t index;
        if (e.folder) {
            index = zip_dir_add(za, e.name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t *data = zip_source_buffer(za, e.data.constData(),
                                                   static_cast<zip_uint64_t>(e.data.size()), 0);
            if (!data)
                return zipFail(QString::fromUtf8(e.name));
            index = zip_file_add(za, e.name.constData(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(data);
        }
        if (index < 0
            || zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) < 0
            || zip_file_set_mtime(za, static_cast<zip_uint64_t>(index),
                                  static_cast<time_t>(e.mtime), 0) < 0)
            return zipFail(QString::fromUtf8(e.name));
    }
    if (zip_close(za) < 0)
        return zipFail(QStringLiteral("close"));

    if (zip_source_open(buffer) < 0 || zip_source_seek(buffer, 0, SEEK_END) < 0)
        return fail(error, QStringLiteral("cannot read the archive back"));
    const zip_int64_t size = zip_source_tell(buffer);
    if (size < 0 || zip_source_seek(buffer, 0, SEEK_SET) < 0) {
        zip_source_close(buffer);
        return fail(error, QStringLiteral("cannot read the archive back"));
    }
    out->resize(static_cast<qsizetype>(size));
    const zip_int64_t got = zip_source_read(buffer, out->data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    if (got != size)
        return fail(error, QStringLiteral("cannot read the archive back"));
    return true;
}

} // namespace

QString packageBaseName(const QString &packagePath)
{
    const QString file = QFileInfo(packagePath).fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    for (qsizetype i = 0; i < dot; ++i)
        if (file[i] != QLatin1Char('.'))
            return file.left(dot);
    return file;
}

bool isPlainFileName(const QString &name)
{
    // A lone surrogate is not text; a pair (an emoji, a kanji outside the BMP) is one character.
    if (name.isEmpty() || !name.isValidUtf16() || name.contains(QStringLiteral(".."))
        || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:<>\"|?*").contains(c))
            return false;
    }
    // Windows opens a device, not a file, for these names, with or without an extension.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                        QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(stem))
        return false;
    if (stem.size() == 4 && (stem.startsWith(QStringLiteral("COM")) || stem.startsWith(QStringLiteral("LPT")))
        && stem[3].isDigit())
        return false;
    return true;
}

QString packageWorkFolder(const QString &baseName)
{
    return platform::joinPath(platform::exportWorkRoot(), baseName);
}

bool exportLayoutPackage(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                         const QString &packagePath, QString *error)
{
    if (list.empty())
        return fail(error, QStringLiteral("there are no layouts to export"));
    const QString base = packageBaseName(packagePath);
    if (!isPlainFileName(base))
        return fail(error, QStringLiteral("the package name \"%1\" cannot be used as a folder name").arg(base));
    std::vector<PlannedLayout> plan;
    if (!planLayouts(list, base, &plan, error))
        return false;

    const QString workFolder = packageWorkFolder(base);
    const QString imagesFolder = platform::joinPath(workFolder, QStringLiteral("images"));
    // A planted link or another user's folder is never followed or written into.
    if (const QString refused = platform::refusedPathReason(imagesFolder); !refused.isEmpty())
        return fail(error, QStringLiteral("the work folder cannot be used: %1").arg(refused));
    if (!platform::makePrivateFolder(imagesFolder))
        return fail(error, QStringLiteral("cannot create the folder %1").arg(imagesFolder));

    if (!writeAllThumbnails(plan, settings, imagesFolder, error))
        return false;
    std::vector<LayoutJsonEntry> json;
    json.reserve(plan.size());
    for (const PlannedLayout &layout : plan)
        json.push_back({layout.name.toStdString(), *layout.record->layout->window,
                        (layout.name + QStringLiteral(".png")).toStdString()});
    const std::string text = writeLayoutJson(json);
    if (!writeFile(platform::joinPath(workFolder, QStringLiteral("layout.json")),
                   QByteArray(text.data(), static_cast<qsizetype>(text.size())), error))
        return false;

    std::vector<ZipEntry> entries;
    QByteArray zipBytes;
    if (!collectEntries(base, workFolder, imagesFolder, &entries, error)
        || !buildZip(entries, &zipBytes, error))
        return false;

    // Written beside the target and renamed over it: the old file survives any failure.
    QSaveFile out(packagePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(zipBytes) != zipBytes.size() || !out.commit())
        return fail(error, QStringLiteral("cannot write %1: %2").arg(packagePath, out.errorString()));

    if (!QDir(workFolder).removeRecursively())
        return fail(error, QStringLiteral("the package was written, but the work folder %1 could not be removed")
                               .arg(workFolder));
    return true;
}

} // namespace kiv::formats
