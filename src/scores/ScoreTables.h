#pragma once

#include "scores/HighScores.h"
#include "scores/HighScoresFile.h"

#include <cstddef>
#include <string>
#include <vector>

// The high-score tables a game shows and enters, one per mode, with their
// file; and the place of the entry just added, marked in the menu until the
// next game.
class ScoreTables
{
  public:
    // names: the tables' names in the file, as HighScoresFile takes them.
    // kept: false for a game that reads and writes no player's file (one
    // re-run to verify a replay): its tables start empty and are never saved.
    ScoreTables(std::vector<std::string> names, bool kept);

    bool kept() const { return kept_; }
    const HighScores &of(std::size_t mode) const { return tables_.of(mode); }
    const std::string &path() const { return file_.path(); }

    // The tables as the file holds them now, read without the lock: no
    // frame waits for another program.
    void readCurrent();
    // A broken file that readCurrent found moved aside, once the lock allows
    // (tried once per call, as HighScoresFile's try* are).
    void repair(unsigned now);
    // The entry added to the mode's table as the file holds it, with its
    // game's replay, and marked: at once, the lock waited for.
    void enter(const HighScore &entry, std::size_t mode, const std::string &replay);
    // The same, for a frame: false, having done nothing, while another
    // program keeps the lock; place: the entry's, or -1.
    bool tryEnter(unsigned now, const HighScore &entry, std::size_t mode, const std::string &replay,
                  int &place);

    // The place of the entry just added, or -1.
    int marked() const { return marked_; }
    void unmark() { marked_ = -1; }

  private:
    HighScoresFile file_;
    HighScoreTables tables_;
    bool kept_;
    int marked_ = -1;
};
