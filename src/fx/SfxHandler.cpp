#include "fx/SfxHandler.h"

#include "assets/assets.h"
#include "assets/manifest.h"

// Sound is never needed for the game to go on. Without a manager (never
// initialised, or killed), an output device or a sound file, the handles are
// nullptr and the audio layer's silent stand-ins take the calls.

using cAudio::orSilent;

void SfxHandler::init()
{
    manager = silent ? nullptr : cAudio::createAudioManager(false);
    cAudio::IAudioManager &audio = orSilent(manager);
    audio.initialize(audio.getAvailableDeviceName(0).c_str(), -1, 4);

    musicSource = assetUsable(asset::music) ? audio.create("discovery", assetPath(asset::music).c_str(), true)
                                            : nullptr;
    orSilent(musicSource).setVolume(settings.musicVolume);

    youDieSource = assetUsable(asset::shipLostSound)
                       ? audio.create("youdie", assetPath(asset::shipLostSound).c_str(), true)
                       : nullptr;
    orSilent(youDieSource).setVolume(0.3f * settings.soundVolume);
}

void SfxHandler::setVol(Settings s)
{
    settings = s;
}

void SfxHandler::beginmusic()
{
    // Once started the music loops for the rest of the run; later games
    // find it playing and leave it alone.
    cAudio::IAudioSource &music = orSilent(musicSource);
    // A preview held since starts from the beginning too.
    if (!musicBegun && (!music.isPlaying() || music.isPaused()))
        music.play2d(true);
    musicBegun = true;
}

void SfxHandler::previewMusic()
{
    if (musicBegun)
        return;
    cAudio::IAudioSource &music = orSilent(musicSource);
    if (music.isPaused())
        music.resume();
    else if (!music.isPlaying())
        music.play2d(true);
}

void SfxHandler::endMusicPreview()
{
    if (!musicBegun)
        orSilent(musicSource).pause();
}

void SfxHandler::YouDie()
{
    orSilent(youDieSource).play2d(false);
}

void SfxHandler::mediumExplo()
{
    explosionSources.play(manager, settings.soundVolume);
}

void SfxHandler::shot()
{
    shotSources.play(manager, settings.soundVolume);
}

void SfxHandler::hit()
{
    hitSources.play(manager, settings.soundVolume);
}

void SfxHandler::menuTick()
{
    tickSources.play(manager, settings.soundVolume);
}

void SfxHandler::menuClick()
{
    clickSources.play(manager, settings.soundVolume);
}

namespace
{
const float pausedMusicShare = 0.35f;
}

void SfxHandler::pause()
{
    paused = true;
    orSilent(youDieSource).pause();
    for (SoundEffect *effect : gameEffects())
        effect->pause();
    orSilent(musicSource).setVolume(pausedMusicShare * settings.musicVolume);
}

void SfxHandler::resume()
{
    paused = false;
    orSilent(youDieSource).resume();
    for (SoundEffect *effect : gameEffects())
        effect->resume();
    orSilent(musicSource).setVolume(settings.musicVolume);
}

void SfxHandler::setVolumes(irr::f32 sound, irr::f32 music)
{
    settings.soundVolume = sound;
    settings.musicVolume = music;
    orSilent(musicSource).setVolume((paused ? pausedMusicShare : 1.0f) * music);
    orSilent(youDieSource).setVolume(0.3f * sound);
    for (SoundEffect *effect : effects())
        effect->setVolume(sound);
}

void SfxHandler::kill()
{
    cAudio::IAudioManager &audio = orSilent(manager);
    audio.releaseAllSources();
    audio.shutDown();
    cAudio::destroyAudioManager(manager);
    // The sources went with the manager; no handle may outlive them.
    manager = nullptr;
    musicSource = nullptr;
    youDieSource = nullptr;
    for (SoundEffect *effect : effects())
        effect->forget();
}
