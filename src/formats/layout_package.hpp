// The layout package (.mvpak): thumbnails and layout.json made in a private work folder, then
// zipped into the chosen file. The Qt face of package_writer.hpp.
#pragma once

#include "core/custom_layout.hpp"
#include "formats/package_writer.hpp"
#include "formats/thumbnail_settings.hpp"
#include "formats/thumbnail_sizes.hpp"

#include <QString>

namespace kiv::formats {

// B: the file name without its folder and its last extension ("Lobby" for ".../Lobby.mvpak").
// Leading dots do not start an extension (".mvpak" stays ".mvpak").
QString packageBaseName(const QString &packagePath);

// True when `name` can be used as one file or folder name on every desktop: valid text (no lone
// surrogate), not empty, no path separator, no "..", no drive colon, no control character, none of
// Windows' reserved characters or device names, no trailing blank or dot. Any other character,
// also outside the Basic Multilingual Plane, is allowed.
bool isPlainFileName(const QString &name);

// The work folder of a package named B: B in platform::exportWorkRoot().
QString packageWorkFolder(const QString &baseName);

// Writes the package of `list` to `packagePath`: two thumbnails per layout that has a canvas size
// and a window list, layout.json, and the zip; then removes the work folder. On failure returns
// false with a reason for the user; the file at `packagePath` is then left as it was. A layout
// name or package name that is not a plain file name stops the export before anything is written.
bool exportLayoutPackage(const core::CustomLayoutList &list, const ThumbnailSettings &settings,
                         const QString &packagePath, QString *error);

} // namespace kiv::formats
