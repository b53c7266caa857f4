/*
 * Gathers keys, mouse, buttons and gamepads into state that the game reads once a frame. Engine
 * events enter through OnEvent; pads the game reads itself enter through pollGamepads, and both
 * ways meet in onJoystick. Three arrays run side by side by key code: keyDown for what is held,
 * pressedSinceTaken_ for presses not yet taken, and heldOver_ for keys muted until released.
 * Requests, typed keys and clicks pile up until their reader resets them, the two queues dropping
 * what exceeds their room. A pad's fresh presses join the same typed queue as the keyboard's.
 */
#include "shell/MyEventReceiver.h"

#include "shell/globals.h"
#include "ui/menu_ids.h"

MyEventReceiver::MyEventReceiver()
{
    // The arrays have no initial values of their own and would start with undefined contents.
    for (bool &key : keyDown)
        key = false;
    for (bool &key : heldOver_)
        key = false;
    for (bool &key : pressedSinceTaken_)
        key = false;
}

bool MyEventReceiver::takeKey(irr::EKEY_CODE keyCode)
{
    if (static_cast<unsigned>(keyCode) >= keyCount)
        return false;
    // Forgotten even when the key is held over, so that press cannot surface after the release. A
    // tap between two frames leaves keyDown false and pressed true: this call gives true, the next
    // false. A key held down gives true on each call.
    const bool pressed = pressedSinceTaken_[keyCode];
    pressedSinceTaken_[keyCode] = false;
    if (heldOver_[keyCode])
        return false;
    return keyDown[keyCode] || pressed;
}

void MyEventReceiver::forgetPresses()
{
    for (bool &key : pressedSinceTaken_)
        key = false;
}

void MyEventReceiver::releaseAll()
{
    // Held-over marks go too: the release that would end them may never arrive, and the next press
    // must count.
    for (unsigned k = 0; k < keyCount; ++k)
        keyDown[k] = heldOver_[k] = pressedSinceTaken_[k] = false;
    leftButtonDown = false;
    leftButtonSpent = false;
}

bool MyEventReceiver::buttonRequested(irr::s32 id) const
{
    // These two have flags of their own, so they are not looked for among the clicks;
    // requestButton files them the same way.
    if (id == newGameButtonId)
        return newGameRequested;
    if (id == controlsButtonId)
        return controlsRequested;
    for (unsigned i = 0; i < clickedCount; ++i)
        if (clicked[i] == id)
            return true;
    return false;
}

void MyEventReceiver::requestButton(irr::s32 id)
{
    if (id == newGameButtonId)
        newGameRequested = true;
    else if (id == controlsButtonId)
        controlsRequested = true;
    else if (clickedCount < clickedRoom)
        clicked[clickedCount++] = id;
}

void MyEventReceiver::holdOverHeldKeys()
{
    // Assigned rather than added, so a key that is up loses any older mark. OnEvent lifts the mark
    // at the key's release.
    for (unsigned k = 0; k < keyCount; ++k)
        heldOver_[k] = keyDown[k];
}

bool MyEventReceiver::OnEvent(const irr::SEvent &event)
{
    switch (event.EventType) {
    case irr::EET_GUI_EVENT: {
        // An event without a caller gets -1.
        const irr::s32 id = event.GUIEvent.Caller ? event.GUIEvent.Caller->getID() : -1;
        if (event.GUIEvent.EventType != irr::gui::EGET_BUTTON_CLICKED)
            return false;
        switch (id) {
        case quitButtonId:
            device->closeDevice();
            return true;
        case newGameButtonId:
            newGameRequested = true;
            return true;
        case controlsButtonId:
            controlsRequested = true;
            return true;
        default:
            // A click on another button withdraws a New Game or Controls request that has not been
            // taken yet, so the later click wins.
            newGameRequested = false;
            controlsRequested = false;
            // The other buttons, for the controller to act on.
            if (clickedCount < clickedRoom)
                clicked[clickedCount++] = id;
            return false;
        }
    }
    case irr::EET_MOUSE_INPUT_EVENT:
        switch (event.MouseInput.Event) {
        case irr::EMIE_LMOUSE_PRESSED_DOWN:
            leftButtonDown = true;
            // Stays set after the release, unlike leftButtonDown, until its reader clears it.
            leftButtonClicked = true;
            clickX = event.MouseInput.X;
            clickY = event.MouseInput.Y;
            break;
        case irr::EMIE_LMOUSE_LEFT_UP:
            leftButtonDown = false;
            // The release ends the spent press, so the next one can fire again.
            leftButtonSpent = false;
            break;
        case irr::EMIE_MOUSE_MOVED:
            mouseX = event.MouseInput.X;
            mouseY = event.MouseInput.Y;
            break;
        default:
            break;
        }
        return false;
    case irr::EET_KEY_INPUT_EVENT:
        // The table has no entry past the engine's key codes.
        if (static_cast<unsigned>(event.KeyInput.Key) >= keyCount)
            return false;
        // A held key's repeats are no new press.
        if ((event.KeyInput.Key == irr::KEY_KEY_P || event.KeyInput.Key == irr::KEY_PAUSE) &&
            event.KeyInput.PressedDown && !keyDown[event.KeyInput.Key])
            pauseRequested = true;
        // Set only after the pause test above, which needs the key's former state to tell a press
        // from a repeat.
        keyDown[event.KeyInput.Key] = event.KeyInput.PressedDown;
        if (event.KeyInput.PressedDown)
            pressedSinceTaken_[event.KeyInput.Key] = true;
        // A release ends the hold-over. Otherwise presses and repeats both type, so a letter held
        // down is entered again and again, unless the key is held over.
        if (!event.KeyInput.PressedDown)
            heldOver_[event.KeyInput.Key] = false;
        else if (!heldOver_[event.KeyInput.Key])
            type(event.KeyInput.Key, event.KeyInput.Char);
        // The screens move their focus with these themselves; the engine's
        // elements would take them a second time (a focused button clicks on
        // Enter, a focused slider moves on an arrow).
        return isMenuKey(event.KeyInput.Key);
    case irr::EET_JOYSTICK_INPUT_EVENT:
        onJoystick(event.JoystickEvent, true);
        return false;
    default:
        return false;
    }
}

