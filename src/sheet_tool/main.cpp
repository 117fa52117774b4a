// mvlayout_sheet: the hand-over sheet of an edit-data file or a layout package as a PDF. mvlayout
// runs it for `mvlayout sheet`; its messages read as mvlayout's own.
#include "formats/file_io.hpp"
#include "formats/settings_file.hpp"
#include "formats/utf8.hpp"
#include "sheet/sheet_pdf.hpp"
#include "sheet_tool/sheet_arguments.hpp"
#include "sheet_tool/sheet_input.hpp"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kUsage[] = "usage: mvlayout sheet FILE.mvdata|FILE.mvpak OUT.pdf [--per-page 1|4] [--paper a4|letter]\n"
                          "                      [--settings SETUP.INI]\n"
                          "\n"
                          "  sheet   write a printable PDF of every layout: its monitor drawing and the\n"
                          "          X, Y, width and height of every window in the canvas' pixels\n";

// Returns the exit status 1, so that main can print the reason and leave in one statement. The
// reason can contain paths from the command line, so it goes through shownText before it is
// printed.
int refuse(const std::string &reason)
{
    std::fprintf(stderr, "mvlayout: %s\n", kiv::formats::shownText(reason).c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace kiv;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<sheet_tool::SheetArguments> parsed = sheet_tool::parseSheetArguments(args);
    // Help that was asked for goes to stdout with status 0, while a command line that does not
    // parse prints the same text to stderr with status 2. Status 1 is left to refuse().
    if (!parsed || parsed->help) {
        std::fputs(kUsage, parsed ? stdout : stderr);
        return parsed ? 0 : 2;
    }

    // Qt's own notes (a missing runtime folder and the like) are not the command's messages.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
#if !defined(_WIN32)
    // Fonts and painting only: no display is needed, nor wanted on a server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Qt picks its platform plugin while this object is constructed, so the variable above has to
    // be set before it.
    QGuiApplication app(argc, argv);

    formats::ThumbnailSettings settings;
    if (parsed->settings) {
        std::error_code ec;
        // The error_code overload does not throw. A missing file, a folder or a failed query gives
        // false, so `ec` itself needs no look.
        if (!std::filesystem::is_regular_file(formats::pathFromText(*parsed->settings), ec))
            return refuse("cannot read the settings file " + *parsed->settings);
        std::string reason;
        const auto read = formats::readSettingsFile(formats::pathFromText(*parsed->settings), &reason);
        if (!read)
            return refuse(reason);
        settings = *read;
    }

    std::string error;
    const std::filesystem::path input = formats::pathFromText(parsed->input);
    const auto layouts = sheet_tool::readSheetInput(input, &error);
    if (!layouts)
        return refuse(error);
    // Notes do not stop the run: they go to stderr, the sheet is still written and the status
    // stays 0.
    for (const std::string &note : layouts->notes)
        std::fprintf(stderr, "mvlayout: note: %s\n", formats::shownText(note).c_str());

    sheet::SheetRequest request;
    request.entries = layouts->entries;
    request.perPage = parsed->perPage;
    // A --paper option wins. Without one, the system locale's territory code, such as "US",
    // decides through paperForTerritory.
    request.paper = parsed->paper.value_or(
        core::paperForTerritory(QLocale::territoryToCode(QLocale::system().territory()).toStdString()));
    // Only the last part of the path is kept, so /data/Lobby.mvpak becomes Lobby.mvpak. sheetPdf
    // uses the same text as the document's title.
    request.header.fileName = QString::fromStdString(formats::pathText(input.filename()));
    request.header.date = QDate::currentDate().toString(Qt::ISODate);
    request.settings = settings;
    if (!sheet::writeSheetPdf(formats::pathFromText(parsed->output), request, &error))
        return refuse(error);
    return 0;
}
