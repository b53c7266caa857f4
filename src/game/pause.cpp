#include "game/Overlord.h"

#include "game/latch.h"
#include "shell/globals.h"
#include "ui/menu_ids.h"

// A pause stops the engine's timer, so the paths, spawns, shield and respawn
// times, effects and the game-over wait all stand where they were and go on
// from there: the frame that pauses has run its updates, the one that resumes
// runs none, and the next one sees an ordinary delta.

namespace
{
// Every draw of a particle system with an emitter asks the engine's own
// random generator for a rate, time passing or not: a paused game's picture
// drawn again would change every spray and explosion that follows. Emitters
// stand aside while the game is paused, the particles they made stay drawn.
template <typename Effect>
void holdEmitters(std::list<Effect> &effects, std::vector<Overlord::HeldEmitter> &held)
{
    for (Effect &effect : effects) {
        if (effect.emitterDeleted)
            continue;
        for (irr::scene::IParticleSystemSceneNode *system : *effect.pnodes) {
            irr::scene::IParticleEmitter *emitter = system->getEmitter();
            if (!emitter)
                continue;
            emitter->grab();
            system->setEmitter(nullptr);
            held.push_back({system, emitter});
        }
    }
}
} // namespace

void Overlord::UpdatePause(unsigned now, bool windowActive)
{
    // The frames drawn while paused, and the one that resumes, run no
    // effect's emitter: the one that pauses was drawn as any other, and the
    // next after the pause goes on from there.
    for (BulletHitSpray &spray : hitSprays)
        paused ? spray.holdEmitters() : spray.releaseEmitters();
    for (MediumExplosion &explosion : explosions)
        paused ? explosion.holdEmitters() : explosion.releaseEmitters();
    // Only a loss counts: a window that never had the focus (the engine's
    // null device, or a game played with the mouse in an unfocused window)
    // would otherwise never play at all.
    if (paused && emittersHeldFromNextFrame) {
        holdEmitters(hitSprays, heldEmitters);
        holdEmitters(explosions, heldEmitters);
        emittersHeldFromNextFrame = false;
    }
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
        RequestRedraw();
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
    for (unsigned i = 0; i < receiver->typedCount && paused && !options; ++i) {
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
    for (unsigned i = 0; i < receiver->clickedCount && paused && !options; ++i) {
        sfx.menuClick();
        choose(receiver->clicked[i]);
        if (!paused)
            SpendResumingClick();
    }
    // A click on the game plays on; one on the menu's buttons is theirs.
    if (paused && !options && clicked && !pauseScreen->onButtons({receiver->clickX, receiver->clickY})) {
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
    receiver->mouseX = pausedMouseX;
    receiver->mouseY = pausedMouseY;
    lastMouseRel = PointerShare();
}

void Overlord::QuitToMenu(unsigned now)
{
    Resume();
    if (gameState == gamestate::playing)
        OnQuitKeyReleased(now);
    if (gameState == gamestate::gameOver && !enteringName)
        ReturnToMenu();
}

void Overlord::ReleaseHeldEmitters(bool giveBack)
{
    for (const HeldEmitter &h : heldEmitters) {
        if (giveBack)
            h.system->setEmitter(h.emitter);
        h.emitter->drop();
    }
    heldEmitters.clear();
}

void Overlord::Pause()
{
    paused = true;
    pausedMouseX = receiver->mouseX;
    pausedMouseY = receiver->mouseY;
    // The frame that pauses is drawn as any other; the ones after it hold the emitters.
    emittersHeldFromNextFrame = true;
    device->getTimer()->stop();
    sfx.pause();
    // The pointer may be wanted elsewhere meanwhile.
    device->getCursorControl()->setVisible(true);
    ShowPaused();
}

void Overlord::Resume()
{
    paused = false;
    // Given back by the next frame's updates, before its picture: the frame
    // that resumes draws the paused picture once more.
    // Keys pressed while paused did nothing then, and do nothing now.
    receiver->forgetPresses();
    HidePaused();
    device->getCursorControl()->setVisible(gameState != gamestate::playing);
    sfx.resume();
    device->getTimer()->start();
}
