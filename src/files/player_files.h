#pragma once

#include <string>

// Where the player's own files go: settings.xml in the config folder; the
// high-score table, its lock, replays and debug.irr in the state folder. An
// empty folder is the working folder, as for the game run from its build
// folder and for the tests; the installed game's start sets its own folders
// (shell/player_folders.h) before anything is read or written.
struct PlayerFolders {
    std::string config;
    std::string state;
};

const PlayerFolders &playerFolders();
void usePlayerFolders(PlayerFolders folders);

// name in the config folder or in the state folder: name alone for the
// working folder, so that messages name the file as they always have.
std::string configFile(const std::string &name);
std::string stateFile(const std::string &name);
