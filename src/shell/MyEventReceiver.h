#pragma once

#include "shell/Gamepad.h"
#include "shell/JoystickDevice.h"

#include <irrlicht.h>

#include <string>
#include <vector>

// Records the input state that the game polls once per frame.
class MyEventReceiver : public irr::IEventReceiver
{
  public:
    MyEventReceiver();
    ~MyEventReceiver() override = default;

    bool OnEvent(const irr::SEvent &event) override;
    virtual bool IsKeyDown(irr::EKEY_CODE keyCode) const;

    // The joysticks the engine has activated. Its events name a pad by its
    // index among them, not by its device number (js0, js2, ...): layouts
    // and devices are kept by that index. places: where device N is found.
    void setGamepads(const irr::core::array<irr::SJoystickInfo> &joysticks,
                     const std::vector<std::string> &places = JoystickDevice::enginePlaces());
    // The pads the game reads itself (JoystickDevice::find), by their index
    // among those found; pollGamepads reads each once a frame and hands its
    // state on as the engine's joystick events would come.
    void readGamepads(std::vector<FoundGamepad> found);
    void pollGamepads();

    bool controlsRequested = false;
    bool newGameRequested = false;
    irr::s32 mouseX = 0;
    irr::s32 mouseY = 0;
    bool leftButtonDown = false;
    // Presses since the pause last looked, so that a click or a tap too
    // short to be seen as held between two frames still counts.
    bool leftButtonClicked = false;
    // Where the left button was last pressed, in window pixels.
    irr::s32 clickX = 0;
    irr::s32 clickY = 0;
    // The press that resumed a pause is spent on that: held on, it fires
    // nothing until it is let go.
    bool leftButtonSpent = false;
    bool pauseRequested = false;
    // Codes 0 to 254, as the engine's key codes run (1.8 counts one more).
    static constexpr unsigned keyCount = 255;
    bool keyDown[keyCount];

    // What every gamepad together holds now; the start button is a pause
    // request.
    GamepadInput gamepad;
    std::vector<GamepadLayout> gamepadLayouts;
    std::vector<GamepadInput> gamepadStates;
    // Each pad's own device, for the axes past the engine's six.
    std::vector<JoystickDevice> gamepadDevices;

    // Key presses in the order they came, with the character each one
    // types, for the name typed after a high score and for the menus; the
    // controller takes them once per frame. Presses beyond the room are
    // dropped. A gamepad's fresh presses come in as the keys that do the
    // same in a menu: Up, Down, Left, Right, Enter, and padBackKey.
    struct TypedKey {
        irr::EKEY_CODE key;
        wchar_t character;
    };
    static constexpr unsigned typedRoom = 32;
    TypedKey typed[typedRoom];
    unsigned typedCount = 0;
    // The keys down now type nothing, and takeKey gives none of them,
    // until they have been released and pressed again: fire held as the
    // last ship is lost, and its repeats, are no letters of the name asked
    // for then; the name's last letter still down as it is given starts
    // no game.
    void holdOverHeldKeys();
    static constexpr irr::EKEY_CODE padBackKey = irr::KEY_CANCEL;

    // Clicks on the buttons the receiver does not answer itself (the title
    // menu's New Game, Controls and Quit it does), by id, in the order they
    // came: the title menu's other buttons and the other screens'; taken
    // once per frame.
    static constexpr unsigned clickedRoom = 8;
    irr::s32 clicked[clickedRoom];
    unsigned clickedCount = 0;
    // Whether a click asked for the button since the controller last
    // looked, by its request or among the clicks; and the same asked for as
    // a click on it would.
    bool buttonRequested(irr::s32 id) const;
    void requestButton(irr::s32 id);

    // The keys the game's menus take for themselves.
    static bool isMenuKey(irr::EKEY_CODE key);

    // The keys the game reads once a frame for what they start, end, toggle
    // or fire: down now, or pressed since the game last took the key, so a
    // press and release between two frames counts as held for the one
    // frame after it. Taking the key forgets that press; IsKeyDown is not
    // affected.
    bool takeKey(irr::EKEY_CODE keyCode);
    // Forgets every press not yet taken (keeps what is held).
    void forgetPresses();
    // A press not yet taken, for a replay's record; a replay's receiver is
    // given the recorded ones back.
    bool pressNotTaken(unsigned key) const { return key < keyCount && pressedSinceTaken_[key]; }
    void setPressNotTaken(unsigned key, bool pressed)
    {
        if (key < keyCount)
            pressedSinceTaken_[key] = pressed;
    }

    // Once the window has lost the focus no release reaches it: every key
    // and the mouse button count as let go.
    void releaseAll();

  private:
    void type(irr::EKEY_CODE key, wchar_t character);
    // readDevice: the pad's own device is read first (an engine's event).
    void onJoystick(const irr::SEvent::SJoystickEvent &event, bool readDevice);
    bool heldOver_[keyCount];
    bool readsGamepads_ = false;
    bool pressedSinceTaken_[keyCount];
};
