#include "game/Overlord.h"

#include "shell/globals.h"
#include "ui/layout.h"

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace
{

// The name the player is known by on this machine, as far as the table can hold it.
std::string loginName()
{
    std::string name;
    if (const passwd *user = ::getpwuid(::geteuid()))
        name = HighScores::fitName(user->pw_name ? user->pw_name : "");
    for (const char *variable : {"USER", "LOGNAME"})
        if (name.empty() && std::getenv(variable))
            name = HighScores::fitName(std::getenv(variable));
    return name.empty() ? "Player" : name;
}

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "1970-01-01";
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The place and the score stand on the panel above; the prompt asks for the name.
std::wstring promptText(const std::string &name)
{
    std::wstring text = L"Type your name for the table, Enter to confirm\n";
    text.append(name.begin(), name.end());
    return text + L"_";
}

// The name is given, and waits for the table.
std::wstring waitingText(irr::s32 score, const std::string &name)
{
    std::wstring text = L"A NEW HIGH SCORE: " + std::to_wstring(score) + L"\n";
    text.append(name.begin(), name.end());
    return text + L"\nWaiting for another game to let go of the table...";
}

std::wstring refusedText(irr::s32 score)
{
    return L"NO LONGER A HIGH SCORE: " + std::to_wstring(score) +
           L"\nOther games entered higher scores while the name was typed";
}

} // namespace

void Overlord::BeginNameEntry()
{
    enteringName = true;
    offeredName = loginName();
    typedName = offeredName;
    nameTouched = false;
    receiver->typedCount = 0;
    receiver->holdOverHeldKeys();
    namePrompt = env->addStaticText(promptText(typedName).c_str(),
                                    layout::namePrompt(screenWidth, screenHeight, guiScale), false, true,
                                    nullptr, -1, false);
    namePrompt->setOverrideColor(irr::video::SColor(255, 255, 255, 255));
    namePrompt->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
}

void Overlord::TypeName(unsigned now)
{
    if (entryDue) {
        SaveEntry(now);
        return;
    }
    for (unsigned i = 0; i < receiver->typedCount; ++i) {
        const MyEventReceiver::TypedKey typed = receiver->typed[i];
        // A character the font cannot show, whatever key the engine says
        // brought it: one it has no code for comes as the X key code that
        // carried it, which may be Backspace's or Enter's.
        if (typed.character > 126)
            continue;
        if (typed.key == irr::KEY_RETURN) {
            EnterHighScore(typedName.empty() ? offeredName : typedName, now);
            return;
        }
        if (typed.key == irr::KEY_ESCAPE) {
            EnterHighScore(offeredName, now);
            return;
        }
        // The offered name stands as if selected: a character typed first
        // replaces it, Backspace edits it.
        if (typed.key == irr::KEY_BACK) {
            if (!typedName.empty())
                typedName.pop_back();
            nameTouched = true;
        } else if (typed.character >= 32 && typed.character <= 126) {
            if (!nameTouched)
                typedName.clear();
            nameTouched = true;
            if (typedName.size() < HighScores::nameLength)
                typedName += static_cast<char>(typed.character);
        }
    }
    namePrompt->setText(promptText(typedName).c_str());
}

void Overlord::FinishNameEntry()
{
    if (!enteringName)
        return;
    // No frame follows: the lock is waited for here.
    const std::string name = entryDue ? dueEntry.name : typedName.empty() ? offeredName : typedName;
    // The game's replay goes with its entry.
    markedScore = highScoresFile.enter(HighScore{name, finalScore, finalRocks, today()}, mode, highScores,
                                       finishedReplay);
    finishedReplay.clear();
    enteringName = false;
    entryDue = false;
    namePrompt->remove();
    namePrompt = nullptr;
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
    if (!highScoresFile.tryEnter(now, dueEntry, mode, highScores, place, finishedReplay)) {
        namePrompt->setText(waitingText(finalScore, dueEntry.name).c_str());
        return;
    }
    finishedReplay.clear();
    entryDue = false;
    enteringName = false;
    markedScore = place;
    quitKeysHeldOver = true;
    // Keys still down from the name (its last letter, Enter) start nothing
    // in the menu until they are pressed again.
    receiver->holdOverHeldKeys();
    if (place < 0 && !highScores.of(mode).qualifies(finalScore)) {
        // Left up a while with the reason, the menu after it.
        namePrompt->setText(refusedText(finalScore).c_str());
        refusedAt = now;
        return;
    }
    namePrompt->remove();
    namePrompt = nullptr;
}
