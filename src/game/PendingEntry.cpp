/*
 * Carries a table entry from typed to given to written, and keeps quit keys from acting meanwhile.
 */
#include "game/PendingEntry.h"

#include "ui/NamePrompt.h"

void PendingEntry::give(const HighScore &entry)
{
    dueEntry = entry;
    entryDue = true;
}

std::string PendingEntry::lastName(const NamePrompt &prompt) const
{
    return entryDue ? dueEntry.name : prompt.given(NamePrompt::Typed::entered);
}

void PendingEntry::written()
{
    entryDue = false;
    enteringName = false;
    quitKeysHeldOver = true;
}

void PendingEntry::closed()
{
    enteringName = false;
    entryDue = false;
}

bool PendingEntry::holdsQuitKeys(bool takenElsewhere, bool quitKeyDown)
{
    const bool taken = enteringName || takenElsewhere;
    if (!taken && !quitKeysHeldOver)
        return false;
    // The update that finds the keys up still answers true, so their release is swallowed; the
    // next one answers false.
    quitKeysHeldOver = !taken && quitKeyDown;
    return true;
}
