#include "game/Overlord.h"

#include "game/layout.h"
#include "shell/globals.h"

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

void Overlord::TypeName()
{
    for (unsigned i = 0; i < receiver->typedCount; ++i) {
        const MyEventReceiver::TypedKey typed = receiver->typed[i];
        if (typed.key == irr::KEY_RETURN) {
            FinishNameEntry();
            return;
        }
        if (typed.key == irr::KEY_ESCAPE) {
            EnterHighScore(offeredName);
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
    if (enteringName)
        EnterHighScore(typedName.empty() ? offeredName : typedName);
}

void Overlord::EnterHighScore(const std::string &name)
{
    // Other games in this folder may have entered scores since this one read
    // the table: the entry joins the table as the file holds it now.
    markedScore = highScoresFile.enter(HighScore{name, finalScore, finalRocks, today()}, mode, highScores);
    enteringName = false;
    quitKeysHeldOver = true;
    namePrompt->remove();
    namePrompt = nullptr;
}
