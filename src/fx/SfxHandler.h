#pragma once

#include "assets/manifest.h"
#include "audio/AudioManager.h"
#include "fx/SoundEffect.h"
#include "shell/Settings.h"

#include <array>

// The game's sound holder: the looping music, the ship-lost sound and the
// sound effects, each on its own capped set of voices.
class SfxHandler
{
  public:
    void init();
    void setVol(Settings s);
    void beginmusic();
    // Before the first game the music plays only while the options' music
    // slider moves, so that its level is heard; it stops again when the
    // options screen closes.
    void previewMusic();
    void endMusicPreview();
    void YouDie();
    void mediumExplo();
    // The small answers: one sound per pair of shots fired, a knock for a
    // hit that a rock holds out against, and the menus' tick (the mark
    // moved) and click (an item chosen).
    void shot();
    void hit();
    void menuTick();
    void menuClick();
    // A paused game's sounds stand still; the music plays on, quieter.
    void pause();
    void resume();
    // New volumes heard at once: the music's and every sound effect's,
    // those sounding now included.
    void setVolumes(irr::f32 sound, irr::f32 music);
    void kill();

    cAudio::IAudioManager *manager = nullptr;
    cAudio::IAudioSource *musicSource = nullptr;
    cAudio::IAudioSource *youDieSource = nullptr;
    SoundEffect explosionSources{"explo04", asset::explosionSound};
    // Their files carry their levels under the explosion's: each plays at
    // the sound volume, on voices of its own.
    SoundEffect shotSources{"shot", asset::shotSound};
    SoundEffect hitSources{"hit", asset::hitSound};
    SoundEffect tickSources{"tick", asset::tickSound};
    SoundEffect clickSources{"click", asset::clickSound};
    Settings settings;
    bool paused = false;
    // A game has begun the music: it loops from then on.
    bool musicBegun = false;
    // Opens no sound device: a game re-run to verify it is not heard.
    bool silent = false;

  private:
    // Every sound effect, for what they all share: volume, shut-down.
    std::array<SoundEffect *, 5> effects()
    {
        return {&explosionSources, &shotSources, &hitSources, &tickSources, &clickSources};
    }
    // The game's own, which stand still while it is paused; the menus' tick
    // and click go on, the pause menu being one of the menus.
    std::array<SoundEffect *, 3> gameEffects() { return {&explosionSources, &shotSources, &hitSources}; }
};
