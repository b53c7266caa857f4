#pragma once

// The command line's options, answered before anything is read or written.
// An option is an argument of "-" or "--" followed by a letter ("-5" is a
// size). The first one decides: -h or --help prints the usage, --version the
// version, on standard output, exit code 0 (1 when that output fails); any
// other option prints one line and the usage on standard error, exit code 2.
// Returns -1 for a command line without options: the game starts.
int answerOptions(int argc, const char *const *argv);
