/*
 * Runs one thread that services the registered streams in passes. start and stop control the
 * thread, while add, removeAll and wake reach it through the list and flags that mutex_ guards.
 * Each pass copies the list and services the streams with only passMutex_ held, then sleeps for
 * the refill period if one was busy, or until woken.
 */
#include "audio/Streamer.h"

#include "audio/StreamSource.h"

#include <AL/alext.h>

namespace cAudio
{

Streamer::Streamer(std::chrono::milliseconds refillPeriod) : refillPeriod_(refillPeriod) {}

Streamer::~Streamer()
{
    stop();
}

void Streamer::start(ALCdevice *device)
{
    // The thread reads device_ without a lock, so a running one must be joined before it changes.
    stop();
    device_ = device;
    canAskConnected_ = device && alcIsExtensionPresent(device, "ALC_EXT_disconnect");
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
        woken_ = true; // a stream may have been asked to play already
    }
    thread_ = std::thread(&Streamer::run, this);
}

void Streamer::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wakeUp_.notify_one();
    thread_.join();
    device_ = nullptr;
}

void Streamer::add(StreamSource *stream)
{
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.push_back(stream);
}

void Streamer::removeAll()
{
    std::lock_guard<std::mutex> pass(passMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.clear();
}

void Streamer::wake()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_one();
}

bool Streamer::deviceConnected() const
{
    if (!canAskConnected_)
        return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void Streamer::run()
{
    std::vector<StreamSource *> streams;
    for (;;) {
        bool busy = false;
        {
            std::lock_guard<std::mutex> pass(passMutex_);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stopping_)
                    return;
                streams = streams_;
                // Cleared together with the copy, before servicing, so a wake during the pass
                // stays set and ends the wait below at once.
                woken_ = false;
            }
            const bool connected = deviceConnected();
            // service stands left of the ||, so a stream already found busy does not keep later
            // ones from being fed.
            for (StreamSource *stream : streams)
                busy = stream->service(connected) || busy;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        const auto due = [this] { return stopping_ || woken_; };
        if (busy)
            wakeUp_.wait_for(lock, refillPeriod_, due);
        else
            wakeUp_.wait(lock, due);
    }
}

} // namespace cAudio
