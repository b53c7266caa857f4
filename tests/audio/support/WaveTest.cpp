#include "WaveTest.h"

#include "OpenALConfig.h"

#include <cstdio>
#include <sndfile.h>
#include <thread>

static_assert(kWav16 == (SF_FORMAT_WAV | SF_FORMAT_PCM_16), "WAV format constant");
static_assert(kOggVorbis == (SF_FORMAT_OGG | SF_FORMAT_VORBIS), "Ogg format constant");

namespace
{
std::string outputFile;
}

int runWaveOutputTests(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TempDir process("orbivane-audio-out");
    outputFile = process.file("out.wav");
    useWaveFileOutput(process.file("alsoft.conf"), outputFile);
    return RUN_ALL_TESTS();
}

const std::string &waveOutputFile()
{
    return outputFile;
}

void waitFor(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool waitUntil(const std::function<bool()> &done, double timeoutSeconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

WaveOutputTest::WaveOutputTest() : cd_(work_.path())
{
    std::remove(outputFile.c_str());
}

Samples WaveOutputTest::fixture(const std::string &name, const Samples &samples, int format, int channels)
{
    writeSound(work_.file(name), samples, format, channels);
    return channels == 1 ? readSound(work_.file(name)) : samples;
}

Samples WaveOutputTest::recording() const
{
    return readSound(outputFile);
}
