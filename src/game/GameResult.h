#pragma once

#include "scores/HighScores.h"
#include "ui/GameOverPanel.h"

#include <irrlicht.h>

#include <string>

// A game's rocks as it runs, and its result as it ended: what the game-over
// screen shows, the mode's table decides on, and the entry keeps.
struct GameResult {
    irr::s32 rocksDestroyed = 0;
    irr::u32 gameStartTime = 0;
    // The score and rocks as the game ended: the world update still adds
    // the points of rocks hit in the last frame of play, but the HUD, the
    // table's test, the prompt and the entry all keep the figure shown then.
    irr::s32 finalScore = 0;
    irr::s32 finalRocks = 0;
    // How long the game lasted (its pauses left out), and its place in the
    // mode's table as the game ended (-1: not in it).
    irr::u32 finalTime = 0;
    int finalPlace = -1;

    void begin(unsigned now);
    // The game over at endTime with that score; table: the mode's as the
    // file holds it now.
    void end(irr::s32 score, irr::u32 endTime, const HighScores &table);
    bool entersTable() const { return finalPlace >= 0; }
    GameOverPanel::Result panel() const { return {finalScore, finalRocks, finalTime, finalPlace}; }
    // The table's entry of this game under that name, dated today.
    HighScore entry(const std::string &name) const;
    // Whether an entry that found no place (-1) as it was written was kept
    // out by the table, filled by other games since this one ended, rather
    // than lost by a failed write.
    bool keptOut(int place, const HighScores &table) const
    {
        return place < 0 && !table.qualifies(finalScore);
    }
};
