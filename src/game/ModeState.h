#pragma once

#include "game/modes.h"
#include "game/storm_figures.h"
#include "shell/MyEventReceiver.h"

#include <irrlicht.h>

#include <bitset>
#include <cstddef>

// The mode of the game played now, or of the last one, and what its start
// keys and its pace keep between frames.
struct ModeState {
    using Keys = std::bitset<MyEventReceiver::keyCount>;

    // Its place in gameModes.
    std::size_t mode = 0;
    // Storm's figures, kept here so that a benchmark can try others.
    storm::Figures stormFigures;
    // The start key that began the game steers nothing until it is let go
    // (KEY_KEY_CODES_COUNT: none held).
    irr::EKEY_CODE startKeyHeld = irr::KEY_KEY_CODES_COUNT;
    // A start key that steers too (Storm's S), still held from steering the
    // last game as the menu comes back, waits for its release.
    Keys startKeysHeldOver;
    // A steady pace's rocks are due at fractions of a millisecond: the part
    // of the last one's due time past the last rock's time.
    irr::f32 lastRockFraction = 0.0f;

    const GameMode &row() const { return gameModes[mode]; }
    // A game of the mode at that place begins (the first mode's for a place
    // past the table).
    void begin(std::size_t chosen);

    // Whether one of the row's keys, down or tapped in this update, asks
    // for its mode; one held over asks for nothing.
    bool asks(const GameMode &row, const Keys &down) const;
    // The first of the row's keys held as its game begins steers nothing
    // until let go.
    void holdStartKey(const GameMode &row, const MyEventReceiver &input);
    void letGoStartKey(const MyEventReceiver &input);
    // As the menu comes back: the start keys that steer and are held now.
    void holdOverStartKeys(const MyEventReceiver &input, bool (*steers)(irr::EKEY_CODE));
    // A key held over is one no more once an update finds it up.
    void forgetReleased(const Keys &down) { startKeysHeldOver &= down; }

    // Whether a rock is due at now, an interval after the last one (at most
    // one per update); if so, lastRockTime notes when it was due. steady:
    // an interval after the last one was due, not after the frame that
    // found it due.
    bool rockDue(unsigned now, irr::u32 &lastRockTime, irr::f32 interval, bool steady);
};
