// The sound effects: the two of a rock and the ship blowing up, and the
// small ones that answer the player's shots and the menus' keys.
#pragma once

#include "assetgen/asset.h"

namespace assetgen
{

Sound makeExplosionSound(); // explo01.wav: a short, punchy rock blast
Sound makeShipLostSound();  // youdie.wav: the fighter breaking up, about 1.5 s
Sound makeShotSound();      // shot.wav: one pair of shots leaving, bright and short
Sound makeHitSound();       // hit.wav: a shot knocking on a rock that holds
Sound makeTickSound();      // tick.wav: the menu's mark moving
Sound makeClickSound();     // click.wav: a menu item chosen

// How loud a sound strikes: the RMS of its loudest 100 ms. The small
// effects are set by it against the explosion, whose level they sit under.
float strikeLevel(const Sound &sound);

} // namespace assetgen
