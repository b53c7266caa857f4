#include "audio/AudioManager.h"

namespace cAudio
{

namespace
{

class SilentSource final : public IAudioSource
{
  public:
    bool play2d(bool /*toLoop*/) override { return false; }
    void setVolume(float /*volume*/) override {}
    float getVolume() const override { return 0.0f; }
    bool isPlaying() const override { return false; }
    bool isPaused() const override { return false; }
    void pause() override {}
    void resume() override {}
};

// Opens no output, so it has nothing to make a source for either.
class SilentManager final : public IAudioManager
{
  public:
    bool initialize(const char * /*deviceName*/, int /*outputFrequency*/, int /*eaxEffectSlots*/) override
    {
        return false;
    }
    std::string getAvailableDeviceName(unsigned int /*index*/) override { return std::string(); }
    IAudioSource *create(const char * /*name*/, const char * /*filename*/, bool /*stream*/) override
    {
        return nullptr;
    }
    void releaseAllSources() override {}
    void shutDown() override {}
};

} // namespace

// Stateless, so one of each serves every caller on every thread.
IAudioSource &orSilent(IAudioSource *source)
{
    static SilentSource silent;
    return source ? *source : silent;
}

IAudioManager &orSilent(IAudioManager *manager)
{
    static SilentManager silent;
    return manager ? *manager : silent;
}

} // namespace cAudio
