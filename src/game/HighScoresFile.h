#pragma once

#include "game/HighScores.h"

#include <string>

class TiXmlDocument;

// The table in a parsed document, and the text of a table's document.
// False (with why set) for a document the game would not have written:
// another root, entries of the wrong kind, more than ten of them.
bool readHighScores(const TiXmlDocument &document, HighScores &table, std::string &why);
std::string formatHighScores(const HighScores &table);

// highscores.xml in the working directory, beside settings.xml.
class HighScoresFile
{
  public:
    explicit HighScoresFile(std::string path = "highscores.xml");

    // The table in the file; a fresh one when there is none. A file that
    // cannot be read is moved aside (path + ".bad") with one line on
    // standard error, so that no one's scores are overwritten unseen.
    HighScores load();
    // Replaces the file as a whole, or leaves the old one as it was and says
    // so on standard error.
    bool save(const HighScores &table);

    const std::string &path() const { return path_; }

  private:
    std::string path_;
    // Set when a broken file could not be moved aside: writing would then
    // destroy it.
    bool keepOff_ = false;
};
