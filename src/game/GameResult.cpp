/*
 * Starts a game's count and clock, then freezes score, rocks, time and place at its end, from
 * which entry is built later.
 */
#include "game/GameResult.h"

#include <ctime>

namespace
{

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Stands if the local time cannot be had, and still passes the table file's date check.
    char text[16] = "1970-01-01";
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

void GameResult::begin(unsigned now)
{
    rocksDestroyed = 0;
    gameStartTime = now;
}

void GameResult::end(irr::s32 score, irr::u32 endTime, const HighScores &table)
{
    finalScore = score;
    finalRocks = rocksDestroyed;
    finalTime = endTime - gameStartTime;
    finalPlace = table.placeFor(finalScore);
}

HighScore GameResult::entry(const std::string &name) const
{
    return HighScore{name, finalScore, finalRocks, today()};
}
