#include "WaveTest.h"

#include "OpenALConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

static_assert(kWav16 == (SF_FORMAT_WAV | SF_FORMAT_PCM_16), "WAV format constant");
static_assert(kOggVorbis == (SF_FORMAT_OGG | SF_FORMAT_VORBIS), "Ogg format constant");

namespace
{
std::string outputFile;
}

int runWaveOutputTests(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TempFolder process("orbivane-audio-out");
    outputFile = process.file("out.wav");
    useWaveFileOutput(process.file("alsoft.conf"), outputFile);
    return RUN_ALL_TESTS();
}

const std::string &waveOutputFile()
{
    return outputFile;
}

namespace
{

long fileSize(const std::string &file)
{
    struct stat info;
    return file.empty() || ::stat(file.c_str(), &info) != 0 ? -1 : static_cast<long>(info.st_size);
}

// Where the writer's samples begin in its file, or npos before its header
// is out: the header comes first, the data's length in it only at the close.
std::size_t dataStart(std::ifstream &in)
{
    std::string head(256, '\0');
    in.read(&head[0], static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    const std::size_t data = head.find("data");
    return data == std::string::npos || data + 8 > head.size() ? std::string::npos : data + 8;
}

// The samples from frame `from` to what the writer has put out so far.
Samples recordedSince(std::size_t from)
{
    std::ifstream in(outputFile, std::ios::binary);
    const std::size_t start = dataStart(in);
    if (start == std::string::npos)
        return {};
    in.seekg(static_cast<std::streamoff>(start + from * sizeof(float)));
    Samples samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char *>(&sample), sizeof sample))
        samples.push_back(sample);
    return samples;
}

bool loud(float sample)
{
    return std::fabs(sample) > kQuietLevel;
}

} // namespace

// The writer keeps time by its own clock and, when it was kept from running,
// makes the time up in one burst: a sound started during the stall and one
// started after the wait would then lie side by side in the recording. So the
// wait also lasts until the recording has grown by the time waited: what the
// caller does next lands that far on in it, as on an idle machine.
void waitFor(double seconds)
{
    const long before = fileSize(outputFile);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    if (before < 0)
        return;
    const long wanted = before + static_cast<long>(seconds * kWaveRate) * kWaveFrameBytes;
    waitUntil([&] { return fileSize(outputFile) >= wanted; }, 30.0);
}

std::size_t recordedFrames()
{
    std::ifstream in(outputFile, std::ios::binary);
    const std::size_t start = dataStart(in);
    const long size = fileSize(outputFile);
    if (start == std::string::npos || size < static_cast<long>(start))
        return 0;
    return (static_cast<std::size_t>(size) - start) / sizeof(float);
}

void waitUntilRecorded(std::size_t frame)
{
    waitUntil([&] { return recordedFrames() >= frame; }, 30.0);
}

std::optional<std::size_t> waitUntilHeard(std::size_t from, double timeoutSeconds)
{
    std::optional<std::size_t> heard;
    waitUntil(
        [&] {
            const Samples since = recordedSince(from);
            const auto first = std::find_if(since.begin(), since.end(), loud);
            if (first != since.end())
                heard = from + static_cast<std::size_t>(first - since.begin());
            return heard.has_value();
        },
        timeoutSeconds);
    return heard;
}

std::optional<std::size_t> waitUntilQuiet(std::size_t from, double quietSeconds, double timeoutSeconds)
{
    const std::size_t quiet = frames(quietSeconds);
    std::optional<std::size_t> silenced;
    waitUntil(
        [&] {
            const Samples since = recordedSince(from);
            const auto lastLoud = std::find_if(since.rbegin(), since.rend(), loud);
            const auto silence = static_cast<std::size_t>(lastLoud - since.rbegin());
            if (silence >= quiet)
                silenced = from + since.size() - silence;
            return silenced.has_value();
        },
        timeoutSeconds);
    return silenced;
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

WaveOutputTest::WaveOutputTest() : work_("orbivane-audio")
{
    std::remove(outputFile.c_str());
}

void WaveOutputTest::TearDown()
{
    const char *keep = std::getenv("ORBIVANE_AUDIO_KEEP");
    if (!keep || !*keep || !HasFailure())
        return;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char &c : name)
        if (c == '/')
            c = '.';
    std::error_code error;
    std::filesystem::create_directories(keep, error);
    const std::string kept = std::string(keep) + "/" + name + "-" + std::to_string(::getpid()) + ".wav";
    std::filesystem::copy_file(outputFile, kept, std::filesystem::copy_options::overwrite_existing, error);
    std::fprintf(stderr, "recording %s %s\n", error ? "not kept:" : "kept in",
                 error ? error.message().c_str() : kept.c_str());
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
