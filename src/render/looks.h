#pragma once

#include <irrlicht.h>

// How the lit bodies read under the scene's dim light. Ambient light is 0.2
// and the only other lights are the shots' and the explosions' small ones, so
// on the renderers that light (OpenGL, Burning's Video) a plain material shows
// its texture at a fifth of its colour: near-black rocks on black. The bodies'
// own glow (the emissive colour, which no light of the scene sets) lifts them to
// about what the software renderer, which draws without lighting, shows; the
// ambient steps of the rock models and the lights still shade them on top.
// Header-only: the bare-engine benchmark draws the same looks without the game.
namespace looks
{

inline irr::video::SColor rockGlow()
{
    return irr::video::SColor(255, 110, 110, 110);
}

// A flashing rock's picture: each channel lifted 7/8 of the way to white, so
// that the software renderer, which draws rocks unlit, shows the flash too.
inline irr::u32 flashLift(irr::u32 v)
{
    return v + (255u - v) * 7u / 8u;
}

inline irr::video::SColor shipGlow()
{
    return irr::video::SColor(255, 130, 130, 130);
}

// The shield adds its texture to what lies behind it: at full glow its hexagon
// edges read as they are drawn.
inline irr::video::SColor shieldGlow()
{
    return irr::video::SColor(255, 255, 255, 255);
}

// Burning's Video draws each triangle from the one mip level its size on
// screen asks for. A sprite a few pixels wide, a star or a spark, gets the
// smallest level, the mean of its whole picture: stars at 4.5 % grey, sparks
// as flat squares. There the sprites' pictures have no mip-maps, so each
// pixel samples the picture itself. The software renderer never reads
// mip-maps and OpenGL blends between them: both keep theirs.
inline bool spriteMipMaps(const irr::video::IVideoDriver *driver)
{
    return driver->getDriverType() != irr::video::EDT_BURNINGSVIDEO;
}

// OpenGL blends a vertex-alpha material by the vertices' alpha alone: each
// particle covers what lies behind it as a square, its dark surround over the
// fire as dark squares, its corners as straight edges through an explosion.
// There the particles add their light instead, which is how the software
// renderer draws vertex alpha anyway; Burning's Video blends it by the
// texture and keeps it.
inline irr::video::E_MATERIAL_TYPE particleMaterial(const irr::video::IVideoDriver *driver)
{
    return driver->getDriverType() == irr::video::EDT_OPENGL ? irr::video::EMT_TRANSPARENT_ADD_COLOR
                                                             : irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
}

// Gives every material of a node the glow.
inline void glow(irr::scene::ISceneNode *node, irr::video::SColor colour)
{
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        node->getMaterial(i).EmissiveColor = colour;
}

} // namespace looks
