#pragma once

#include <irrlicht.h>

// An unlit, additive, camera-facing picture at the origin: black is invisible.
irr::scene::IBillboardSceneNode *addBackdropBillboard(irr::f32 width, irr::f32 height, const char *texture);
