#pragma once

#include "scores/HighScores.h"

#include <string>

class NamePrompt;

// After a game that entered its table: the name being typed, the entry given
// but not yet written, and the quit keys still held from a screen that took
// them.
struct PendingEntry {
    // The first part of game over, after a score that entered the table.
    bool enteringName = false;
    // The name given, not yet written: the table's lock is kept by another program.
    bool entryDue = false;
    HighScore dueEntry;
    // An Esc or Q still held from the name entry (or from the options
    // screen, or a replay watched) must not close the menu when it comes up.
    bool quitKeysHeldOver = false;

    void begin() { enteringName = true; }
    // The entry given, to be written as soon as the table's lock allows.
    void give(const HighScore &entry);
    // The name as it stands when the program ends: the one given, or the one
    // being typed.
    std::string lastName(const NamePrompt &prompt) const;
    // The entry written (or found no place): the name's keys, still held,
    // close nothing when let go.
    void written();
    // The entry written as the program ends.
    void closed();
    // Whether the quit keys do nothing in this update: while a name is typed
    // or another screen has them (takenElsewhere), and while one held from
    // then stays down. Once they act again, their latch starts afresh.
    bool holdsQuitKeys(bool takenElsewhere, bool quitKeyDown);
};
