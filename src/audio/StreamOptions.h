#pragma once

#include <chrono>
#include <cstddef>

namespace cAudio
{

// How streamed sources are fed. The defaults keep about a second and a half
// queued at 44.1 kHz: on a busy machine the refill thread can be held off the
// processor for several tenths of a second, and the output's own thread can
// stall and then mix what it missed at once; either drains a short queue.
struct StreamOptions {
    // OpenAL buffers queued per streamed source.
    std::size_t buffers = 16;
    // Frames decoded into each buffer.
    std::size_t chunkFrames = 4096;
    // Files up to this long are decoded whole and shared, even when opened
    // as a stream; longer ones stream.
    double wholeFileSeconds = 2.0;
    // Time between refill passes while something streams.
    std::chrono::milliseconds refillPeriod{10};
};

} // namespace cAudio
