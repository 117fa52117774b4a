// Edit-data files by QString path: the Qt face of edit_data_path.hpp and file_io.hpp.
#include "formats/edit_data_file.hpp"

#include "formats/edit_data.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "formats/pickle_reader.hpp"
#include "formats/utf8.hpp"

#include <QFile>
#include <QFileInfo>

namespace kiv::formats {

namespace {

// Goes through QFile::encodeName so that the standard library opens the path under the same bytes
// Qt would use for it.
std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

void setError(QString *error, const std::string &text)
{
    // The length is passed along, so the text need not end in a zero byte; the null check is left
    // to the QString overload.
    setError(error, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

std::optional<QByteArray> readFileBytes(const QString &path, qint64 maxSize, QString *error)
{
    std::string why;
    const std::optional<std::string> bytes = readWholeFile(nativePath(path), maxSize, &why);
    if (!bytes) {
        setError(error, why);
        return std::nullopt;
    }
    return QByteArray::fromStdString(*bytes);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    std::string why;
    // The view points into the caller's QByteArray without a copy, and its explicit size keeps
    // zero bytes inside the data.
    if (replaceFileAtomically(nativePath(path), std::string_view(bytes.constData(), std::size_t(bytes.size())), &why))
        return true;
    setError(error, why);
    return false;
}

// Works in three steps: read the bytes, parse the pickle, then check its shape as layouts. The
// first step to fail decides both messages, and on success neither string is touched.
std::optional<core::CustomLayoutList> loadEditDataFile(const QString &path, QString *error,
                                                       QString *userReason)
{
    // The message names the file as the reasons show paths: controls and the like as "?".
    const auto shown = [](const QString &text) { return QString::fromStdString(shownText(text.toStdString())); };
    const QString name = shown(QFileInfo(path).fileName());
    QString readError;
    auto bytes = readFileBytes(path, kEditDataMaxFileSize, &readError);
    if (!bytes) {
        setError(error, readError);
        // The read error quotes the path in its shown form, so that form is searched for: "cannot
        // open /a/b.mvdata: ..." becomes "cannot open b.mvdata: ...". The replacement runs on a
        // copy because QString::replace changes the string in place.
        setError(userReason, QString(readError).replace(shown(path), name));
        return std::nullopt;
    }
    // Only a view of `bytes`, which must stay alive and unchanged while the stream is parsed.
    const std::span<const std::uint8_t> stream(reinterpret_cast<const std::uint8_t *>(bytes->constData()),
                                               std::size_t(bytes->size()));
    std::string reason;
    // Starts as Malformed, the value that leads to the general "not an edit-data file" message
    // below.
    PickleFailure failure = PickleFailure::Malformed;
    std::optional<core::CustomLayoutList> list;
    if (auto doc = readPickle(stream, &reason, {}, &failure)) {
        // Here the pickle itself was sound, so a refusal concerns its content and gets its own
        // wording.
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
    // `reason` comes from whichever step refused the stream, parsing or the shape check.
    if (!list)
        setError(error, QStringLiteral("%1: %2").arg(shown(path), shown(QString::fromStdString(reason))));
    return list;
}

bool saveEditDataFile(const QString &path, const core::CustomLayoutList &list, QString *error)
{
    std::string why;
    if (saveEditDataAt(nativePath(path), list, &why))
        return true;
    setError(error, why);
    return false;
}

} // namespace kiv::formats
