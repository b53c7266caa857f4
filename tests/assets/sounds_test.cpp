// The sounds and the music, decoded by libsndfile as the audio layer does.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine.h"

using assettest::gamePath;

namespace
{

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<float> samples; // interleaved
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    float at(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
    float peak() const
    {
        float p = 0;
        for (float s : samples)
            p = std::max(p, std::fabs(s));
        return p;
    }
};

// Returns false if the file won't open or yields fewer frames than its header promises; in the
// second case out keeps what was read.
bool decode(const std::string &file, Decoded &out)
{
    SF_INFO info{};
    SNDFILE *f = sf_open(gamePath(file).c_str(), SFM_READ, &info);
    if (!f)
        return false;
    out.channels = info.channels;
    out.rate = info.samplerate;
    out.samples.resize(size_t(info.frames) * size_t(info.channels));
    // sf_readf_float counts frames, not samples, so the buffer needs frames times channels floats.
    const sf_count_t got = sf_readf_float(f, out.samples.data(), info.frames);
    out.samples.resize(size_t(got) * size_t(info.channels));
    sf_close(f);
    return got == info.frames;
}

// Pools all channels into one level. The range must lie inside the data and count must not be
// zero, as it divides the sum.
float rms(const Decoded &d, size_t from, size_t count)
{
    double s = 0;
    for (size_t i = from * size_t(d.channels); i < (from + count) * size_t(d.channels); ++i)
        s += double(d.samples[i]) * d.samples[i];
    return float(std::sqrt(s / double(count * size_t(d.channels))));
}

struct SoundCase {
    const char *path;
    int channels;
    double minSeconds, maxSeconds;
};

void PrintTo(const SoundCase &c, std::ostream *os)
{
    *os << c.path;
}

const SoundCase kSounds[] = {
    {"explo01.wav", 1, 0.4, 1.499},
    {"youdie.wav", 1, 1.3, 1.7},
    {"Tamrik-Connected.ogg", 2, 60.0, 120.0},
};
// The small effects that answer shots, hits and the menus' keys.
const SoundCase kSmallEffects[] = {
    {"shot.wav", 1, 0.05, 0.149},
    {"hit.wav", 1, 0.05, 0.2},
    {"tick.wav", 1, 0.01, 0.06},
    {"click.wav", 1, 0.02, 0.1},
};
// Effects start and end in silence; the loop runs on instead.
const SoundCase kEffects[] = {kSounds[0],       kSounds[1],       kSmallEffects[0],
                              kSmallEffects[1], kSmallEffects[2], kSmallEffects[3]};

class Sounds : public ::testing::TestWithParam<SoundCase>
{
  protected:
    void SetUp() override { ASSERT_TRUE(decode(GetParam().path, sound_)) << GetParam().path; }

    void expectItsRateChannelsAndLength() const
    {
        const SoundCase &c = GetParam();
        EXPECT_EQ(sound_.rate, 44100);
        EXPECT_EQ(sound_.channels, c.channels);
        const double seconds = double(sound_.frames()) / sound_.rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }

