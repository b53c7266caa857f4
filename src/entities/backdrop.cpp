/*
 * Builds additive billboards for the backdrop, either as ordinary scene nodes or as
 * BatchedBillboards tied to the current scene manager's batch. Both pass through dressed(), which
 * gives them the same unlit material, so they differ in the kind of node and in how the texture is
 * requested.
 */
#include "entities/backdrop.h"

#include "assets/textures.h"
#include "render/BillboardBatch.h"
#include "render/BillboardLayer.h"
#include "render/looks.h"
#include "shell/globals.h"

namespace
{

// Needs a non-null billboard and hands it back, so a creation call can be wrapped directly.
irr::scene::IBillboardSceneNode *dressed(irr::scene::IBillboardSceneNode *billboard,
                                         irr::video::ITexture *texture)
{
    billboard->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    billboard->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    billboard->setMaterialTexture(0, texture);
    return billboard;
}

const irr::video::SColor white(255, 255, 255, 255);

} // namespace

irr::scene::IBillboardSceneNode *addBackdropBillboard(irr::f32 width, irr::f32 height, const char *texture)
{
    return dressed(smgr->addBillboardSceneNode(nullptr, irr::core::dimension2d<irr::f32>(width, height),
                                               irr::core::vector3df(0.0f, 0.0f, 0.0f), -1, white, white),
                   gameTexture(texture));
}

irr::scene::IBillboardSceneNode *addBatchedBackdropBillboard(irr::f32 width, irr::f32 height,
                                                             const char *texture)
{
    auto *billboard = new BatchedBillboard(BillboardLayer::of(smgr), smgr, BillboardBatch::of(smgr),
                                           irr::core::dimension2df(width, height), white);
    billboard->drop(); // the scene holds it
    // After the drop the pointer is good only as long as the scene keeps the node.
    return dressed(billboard, gameTexture(texture, looks::spriteMipMaps(driver)));
}
