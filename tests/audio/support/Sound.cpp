/*
 * Makes the test signals and moves them to and from sound files through libsndfile. Lengths in
 * seconds become sample counts through frames, and both file functions close the handle before
 * they check the outcome and throw.
 */
#include "Sound.h"

#include <sndfile.h>

#include <cmath>
#include <random>
#include <stdexcept>

// Rounds to the nearest frame instead of cutting off, so 0.05 s gives 2205 even if the product
// falls slightly short.
std::size_t frames(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

Samples tone(double seconds, double hz, double from, double to)
{
    const std::size_t n = frames(seconds);
    Samples s(n);
    for (std::size_t i = 0; i < n; ++i) {
        // From 0.3 to 0.9 the amplitude is 0.6 halfway through. It comes close to the end value
        // without reaching it, as i stops at n - 1.
        const double a = from + (to - from) * static_cast<double>(i) / static_cast<double>(n);
        s[i] = static_cast<float>(a * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
    }
    return s;
}

Samples noise(double seconds, double peak, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(static_cast<float>(-peak), static_cast<float>(peak));
    Samples s(frames(seconds));
    for (float &x : s)
        x = uniform(random);
    return s;
}

void writeSound(const std::string &path, const Samples &samples, int format, int channels)
{
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    std::vector<float> interleaved;
    interleaved.reserve(samples.size() * static_cast<std::size_t>(channels));
    for (float x : samples)
        for (int c = 0; c < channels; ++c)
            interleaved.push_back(x);
    // sf_writef_float counts frames, not floats, so the count stays samples.size() with two
    // channels as well.
    const auto count = static_cast<sf_count_t>(samples.size());
    const sf_count_t written = sf_writef_float(file, interleaved.data(), count);
    sf_close(file);
    if (written != count)
        throw std::runtime_error("short write to " + path);
}

Samples readSound(const std::string &path)
{
    // libsndfile wants the format field zero when opening for reading, which the empty braces
    // provide.
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) *
                                   static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    if (info.channels != 1)
        throw std::runtime_error(path + " is not mono");
    // Fewer frames may be decoded than the header announced, so the unfilled tail is dropped.
    interleaved.resize(static_cast<std::size_t>(got));
    return interleaved;
}
