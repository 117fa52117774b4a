// Development aid: renders the main window offscreen to PNG files, the card list with a few
// layouts, the custom layout editor with several windows, one of them selected, and an error box.
#pragma once

#include <QString>
#include <QStringList>

namespace kiv::app {

// True when the command line asks for screenshots ("--screenshot DIR").
bool isScreenshotInvocation(int argc, char **argv);
// The whole screenshot run, in place of the editor: offscreen platform, PNGs into DIR. Returns
// the process exit code.
int screenshotMain(int argc, char **argv);
// With a running application: builds the editor's main class, fills it and writes the PNG files
// into `dir` (created when missing). Returns the files written; on failure none, and `error`
// says why.
QStringList writeScreenshots(const QString &dir, QString *error = nullptr);
// The README's pictures of the two views on a laptop (1366 x 768) and on a 4K monitor at 200 %
// (3840 x 2160 device pixels): "--screenshot-sizes DIR".
QStringList writeSizeScreenshots(const QString &dir, QString *error = nullptr);

} // namespace kiv::app
