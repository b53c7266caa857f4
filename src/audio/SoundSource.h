#pragma once

#include "audio/AudioManager.h"

#include <AL/al.h>

#include <memory>

namespace cAudio
{

class Sample;

// What every source shares: one OpenAL source set up to play without
// position (relative to the listener, at its place, no distance fading).
class SoundSource : public IAudioSource
{
  public:
    ~SoundSource() override;

    SoundSource(const SoundSource &) = delete;
    SoundSource &operator=(const SoundSource &) = delete;

    void setVolume(float volume) override;
    float getVolume() const override;

    // False when OpenAL had no source left to give.
    bool valid() const { return source_ != 0; }

  protected:
    SoundSource();
    // Stops and deletes the OpenAL source; derived sources call it before
    // the buffers it plays go away.
    void releaseSource();

    ALuint source_ = 0;
};

// A source over a whole decoded file shared with other sources.
class SampleSource final : public SoundSource
{
  public:
    explicit SampleSource(std::shared_ptr<Sample> sample);
    ~SampleSource() override;

    bool play2d(bool toLoop) override;
    bool isPlaying() const override;
    bool isPaused() const override;
    void pause() override;
    void resume() override;

  private:
    ALint state() const;

    std::shared_ptr<Sample> sample_;
};

} // namespace cAudio
