// The table of modes: one row per mode, and Classic's rules.
#include "game/modes.h"

#include "assets/manifest.h"
#include "game/Overlord.h"
#include "game/storm.h"
#include "ui/menu_ids.h"

#include <cstdlib>
#include <iterator>

namespace classic
{

// Rocks drop straight down from anywhere above the field and a little to
// either side of it.
void spawn(Overlord &game, unsigned now)
{
    const int x = static_cast<int>(game.fieldMinX - 200.0f) +
                  std::rand() % static_cast<int>(game.fieldMaxX + 400.0f - game.fieldMinX);
    game.asteroids.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), 900.0f, 0.0f), now);
}

irr::f32 paceOf(const Overlord &)
{
    return 1.0f;
}

// Its rocks never break up.
bool splits(const Overlord &, const Asteroid &, const irr::core::vector3df &)
{
    return false;
}

void breakUp(Overlord &, const BrokenRock &, unsigned) {}

// The boxes touching is a hit.
bool hits(const Overlord &, Asteroid &)
{
    return true;
}

} // namespace classic

namespace
{

const irr::EKEY_CODE noKey = irr::KEY_KEY_CODES_COUNT;

const GameMode rows[] = {
    {"classic",
     "Classic",
     L"CLASSIC SCORES",
     asset::hudClassicLabel,
     newGameButtonId,
     {irr::KEY_KEY_N, irr::KEY_KEY_C},
     classic::spawn,
     classic::paceOf,
     false,
     classic::splits,
     classic::breakUp,
     classic::hits,
     500},
    {"storm",
     "Storm",
     L"STORM SCORES",
     asset::hudStormLabel,
     stormButtonId,
     {irr::KEY_KEY_S, noKey},
     storm::spawn,
     storm::paceOf,
     true,
     storm::splits,
     storm::breakUp,
     storm::hits,
     storm::shieldWarning},
};

} // namespace

const ModeTable gameModes(rows, std::size(rows));
