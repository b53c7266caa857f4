#pragma once

#include "Analysis.h"
#include "Sound.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

// The frames the writer has put out so far. What a call changes on the
// mixer's side is heard from about here on (a streamed source's request
// waits for the refill thread, and so lands later).
std::size_t recordedFrames();
// Polls until the recording reaches frame `frame`.
void waitUntilRecorded(std::size_t frame);
// Polls until the recording holds sound after frame `from`; returns the
// first frame with sound, nothing when none came.
std::optional<std::size_t> waitUntilHeard(std::size_t from, double timeoutSeconds);
// Polls until the recording, after frame `from`, ends in silence of at least
// quietSeconds; returns the frame that silence begins at, nothing when it
// did not come.
std::optional<std::size_t> waitUntilQuiet(std::size_t from, double quietSeconds, double timeoutSeconds);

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

    WorkFolder work_;
};

constexpr int kWav16 = 0x010000 | 0x0002;     // SF_FORMAT_WAV | SF_FORMAT_PCM_16
constexpr int kOggVorbis = 0x200000 | 0x0060; // SF_FORMAT_OGG | SF_FORMAT_VORBIS
