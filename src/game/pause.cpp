#include "game/Overlord.h"

#include "game/latch.h"
#include "shell/globals.h"

// A pause stops the engine's timer, so the paths, spawns, shield and respawn
// times, effects and the game-over wait all stand where they were and go on
// from there: the frame that pauses has run its updates, the one that resumes
// runs none, and the next one sees an ordinary delta.

void Overlord::UpdatePause(unsigned now, bool windowActive)
{
    // Only a loss counts: a window that never had the focus (the engine's
    // null device, or a game played with the mouse in an unfocused window)
    // would otherwise never play at all.
    const bool windowLost = windowWasActive && !windowActive;
    windowWasActive = windowActive;
    // The releases of keys let go of elsewhere never come: none stays held
    // to steer or fire when the game goes on.
    if (windowLost)
        receiver->releaseAll();
    const bool clicked = receiver->leftButtonClicked;
    receiver->leftButtonClicked = false;

    const bool toggle = receiver->pauseRequested;
    receiver->pauseRequested = false;

    if (!paused) {
        // In the menu nothing pauses, nor while a name is typed: P is a
        // letter of it then, and the game waits for the name anyway.
        if (gameState != gamestate::menu && !enteringName && (toggle || windowLost))
            Pause();
        return;
    }

    // The state update, which keeps the screens fitted to the window, waits too.
    FollowWindowSize();
    if (QuitKeyLetGo()) {
        Resume();
        QuitKeyReleased(now);
        return;
    }
    if (toggle || clicked)
        Resume();
}

void Overlord::Pause()
{
    paused = true;
    device->getTimer()->stop();
    sfx.pause();
    // The pointer may be wanted elsewhere meanwhile.
    device->getCursorControl()->setVisible(true);
    ShowPaused();
}

void Overlord::Resume()
{
    paused = false;
    // Keys pressed while paused did nothing then, and do nothing now.
    receiver->forgetPresses();
    HidePaused();
    device->getCursorControl()->setVisible(gameState != gamestate::playing);
    sfx.resume();
    device->getTimer()->start();
}
