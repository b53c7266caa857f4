#include "game/Overlord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Where rocks come from in each mode, and how a large Storm rock breaks up.

bool Overlord::RockDue(unsigned now)
{
    const irr::f32 waited = static_cast<irr::f32>(now - lastRockTime) - lastRockFraction;
    if (!(waited > rockInterval))
        return false;
    if (mode != GameMode::storm || gameState != gamestate::playing) {
        lastRockTime = now;
        lastRockFraction = 0.0f;
        return true;
    }
    // Storm's next rock is due an interval after this one was due, not after
    // the frame that found it due: the pace is the same at any frame rate. A
    // frame longer than an interval (a stall) lets the rocks it missed go.
    if (waited - rockInterval > rockInterval) {
        lastRockTime = now;
        lastRockFraction = 0.0f;
        return true;
    }
    const irr::f32 due = lastRockFraction + rockInterval;
    const irr::f32 whole = std::floor(due);
    lastRockTime += static_cast<irr::u32>(whole);
    lastRockFraction = due - whole;
    return true;
}

void Overlord::SpawnRock(unsigned now)
{
    // The menu's rocks fall as Classic's do, whatever mode was played last.
    if (mode == GameMode::classic || gameState == gamestate::menu) {
        const int x = static_cast<int>(fieldMinX - 200.0f) +
                      std::rand() % static_cast<int>(fieldMaxX + 400.0f - fieldMinX);
        asteroids.emplace_back(irr::core::vector3df(static_cast<irr::f32>(x), 900.0f, 0.0f), now);
        return;
    }
    // Storm rocks start over the field and end below it, so each one crosses it.
    // While a new ship's shield is up, none comes down across its start
    // place: a ship is not met by a rock as its shield goes.
    const bool spareStart = ship && ship->alive && ship->shieldUp;
    for (int tries = 0; tries < 16; ++tries) {
        const int x =
            static_cast<int>(fieldMinX) + std::rand() % static_cast<int>(fieldMaxX - fieldMinX + 1.0f);
        const irr::f32 start = static_cast<irr::f32>(x);
        const irr::f32 drift = StormDrift(start, 0);
        if (spareStart && CrossesStartPlace(start, drift))
            continue;
        Asteroid::Flight flight;
        flight.shortest = stormShortestFlight;
        asteroids.emplace_back(irr::core::vector3df(start, 900.0f, 0.0f), now, drift, Asteroid::randomSize,
                               flight);
        return;
    }
}

bool Overlord::CrossesStartPlace(irr::f32 x, irr::f32 drift) const
{
    // Paths are straight lines from y = 900 down by 1400. The largest rock's
    // box and the ship's, side by side, with a little room.
    const irr::f32 startY = 50.0f;
    const irr::f32 across = x + drift * (900.0f - startY) / 1400.0f;
    const irr::f32 apart = 60.0f * (1.0f + 2.0f / 7.0f * 1.999f) / 2.0f + 25.0f + 10.0f;
    return std::fabs(across) <= apart;
}

irr::f32 Overlord::StormDrift(irr::f32 x, int side) const
{
    const irr::f32 most = stormReach * (fieldMaxX - fieldMinX);
    const irr::f32 left = std::min(most, std::max(0.0f, x - fieldMinX));
    const irr::f32 right = std::min(most, std::max(0.0f, fieldMaxX - x));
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

bool Overlord::Splits(const Asteroid &rock, const irr::core::vector3df &at) const
{
    if (mode != GameMode::storm || rock.destroyedBy != shotDamage || rock.size <= stormSplitAbove)
        return false;
    // Pieces made next to the ship would hit it before anyone could react.
    return !(ship && ship->alive && (at - ship->getPosition()).getLength() <= stormSplitClearance);
}

void Overlord::SpawnPieces(const BrokenRock &broken, unsigned now)
{
    const int pieceSize = std::max(broken.size / 2, 0);
    const irr::core::vector3df at(broken.at.X, broken.at.Y, 0.0f);
    for (int side : {-1, 1}) {
        // Down to where the stream's paths end, parting sideways, and starting
        // no faster than the rock was moving: slow enough to be dodged.
        Asteroid::Flight flight;
        flight.shortest = stormShortestFlight;
        flight.fall = std::min(-500.0f - at.Y, -1.0f);
        const irr::f32 drift = StormDrift(at.X, side);
        const irr::f32 length = std::sqrt(drift * drift + flight.fall * flight.fall);
        const irr::f32 fastest = straightPathTopSpeed(length, 1); // units per ms, for a flight of 1 ms
        if (broken.speed > 0.0f)
            flight.atLeast = static_cast<unsigned>(std::ceil(fastest / broken.speed));
        asteroids.emplace_back(at, now, drift, pieceSize, flight);
        asteroids.back().piece = true;
    }
}
