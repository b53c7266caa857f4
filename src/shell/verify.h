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

// One file's line and status, as above.
int verifyReplay(const std::string &file, std::string &line);
