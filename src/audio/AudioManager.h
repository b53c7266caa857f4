#pragma once

#include <string>

// A small audio library over OpenAL Soft: a manager opened on an output
// device, and named sources opened from Ogg Vorbis or WAV files. Streamed
// sources are decoded as they play by a thread of the library's own; no call
// blocks the caller for longer than it takes to open a file.
namespace cAudio {

class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // Starts the sound without position, also after it has finished.
    virtual bool play2d(bool toLoop = false) = 0;
    // Applies to this and every later play of the source.
    virtual void setVolume(float volume) = 0;
    virtual bool isPlaying() const = 0;
};

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Opens the output; an empty name or -1 take the library's defaults.
    virtual bool initialize(const char* deviceName = nullptr, int outputFrequency = -1,
                            int eaxEffectSlots = 4) = 0;
    // The name of output device number index, or an empty text.
    virtual std::string getAvailableDeviceName(unsigned int index) = 0;
    // A new source, not playing; nullptr when the file cannot be opened.
    virtual IAudioSource* create(const char* name, const char* filename, bool stream = false) = 0;
    virtual void releaseAllSources() = 0;
    virtual void shutDown() = 0;
};

// Returns a manager, initialised on the default device when asked to.
IAudioManager* createAudioManager(bool initializeDefault = true);
void destroyAudioManager(IAudioManager* manager);

} // namespace cAudio
