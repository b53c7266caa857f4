#include "game/ModeState.h"

#include <cmath>

void ModeState::begin(std::size_t chosen)
{
    mode = chosen < gameModes.size() ? chosen : 0;
    startKeyHeld = irr::KEY_KEY_CODES_COUNT;
    lastRockFraction = 0.0f;
}

bool ModeState::asks(const GameMode &row, const Keys &down) const
{
    for (const irr::EKEY_CODE key : row.keys)
        if (key < MyEventReceiver::keyCount && down[key] && !startKeysHeldOver[key])
            return true;
    return false;
}

void ModeState::holdStartKey(const GameMode &row, const MyEventReceiver &input)
{
    for (const irr::EKEY_CODE key : row.keys)
        if (key < MyEventReceiver::keyCount && input.IsKeyDown(key)) {
            startKeyHeld = key;
            return;
        }
}

void ModeState::letGoStartKey(const MyEventReceiver &input)
{
    if (startKeyHeld != irr::KEY_KEY_CODES_COUNT && !input.IsKeyDown(startKeyHeld))
        startKeyHeld = irr::KEY_KEY_CODES_COUNT;
}

void ModeState::holdOverStartKeys(const MyEventReceiver &input, bool (*steers)(irr::EKEY_CODE))
{
    startKeysHeldOver.reset();
    for (const GameMode &row : gameModes)
        for (const irr::EKEY_CODE key : row.keys)
            if (steers(key) && input.IsKeyDown(key))
                startKeysHeldOver.set(key);
}

bool ModeState::rockDue(unsigned now, irr::u32 &lastRockTime, irr::f32 interval, bool steady)
{
    const irr::f32 waited = static_cast<irr::f32>(now - lastRockTime) - lastRockFraction;
    if (!(waited > interval))
        return false;
    // The next rock is due an interval after this one was due, so it may be
    // due at a fraction of a millisecond. A frame longer than an interval (a
    // stall) lets the rocks it missed go.
    if (!steady || waited - interval > interval) {
        lastRockTime = now;
        lastRockFraction = 0.0f;
        return true;
    }
    const irr::f32 due = lastRockFraction + interval;
    const irr::f32 whole = std::floor(due);
    lastRockTime += static_cast<irr::u32>(whole);
    lastRockFraction = due - whole;
    return true;
}
