#pragma once

#include <irrlicht.h>

// An unlit, additive, camera-facing picture at the origin: black is invisible.
irr::scene::IBillboardSceneNode *addBackdropBillboard(irr::f32 width, irr::f32 height, const char *texture);

// The same picture drawn by the current scene's batch (render/BillboardBatch.h),
// for the bodies that come in thousands, the stars: a few pixels wide, they
// are dressed as sprites (render/looks.h).
irr::scene::IBillboardSceneNode *addBatchedBackdropBillboard(irr::f32 width, irr::f32 height,
                                                             const char *texture);
