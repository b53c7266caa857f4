#include "game/Overlord.h"

#include <ctime>

namespace
{

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "1970-01-01";
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

void Overlord::BeginNameEntry()
{
    enteringName = true;
    receiver->typedCount = 0;
    receiver->holdOverHeldKeys();
    namePrompt = std::make_unique<NamePrompt>(screenWidth, screenHeight, windowFit.scale());
}

void Overlord::TypeName(unsigned now)
{
    if (entryDue) {
        SaveEntry(now);
        return;
    }
    const NamePrompt::Typed how = namePrompt->type(receiver->typed, receiver->typedCount);
    if (how != NamePrompt::Typed::none)
        EnterHighScore(namePrompt->given(how), now);
}

void Overlord::FinishNameEntry()
{
    if (!enteringName)
        return;
    // No frame follows: the lock is waited for here.
    const std::string name = entryDue ? dueEntry.name : namePrompt->given(NamePrompt::Typed::entered);
    // The game's replay goes with its entry.
    markedScore = highScoresFile.enter(HighScore{name, finalScore, finalRocks, today()}, modeState.mode,
                                       highScores, recorder.finished());
    recorder.forgetFinished();
    enteringName = false;
    entryDue = false;
    namePrompt.reset();
}

void Overlord::EnterHighScore(const std::string &name, unsigned now)
{
    dueEntry = HighScore{name, finalScore, finalRocks, today()};
    entryDue = true;
    SaveEntry(now);
}

void Overlord::SaveEntry(unsigned now)
{
    // Other games in this folder may have entered scores since this one
    // ended: the entry joins the table as the file holds it now, under its
    // lock; while another program keeps that, the game goes on drawing.
    int place = -1;
    if (!highScoresFile.tryEnter(now, dueEntry, modeState.mode, highScores, place, recorder.finished())) {
        namePrompt->showWaiting(finalScore, dueEntry.name);
        return;
    }
    recorder.forgetFinished();
    entryDue = false;
    enteringName = false;
    markedScore = place;
    quitKeysHeldOver = true;
    // Keys still down from the name (its last letter, Enter) start nothing
    // in the menu until they are pressed again.
    receiver->holdOverHeldKeys();
    if (place < 0 && !highScores.of(modeState.mode).qualifies(finalScore)) {
        // Left up a while with the reason, the menu after it.
        namePrompt->showRefused(finalScore, now);
        return;
    }
    namePrompt.reset();
}
