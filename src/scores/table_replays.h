#pragma once

#include "scores/HighScores.h"

#include <set>
#include <string>

// The replays of the high-score tables' entries: one file each in the
// folder "replays" beside the table's file, named by its entry. A replay is
// kept exactly while an entry of any table names it. Each change is made
// with the table's lock held (HighScoresFile::enter).

// The folder beside the table at tablePath.
std::string replaysFolder(const std::string &tablePath);
// The replay an entry names, as a path.
std::string replayPath(const std::string &tablePath, const std::string &name);

// A plain name of a file in that folder, as writeReplay makes them: letters,
// digits, dots, dashes and underscores, not starting with a dot, at most 64.
bool validReplayName(const std::string &name);

// The game's replay written for its entry, through the atomic replace, under
// a name no file has yet (its table's name, date and score); its name, or empty, with
// the line that tells why in why, when it cannot be written (told only once
// the table is written: a table that fails has its own line).
std::string writeReplay(const std::string &tablePath, const HighScore &entry, const std::string &tableName,
                        const std::string &bytes, std::string &why);

// The replays the entries of every mode's table name.
std::set<std::string> replayNames(const HighScoreTables &tables);
// Removes the replays named before that are named no more.
void removeReplaysLeft(const std::string &tablePath, const std::set<std::string> &before,
                       const std::set<std::string> &after);
void removeReplay(const std::string &tablePath, const std::string &name);
