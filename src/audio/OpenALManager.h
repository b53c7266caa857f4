#pragma once

#include "audio/AudioManager.h"
#include "audio/SampleBank.h"
#include "audio/StreamOptions.h"
#include "audio/Streamer.h"

#include <AL/alc.h>

#include <memory>
#include <mutex>
#include <vector>

namespace cAudio
{

class SoundSource;

// The manager over OpenAL Soft: one output device with its context, the
// sources it made, the decoded short files and the refill thread.
//
// OpenAL's current context is one for the whole process, so only one
// manager at a time can hold an open output; initialize fails for a second.
class OpenALManager final : public IAudioManager
{
  public:
    explicit OpenALManager(const StreamOptions &options = StreamOptions());
    ~OpenALManager() override;

    OpenALManager(const OpenALManager &) = delete;
    OpenALManager &operator=(const OpenALManager &) = delete;

    bool initialize(const char *deviceName, int outputFrequency, int eaxEffectSlots) override;
    std::string getAvailableDeviceName(unsigned int index) override;
    IAudioSource *create(const char *name, const char *filename, bool stream) override;
    void releaseAllSources() override;
    void shutDown() override;

  private:
    void releaseSourcesLocked();

    const StreamOptions options_;
    std::mutex mutex_;
    ALCdevice *device_ = nullptr;
    ALCcontext *context_ = nullptr;
    SampleBank bank_;
    Streamer streamer_;
    std::vector<std::unique_ptr<SoundSource>> sources_;
};

} // namespace cAudio
