#include "entities/backdrop.h"

#include "shell/globals.h"
#include "shell/textures.h"

irr::scene::IBillboardSceneNode *addBackdropBillboard(irr::f32 width, irr::f32 height, const char *texture)
{
    const irr::video::SColor white(255, 255, 255, 255);
    irr::scene::IBillboardSceneNode *billboard =
        smgr->addBillboardSceneNode(nullptr, irr::core::dimension2d<irr::f32>(width, height),
                                    irr::core::vector3df(0.0f, 0.0f, 0.0f), -1, white, white);
    billboard->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    billboard->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    billboard->setMaterialTexture(0, gameTexture(texture));
    return billboard;
}
