#pragma once

#include <irrlicht.h>

// The model in file (loaded through gameMesh, assets/assets.h) as the game draws it. Its buffers that differ
// only in their ambient colour (the models' shading steps) are merged into one, the ambient colour carried in
// the vertex colours (ECM_AMBIENT), so that a rock or the ship is drawn in two calls instead of six; buffer 0
// stays apart, as material 0 that the game dresses on its own. The merged model is made from the loaded one
// as it is at each call, so whatever was changed on the loaded model's materials holds for the nodes made
// after. The software renderer, which lights nothing and would paint the ambient colours, gets the loaded
// model itself. Null where the model cannot be loaded.
irr::scene::IAnimatedMesh *leanMesh(const char *file);

// A node of the model in file, at the origin, made the way its driver draws it fastest: of the lean model
// where the driver lights; on the software renderer, which projects every face it is handed, a
// FacingMeshNode of the loaded model, which hands it only the faces toward the camera. Null where the
// model cannot be loaded.
irr::scene::ISceneNode *addModelSceneNode(const char *file);
