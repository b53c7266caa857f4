#pragma once

#include <chrono>
#include <cstddef>

namespace cAudio
{

// How streamed sources are fed. The defaults keep about a third of a second
// queued at 44.1 kHz, far more than the refill thread needs between passes.
struct StreamOptions {
    // OpenAL buffers queued per streamed source.
    std::size_t buffers = 4;
    // Frames decoded into each buffer.
    std::size_t chunkFrames = 4096;
    // Files up to this long are decoded whole and shared, even when opened
    // as a stream; longer ones stream.
    double wholeFileSeconds = 2.0;
    // Time between refill passes while something streams.
    std::chrono::milliseconds refillPeriod{10};
};

} // namespace cAudio
