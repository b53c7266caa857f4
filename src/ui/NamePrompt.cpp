#include "ui/NamePrompt.h"

#include "scores/HighScores.h"
#include "shell/globals.h"
#include "ui/layout.h"

#include <cstdlib>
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

NamePrompt::NamePrompt(irr::s32 w, irr::s32 h, irr::f32 scale)
    : offeredName(loginName()), typedName(offeredName)
{
    text = env->addStaticText(promptText(typedName).c_str(), layout::namePrompt(w, h, scale), false, true,
                              nullptr, -1, false);
    text->setOverrideColor(irr::video::SColor(255, 255, 255, 255));
    text->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
}

NamePrompt::~NamePrompt()
{
    if (text)
        text->remove();
}

void NamePrompt::abandon()
{
    text = nullptr;
}

NamePrompt::Typed NamePrompt::type(const MyEventReceiver::TypedKey *keys, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        const MyEventReceiver::TypedKey typed = keys[i];
        // A character the font cannot show, whatever key the engine says
        // brought it: one it has no code for comes as the X key code that
        // carried it, which may be Backspace's or Enter's.
        if (typed.character > 126)
            continue;
        if (typed.key == irr::KEY_RETURN)
            return Typed::entered;
        if (typed.key == irr::KEY_ESCAPE)
            return Typed::escaped;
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
    text->setText(promptText(typedName).c_str());
    return Typed::none;
}

std::string NamePrompt::given(Typed how) const
{
    return how == Typed::escaped || typedName.empty() ? offeredName : typedName;
}

void NamePrompt::showWaiting(irr::s32 score, const std::string &name)
{
    text->setText(waitingText(score, name).c_str());
}

void NamePrompt::showRefused(irr::s32 score, irr::u32 now)
{
    text->setText(refusedText(score).c_str());
    refusedAt = now;
}

void NamePrompt::place(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    text->setRelativePosition(layout::namePrompt(w, h, scale));
}

void NamePrompt::setVisible(bool shown)
{
    text->setVisible(shown);
}
