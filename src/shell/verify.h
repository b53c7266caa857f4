#pragma once

#include <string>
#include <vector>

// orbivane --verify [FILE...]: each replay re-run on the engine's null
// device as fast as it goes, one line each on standard output: its mode,
// score, rocks destroyed and length, and whether they match what the file
// claims. Without a file, every replay named in the player's tables. Exit
// status 0 when all match, 1 when one does not, 2 when one cannot be read
// (another version's or a damaged file among them). Touches no file.
int verifyReplays(const std::vector<std::string> &files);

// One file's line and status, as above. A replay of a table's entry is
// also held to the entry: its score and rocks must be the entry's.
struct HighScore;
int verifyReplay(const std::string &file, std::string &line, const HighScore *entry = nullptr);

// Every replay the entries of the table at tablePath name, one line each,
// read without writing anything (a broken table is reported, not moved).
int verifyTableReplays(const std::string &tablePath);
