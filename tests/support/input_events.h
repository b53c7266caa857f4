// The engine's input events as the device would post them, for tests and
// benchmarks that feed the game's receiver.
#pragma once

#include <irrlicht.h>

#include <initializer_list>

irr::SEvent keyEvent(irr::EKEY_CODE key, bool pressedDown, wchar_t character = 0);
irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT what, irr::s32 x = 0, irr::s32 y = 0);
// A joystick's state as the engine polls it: the axes from the first on, the
// buttons pressed as bits, the hat in hundredths of a degree (65535: centred).
irr::SEvent joystickEvent(std::initializer_list<irr::s16> axes = {}, irr::u32 buttons = 0,
                          irr::u16 pov = 65535, irr::u8 joystick = 0);
irr::SEvent guiEvent(irr::gui::IGUIElement *caller, irr::gui::EGUI_EVENT_TYPE type);

void sendKey(irr::IEventReceiver &receiver, irr::EKEY_CODE key, bool pressedDown, wchar_t character = 0);
void moveMouse(irr::IEventReceiver &receiver, irr::s32 x, irr::s32 y);
// The pointer moved to window pixel (x, y), the left button pressed there and let go.
void clickAt(irr::IEventReceiver &receiver, irr::s32 x, irr::s32 y);