    Decoded sound_;
};

TEST_P(Sounds, HasItsLengthRateAndChannels)
{
    expectItsRateChannelsAndLength();
}

TEST_P(Sounds, IsLoudButNotClippedAndCentred)
{
    double sum = 0;
    for (float s : sound_.samples)
        sum += s;
    EXPECT_GT(sound_.peak(), 0.5f);
    EXPECT_LT(sound_.peak(), 0.99f);
    EXPECT_LT(std::fabs(sum / double(sound_.samples.size())), 0.01) << "DC offset";
}

// A suite of its own, so that it can be instantiated with kEffects alone while reusing the
// decoding in Sounds.
class Effects : public Sounds
{
};

TEST_P(Effects, StartAndEndWithoutAClickAndHitEarly)
{
    const size_t n = sound_.frames();
    // Also keeps n - 1 from wrapping and tenth above zero below.
    ASSERT_GT(n, 100u);
    for (int c = 0; c < sound_.channels; ++c) {
        EXPECT_LT(std::fabs(sound_.at(0, c)), 0.01f);
        EXPECT_LT(std::fabs(sound_.at(n - 1, c)), 0.01f);
    }
    // Punchy: the loudest part comes early.
    const size_t tenth = sound_.frames() / 10;
    EXPECT_GT(rms(sound_, 0, tenth * 3), rms(sound_, tenth * 7, tenth * 3) * 2.0f);
}

// How loud a sound strikes: the RMS of its loudest 100 ms (a shorter
// sound's counted over 100 ms, the silence after it included).
double strike(const Decoded &d)
{
    const size_t window = 4410 * size_t(d.channels);
    double sum = 0, best = 0;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        sum += double(d.samples[i]) * d.samples[i];
        if (i >= window)
            sum -= double(d.samples[i - window]) * d.samples[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(best / double(window));
}

double decibelsUnderExplosion(const Decoded &d)
{
    Decoded explosion;
    if (!decode("explo01.wav", explosion))
        return 0.0;
    return 20.0 * std::log10(strike(d) / strike(explosion));
}

// The share of a sound's energy above a frequency, from the energy of its
// first differences against its own: a bright sound changes fast.
double brightness(const Decoded &d)
{
    double level = 0, change = 0;
    for (size_t i = 1; i < d.samples.size(); ++i) {
        level += double(d.samples[i]) * d.samples[i];
        change += double(d.samples[i] - d.samples[i - 1]) * (d.samples[i] - d.samples[i - 1]);
    }
    return change / level;
}

class SmallEffects : public Sounds
{
};

TEST_P(SmallEffects, HasItsLengthAndNoClipping)
{
    expectItsRateChannelsAndLength();
    EXPECT_LT(sound_.peak(), 0.99f);
}

// Each at its own level under the explosion at the same sound volume: the
// shot some 12 dB under, so that a minute of fire does not tire; the knock
// heard over the shots; the menu's sounds soft.
TEST(SmallEffectLevels, SitUnderTheExplosionEachAtItsLevel)
{
    const struct {
        const char *path;
        double low, high;
    } levels[] = {{"shot.wav", -13.5, -10.5},
                  {"hit.wav", -11.0, -7.0},
                  {"tick.wav", -26.0, -18.0},
                  {"click.wav", -21.0, -14.0}};
    for (const auto &l : levels) {
        SCOPED_TRACE(l.path);
        Decoded d;
        ASSERT_TRUE(decode(l.path, d));
        const double db = decibelsUnderExplosion(d);
        EXPECT_GE(db, l.low);
        EXPECT_LE(db, l.high);
    }
}

TEST(SmallEffectLevels, TheHitIsADullKnockNotAShot)
{
    Decoded shot, hit;
    ASSERT_TRUE(decode("shot.wav", shot));
    ASSERT_TRUE(decode("hit.wav", hit));
    EXPECT_GT(brightness(shot), 3.0 * brightness(hit));
}

// gtest accepts only letters, digits and underscores here: "youdie.wav" becomes "youdie_wav".
// Names must stay unique within a suite.
std::string caseName(const ::testing::TestParamInfo<SoundCase> &info)
{
    std::string name = info.param.path;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, Sounds, ::testing::ValuesIn(kSounds), caseName);
INSTANTIATE_TEST_SUITE_P(Assets, Effects, ::testing::ValuesIn(kEffects), caseName);
INSTANTIATE_TEST_SUITE_P(Assets, SmallEffects, ::testing::ValuesIn(kSmallEffects), caseName);

TEST(Music, LoopsWithoutAJumpOrAGap)
{
    Decoded music;
    ASSERT_TRUE(decode("Tamrik-Connected.ogg", music));
    const size_t n = music.frames();
    ASSERT_GT(n, 44100u);
    for (int c = 0; c < music.channels; ++c) {
        // Steps between neighbouring samples; the one across the loop point
        // must look like any other.
        std::vector<float> steps;
        for (size_t i = 0; i + 1 < n; i += 3)
            steps.push_back(std::fabs(music.at(i + 1, c) - music.at(i, c)));
        const std::size_t at99 = steps.size() * 99 / 100;
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at99), steps.end());
        const float p99 = steps[at99];
        EXPECT_LE(std::fabs(music.at(0, c) - music.at(n - 1, c)), p99) << "channel " << c;
    }
    // No silence at either end: the music runs straight on.
    const size_t tenthSecond = 4410;
    EXPECT_GT(rms(music, 0, tenthSecond), 0.05f);
    EXPECT_GT(rms(music, n - tenthSecond, tenthSecond), 0.05f);
    // The level just before the loop point matches the level just after it.
    const float before = rms(music, n - 4 * tenthSecond, 4 * tenthSecond);
    const float after = rms(music, 0, 4 * tenthSecond);
    EXPECT_LT(std::max(before, after) / std::min(before, after), 2.0f);
}

TEST(Music, IsStereoNotTwoCopiesOfOneChannel)
{
    Decoded music;
    ASSERT_TRUE(decode("Tamrik-Connected.ogg", music));
    ASSERT_EQ(music.channels, 2);
    double diff = 0;
    for (size_t i = 0; i < music.frames(); i += 7)
        diff += std::fabs(music.at(i, 0) - music.at(i, 1));
    const size_t compared = music.frames() / 7;
    EXPECT_GT(diff / double(compared), 0.01);
}

} // namespace
