#pragma once

#include "audio/AudioManager.h"

#include <cstddef>
#include <list>

// One sound effect of the game: its file played once per call, on sources of
// its own that are played again once they have finished, never more of them
// than voiceCap. When every voice is busy, the one started longest ago starts
// over for the new sound, so how many sound at once follows the game and the
// cap, not how fast the machine runs it.
class SoundEffect
{
  public:
    // Voices one effect may sound at once. An explosion lasts 1.2 s, so 16
    // voices carry some 13 of them a second, more than the busiest late game
    // destroys; beyond that more copies of one sound add loudness, not
    // anything a player hears apart. Five effects at 16 each, with the music
    // and the ship-lost sound, stay far inside OpenAL Soft's 256 sources.
    static constexpr std::size_t voiceCap = 16;

    using Voices = std::list<cAudio::IAudioSource *>;

    // name: the sources' name; file: the sound; share: its level as a share
    // of the sound volume.
    SoundEffect(const char *name, const char *file, float share = 1.0f);

    // Plays the effect once at its share of soundVolume: on a voice that has
    // finished, else on a new one while there are fewer than voiceCap, else on
    // the voice started longest ago. Without a manager or a usable file it
    // plays nothing and keeps no voice.
    void play(cAudio::IAudioManager *manager, float soundVolume);
    // A new level for every voice, those sounding now included.
    void setVolume(float soundVolume);
    void pause();
    void resume();
    // The sources went with their manager: no handle may outlive them.
    void forget();

    // The voices, the one started longest ago first.
    Voices::const_iterator begin() const { return voices_.begin(); }
    Voices::const_iterator end() const { return voices_.end(); }
    std::size_t size() const { return voices_.size(); }
    bool empty() const { return voices_.empty(); }
    cAudio::IAudioSource *front() const { return voices_.front(); }

  private:
    const char *name_;
    const char *file_;
    float share_;
    Voices voices_;
};