void MyEventReceiver::setGamepads(const irr::core::array<irr::SJoystickInfo> &joysticks,
                                  const std::vector<std::string> &places)
{
    gamepadLayouts.clear();
    gamepadDevices.clear();
    for (irr::u32 i = 0; i < joysticks.size(); ++i) {
        // A device that does not open is still added, closed and with fd -1, so that devices and
        // layouts keep the same index as the joysticks. The device comes first because the layout
        // is read through its descriptor.
        gamepadDevices.push_back(JoystickDevice::open(joysticks[i].Joystick, places));
        gamepadLayouts.push_back(gamepadLayout(joysticks[i], gamepadDevices.back().fd()));
    }
}

void MyEventReceiver::readGamepads(std::vector<FoundGamepad> found)
{
    gamepadLayouts.clear();
    gamepadDevices.clear();
    for (FoundGamepad &pad : found) {
        // The layout is made before the move, which leaves pad.device with fd -1.
        gamepadLayouts.push_back(gamepadLayout(pad.info, pad.device.fd()));
        gamepadDevices.push_back(std::move(pad.device));
    }
    readsGamepads_ = true;
}

void MyEventReceiver::pollGamepads()
{
    if (!readsGamepads_)
        return;
    for (std::size_t i = 0; i < gamepadDevices.size(); ++i) {
        gamepadDevices[i].poll();
        // The loop's index goes into the event, so onJoystick finds this pad's layout and device
        // by it. False, because the device was polled just now and a second poll would exceed the
        // limit for one frame.
        onJoystick(gamepadDevices[i].event(static_cast<irr::u8>(i)).JoystickEvent, false);
    }
}

void MyEventReceiver::onJoystick(const irr::SEvent::SJoystickEvent &event, bool readDevice)
{
    // The engine polls every joystick once a frame and reports each, changed or not.
    const std::size_t index = event.Joystick;
    // Grown before the reference to the pad's former state is taken below, since growing may move
    // the entries.
    if (gamepadStates.size() <= index)
        gamepadStates.resize(index + 1);
    JoystickDevice *joystick = index < gamepadDevices.size() ? &gamepadDevices[index] : nullptr;
    if (joystick && readDevice)
        joystick->poll();
    // A pad without a layout of its own is read with the default one.
    const GamepadInput now =
        readGamepad(event, index < gamepadLayouts.size() ? gamepadLayouts[index] : GamepadLayout(), joystick);
    GamepadInput &before = gamepadStates[index];
    // Only the change from up to down asks for a pause, so holding start does not ask again on
    // every frame.
    if (now.start && !before.start)
        pauseRequested = true;
    // The pad works the menus as the keys do: the first button chooses, the
    // second goes back.
    const struct {
        bool GamepadInput::*held;
        irr::EKEY_CODE key;
    } menuKeys[] = {{&GamepadInput::up, irr::KEY_UP},       {&GamepadInput::down, irr::KEY_DOWN},
                    {&GamepadInput::left, irr::KEY_LEFT},   {&GamepadInput::right, irr::KEY_RIGHT},
                    {&GamepadInput::fire, irr::KEY_RETURN}, {&GamepadInput::back, padBackKey}};
    // Each direction or button types one key when it goes down: a stick held up for 30 frames
    // gives a single Up. The character is 0, so the press carries no letter.
    for (const auto &menuKey : menuKeys)
        if (now.*menuKey.held && !(before.*menuKey.held))
            type(menuKey.key, 0);
    // Kept only after the comparisons above, which would otherwise find no fresh press.
    before = now;

    // Built anew from every pad's last state. With left held on two pads, letting go of one leaves
    // left held; clearing it from this event alone would lose the other's.
    gamepad = GamepadInput();
    for (const GamepadInput &pad : gamepadStates) {
        gamepad.up = gamepad.up || pad.up;
        gamepad.down = gamepad.down || pad.down;
        gamepad.left = gamepad.left || pad.left;
        gamepad.right = gamepad.right || pad.right;
        gamepad.fire = gamepad.fire || pad.fire;
        gamepad.start = gamepad.start || pad.start;
        gamepad.back = gamepad.back || pad.back;
    }
}

void MyEventReceiver::type(irr::EKEY_CODE key, wchar_t character)
{
    // With 32 presses waiting, the 33rd is dropped and the earlier ones keep their order.
    if (typedCount < typedRoom)
        typed[typedCount++] = TypedKey{key, character};
}

bool MyEventReceiver::isMenuKey(irr::EKEY_CODE key)
{
    return key == irr::KEY_UP || key == irr::KEY_DOWN || key == irr::KEY_LEFT || key == irr::KEY_RIGHT ||
           key == irr::KEY_RETURN || key == irr::KEY_SPACE;
}

bool MyEventReceiver::IsKeyDown(irr::EKEY_CODE keyCode) const
{
    // The cast turns a negative code into a large number, so one comparison guards both ends of
    // the array.
    return static_cast<unsigned>(keyCode) < keyCount && keyDown[keyCode];
}
