#include "game/Overlord.h"

#include "scores/table_replays.h"

// A table's entry watched again: its row chosen in the menu, and the game
// around its playing by the frame loop (shell/watch.h).

void Overlord::WatchRow(std::size_t row)
{
    const std::vector<HighScore> &entries = scoreTables.of(modeState.mode).entries();
    if (row >= entries.size() || entries[row].replay.empty())
        return;
    const HighScore &entry = entries[row];
    std::wstring refusal;
    if (!tableWatch.choose(entry, replayPath(scoreTables.path(), entry.replay), refusal))
        titleMenu->showNote(refusal, screenWidth, screenHeight);
}

void Overlord::BeginWatching()
{
    if (titleMenu)
        titleMenu->clearNote();
    tableWatch.begin(screenWidth, windowFit.scale());
}

void Overlord::EndWatching(unsigned now)
{
    // Ended early: as a quit ends a game, with nothing entered.
    if (gameState == gamestate::playing && playback.playing())
        OnQuitKeyReleased(now);
    StopPlayback();
    tableWatch.end();
    // Whatever the watcher pressed meanwhile is none of the menu's: the Esc
    // that ended it, still held, closes nothing when let go.
    pendingEntry.quitKeysHeldOver = true;
    receiver->forgetPresses();
    receiver->typedCount = 0;
    receiver->clickedCount = 0;
    receiver->leftButtonClicked = false;
    receiver->newGameRequested = receiver->controlsRequested = false;
    if (gameState == gamestate::gameOver)
        ReturnToMenu();
}
