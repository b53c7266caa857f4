#include "audio/StreamSource.h"

#include "audio/SoundFile.h"
#include "audio/Streamer.h"

namespace cAudio
{

StreamSource::StreamSource(std::unique_ptr<SoundFile> file, Streamer &streamer, const StreamOptions &options)
    : streamer_(streamer), file_(std::move(file)),
      chunkFrames_(options.chunkFrames > 0 ? options.chunkFrames : 1)
{
    if (!valid())
        return;
    const std::size_t count = options.buffers > 1 ? options.buffers : 2;
    std::vector<ALuint> buffers(count, 0);
    alGenBuffers(static_cast<ALsizei>(count), buffers.data());
    for (ALuint b : buffers) {
        if (b == 0 || !alIsBuffer(b)) {
            alDeleteBuffers(static_cast<ALsizei>(count), buffers.data());
            return;
        }
    }
    buffers_ = std::move(buffers);
    idle_ = buffers_;
    scratch_.resize(chunkFrames_ * static_cast<std::size_t>(file_->channels()));
}

StreamSource::~StreamSource()
{
    releaseSource();
    if (!buffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool StreamSource::play2d(bool toLoop)
{
    if (!ready())
        return false;
    loopRequested_.store(toLoop, std::memory_order_relaxed);
    pauseRequested_.store(false, std::memory_order_relaxed);
    requests_.fetch_add(1, std::memory_order_release);
    streamer_.wake();
    return true;
}

bool StreamSource::isPlaying() const
{
    return requests_.load(std::memory_order_acquire) != finishedAt_.load(std::memory_order_acquire);
}

bool StreamSource::isPaused() const
{
    return isPlaying() && pauseRequested_.load(std::memory_order_acquire);
}

void StreamSource::pause()
{
    if (!isPlaying())
        return;
    pauseRequested_.store(true, std::memory_order_release);
    streamer_.wake();
}

void StreamSource::resume()
{
    if (!pauseRequested_.exchange(false, std::memory_order_acq_rel))
        return;
    streamer_.wake();
}

bool StreamSource::service(bool deviceConnected)
{
    const unsigned request = requests_.load(std::memory_order_acquire);
    if (request != served_) {
        served_ = request;
        loop_ = loopRequested_.load(std::memory_order_relaxed);
        restart();
    }
    if (!active_)
        return false;
    if (!deviceConnected) {
        // A lost device never plays the queue out; end rather than wait.
        alSourceStop(source_);
        finish();
        return false;
    }

    // Whatever was queued before the last pass found the source playing has
    // been played by the time it stops; a stopped source counts every buffer
    // as played, also those queued after it stopped.
    unqueuePlayed();
    const std::size_t fresh = refill();

    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        // The end of the file, or the queue ran dry: only the buffers just
        // queued are still to play (should it have stopped while they were
        // queued, some of them play twice rather than none being lost).
        ALint queued = 0;
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        for (ALint played = queued - static_cast<ALint>(fresh); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source_, 1, &buffer);
            if (buffer == 0)
                break;
            idle_.push_back(buffer);
        }
        refill();
        alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) {
            // Played out; a sound paused meanwhile ends when it is resumed.
            if (!pauseRequested_.load(std::memory_order_acquire))
                finish();
            return active_;
        }
        // A rewound source counts nothing as played, so no later pass takes
        // these buffers off unplayed, however long a pause keeps it waiting.
        alSourceRewind(source_);
        state = AL_INITIAL;
    }
    // A paused source keeps its queue full and waits; it has not ended.
    if (pauseRequested_.load(std::memory_order_acquire)) {
        if (state == AL_PLAYING)
            alSourcePause(source_);
        return active_;
    }
    if (state != AL_PLAYING)
        alSourcePlay(source_);
    return active_;
}

void StreamSource::restart()
{
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    // The stream does the looping itself, so the source must not.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    idle_ = buffers_;
    ended_ = !file_->rewind();
    refill();
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        finish();
        return;
    }
    alSourcePlay(source_);
    active_ = true;
}

std::size_t StreamSource::refill()
{
    std::size_t queued = 0;
    while (!ended_ && !idle_.empty()) {
        const std::size_t frames = file_->read(scratch_.data(), chunkFrames_, loop_);
        if (frames < chunkFrames_)
            ended_ = true;
        if (frames == 0)
            break;
        const ALuint buffer = idle_.back();
        const auto bytes =
            static_cast<ALsizei>(frames * static_cast<std::size_t>(file_->channels()) * sizeof(std::int16_t));
        alBufferData(buffer, file_->alFormat(), scratch_.data(), bytes, file_->sampleRate());
        alSourceQueueBuffers(source_, 1, &buffer);
        idle_.pop_back();
        ++queued;
    }
    return queued;
}

void StreamSource::unqueuePlayed()
{
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (buffer == 0)
            break;
        idle_.push_back(buffer);
    }
}

void StreamSource::finish()
{
    active_ = false;
    finishedAt_.store(served_, std::memory_order_release);
}

} // namespace cAudio
