#pragma once

#include "files/player_files.h"
#include "game/GameMode.h"
#include "game/HighScores.h"

#include <string>

class TiXmlDocument;

// The tables of the ways to play, one each.
struct HighScoreTables {
    HighScores classic, storm;

    HighScores &of(GameMode mode) { return mode == GameMode::storm ? storm : classic; }
    const HighScores &of(GameMode mode) const { return mode == GameMode::storm ? storm : classic; }
};

// The tables in a parsed document, and the text of the tables' document.
// Classic's entries stand at the top, as they did before there was a second
// way to play, so that such a file reads as Classic's table; Storm's stand in
// a <table mode="storm"> of their own. False (with why set) for a document
// the game would not have written: another root, entries of the wrong kind,
// more than ten of them in a table, another table.
bool readHighScores(const TiXmlDocument &document, HighScoreTables &tables, std::string &why);
std::string formatHighScores(const HighScoreTables &tables);

// highscores.xml in the player's state folder (files/player_files.h). Games
// played at once by one player share it: each change is made under a
// lock (path + ".lock") on the table as the file holds it at that moment.
class HighScoresFile
{
  public:
    explicit HighScoresFile(std::string path = stateFile("highscores.xml"));

    // The table in the file; a fresh one when there is none. A file that
    // cannot be read is moved aside, to the first of path + ".bad",
    // ".bad.1", ".bad.2", ... that does not exist yet, with one line on
    // standard error, so that no one's scores are overwritten unseen.
    HighScoreTables loadAll();
    // One mode's table of loadAll.
    HighScores load(GameMode mode = GameMode::classic) { return loadAll().of(mode); }
    // Adds the entry to the mode's table as the file holds it now (read
    // again, so that what other games entered meanwhile stays) and writes the
    // result; tables become those the file then holds. Returns the entry's
    // place in its table, or -1 when it did not enter.
    int enter(const HighScore &entry, GameMode mode, HighScoreTables &tables);
    int enter(const HighScore &entry, HighScores &table, GameMode mode = GameMode::classic);
    // Replaces the file as a whole with the mode's table and the others as
    // this file last read them, or leaves the old one as it was and says so
    // on standard error.
    bool save(const HighScores &table, GameMode mode = GameMode::classic);

    const std::string &path() const { return path_; }
    std::string lockPath() const { return path_ + ".lock"; }

  private:
    // The tables as the file holds them; false (why set) for a broken one.
    bool readTables(HighScoreTables &tables, std::string &why) const;
    // As readTables, a broken file moved aside; called with the lock held.
    HighScoreTables read();
    bool saveAll(const HighScoreTables &tables);
    HighScoreTables lastRead_;
    std::string path_;
    // Set when a broken file could not be moved aside: writing would then
    // destroy it.
    bool keepOff_ = false;
};
