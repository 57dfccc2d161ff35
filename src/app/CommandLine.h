#pragma once

#include <QString>

// What Vorello does without a window: "--import FILE...", "--export-mealmaster FILE",
// "--export-cooklang DIR", "--shopping-list FROM TO", "--export-ics FILE", "--find WORD..." and
// "--help", each with "--data-folder DIR" if given. Runs before any window system is touched, so
// it works where no display is available.
//
// Exit codes: 0 all went well (--find: an item was found); 1 a file could not be read or held no
// recipe (the others are still imported), a write failed, no meal is planned in the days asked
// for, or --find found nothing; 2 a wrong command line or a data folder that cannot be used; 3 a
// Vorello window has the data folder open (nothing is touched then; the three commands that only
// read the folder run all the same).
namespace CommandLine {

constexpr int NoCommand = -1;

// Runs the command the arguments ask for and returns its exit code; NoCommand when they ask for
// none of these, and the program opens its windows.
int run(int argc, char* argv[]);

QString helpText();

} // namespace CommandLine
