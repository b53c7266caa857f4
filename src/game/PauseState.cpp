#include "game/PauseState.h"

void PauseState::begin(irr::s32 mouseX, irr::s32 mouseY)
{
    paused_ = true;
    mouseX_ = mouseX;
    mouseY_ = mouseY;
    // The frame that pauses is drawn as any other; the ones after it hold the emitters.
    emittersHeldFromNextFrame_ = true;
}

bool PauseState::windowLost(bool windowActive)
{
    // Only a loss counts: a window that never had the focus (the engine's
    // null device, or a game played with the mouse in an unfocused window)
    // would otherwise never play at all.
    const bool lost = windowWasActive_ && !windowActive;
    windowWasActive_ = windowActive;
    return lost;
}

// Every draw of a particle system with an emitter asks the engine's own
// random generator for a rate, time passing or not: a paused game's picture
// drawn again would change every spray and explosion that follows. Emitters
// stand aside while the game is paused, the particles they made stay drawn.
template <typename Effect> void PauseState::hold(std::list<Effect> &effects)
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
            heldEmitters_.push_back({system, emitter});
        }
    }
}

void PauseState::holdEffects(std::list<BulletHitSpray> &sprays, std::list<MediumExplosion> &explosions)
{
    // The frames drawn while paused, and the one that resumes, run no
    // effect's emitter: the one that pauses was drawn as any other, and the
    // next after the pause goes on from there.
    for (BulletHitSpray &spray : sprays)
        paused_ ? spray.holdEmitters() : spray.releaseEmitters();
    for (MediumExplosion &explosion : explosions)
        paused_ ? explosion.holdEmitters() : explosion.releaseEmitters();
    if (paused_ && emittersHeldFromNextFrame_) {
        hold(sprays);
        hold(explosions);
        emittersHeldFromNextFrame_ = false;
    }
}

void PauseState::releaseEmitters(bool giveBack)
{
    for (const HeldEmitter &h : heldEmitters_) {
        if (giveBack)
            h.system->setEmitter(h.emitter);
        h.emitter->drop();
    }
    heldEmitters_.clear();
}
