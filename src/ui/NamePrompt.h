#pragma once

#include "shell/MyEventReceiver.h"

#include <irrlicht.h>

#include <string>

// The prompt for a name after a score that entered the table, under the
// game-over lettering: the player's login name offered, the name typed, and
// while the entry waits for the table or after it was refused, why.
class NamePrompt
{
  public:
    NamePrompt(irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);
    ~NamePrompt();
    NamePrompt(const NamePrompt &) = delete;
    NamePrompt &operator=(const NamePrompt &) = delete;
    // The GUI went with the device: the text is gone, nothing is removed.
    void abandon();

    enum class Typed {
        // Still typing.
        none,
        // Enter: the name as it stands (the offered one where all was erased).
        entered,
        // Escape: the offered name, whatever was typed.
        escaped,
    };
    // This frame's keys taken into the name, up to the one that gives it.
    Typed type(const MyEventReceiver::TypedKey *keys, unsigned count);
    // The name the prompt gives: what stands typed, or the offered one.
    std::string given(Typed how) const;

    // The name given waits for another program to let go of the table.
    void showWaiting(irr::s32 score, const std::string &name);
    // Other games filled the table while the name was typed.
    void showRefused(irr::s32 score, irr::u32 now);

    void place(irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);
    void setVisible(bool shown);

    irr::gui::IGUIStaticText *text = nullptr;
    // The name the player is known by on this machine, as far as the table holds it.
    std::string offeredName;
    std::string typedName;
    // The offered name stands as if selected until the first key edits it.
    bool nameTouched = false;
    // When the refusal was put up.
    irr::u32 refusedAt = 0;
};
