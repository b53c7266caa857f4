#pragma once

// The latch of the keys that act once per press (quit, R, B): set while the
// key is held, it answers true in the first update in which the key is up
// again, and only then.
inline bool releasedAfterHeld(bool keyDown, bool &latch)
{
    if (keyDown) {
        latch = true;
        return false;
    }
    if (!latch)
        return false;
    latch = false;
    return true;
}
