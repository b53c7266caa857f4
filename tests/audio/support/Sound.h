#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Mono samples in -1..1 at the test output's rate.
using Samples = std::vector<float>;
constexpr int kRate = 44100;

std::size_t frames(double seconds);

// A sine tone whose amplitude goes linearly from `from` to `to`, so that
// no stretch of it looks like another.
Samples tone(double seconds, double hz, double from, double to);
// White noise of the given peak, the same for the same seed.
Samples noise(double seconds, double peak, unsigned seed);

// Writes samples with libsndfile, e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16 or
// SF_FORMAT_OGG | SF_FORMAT_VORBIS; with channels 2 both carry the samples.
void writeSound(const std::string &path, const Samples &samples, int format, int channels = 1);
// Decodes a mono file as the layer would read it; throws when it cannot.
Samples readSound(const std::string &path);
