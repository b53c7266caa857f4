#pragma once

#include <string>
#include <vector>

// The command line's options, answered before anything is read or written.
// An option is an argument of "-" or "--" followed by a letter ("-5" is a
// size). The first one that answers decides: -h or --help prints the usage,
// --version the version, on standard output, exit code 0 (1 when that output
// fails); an unknown option, or --renderer without a renderer's name, prints
// one line and the usage on standard error, exit code 2. Returns -1 for a
// command line the game starts with: none of those, whatever else it holds.
// --verify [FILE...] hands the files after it to verify, whose status is
// the exit code (without it, --verify is unknown).
using VerifyCommand = int (*)(const std::vector<std::string> &files);
int answerOptions(int argc, const char *const *argv, VerifyCommand verify = nullptr);

// What the options that start the game ask of this run (and of the settings
// saved for later runs): --renderer NAME (or --renderer=NAME), --windowed,
// --fullscreen; the last of the two modes counts.
struct RunOptions {
    std::string renderer; // empty: as the settings say
    int windowed = -1;    // 1 a window, 0 full screen, -1 as the settings say
};
RunOptions runOptions(int argc, const char *const *argv);

// The arguments that are neither options nor an option's name: the size and
// the mode's letter.
std::vector<const char *> plainArguments(int argc, const char *const *argv);
