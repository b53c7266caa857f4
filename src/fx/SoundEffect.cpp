#include "fx/SoundEffect.h"

#include "assets/assets.h"

SoundEffect::SoundEffect(const char *name, const char *file, float share)
    : name_(name), file_(file), share_(share)
{
}

void SoundEffect::play(cAudio::IAudioManager *manager, float soundVolume)
{
    // A finished voice is played again before a new source is opened, so
    // steady play opens none.
    auto voice = voices_.begin();
    while (voice != voices_.end() && (*voice)->isPlaying())
        ++voice;
    if (voice == voices_.end() && voices_.size() < voiceCap) {
        cAudio::IAudioSource *source =
            assetUsable(file_) ? cAudio::orSilent(manager).create(name_, assetPath(file_).c_str(), true)
                               : nullptr;
        // The voices are what can sound: a silent stand-in would be found
        // free at every call and take the place of a real source.
        if (!source)
            return;
        source->setVolume(share_ * soundVolume);
        voice = voices_.insert(voices_.end(), source);
    } else if (voice == voices_.end()) {
        voice = voices_.begin();
    }
    // Kept in the order they were started, so that the first is always the
    // one to cut short.
    voices_.splice(voices_.end(), voices_, voice);
    voices_.back()->play2d(false);
}

void SoundEffect::setVolume(float soundVolume)
{
    for (cAudio::IAudioSource *source : voices_)
        source->setVolume(share_ * soundVolume);
}

void SoundEffect::pause()
{
    for (cAudio::IAudioSource *source : voices_)
        source->pause();
}

void SoundEffect::resume()
{
    for (cAudio::IAudioSource *source : voices_)
        source->resume();
}

void SoundEffect::forget()
{
    voices_.clear();
}
