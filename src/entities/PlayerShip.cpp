#include "entities/PlayerShip.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "assets/textures.h"
#include "render/looks.h"
#include "render/meshes.h"
#include "shell/globals.h"

namespace
{

// The shield's last moments blink, so that its end comes with a warning:
// hidden and shown in turn, 125 ms each, shown last.
const irr::u32 shieldTime = 4500;
const irr::u32 blinkTime = 125;

// Where the pointer's warp at the end of init() puts a ship on the field:
// (W / 2, 9H / 10) of the window is (0, 50). A new ship starts there itself,
// so that it is placed even when the pointer was there already and the
// engine reports no movement.
const irr::core::vector3df startPlace(0.0f, 50.0f, 0.0f);

bool shieldShown(irr::u32 elapsed, irr::u32 warningTime)
{
    if (elapsed + warningTime <= shieldTime)
        return true;
    return (elapsed - (shieldTime - warningTime + 1)) / blinkTime % 2 == 1;
}

} // namespace

PlayerShip::PlayerShip()
{
    width = 50.0f;
    height = 50.0f;
    damageNumber = 2;
    // Indexed by damage type: only rocks hurt, and their 50 exceeds the health of 1 set by init().
    damage = {0, 0, 0, 50};
    lives = 2;
}

void PlayerShip::init()
{
    destroyed = false;
    alive = true;
    shieldUp = true;
    shieldRemoved = false;
    health = 1;

    const irr::core::vector3df origin(0.0f, 0.0f, 0.0f);
    const irr::core::vector3df unit(1.0f, 1.0f, 1.0f);

    // Only the newest anchor carries the ship; the previous one would pile up.
    if (anchorNode)
        anchorNode->remove();
    anchorNode = smgr->addSphereSceneNode(1e-7f, 16, nullptr, -1, startPlace, origin, unit);

    const irr::core::vector3df shieldPlace(startPlace.X, startPlace.Y + 10.0f, startPlace.Z);
    shieldNode = smgr->addSphereSceneNode(60.0f, 16, nullptr, -1, shieldPlace, origin, unit);
    if (shieldNode) {
        shieldNode->setMaterialTexture(0, gameTexture(asset::shieldTexture));
        shieldNode->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
        shieldNode->setMaterialFlag(irr::video::EMF_LIGHTING, true);
        // Mip-mapped, the thin edges vanish into a flat disc on OpenGL.
        shieldNode->setMaterialFlag(irr::video::EMF_USE_MIP_MAPS, false);
        looks::glow(shieldNode, looks::shieldGlow());
        irr::scene::ISceneNodeAnimator *spin =
            smgr->createRotationAnimator(irr::core::vector3df(0.0f, 1.0f, 0.0f));
        if (spin) {
            shieldNode->addAnimator(spin);
            spin->drop();
        }
    }

    shipNode = addModelSceneNode(asset::shipModel);
    if (shipNode) {
        shipNode->setPosition(startPlace);
        shipNode->setRotation(irr::core::vector3df(0.0f, 180.0f, 0.0f));
        shipNode->setMaterialTexture(0, gameTexture(asset::shipTexture));
        shipNode->setMaterialFlag(irr::video::EMF_LIGHTING, true);
        shipNode->getMaterial(0).SpecularColor = irr::video::SColor(100, 100, 100, 255);
        looks::glow(shipNode, looks::shipGlow());
    }

    const irr::core::dimension2d<irr::u32> screen = driver->getScreenSize();
    device->getCursorControl()->setPosition(static_cast<irr::s32>(screen.Width / 2),
                                            static_cast<irr::s32>(screen.Height * 9 / 10));
}

bool PlayerShip::update(unsigned now)
{
    // Differences, not sums, so that the timer's wrap changes nothing.
    if (!alive && now - eventTime > 1500u && lives >= 0)
        init();
    if (shieldUp) {
        if (now - eventTime <= shieldTime) {
            if (shieldNode)
                shieldNode->setVisible(shieldShown(now - eventTime, shieldWarning));
            return lives >= 0;
        }
        shieldUp = false;
    }
    if (!shieldRemoved) {
        if (shieldNode)
            shieldNode->remove();
        shieldRemoved = true;
    }
    return lives >= 0;
}

irr::core::vector3df PlayerShip::getPosition()
{
    return anchorNode->getPosition();
}

void PlayerShip::setPosition(irr::core::vector3df position)
{
    anchorNode->setPosition(position);
    if (alive && shipNode)
        shipNode->setPosition(position);
    if (shieldUp && shieldNode)
        shieldNode->setPosition(irr::core::vector3df(position.X, position.Y + 10.0f, position.Z));
}

void PlayerShip::deleteShip(unsigned now)
{
    // A further hit while dead must neither cost another life nor restart the respawn wait.
    if (!alive)
        return;
    if (shieldUp) {
        if (shieldNode)
            shieldNode->remove();
        shieldRemoved = true;
        shieldUp = false;
    }
    if (shipNode)
        shipNode->remove();
    alive = false;
    eventTime = now;
    lives -= 1;
}

const Outline &PlayerShip::outline()
{
    if (!shipNode) {
        outline_.clear();
        outlineMade_ = false;
        return outline_;
    }
    const irr::core::vector3df turn = shipNode->getRotation(), scale = shipNode->getScale();
    if (!outlineMade_ || turn != outlineTurn_ || scale != outlineScale_) {
        outline_ = modelOutline(asset::shipModel, turn, scale);
        outlineTurn_ = turn;
        outlineScale_ = scale;
        outlineMade_ = true;
    }
    return outline_;
}

void PlayerShip::removeNodes()
{
    if (alive && shipNode)
        shipNode->remove();
    if (!shieldRemoved && shieldNode)
        shieldNode->remove();
    if (anchorNode)
        anchorNode->remove();
    // With pointers and flags reset, a repeated call does nothing.
    shipNode = nullptr;
    shieldNode = nullptr;
    anchorNode = nullptr;
    alive = false;
    shieldUp = false;
    shieldRemoved = true;
}
