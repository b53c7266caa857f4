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
    void YouDie();
    void mediumExplo();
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
    Settings settings;
    bool paused = false;
    // Opens no sound device: a game re-run to verify it is not heard.
    bool silent = false;

  private:
    // Every sound effect, for what they all share: pause, volume, shut-down.
    std::array<SoundEffect *, 1> effects() { return {&explosionSources}; }
};
