#pragma once

#include <irrlicht.h>

#include <string>

// Whether the game may hand `file` (relative to the working directory) to the
// engine or the audio layer: it is there, a regular file, and nothing in it
// would take the loader down (assets/asset_check.h). The first time a file
// fails, one line on standard error names it and says why; the answer is
// remembered, so a missing or damaged file is looked at once, not once per
// body that asks for it.
bool assetUsable(const char *file);

// For a file that passed assetUsable but that the engine or the audio layer
// still could not load: says so once, and assetUsable answers false from now on.
void assetUnloadable(const char *file);

// What the caches know a file by: the working directory and the file name, so
// that a file of the same name in another game folder is another file.
std::string assetKey(const char *file);

// smgr->getMesh(file) for a model that is usable. A texture its materials
// name that is not usable is left out, as the engine leaves out a missing one,
// instead of going to the engine's picture loader from inside the model's.
irr::scene::IAnimatedMesh *gameMesh(const char *file);
