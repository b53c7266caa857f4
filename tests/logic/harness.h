#pragma once

// Runs the real game on the engine's null device with a stopped timer, so
// every frame happens at a time the test chooses.

#include "game/Overlord.h"
#include "game/modes.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/session.h"
#include "ui/menu_ids.h"

#include "input_events.h"
#include "null_device.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

// The modes the tests name, by their places in the table of modes.
inline const std::size_t classicMode = modeNamed("classic");
inline const std::size_t stormMode = modeNamed("storm");

// A key as a parameterised case's name: "Escape", "Q", "Key32".
std::string keyCaseName(const ::testing::TestParamInfo<irr::EKEY_CODE> &info);

// A case's words as its name: "kept past the limit" is "KeptPastTheLimit".
std::string caseName(const std::string &words);

// The settings record of a game in a window of this size, written to the
// working folder as start-up would leave it; the renderer and volumes are
// those of a settings.xml already there.
Settings windowedSettings(irr::s32 width = 800, irr::s32 height = 600);

class GameTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // The controller as start-up builds it, on an 800 x 600 window.
    void startGame(bool withAssets = true, irr::s32 width = 800, irr::s32 height = 600);
    // That controller, and a game begun from its menu: a frame at 16 ms, N
    // held for the frame at 32 ms and let go after it.
    void startPlaying(bool withAssets = true);

    // One iteration of the frame loop at engine time now.
    void frame(irr::u32 now);
    // Frames every step milliseconds from `from` up to and including `to`.
    void framesUntil(irr::u32 from, irr::u32 to, irr::u32 step = 16);
    // One frame ms after the last, as the engine's own running timer would
    // see it: the time stands still while the game holds the timer stopped.
    void frameAfter(irr::u32 ms);
    // The game holds the engine's timer stopped (the harness's own stop aside).
    bool timerHeld() const;

    // The frame that follows an input in tap and padTap: one 16 ms after the
    // last, as frameAfter sees it; a fixture that keeps a clock of its own
    // steps that instead.
    virtual void nextFrame() { frameAfter(16); }

    void keyDown(irr::EKEY_CODE key) { sendKey(key, true); }
    void keyUp(irr::EKEY_CODE key) { sendKey(key, false); }
    void sendKey(irr::EKEY_CODE key, bool pressed, wchar_t character = 0)
    {
        ::sendKey(*receiver, key, pressed, character);
    }
    // A key held for the next frame and let go before the one after.
    void tap(irr::EKEY_CODE key);
    void moveMouse(irr::s32 x, irr::s32 y) { ::moveMouse(*receiver, x, y); }
    void mouseButton(irr::EMOUSE_INPUT_EVENT what) { receiver->OnEvent(mouseEvent(what)); }
    // The pointer moved to window pixel (x, y), the left button pressed there and let go.
    void clickAt(irr::s32 x, irr::s32 y) { ::clickAt(*receiver, x, y); }
    void clickButton(irr::s32 id);
    // The gamepad's state as the engine polls it (axes, buttons as bits, the hat).
    void pad(std::initializer_list<irr::s16> axes, irr::u32 buttons = 0, irr::u16 pov = 65535)
    {
        receiver->OnEvent(joystickEvent(axes, buttons, pov));
    }
    // A d-pad direction (hundredths of a degree) or buttons, pressed for the
    // next frame and let go for the one after.
    void padTap(irr::u32 buttons, irr::u16 pov = 65535);
    // The GUI element of that id where one is up, else null.
    irr::gui::IGUIElement *element(irr::s32 id) const;

    // Every node in the scene below the root.
    std::size_t sceneNodeCount() const;
    // The nodes that are neither streamed bodies, shots, rocks nor effects:
    // the camera and the ship's, which must not pile up from game to game.
    std::size_t fixedNodeCount() const;
    bool inScene(const irr::scene::ISceneNode *node) const;
    bool inGui(const irr::gui::IGUIElement *element) const;
    // Removed GUI elements are freed, so screens are checked by what is up,
    // never through a stale pointer.
    irr::gui::IGUIElement *imageAt(irr::s32 left, irr::s32 top) const;
    bool menuUp() const;
    std::size_t guiElementCount() const;

    // A heavy rock right on the ship, made at now: the next update finds the contact.
    void dropRockOnShip(irr::u32 now);

    // The scripted games of most tests end with small scores; a full table of
    // high scores in the folder keeps them out, so that their game over is
    // the plain two-second pause. Tests of the table turn it off or write
    // their own highscores.xml before startGame.
    bool fullHighScoreTable = true;

    std::unique_ptr<WorkFolder> dir;
    std::unique_ptr<MyEventReceiver> receiver;
    std::unique_ptr<GameSession> session;
    // The session's controller, from startGame to TearDown.
    Overlord *game = nullptr;
    FrameClock clock;
    int harnessStops = 0;
};

// A game played frame by frame at 60 frames a second from time `now` on.
class ScriptedGameTest : public GameTest
{
  protected:
    void run(irr::u32 ms);
    // Holds a key for one frame and lets go of it in the next.
    void press(irr::EKEY_CODE key);
    // Steers the ship by the mouse to a place near the middle of the field
    // and drops a rock on it.
    void ram();

    irr::u32 now = 0;
};
