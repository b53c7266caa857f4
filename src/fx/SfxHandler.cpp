#include "fx/SfxHandler.h"

#include "assetgen/manifest.h"

// Sound is never needed for the game to go on: without a manager, an output
// device or a sound file every call here simply does nothing audible.

void SfxHandler::init()
{
    manager = cAudio::createAudioManager(false);
    if (!manager)
        return;
    manager->initialize(manager->getAvailableDeviceName(0).c_str(), -1, 4);

    musicSource = manager->create("discovery", asset::music, true);
    if (musicSource)
        musicSource->setVolume(settings.musicVolume);

    youDieSource = manager->create("youdie", asset::shipLostSound, true);
    if (youDieSource)
        youDieSource->setVolume(0.3f * settings.soundVolume);
}

void SfxHandler::setVol(Settings s)
{
    settings = s;
}

void SfxHandler::beginmusic()
{
    // Once started the music loops for the rest of the run; later games
    // find it playing and leave it alone.
    if (musicSource && !musicSource->isPlaying())
        musicSource->play2d(true);
}

void SfxHandler::YouDie()
{
    if (youDieSource)
        youDieSource->play2d(false);
}

void SfxHandler::mediumExplo()
{
    // A finished explosion is played again before a new source is opened,
    // so steady play opens none.
    for (cAudio::IAudioSource *source : explosionSources) {
        if (!source->isPlaying()) {
            source->play2d(false);
            return;
        }
    }
    if (!manager)
        return;
    cAudio::IAudioSource *source = manager->create("explo04", asset::explosionSound, true);
    if (!source)
        return;
    source->setVolume(settings.soundVolume);
    source->play2d(false);
    explosionSources.push_back(source);
}

void SfxHandler::kill()
{
    if (manager) {
        manager->releaseAllSources();
        manager->shutDown();
        cAudio::destroyAudioManager(manager);
    }
    // The sources went with the manager; no handle may outlive them.
    manager = nullptr;
    musicSource = nullptr;
    youDieSource = nullptr;
    explosionSources.clear();
}
