#pragma once

#include <string>

// OpenAL Soft reads its configuration once, at the first call a process
// makes, so each of these must run before any: the test programs call one
// from their main, and everything in that process plays through it.

// Output through the wave-file writer into waveFile: mono, 44.1 kHz, float
// samples, with no limiter or dither, so that what a source plays can be
// compared sample by sample with the file it was made from.
void useWaveFileOutput(const std::string &configFile, const std::string &waveFile);
// What that output writes per second: mono float samples at 44.1 kHz.
constexpr int kWaveRate = 44100;
constexpr int kWaveFrameBytes = 4;

// Output to nowhere in real time (the benchmarks).
void useNullOutput(const std::string &configFile);

// No output device at all, in one of two ways.
enum class NoDevice {
    UnknownDriver,   // the only driver named does not exist
    WaveWithoutFile, // the wave writer, without a file to write to
};
void useNoOutput(const std::string &configFile, NoDevice how);
