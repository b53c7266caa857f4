#pragma once

#include <irrlicht.h>

// An unlit, additive, camera-facing picture at the origin: black is invisible.
irr::scene::IBillboardSceneNode *addBackdropBillboard(irr::f32 width, irr::f32 height, const char *texture);

// Whether a picture reaching `radius` from its centre, carried in a straight
// line from `from` to `to`, can come into the active camera's view as the
// camera stands now: false only where the whole way lies beyond one side of
// the view, with a margin for a camera that shakes a little. True without a
// camera.
bool backdropCanShow(const irr::core::vector3df &from, const irr::core::vector3df &to, irr::f32 radius);

// The same picture drawn by the current scene's batch (render/BillboardBatch.h),
// for the bodies that come in thousands, the stars: a few pixels wide, they
// are dressed as sprites (render/looks.h).
irr::scene::IBillboardSceneNode *addBatchedBackdropBillboard(irr::f32 width, irr::f32 height,
                                                             const char *texture);
