#pragma once

#include "Analysis.h"
#include "Sound.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// Runs the tests of a program whose sound goes through OpenAL Soft's
// wave-file writer into a file of the process's own.
int runWaveOutputTests(int argc, char **argv);
// The file that output goes into.
const std::string &waveOutputFile();

// Pauses the caller while sound plays (the writer runs in real time).
void waitFor(double seconds);
// Polls until done() or the timeout; returns done()'s last answer.
bool waitUntil(const std::function<bool()> &done, double timeoutSeconds);

// Each test in a folder of its own as working directory, holding the
// fixture sounds it writes, with the previous test's output gone.
class WaveOutputTest : public ::testing::Test
{
  protected:
    WaveOutputTest();
    // With ORBIVANE_AUDIO_KEEP naming a folder, a failed test's recording is
    // copied there, named after the test, to be studied.
    void TearDown() override;

    // Writes a fixture into the working folder and returns it decoded, the
    // reference that recorded levels are measured against.
    Samples fixture(const std::string &name, const Samples &samples, int format, int channels = 1);
    // The whole recording; only complete once the device has been closed.
    Samples recording() const;

    TempDir work_;
    WorkingDir cd_;
};

constexpr int kWav16 = 0x010000 | 0x0002;     // SF_FORMAT_WAV | SF_FORMAT_PCM_16
constexpr int kOggVorbis = 0x200000 | 0x0060; // SF_FORMAT_OGG | SF_FORMAT_VORBIS
