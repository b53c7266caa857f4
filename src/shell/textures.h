#pragma once

#include <irrlicht.h>

// driver->getTexture(file), for the textures the game asks for again and
// again (one per star, shot and effect it makes).
irr::video::ITexture *gameTexture(const char *file);
