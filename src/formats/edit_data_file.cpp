// Edit-data file reading and atomic saving.
#include "formats/edit_data_file.hpp"

#include "formats/edit_data.hpp"
#include "formats/pickle_reader.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kiv::formats {

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

std::optional<QByteArray> readFileBytes(const QString &path, qint64 maxSize, QString *error)
{
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        setError(error, QStringLiteral("%1 is a folder, not a file").arg(path));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (file.size() > maxSize) {
        setError(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxSize));
        return std::nullopt;
    }
    // Read one byte past the cap, in case the file grows while it is read.
    QByteArray bytes = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > maxSize) {
        setError(error, QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxSize));
        return std::nullopt;
    }
    return bytes;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<core::CustomLayoutList> loadEditDataFile(const QString &path, QString *error,
                                                       QString *userReason)
{
    const QString name = QFileInfo(path).fileName();
    QString readError;
    auto bytes = readFileBytes(path, kEditDataMaxFileSize, &readError);
    if (!bytes) {
        setError(error, readError);
        setError(userReason, QString(readError).replace(path, name));
        return std::nullopt;
    }
    const std::span<const std::uint8_t> stream(reinterpret_cast<const std::uint8_t *>(bytes->constData()),
                                               std::size_t(bytes->size()));
    std::string reason;
    PickleFailure failure = PickleFailure::Malformed;
    std::optional<core::CustomLayoutList> list;
    if (auto doc = readPickle(stream, &reason, {}, &failure)) {
        list = editDataFromPickle(*doc, &reason);
        if (!list)
            setError(userReason, QStringLiteral("%1 does not hold a collection of layouts").arg(name));
    } else if (failure == PickleFailure::Truncated) {
        setError(userReason, QStringLiteral("%1 is cut short: the file is damaged or incomplete").arg(name));
    } else if (failure == PickleFailure::NotPlainData) {
        setError(userReason, QStringLiteral("%1 holds more than layout data (program objects) and is never loaded").arg(name));
    } else {
        setError(userReason, QStringLiteral("%1 is not an edit-data file").arg(name));
    }
    if (!list)
        setError(error, QStringLiteral("%1: %2").arg(path, QString::fromStdString(reason)));
    return list;
}

bool saveEditDataFile(const QString &path, const core::CustomLayoutList &list, QString *error)
{
    const std::vector<std::uint8_t> bytes = writeEditData(list);
    return writeFileAtomically(
        path,
        QByteArray::fromRawData(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())),
        error);
}

} // namespace kiv::formats
