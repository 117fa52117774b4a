// Edit-data files on disk: a size-capped read and a save that never destroys the earlier file.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/edit_data_path.hpp"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kiv::formats {

// The whole content of a file, or nullopt and a reason when it cannot be read or is larger than
// `maxSize` bytes.
std::optional<QByteArray> readFileBytes(const QString &path, qint64 maxSize, QString *error);

// Replaces (or creates) the file through a temporary and a rename: a failed or interrupted write
// leaves the earlier file as it was.
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error);

// Reads an edit-data file; a file that cannot be read or is refused gives nullopt and a reason
// (`error`: the technical one, for the log; `userReason`: one line that names the file by its
// name and says what is wrong with it in plain words).
std::optional<core::CustomLayoutList> loadEditDataFile(const QString &path, QString *error,
                                                       QString *userReason = nullptr);

// Writes the collection as an edit-data file, atomically.
bool saveEditDataFile(const QString &path, const core::CustomLayoutList &list, QString *error);

} // namespace kiv::formats
