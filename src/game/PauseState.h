#pragma once

#include "fx/ParticleFX.h"

#include <irrlicht.h>

#include <list>
#include <vector>

// What a pause keeps while it lasts (its screen is PauseScreen's): whether
// the game is paused, where the pointer was when it paused, the live
// effects' emitters taken from their systems meanwhile, and whether the
// paused picture changed and must be drawn again.
class PauseState
{
  public:
    PauseState() = default;
    PauseState(const PauseState &) = delete;
    PauseState &operator=(const PauseState &) = delete;

    // While paused, the engine's timer stands and the frame runs no update
    // but the pause's.
    bool on() const { return paused_; }
    // Paused with the pointer at (mouseX, mouseY).
    void begin(irr::s32 mouseX, irr::s32 mouseY);
    void end() { paused_ = false; }
    irr::s32 mouseX() const { return mouseX_; }
    irr::s32 mouseY() const { return mouseY_; }

    // Whether the window had the focus at the last call and has it no more.
    bool windowLost(bool windowActive);

    // Each frame's pause update: the frames drawn while paused hold the
    // effects' emitters, the first after it gives the sprays' back.
    void holdEffects(std::list<BulletHitSpray> &sprays, std::list<MediumExplosion> &explosions);
    bool holdsEmitters() const { return !heldEmitters_.empty(); }
    // Gives them back to their systems (or only lets go of them, at the end).
    void releaseEmitters(bool giveBack);

    // A paused game's picture is drawn only when it changes: whatever
    // changes what a pause shows asks for the next frame here.
    void requestRedraw() { redrawRequested_ = true; }
    bool redrawRequested() const { return redrawRequested_; }
    // The frame loop drew it.
    void redrawn() { redrawRequested_ = false; }

  private:
    struct HeldEmitter {
        irr::scene::IParticleSystemSceneNode *system;
        irr::scene::IParticleEmitter *emitter;
    };
    template <typename Effect> void hold(std::list<Effect> &effects);

    bool paused_ = false;
    irr::s32 mouseX_ = 0;
    irr::s32 mouseY_ = 0;
    bool windowWasActive_ = false;
    std::vector<HeldEmitter> heldEmitters_;
    bool emittersHeldFromNextFrame_ = false;
    bool redrawRequested_ = false;
};
