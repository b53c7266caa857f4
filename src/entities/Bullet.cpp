/*
 * Gives a shot its hit data, its lit picture and its upward path. The constructor sets
 * startPosition and the hit data before it calls init().
 */
#include "entities/Bullet.h"

#include "assets/manifest.h"
#include "assets/textures.h"
#include "entities/paths.h"
#include "shell/globals.h"

Bullet::Bullet(irr::core::vector3df from, unsigned start) : Animated(start, 1800), startPosition(from)
{
    // The hit box is a little smaller than the 12 by 48 box drawn for the shot.
    width = 10.0f;
    height = 40.0f;
    health = 1;
    damageNumber = 1;
    // isHit() uses its kind as the index: kinds 0 to 2 cost nothing, while kind 3 takes 50 from a
    // health of 1, leaving -49 and setting destroyed.
    damage = {0, 0, 0, 50};
    destroyed = false;
    init();
}

std::shared_ptr<NodeList> Bullet::createShots()
{
    auto list = std::make_shared<NodeList>();
    irr::scene::IMeshSceneNode *box = smgr->addCubeSceneNode(
        1.0f, nullptr, -1, irr::core::vector3df(0.0f, 0.0f, 0.0f), irr::core::vector3df(0.0f, 0.0f, 0.0f),
        irr::core::vector3df(12.0f, 48.0f, 0.0f));
    box->setMaterialTexture(0, gameTexture(asset::shotTexture));
    box->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    box->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    list->push_back(box);
    // The light travels with the shot and leaves the scene with it.
    smgr->addLightSceneNode(box, irr::core::vector3df(0.0f, 0.0f, 0.0f),
                            irr::video::SColorf(0.0f, 0.2f, 0.2f, 1.0f), 50.0f, -1);
    return list;
}

irr::core::array<irr::core::vector3df> Bullet::calculateTragectory()
{
    return verticalPath(startPosition, 700.0f);
}

bool Bullet::finished(unsigned now)
{
    return timeIsOver(now);
}
