#include "audio/SoundSource.h"

#include "audio/SampleBank.h"

#include <cmath>

namespace cAudio
{

SoundSource::SoundSource()
{
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0 || !alIsSource(source))
        return;
    source_ = source;
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
}

SoundSource::~SoundSource()
{
    releaseSource();
}

void SoundSource::releaseSource()
{
    if (source_ == 0)
        return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    source_ = 0;
}

void SoundSource::setVolume(float volume)
{
    // OpenAL rejects negative gains; out-of-range values are taken to the
    // nearest end of 0 to 1 rather than ignored.
    if (!(volume > 0.0f))
        volume = 0.0f;
    else if (volume > 1.0f)
        volume = 1.0f;
    if (source_ != 0)
        alSourcef(source_, AL_GAIN, volume);
}

float SoundSource::getVolume() const
{
    ALfloat gain = 0.0f;
    if (source_ != 0)
        alGetSourcef(source_, AL_GAIN, &gain);
    return gain;
}

SampleSource::SampleSource(std::shared_ptr<Sample> sample) : sample_(std::move(sample))
{
    if (source_ != 0)
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(sample_->buffer()));
}

SampleSource::~SampleSource()
{
    // The shared buffer may only go once no source holds it.
    releaseSource();
}

bool SampleSource::play2d(bool toLoop)
{
    if (source_ == 0)
        return false;
    alSourcei(source_, AL_LOOPING, toLoop ? AL_TRUE : AL_FALSE);
    // Plays from the start, whether the source is new, finished or playing;
    // a paused source would go on where it stood instead.
    if (state() == AL_PAUSED)
        alSourceStop(source_);
    alSourcePlay(source_);
    return true;
}

ALint SampleSource::state() const
{
    ALint state = AL_STOPPED;
    if (source_ != 0)
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

bool SampleSource::isPlaying() const
{
    const ALint now = state();
    return now == AL_PLAYING || now == AL_PAUSED;
}

bool SampleSource::isPaused() const
{
    return state() == AL_PAUSED;
}

void SampleSource::pause()
{
    if (state() == AL_PLAYING)
        alSourcePause(source_);
}

void SampleSource::resume()
{
    if (state() == AL_PAUSED)
        alSourcePlay(source_);
}

} // namespace cAudio
