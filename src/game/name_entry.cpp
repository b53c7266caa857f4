#include "game/Overlord.h"

void Overlord::BeginNameEntry()
{
    pendingEntry.begin();
    receiver->typedCount = 0;
    receiver->holdOverHeldKeys();
    namePrompt = std::make_unique<NamePrompt>(screenWidth, screenHeight, windowFit.scale());
}

void Overlord::TypeName(unsigned now)
{
    if (!pendingEntry.entryDue) {
        const NamePrompt::Typed how = namePrompt->type(receiver->typed, receiver->typedCount);
        if (how == NamePrompt::Typed::none)
            return;
        pendingEntry.give(gameResult.entry(namePrompt->given(how)));
    }
    SaveEntry(now);
}

void Overlord::FinishNameEntry()
{
    if (!pendingEntry.enteringName)
        return;
    // No frame follows: the lock is waited for here. The game's replay goes
    // with its entry.
    scoreTables.enter(gameResult.entry(pendingEntry.lastName(*namePrompt)), modeState.mode,
                      recorder.finished());
    recorder.forgetFinished();
    pendingEntry.closed();
    namePrompt.reset();
}

void Overlord::SaveEntry(unsigned now)
{
    // Other games in this folder may have entered scores since this one
    // ended: the entry joins the table as the file holds it now, under its
    // lock; while another program keeps that, the game goes on drawing.
    int place = -1;
    if (!scoreTables.tryEnter(now, pendingEntry.dueEntry, modeState.mode, recorder.finished(), place)) {
        namePrompt->showWaiting(gameResult.finalScore, pendingEntry.dueEntry.name);
        return;
    }
    recorder.forgetFinished();
    pendingEntry.written();
    // Keys still down from the name (its last letter, Enter) start nothing
    // in the menu until they are pressed again.
    receiver->holdOverHeldKeys();
    if (gameResult.keptOut(place, scoreTables.of(modeState.mode))) {
        // Left up a while with the reason, the menu after it.
        namePrompt->showRefused(gameResult.finalScore, now);
        return;
    }
    namePrompt.reset();
}
