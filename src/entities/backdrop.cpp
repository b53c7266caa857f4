#include "entities/backdrop.h"

#include "assets/textures.h"
#include "render/BillboardBatch.h"
#include "render/BillboardLayer.h"
#include "render/looks.h"
#include "shell/globals.h"

#include <algorithm>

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

bool backdropCanShow(const irr::core::vector3df &from, const irr::core::vector3df &to, irr::f32 radius)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    if (!camera)
        return true;
    // The view as the camera stands, not as it was last drawn: the engine
    // brings its view up to date only when it draws.
    camera->updateAbsolutePosition();
    irr::core::matrix4 view;
    view.buildCameraLookAtMatrixLH(camera->getAbsolutePosition(), camera->getTarget(), camera->getUpVector());
    const irr::scene::SViewFrustum frustum(camera->getProjectionMatrix() * view);
    // The way cut down by each side of the view in turn, each side moved out
    // by the picture's reach and a few units more, for a camera that shakes
    // (the shake of a lost ship moves it some 4 units).
    const irr::f32 reach = radius + 8.0f;
    const irr::core::vector3df way = to - from;
    irr::f32 first = 0.0f, last = 1.0f;
    for (const irr::core::plane3df &side : frustum.planes) {
        // The engine's view sides face outwards: inside is where this is at most `reach`.
        const irr::f32 atStart = side.Normal.dotProduct(from) + side.D - reach;
        const irr::f32 along = side.Normal.dotProduct(way);
        if (along == 0.0f) {
            if (atStart > 0.0f)
                return false;
            continue;
        }
        const irr::f32 crossing = -atStart / along;
        if (along > 0.0f)
            last = std::min(last, crossing);
        else
            first = std::max(first, crossing);
        if (first > last)
            return false;
    }
    return true;
}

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
