#include "shell/MyEventReceiver.h"

#include "shell/globals.h"

namespace
{
const irr::s32 quitButtonId = 101;
const irr::s32 newGameButtonId = 102;
const irr::s32 controlsButtonId = 103;
} // namespace

MyEventReceiver::MyEventReceiver()
{
    for (bool &key : keyDown)
        key = false;
}

bool MyEventReceiver::OnEvent(const irr::SEvent &event)
{
    switch (event.EventType) {
    case irr::EET_GUI_EVENT: {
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
            newGameRequested = false;
            controlsRequested = false;
            return false;
        }
    }
    case irr::EET_MOUSE_INPUT_EVENT:
        switch (event.MouseInput.Event) {
        case irr::EMIE_LMOUSE_PRESSED_DOWN:
            leftButtonDown = true;
            leftButtonClicked = true;
            break;
        case irr::EMIE_LMOUSE_LEFT_UP:
            leftButtonDown = false;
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
        keyDown[event.KeyInput.Key] = event.KeyInput.PressedDown;
        return false;
    default:
        return false;
    }
}

bool MyEventReceiver::IsKeyDown(irr::EKEY_CODE keyCode) const
{
    return static_cast<unsigned>(keyCode) < keyCount && keyDown[keyCode];
}
