// A null Irrlicht device shared by the asset tests, and paths into the game
// folder.
#pragma once

#include <irrlicht.h>

#include <string>

namespace assettest
{

// Path of a file in the game folder.
std::string gamePath(const std::string &relative);

// One null device for the whole run (no window, no log output).
irr::IrrlichtDevice *engine();

} // namespace assettest
