// Usage text and the refusal line of mvlayout.
#include "cli/commands.hpp"

#include "formats/utf8.hpp"

#include <cstdio>

namespace kiv::cli {

// Writes the text mvlayout prints about itself: the full usage and the one-line refusal.
// printUsage picks its stream from the flag and leaves the exit status to the caller; main returns
// 2 after the stderr form and 0 after the stdout form. refuse prints its reason and hands back a
// status, so a command can end in a single return statement, as runSheet does. Neither function
// keeps state, so the order of calls does not matter.
void printUsage(bool toStderr)
{
    // Help that was asked for can be piped from stdout. After a wrong command line stdout stays
    // empty, so a redirected result never holds usage text.
    std::FILE *out = toStderr ? stderr : stdout;
    // Adjacent literals join into one string, and fputs adds no newline, so each row ends in its
    // own. Nothing ties this text to the comparisons in main: a new command has to be entered in
    // both places, and in the exit status table.
    std::fputs("usage: mvlayout dump FILE.mvdata\n"
               "       mvlayout build FILE.json OUT.mvdata\n"
               "       mvlayout export FILE.mvdata OUT.mvpak [--settings SETUP.INI]\n"
               "       mvlayout import PACKAGE.mvpak OUT.mvdata [--size WIDTHxHEIGHT]...\n"
               "       mvlayout sheet FILE.mvdata|FILE.mvpak OUT.pdf [--per-page 1|4] [--paper a4|letter]\n"
               "                      [--settings SETUP.INI]\n"
               "       mvlayout check FILE.mvdata|FILE.mvpak [--json] [--aspect 16:9|16:10|4:3|free]\n"
               "       mvlayout grid --rows R --columns C [--gap PX] [--margin PX] --size WxH --out FILE.mvdata\n"
               "\n"
               "  dump    print the layouts of an edit-data file as JSON on stdout\n"
               "  build   write an edit-data file from that JSON form\n"
               "  export  write a layout package (layout.json and thumbnails) from an edit-data file\n"
               "  import  write an edit-data file of a layout package's layouts (numbers from 1); a package\n"
               "          keeps no canvas sizes, so each is guessed from its thumbnail as the usual\n"
               "          size of its aspect (16:9 1920x1080, 16:10 1920x1200, 4:3 1024x768,\n"
               "          5:4 1280x1024); --size 3840x2160 gives every layout of that size's aspect\n"
               "          that size instead (once per aspect)\n"
               "  sheet   write a printable PDF of the layouts with every window's pixels\n"
               "  check   list what a receiver would show wrong (hidden windows, empty layouts, windows\n"
               "          off the source aspect (default 16:9), edges between pixels, duplicate\n"
               "          layouts, overlaps)\n"
               "  grid    write an edit-data file of one layout: R x C windows (32 at most), row by row,\n"
               "          PX pixels apart and from the edges; pixels left over go one each to the first\n"
               "          columns from the left and the first rows from the top\n"
               "\n"
               "exit status (--help: 0; a refusal names its reason on stderr):\n"
               "  dump    0 printed; 1 unreadable file or standard output not written; 2 wrong command line\n"
               "  build   0 written; 1 unreadable or invalid JSON, or OUT not written; 2 wrong command line\n"
               "  export  0 written; 1 unreadable file or settings, or OUT not written; 2 wrong command line\n"
               "  import  0 written; 1 unreadable package or OUT not written; 2 wrong command line or --size\n"
               "  sheet   0 written; 1 unreadable file or settings, or OUT not written; 2 wrong command line\n"
               "  check   0 no errors (warnings and notes allowed); 1 errors found; 2 unreadable file or\n"
               "          wrong command line\n"
               "  grid    0 written; 1 OUT not written; 2 wrong command line or numbers\n",
               out);
}

// The reason is passed without a program name or newline, since both are added here.
int refuse(const std::string &reason)
{
    // Reasons quote names and paths from files and the command line: never raw on a terminal.
    std::fprintf(stderr, "mvlayout: %s\n", formats::shownText(reason).c_str());
    // The same value for every reason, so a caller that needs another status, such as 2 for a
    // wrong command line, cannot pass this result on.
    return 1;
}

} // namespace kiv::cli
