#pragma once

#include <irrlicht.h>

#include <string>

// The game's own data folder, where a file the working folder does not hold
// is looked for; empty (the working folder only) until the start sets it.
void useDataFolder(std::string folder);
const std::string &dataFolder();

// Where `file`, an asset's name relative to the game folder, is read from: as
// named when the working folder holds it (so that a player's own file wins),
// else in the data folder. A link in the working folder that leads nowhere is
// passed over like a missing file. Every load hands this to the engine or the
// audio layer, not the bare name.
std::string assetPath(const char *file);

// Whether the game may hand `file` (an asset's name, found by assetPath) to the
// engine or the audio layer: it is there, a regular file, and nothing in it
// would take the loader down (assets/asset_check.h). The first time a file
// fails, one line on standard error names it and says why; the answer is
// remembered, so a missing or damaged file is looked at once, not once per
// body that asks for it.
bool assetUsable(const char *file);

// For a file that passed assetUsable but that the engine or the audio layer
// still could not load: says so once, and assetUsable answers false from now on.
void assetUnloadable(const char *file);

// For a file that loaded but is not what the game needs (a larger picture
// whose size is not its step's): says why once, and assetUsable answers
// false from now on.
void assetNotUsed(const char *file, const std::string &why);

// What the caches know a file by: the working directory and where the file is
// read from, so that a file of the same name in another folder is another file.
std::string assetKey(const char *file);

// smgr->getMesh(file) for a model that is usable. A texture its materials
// name that is not usable is left out, as the engine leaves out a missing one,
// instead of going to the engine's picture loader from inside the model's.
irr::scene::IAnimatedMesh *gameMesh(const char *file);
