#pragma once

#include <irrlicht.h>

// driver->getTexture(file), for the textures the game asks for again and
// again (one per star, shot and effect it makes). On OpenGL the texture's
// mip-maps are box-filtered when it is first handed out.
// A texture is made with mip-maps or without when it is first loaded.
irr::video::ITexture *gameTexture(const char *file, bool mipMaps = true);

// Replaces the texture's mip-maps with box-filtered ones, made from its top
// level; nothing for a texture without mip-maps or that cannot be read.
void smoothMipMaps(irr::video::ITexture *texture);
