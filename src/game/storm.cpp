#include "game/storm.h"

#include "game/Overlord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace storm
{

// Storm rocks start over the field and end below it, so each one crosses it.
// While a new ship's shield is up, none comes down across its start place:
// a ship is not met by a rock as its shield goes.
void spawn(Overlord &game, unsigned now)
{
    const bool spareStart = game.ship && game.ship->alive && game.ship->shieldUp;
    for (int tries = 0; tries < 16; ++tries) {
        const int x = static_cast<int>(game.fieldMinX) +
                      std::rand() % static_cast<int>(game.fieldMaxX - game.fieldMinX + 1.0f);
        const irr::f32 start = static_cast<irr::f32>(x);
        const irr::f32 sideways = drift(game, start, 0);
        if (spareStart && crossesStartPlace(start, sideways))
            continue;
        Asteroid::Flight flight;
        flight.shortest = game.modeState.stormFigures.shortestFlight;
        game.asteroids.emplace_back(irr::core::vector3df(start, 900.0f, 0.0f), now, sideways,
                                    Asteroid::randomSize, flight);
        return;
    }
}

// Each rock crosses the field, so they come further apart.
irr::f32 paceOf(const Overlord &game)
{
    return game.modeState.stormFigures.pace;
}

bool crossesStartPlace(irr::f32 x, irr::f32 drift)
{
    // Paths are straight lines from y = 900 down by 1400. The largest rock's
    // box and the ship's, side by side, with a little room.
    const irr::f32 startY = 50.0f;
    const irr::f32 across = x + drift * (900.0f - startY) / 1400.0f;
    const irr::f32 apart = 60.0f * (1.0f + 2.0f / 7.0f * 1.999f) / 2.0f + 25.0f + 10.0f;
    return std::fabs(across) <= apart;
}

irr::f32 drift(const Overlord &game, irr::f32 x, int side)
{
    const irr::f32 most = game.modeState.stormFigures.reach * (game.fieldMaxX - game.fieldMinX);
    const irr::f32 left = std::min(most, std::max(0.0f, x - game.fieldMinX));
    const irr::f32 right = std::min(most, std::max(0.0f, game.fieldMaxX - x));
    const auto upTo = [](irr::f32 span) {
        return static_cast<irr::f32>(std::rand() % (static_cast<int>(span) + 1));
    };
    if (side == 0)
        return std::min(right, -left + upTo(left + right));
    // The pieces of a split part by at least half the reach where the field has room.
    const irr::f32 apart = most * 0.5f + upTo(most * 0.5f);
    return side < 0 ? -std::min(left, apart) : std::min(right, apart);
}

namespace
{
// The damage type a shot deals: only a shot breaks a rock up.
const irr::s32 shotDamage = 1;
} // namespace

// A large rock that a shot destroyed leaves two smaller pieces at its last
// place, parting to both sides.
bool splits(const Overlord &game, const Asteroid &rock, const irr::core::vector3df &at)
{
    if (rock.destroyedBy != shotDamage || rock.size <= game.modeState.stormFigures.splitAbove)
        return false;
    // Pieces made next to the ship would hit it before anyone could react.
    PlayerShip *ship = game.ship;
    return !(ship && ship->alive &&
             (at - ship->getPosition()).getLength() <= game.modeState.stormFigures.splitClearance);
}

void breakUp(Overlord &game, const BrokenRock &broken, unsigned now)
{
    const int pieceSize = std::max(broken.size / 2, 0);
    const irr::core::vector3df at(broken.at.X, broken.at.Y, 0.0f);
    for (int side : {-1, 1}) {
        // Down to where the stream's paths end, parting sideways, and starting
        // no faster than the rock was moving: slow enough to be dodged.
        Asteroid::Flight flight;
        flight.shortest = game.modeState.stormFigures.shortestFlight;
        flight.fall = std::min(-500.0f - at.Y, -1.0f);
        const irr::f32 sideways = drift(game, at.X, side);
        const irr::f32 length = std::sqrt(sideways * sideways + flight.fall * flight.fall);
        const irr::f32 fastest = straightPathTopSpeed(length, 1); // units per ms, for a flight of 1 ms
        if (broken.speed > 0.0f)
            flight.atLeast = static_cast<unsigned>(std::ceil(fastest / broken.speed));
        game.asteroids.emplace_back(at, now, sideways, pieceSize, flight);
        game.asteroids.back().piece = true;
    }
}

// A ship without its shield is lost only where the pictures meet: the boxes
// hold far more than the ship's shape (a ship fills under half of its own).
bool hits(const Overlord &game, Asteroid &rock)
{
    PlayerShip *ship = game.ship;
    if (ship->shieldUp)
        return true;
    const Outline &shipOutline = ship->outline();
    const Outline &rockOutline = rock.outline();
    if (shipOutline.empty() || rockOutline.empty())
        return true;
    return outlinesTouch(shipOutline, ship->getPosition(), rockOutline, rock.getPosition());
}

} // namespace storm
