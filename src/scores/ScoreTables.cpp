/*
 * Passes reads, repairs and entries on to the file and keeps the tables it gives back, together
 * with the place of the last entry to mark.
 */
#include "scores/ScoreTables.h"

#include <utility>

ScoreTables::ScoreTables(std::vector<std::string> names, bool kept)
    : file_(std::move(names)), tables_(file_.names().size()), kept_(kept)
{
}

void ScoreTables::readCurrent()
{
    if (kept_)
        tables_ = file_.current();
}

void ScoreTables::repair(unsigned now)
{
    if (!file_.repairDue())
        return;
    // Taken apart from tables_, which changes only once the repair has gone through.
    HighScoreTables repaired;
    if (file_.tryRepair(now, repaired))
        tables_ = repaired;
}

void ScoreTables::enter(const HighScore &entry, std::size_t mode, const std::string &replay)
{
    marked_ = file_.enter(entry, mode, tables_, replay);
}

bool ScoreTables::tryEnter(unsigned now, const HighScore &entry, std::size_t mode, const std::string &replay,
                           int &place)
{
    place = -1;
    // While another program keeps the lock, place stays -1 and an earlier mark stands.
    if (!file_.tryEnter(now, entry, mode, tables_, place, replay))
        return false;
    marked_ = place;
    return true;
}
