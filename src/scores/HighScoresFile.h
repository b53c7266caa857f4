#pragma once

#include "files/player_files.h"
#include "scores/HighScores.h"

#include <memory>
#include <string>
#include <vector>

class FileLock;
class TiXmlDocument;

// The tables in a parsed document, and the text of the tables' document.
// names: the tables' names in the file, one per mode in the modes' order
// (at least one). The first mode's entries stand at the top, directly under
// the root, so that a file of bare entries reads as its table; each other
// mode's stand in a <table mode="name"> of their own, left out while empty.
// False (with why set) for a document the game would not have written:
// another root, entries of the wrong kind, more than ten of them in a
// table, a table of no mode or a second one of a mode.
bool readHighScores(const TiXmlDocument &document, const std::vector<std::string> &names,
                    HighScoreTables &tables, std::string &why);
std::string formatHighScores(const std::vector<std::string> &names, const HighScoreTables &tables);

// highscores.xml in the player's state folder (files/player_files.h). Games
// played at once by one player share it: each change is made under a
// lock (path + ".lock") on the table as the file holds it at that moment.
class HighScoresFile
{
  public:
    // names: the tables' names, as readHighScores takes them.
    explicit HighScoresFile(std::vector<std::string> names, std::string path = stateFile("highscores.xml"));

    // The table in the file; a fresh one when there is none. A file that
    // cannot be read is moved aside, to the first of path + ".bad",
    // ".bad.1", ".bad.2", ... that does not exist yet, with one line on
    // standard error, so that no one's scores are overwritten unseen.
    HighScoreTables loadAll();
    // Adds the entry to the table of the mode at that place as the file holds it now (read
    // again, so that what other games entered meanwhile stays) and writes the
    // result; tables become those the file then holds. Returns the entry's
    // place in its table, or -1 when it did not enter. With a replay (the
    // whole file of the entry's game), an entry that enters names its replay,
    // written beside the table first; the replays of entries it pushes out
    // of the table are removed. A replay that cannot be written loses only
    // itself, with one line: the entry enters without one.
    int enter(const HighScore &entry, std::size_t mode, HighScoreTables &tables,
              const std::string &replay = std::string());

    // For a game, whose frames must never wait for a lock that another
    // program keeps. The tables as the file holds them now, read without
    // the lock (the file is only ever replaced whole); a broken file reads
    // as fresh tables, and is moved aside by the next tryRepair or tryEnter
    // that goes on.
    HighScoreTables current();
    bool repairDue() const { return repairDue_; }
    // Each tries the lock once, at the engine's time `now`, and while
    // another program holds it returns false, having done nothing, to be
    // called again in a later frame; once the lock is had, or cannot be
    // used, or has been kept from the first try for as long as the calls
    // above wait, it does what they do and returns true.
    // loadAll's moving a broken file aside, tables then as loadAll gives them.
    bool tryRepair(unsigned now, HighScoreTables &tables);
    // enter's, with place as enter returns it.
    bool tryEnter(unsigned now, const HighScore &entry, std::size_t mode, HighScoreTables &tables, int &place,
                  const std::string &replay = std::string());
    // Another program holds the lock and a try* call waits for it.
    bool waitingForLock() const { return waiting_; }

    const std::string &path() const { return path_; }
    const std::vector<std::string> &names() const { return names_; }
    std::string lockPath() const { return path_ + ".lock"; }

  private:
    // The tables as the file holds them; false (why set) for a broken one.
    bool readTables(HighScoreTables &tables, std::string &why) const;
    // As readTables, a broken file moved aside; called with the lock held.
    HighScoreTables read();
    // lost: what the line that tells a failure adds about what is not kept.
    bool saveAll(const HighScoreTables &tables, const std::string &lost = "");
    // The entry added to the file's table, written, under the lock or without it.
    int enterHeld(const HighScore &entry, std::size_t mode, HighScoreTables &tables,
                  const std::string &replay);
    // The lock tried once: null while another program holds it and the wait
    // begun at its first try has not reached its limit.
    std::unique_ptr<FileLock> tryLock(unsigned now);
    // One line on standard error for a lock not held: a busy one each time
    // it was waited for in vain, one that cannot be used once for its reason.
    void tellLock(const FileLock &lock);
    std::vector<std::string> names_;
    HighScoreTables lastRead_;
    std::string path_;
    // Set when a broken file could not be moved aside: writing would then
    // destroy it.
    bool keepOff_ = false;
    // Seen broken by current, not yet moved aside.
    bool repairDue_ = false;
    bool waiting_ = false;
    unsigned waitingSince_ = 0;
    std::string lockTold_;
};
