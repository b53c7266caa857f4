/*
 * Builds Irrlicht events by value and hands them straight to a receiver's OnEvent, with no device
 * or event queue in between. Each builder sets the event type together with the union member that
 * type selects, since a receiver looks at the type to know which member to read. The senders wrap
 * the key and mouse builders and drop OnEvent's result.
 */
#include "input_events.h"

irr::SEvent keyEvent(irr::EKEY_CODE key, bool pressedDown, wchar_t character)
{
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = pressedDown;
    event.KeyInput.Char = character;
    return event;
}

irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT what, irr::s32 x, irr::s32 y)
{
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = what;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    return event;
}

irr::SEvent joystickEvent(std::initializer_list<irr::s16> axes, irr::u32 buttons, irr::u16 pov,
                          irr::u8 joystick)
{
    irr::SEvent event{};
    event.EventType = irr::EET_JOYSTICK_INPUT_EVENT;
    int i = 0;
    // Values fill Axis from index 0, so {100, -200} sets Axis[0] and Axis[1]; those beyond
    // NUMBER_OF_AXES are dropped, which keeps the write inside the array.
    for (const irr::s16 value : axes)
        if (i < irr::SEvent::SJoystickEvent::NUMBER_OF_AXES)
            event.JoystickEvent.Axis[i++] = value;
    event.JoystickEvent.ButtonStates = buttons;
    event.JoystickEvent.POV = pov;
    event.JoystickEvent.Joystick = joystick;
    return event;
}

irr::SEvent guiEvent(irr::gui::IGUIElement *caller, irr::gui::EGUI_EVENT_TYPE type)
{
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = type;
    return event;
}

void sendKey(irr::IEventReceiver &receiver, irr::EKEY_CODE key, bool pressedDown, wchar_t character)
{
    receiver.OnEvent(keyEvent(key, pressedDown, character));
}

void moveMouse(irr::IEventReceiver &receiver, irr::s32 x, irr::s32 y)
{
    receiver.OnEvent(mouseEvent(irr::EMIE_MOUSE_MOVED, x, y));
}

void clickAt(irr::IEventReceiver &receiver, irr::s32 x, irr::s32 y)
{
    // The move goes first so that a receiver tracking the pointer by move events has it at (x, y)
    // before the press.
    moveMouse(receiver, x, y);
    receiver.OnEvent(mouseEvent(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y));
    receiver.OnEvent(mouseEvent(irr::EMIE_LMOUSE_LEFT_UP, x, y));
}
