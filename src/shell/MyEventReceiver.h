#pragma once

#include <irrlicht.h>

// Records the input state that the game polls once per frame.
class MyEventReceiver : public irr::IEventReceiver
{
  public:
    MyEventReceiver();
    ~MyEventReceiver() override = default;

    bool OnEvent(const irr::SEvent &event) override;
    virtual bool IsKeyDown(irr::EKEY_CODE keyCode) const;

    bool controlsRequested = false;
    bool newGameRequested = false;
    irr::s32 mouseX = 0;
    irr::s32 mouseY = 0;
    bool leftButtonDown = false;
    // Presses since the pause last looked, so that a click or a tap too
    // short to be seen as held between two frames still counts.
    bool leftButtonClicked = false;
    bool pauseRequested = false;
    // Codes 0 to 254, as the engine's key codes run (1.8 counts one more).
    static constexpr unsigned keyCount = 255;
    bool keyDown[keyCount];
};
