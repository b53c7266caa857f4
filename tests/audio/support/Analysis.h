#pragma once

#include "Sound.h"

#include <cstddef>
#include <vector>

// A stretch of the recording with sound in it: [begin, end).
struct Segment {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Samples at most this far from zero count as silence.
constexpr float kQuietLevel = 1e-5f;

// The stretches where some sample exceeds the threshold, split where at
// least minGap quiet samples lie between.
std::vector<Segment> soundSegments(const Samples &out, float threshold = kQuietLevel,
                                   std::size_t minGap = frames(0.05));

double rms(const Samples &s, std::size_t begin, std::size_t end);

// The best match of gain * ref placed at offset, searched around a guess.
// error is the rest's RMS against the matched sound's RMS, over the part of
// ref (up to count samples) that lies inside the recording.
struct Fit {
    std::size_t offset = 0;
    double gain = 0.0;
    double error = 1.0;
};
Fit fitAround(const Samples &out, const Samples &ref, std::size_t guess, std::size_t radius,
              std::size_t count);

// Like a Fit's error, for ref played in a loop from offset on, over
// [begin, end) of the recording.
double loopError(const Samples &out, const Samples &ref, std::size_t offset, double gain, std::size_t begin,
                 std::size_t end);

// Where noise-like ref starts in the recording between begin and end, and how
// loud: one entry per offset whose cross-correlation gain exceeds minGain.
struct Occurrence {
    std::size_t offset = 0;
    double gain = 0.0;
};
std::vector<Occurrence> occurrences(const Samples &out, const Samples &ref, std::size_t begin,
                                    std::size_t end, double minGain);
