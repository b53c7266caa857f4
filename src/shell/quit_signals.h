#pragma once

// SIGTERM, SIGINT, SIGHUP and SIGQUIT (a logout, kill, Ctrl+C or Ctrl+\ in
// the terminal, the terminal closed) end the game as closing its window
// does, through the frame loop and the ordinary shut-down, so that nothing
// the player did is lost on the way.
void catchQuitSignals();
// The signal that asked the game to end, or 0.
int quitSignal();
// After the ordinary shut-down: ends the process by that signal as its
// default action would, so that whoever sent it sees it obeyed.
void endByQuitSignal();
