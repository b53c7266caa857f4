#include "game/Overlord.h"

#include "game/latch.h"
#include "shell/globals.h"
#include "ui/menu_ids.h"

// A pause stops the engine's timer, so the paths, spawns, shield and respawn
// times, effects and the game-over wait all stand where they were and go on
// from there: the frame that pauses has run its updates, the one that resumes
// runs none, and the next one sees an ordinary delta.

void Overlord::UpdatePause(unsigned now, bool windowActive)
{
    pauseState.holdEffects(hitSprays, explosions);
    const bool windowLost = pauseState.windowLost(windowActive);
    // The releases of keys let go of elsewhere never come: none stays held
    // to steer or fire when the game goes on.
    if (windowLost)
        receiver->releaseAll();
    const bool clicked = receiver->leftButtonClicked;
    receiver->leftButtonClicked = false;

    const bool toggle = receiver->pauseRequested;
    receiver->pauseRequested = false;

    if (!Paused()) {
        // In the menu nothing pauses, nor while a name is typed: P is a
        // letter of it then, and the game waits for the name anyway.
        if (gameState != gamestate::menu && !pendingEntry.enteringName && (toggle || windowLost))
            Pause();
        return;
    }

    // The state update, which keeps the screens fitted to the window, waits too.
    FollowWindowSize();
    if (TakeQuitKeyRelease()) {
        Resume();
        OnQuitKeyReleased(now);
        return;
    }
    // The options screen over the pause has the keys and the clicks to itself.
    if (!options && toggle)
        Resume();
    else
        UpdatePauseMenu(now, clicked);
    receiver->typedCount = 0;
    receiver->clickedCount = 0;
}

// Everything that changes the paused picture comes through here.
void Overlord::UpdatePauseMenu(unsigned now, bool clicked)
{
    if (pauseScreen->changesPicture(*receiver, clicked))
        pauseState.requestRedraw();
    if (options) {
        UpdateOptions();
        return;
    }
    auto choose = [&](irr::s32 id) {
        switch (id) {
        case resumeButtonId:
            Resume();
            break;
        case pauseOptionsButtonId:
            OpenOptions(settings);
            break;
        case quitToMenuButtonId:
            QuitToMenu(now);
            break;
        default:
            break;
        }
    };
    for (unsigned i = 0; i < receiver->typedCount && Paused() && !options; ++i) {
        switch (pauseScreen->focus.press(receiver->typed[i].key)) {
        case MenuFocus::Key::Moved:
            sfx.menuTick();
            break;
        case MenuFocus::Key::Choose:
            sfx.menuClick();
            choose(pauseScreen->focus.currentId());
            break;
        case MenuFocus::Key::PadBack:
            Resume();
            break;
        default:
            break;
        }
    }
    for (unsigned i = 0; i < receiver->clickedCount && Paused() && !options; ++i) {
        sfx.menuClick();
        choose(receiver->clicked[i]);
        if (!Paused())
            SpendResumingClick();
    }
    // A click on the game plays on; one on the menu's buttons is theirs.
    if (Paused() && !options && clicked && !pauseScreen->onButtons({receiver->clickX, receiver->clickY})) {
        Resume();
        SpendResumingClick();
    }
}

// The click that resumes does nothing else: the pointer brought there to
// click places no ship, and the press held on fires no shot. The pointer
// counts as where it was when the game paused until it moves again, so that
// the input a replay keeps shows no move either.
void Overlord::SpendResumingClick()
{
    receiver->leftButtonSpent = receiver->leftButtonDown;
    receiver->mouseX = pauseState.mouseX();
    receiver->mouseY = pauseState.mouseY();
    lastMouseRel = PointerShare();
}

void Overlord::QuitToMenu(unsigned now)
{
    Resume();
    if (gameState == gamestate::playing)
        OnQuitKeyReleased(now);
    if (gameState == gamestate::gameOver && !pendingEntry.enteringName)
        ReturnToMenu();
}

void Overlord::Pause()
{
    pauseState.begin(receiver->mouseX, receiver->mouseY);
    device->getTimer()->stop();
    sfx.pause();
    // The pointer may be wanted elsewhere meanwhile.
    device->getCursorControl()->setVisible(true);
    ShowPaused();
}

void Overlord::Resume()
{
    pauseState.end();
    // Given back by the next frame's updates, before its picture: the frame
    // that resumes draws the paused picture once more.
    // Keys pressed while paused did nothing then, and do nothing now.
    receiver->forgetPresses();
    HidePaused();
    device->getCursorControl()->setVisible(gameState != gamestate::playing);
    sfx.resume();
    device->getTimer()->start();
}
