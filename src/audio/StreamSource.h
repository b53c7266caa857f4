#pragma once

#include "audio/SoundSource.h"
#include "audio/StreamOptions.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cAudio
{

class SoundFile;
class Streamer;

// A source decoded as it plays: a few OpenAL buffers cycle through the
// source's queue, refilled by the streamer's thread. The game's calls only
// leave requests and never decode, so none of them waits for the file.
//
// Shared between the caller and the refill thread are the three atomics
// only; the file, the buffers' bookkeeping and the OpenAL queue belong to the
// refill thread once the source is handed to the streamer.
class StreamSource final : public SoundSource
{
  public:
    StreamSource(std::unique_ptr<SoundFile> file, Streamer &streamer, const StreamOptions &options);
    ~StreamSource() override;

    bool play2d(bool toLoop) override;
    // True from the play2d call until the refill thread has played the last
    // of the file (never, when looping).
    bool isPlaying() const override;
    bool isPaused() const override;
    void pause() override;
    void resume() override;

    // Both the OpenAL source and all its buffers exist.
    bool ready() const { return valid() && !buffers_.empty(); }

    // Refill thread only: takes up a new play request, tops up the queue and
    // notices the end. Returns whether the source still needs refilling.
    bool service(bool deviceConnected);

  private:
    void restart();
    // Queues what the idle buffers can take; returns how many it queued.
    std::size_t refill();
    void unqueuePlayed();
    void finish();

    Streamer &streamer_;
    std::unique_ptr<SoundFile> file_;
    std::size_t chunkFrames_;
    std::vector<ALuint> buffers_;

    std::atomic<unsigned> requests_{0};   // play2d calls so far
    std::atomic<unsigned> finishedAt_{0}; // the request whose playing ended
    std::atomic<bool> loopRequested_{false};
    std::atomic<bool> pauseRequested_{false};

    std::vector<ALuint> idle_;
    std::vector<std::int16_t> scratch_;
    unsigned served_ = 0;
    bool loop_ = false;
    bool active_ = false;
    bool ended_ = false;
};

} // namespace cAudio
