#pragma once

#include "entities/Item.h"
#include "entities/outline.h"

#include <irrlicht.h>

// The player's ship of one game: model, shield bubble, an invisible anchor
// carrying the position, the spare ships and the life-cycle timing.
class PlayerShip : public Item
{
  public:
    PlayerShip();

    void init();
    bool update(unsigned now);
    irr::core::vector3df getPosition();
    void setPosition(irr::core::vector3df position);
    void deleteShip(unsigned now);

    // Takes whatever of this ship is still in the scene out of it, before the
    // ship is freed for a new game.
    void removeNodes();

    // The ship's outline on the field at its model's turn and scale; empty
    // without a model.
    const Outline &outline();
    // How long the shield blinks before it goes, in ms.
    irr::u32 shieldWarning = 500;

    irr::scene::IMeshSceneNode *anchorNode = nullptr;
    irr::scene::IMeshSceneNode *shieldNode = nullptr;
    bool shieldRemoved = false;
    irr::u32 eventTime = 0;
    bool alive = false;
    bool shieldUp = false;
    irr::s32 lives = 2;
    irr::scene::ISceneNode *shipNode = nullptr;

  private:
    Outline outline_;
    irr::core::vector3df outlineTurn_, outlineScale_;
    bool outlineMade_ = false;
};
