#pragma once

#include <string>

// Where this run finds its data and keeps the player's files, chosen once at
// the start, before anything is read or written (assets/assets.h,
// files/player_files.h).
//
// A game built here and run from its build folder (the build marks it, see
// buildFolderMark) keeps today's ways: the player's files in the working
// folder, the data beside the program. An installed game finds its data
// from where its program lies (the folder the build compiled in, relative to
// /proc/self/exe, so that a moved prefix still works) or in
// ORBIVANE_DATA_DIR, and keeps the player's files apart from any install
// tree: settings in $XDG_CONFIG_HOME/orbivane, the table, its lock, replays
// and debug.irr in $XDG_STATE_HOME/orbivane. A player folder of the earlier
// layout ($XDG_DATA_HOME/orbivane, filled with links by a launcher) has its
// settings and table moved there once, with one line, and its launcher links
// removed; anything else in it stays.
//
// False, with a one-line reason, when there is no folder for the player's
// files (neither the XDG variable nor HOME set, or the folder cannot be made).
// With makeFolders false (a run that only reads, as --verify), nothing is
// made or moved: the folders are only named.
bool choosePlaces(std::string &why, bool makeFolders = true);

// The file the build puts beside the program in its build folder.
extern const char *const buildFolderMark;
