// mvlayout export: the layout package of an edit-data file, without dialogs.
#include "cli/commands.hpp"

#include "formats/edit_data.hpp"
#include "formats/layout_package.hpp"
#include "formats/settings_file.hpp"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace kiv::cli {

namespace {

int refuse(const QString &reason)
{
    std::fprintf(stderr, "mvlayout: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

QString pathArgument(const std::string &arg)
{
    return QFile::decodeName(QByteArray(arg.data(), static_cast<qsizetype>(arg.size())));
}

} // namespace

// mvlayout export FILE.mvdata OUT.mvpak [--settings SETUP.INI]
int runExport(const std::vector<std::string> &args)
{
    std::vector<std::string> positional;
    std::optional<std::string> settingsArg;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--settings" && i + 1 < args.size() && !settingsArg) {
            settingsArg = args[++i];
        } else if (args[i].rfind("--", 0) == 0 || positional.size() == 2) {
            printUsage(true);
            return 2;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) {
        printUsage(true);
        return 2;
    }
    const QString inputPath = pathArgument(positional[0]);
    const QString packagePath = pathArgument(positional[1]);

    // Settings first, as the editor's save command reads them before anything else. A settings
    // file named on the command line must exist; without one the defaults hold.
    formats::ThumbnailSettings settings;
    if (settingsArg) {
        const QString settingsPath = pathArgument(*settingsArg);
        if (!QFileInfo(settingsPath).isFile())
            return refuse(QStringLiteral("cannot read the settings file %1").arg(settingsPath));
        std::string reason;
        const std::optional<formats::ThumbnailSettings> read =
            formats::_read_INI_(std::filesystem::path(settingsPath.toStdU16String()), &reason);
        if (!read)
            return refuse(QString::fromStdString(reason));
        settings = *read;
    }

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot read %1: %2").arg(inputPath, input.errorString()));
    const QByteArray bytes = input.readAll();
    std::string reason;
    const std::optional<core::CustomLayoutList> list = formats::readEditData(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
        &reason);
    if (!list)
        return refuse(QStringLiteral("%1: %2").arg(inputPath, QString::fromStdString(reason)));

    QString error;
    if (!formats::exportLayoutPackage(*list, settings, packagePath, &error))
        return refuse(error);
    return 0;
}

} // namespace kiv::cli
