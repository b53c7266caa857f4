#pragma once

#include "audio/AudioManager.h"
#include "shell/Settings.h"

#include <list>

// The game's sound holder: the looping music, the ship-lost sound and a pool
// of explosion sources that are played again once they have finished.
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
    std::list<cAudio::IAudioSource *> explosionSources;
    Settings settings;
    bool paused = false;
};
