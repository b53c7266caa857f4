#pragma once

#include <string>

// A small audio library over OpenAL Soft: a manager opened on an output
// device, and named sources opened from Ogg Vorbis or WAV files. Streamed
// sources are decoded as they play by a thread of the library's own; no call
// blocks the caller for longer than it takes to open a file.
//
// Without an output, or for a file that cannot be read, the calls still
// return normally: there is just no sound (create gives nullptr). A holder
// plays through orSilent, so that it needs no case of its own for that.
namespace cAudio
{

class IAudioSource
{
  public:
    virtual ~IAudioSource() = default;

    // Starts the sound without position from its beginning, also after it
    // has finished (and over itself while it plays). Looping restarts at
    // the file's start without a gap.
    virtual bool play2d(bool toLoop = false) = 0;
    // 0 to 1, values outside taken to the nearest end. Applies at once and to
    // every later play of the source.
    virtual void setVolume(float volume) = 0;
    // The volume the output plays the source at now; 0 for a silent one.
    virtual float getVolume() const = 0;
    // True from play2d until the sound has ended, also while it is paused.
    virtual bool isPlaying() const = 0;
    // True while a pause holds it: it plays but is not heard.
    virtual bool isPaused() const = 0;
    // Holds a playing sound where it is; resume goes on from there. A later
    // play2d starts from the beginning as always. Either does nothing to a
    // source that is not playing.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class IAudioManager
{
  public:
    virtual ~IAudioManager() = default;

    // Opens the output; an empty name or -1 take the library's defaults.
    // False when the device cannot be opened, or an output is open already.
    virtual bool initialize(const char *deviceName = nullptr, int outputFrequency = -1,
                            int eaxEffectSlots = 4) = 0;
    // The name of output device number index, or an empty text.
    virtual std::string getAvailableDeviceName(unsigned int index) = 0;
    // A new source, not playing, owned by the manager; nullptr when no output
    // is open or the file cannot be opened. Short files are decoded once and
    // shared by every source on them, even when asked to stream.
    virtual IAudioSource *create(const char *name, const char *filename, bool stream = false) = 0;
    // Stops and frees every source made so far; their pointers become invalid.
    virtual void releaseAllSources() = 0;
    // Joins the library's thread and releases every source and the device.
    // The manager may be initialised again afterwards.
    virtual void shutDown() = 0;
};

// Returns a manager, initialised on the default device when asked to
// (nullptr if that fails, or when no manager can be made).
IAudioManager *createAudioManager(bool initializeDefault = true);
// Shuts the manager down if needed and frees it; nullptr is ignored.
void destroyAudioManager(IAudioManager *manager);

// The object itself, or for nullptr (no manager made yet or any more, no
// output, a file that could not be read) a silent one with the whole
// interface: it plays nothing, isPlaying and initialize are false, create
// gives nullptr. The silent ones live as long as the process; never destroy
// them.
IAudioSource &orSilent(IAudioSource *source);
IAudioManager &orSilent(IAudioManager *manager);

} // namespace cAudio
