#pragma once

#include <AL/alc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace cAudio
{

class StreamSource;

// The layer's own thread that keeps streamed sources fed. It wakes at once
// when a stream is asked to play, every refill period while anything
// streams, and not at all while nothing does.
class Streamer
{
  public:
    explicit Streamer(std::chrono::milliseconds refillPeriod);
    ~Streamer();

    Streamer(const Streamer &) = delete;
    Streamer &operator=(const Streamer &) = delete;

    // Starts the thread for the streams of this device's current context.
    void start(ALCdevice *device);
    // Joins the thread; the streams stay registered but are no longer fed.
    void stop();

    void add(StreamSource *stream);
    // Waits for a refill pass in progress, so the streams can be deleted.
    void removeAll();
    void wake();

  private:
    void run();
    bool deviceConnected() const;

    const std::chrono::milliseconds refillPeriod_;
    ALCdevice *device_ = nullptr;
    bool canAskConnected_ = false;
    std::thread thread_;

    // Held for a whole refill pass: removal waits for it. Taken before mutex_.
    std::mutex passMutex_;
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::vector<StreamSource *> streams_;
    bool stopping_ = false;
    bool woken_ = false;
};

} // namespace cAudio
