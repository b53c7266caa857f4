#pragma once

#include "game/HighScores.h"

#include <string>

class TiXmlDocument;

// The table in a parsed document, and the text of a table's document.
// False (with why set) for a document the game would not have written:
// another root, entries of the wrong kind, more than ten of them.
bool readHighScores(const TiXmlDocument &document, HighScores &table, std::string &why);
std::string formatHighScores(const HighScores &table);

// highscores.xml in the working directory, beside settings.xml. Games
// played at once in the same folder share it: each change is made under a
// lock (path + ".lock") on the table as the file holds it at that moment.
class HighScoresFile
{
  public:
    explicit HighScoresFile(std::string path = "highscores.xml");

    // The table in the file; a fresh one when there is none. A file that
    // cannot be read is moved aside, to the first of path + ".bad",
    // ".bad.1", ".bad.2", ... that does not exist yet, with one line on
    // standard error, so that no one's scores are overwritten unseen.
    HighScores load();
    // Adds the entry to the table the file holds now (read again, so that
    // what other games entered meanwhile stays) and writes the result;
    // table becomes that merged table. Returns the entry's place in it, or
    // -1 when it did not enter.
    int enter(const HighScore &entry, HighScores &table);
    // Replaces the file as a whole, or leaves the old one as it was and says
    // so on standard error.
    bool save(const HighScores &table);

    const std::string &path() const { return path_; }
    std::string lockPath() const { return path_ + ".lock"; }

  private:
    // The table as the file holds it; false (why set) for a broken one.
    bool readTable(HighScores &table, std::string &why) const;
    // As readTable, a broken file moved aside; called with the lock held.
    HighScores read();
    std::string path_;
    // Set when a broken file could not be moved aside: writing would then
    // destroy it.
    bool keepOff_ = false;
};
