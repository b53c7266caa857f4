// The game's sound holder played through the wave-file writer, with fixture
// sounds under the game's file names in the working folder.
#include "fx/SfxHandler.h"

#include "support/WaveTest.h"

#include <cmath>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

Settings volumes(float sound, float music)
{
    Settings s;
    s.soundVolume = sound;
    s.musicVolume = music;
    return s;
}

class SfxTest : public WaveOutputTest
{
  protected:
    SfxTest()
        : music(fixture("Tamrik-Connected.ogg", tone(2.5, 441, 0.3, 0.9), kOggVorbis)),
          youDie(fixture("youdie.wav", tone(0.3, 660, 0.4, 0.8), kWav16)),
          explosion(fixture("explo01.wav", noise(0.3, 0.6, 42), kWav16))
    {
    }
    ~SfxTest() override { sfx.kill(); }

    // Ends the audio so the recording is complete.
    Samples finish()
    {
        sfx.kill();
        return recording();
    }
    bool explosionsDone()
    {
        for (cAudio::IAudioSource *s : sfx.explosionSources)
            if (s->isPlaying())
                return false;
        return true;
    }
    // The explosions that start in [begin, end), each at its gain.
    std::vector<Occurrence> explosionsIn(const Samples &out, std::size_t begin, std::size_t end, double gain)
    {
        return occurrences(out, explosion, begin, end, 0.3 * gain);
    }
    // Starts the music; returns the frame it is first heard at. It starts
    // once the refill thread has served the request, which a busy machine
    // may delay while the writer makes up lost time.
    std::optional<std::size_t> startMusic()
    {
        const std::size_t called = recordedFrames();
        sfx.beginmusic();
        return waitUntilHeard(called, 3.0);
    }
    // The music's level over frames [begin, end) of the recording, during
    // its first round, which starts in the segment.
    struct Window {
        std::size_t begin, end;
        double gain;
    };
    // A window from 0.1 s to 0.4 s after a frame: a volume set by a call is
    // heard from about the frame the recording had reached at the call.
    static Window after(std::size_t frame, double gain)
    {
        return {frame + frames(0.1), frame + frames(0.4), gain};
    }
    void expectMusicLevels(const Samples &out, const Segment &played, std::initializer_list<Window> windows)
    {
        const Fit start = fitAround(out, music, played.begin, 64, frames(0.3));
        ASSERT_LT(start.error, 0.01);
        for (const Window &w : windows) {
            SCOPED_TRACE(w.begin);
            ASSERT_GE(w.begin, start.offset);
            const std::size_t into = w.begin - start.offset;
            ASSERT_LE(into + (w.end - w.begin), music.size()) << "inside the first round";
            const Samples part(music.begin() + static_cast<std::ptrdiff_t>(into),
                               music.begin() + static_cast<std::ptrdiff_t>(into + (w.end - w.begin)));
            const Fit fit = fitAround(out, part, w.begin, 8, part.size());
            EXPECT_NEAR(fit.gain, w.gain, 0.02 * w.gain);
            EXPECT_LT(fit.error, 0.01) << "the music plays on";
        }
    }
    static double total(const std::vector<Occurrence> &found)
    {
        return std::accumulate(found.begin(), found.end(), 0.0,
                               [](double sum, const Occurrence &o) { return sum + o.gain; });
    }

    const Samples music;
    const Samples youDie;
    const Samples explosion;
    SfxHandler sfx;
};

TEST_F(SfxTest, MusicStartsWithTheFirstGameAndLoopsOnUndisturbed)
{
    sfx.setVol(volumes(0.5f, 0.15f));
    sfx.init();
    ASSERT_NE(sfx.musicSource, nullptr);
    waitFor(0.4);
    EXPECT_FALSE(sfx.musicSource->isPlaying()) << "nothing plays before the first game";

    // The output, not the clock, places the call: the writer starts while the
    // device opens, which a busy machine may take a good part of a second to
    // finish.
    const std::size_t firstGame = recordedFrames();
    sfx.beginmusic();
    EXPECT_TRUE(sfx.musicSource->isPlaying());
    waitFor(1.0);
    const std::size_t secondGame = recordedFrames();
    sfx.beginmusic(); // a second game while the first round plays
    waitFor(1.8);
    EXPECT_TRUE(sfx.musicSource->isPlaying()) << "still playing past its own length";
    sfx.beginmusic(); // and one after the music has wrapped around
    waitFor(0.4);

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0].begin, firstGame) << "silent until the first game";
    // Started by the first game's call, however long the refill thread took
    // to serve it, not by the second's.
    EXPECT_LT(sounds[0].begin, secondGame);

    const Fit start = fitAround(out, music, sounds[0].begin, 64, frames(0.5));
    EXPECT_NEAR(start.gain, 0.15, 0.0015);
    ASSERT_LT(start.error, 0.01);
    ASSERT_GT(sounds[0].end, start.offset + music.size() + frames(0.3));
    // The music and nothing else, round after round from the first game's
    // start: a restart, a second copy or a gap would all break the match.
    EXPECT_LT(loopError(out, music, start.offset, 0.15, start.offset, sounds[0].end - 64), 0.01);
}

struct Volumes {
    float sound;
    float music;
};

void PrintTo(const Volumes &v, std::ostream *os)
{
    *os << "sound " << v.sound << ", music " << v.music;
}

class SfxLevelTest : public SfxTest, public ::testing::WithParamInterface<Volumes>
{
};

INSTANTIATE_TEST_SUITE_P(Settings, SfxLevelTest,
                         ::testing::Values(Volumes{0.5f, 0.15f}, Volumes{0.8f, 0.4f}, Volumes{0.2f, 1.0f}),
                         [](const auto &test) {
                             return "Sound" + std::to_string(std::lround(test.param.sound * 100)) + "Music" +
                                    std::to_string(std::lround(test.param.music * 100));
                         });

TEST_P(SfxLevelTest, EachSoundPlaysAtItsShareOfTheSettings)
{
    const Volumes v = GetParam();
    sfx.setVol(volumes(v.sound, v.music));
    sfx.init();
    waitFor(0.1);
    sfx.YouDie();
    waitFor(0.45);
    sfx.mediumExplo();
    waitFor(0.45);
    sfx.beginmusic();
    waitFor(0.5);

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 3u);
    struct Expected {
        const char *what;
        const Samples &ref;
        double gain;
    };
    const Expected expected[] = {
        {"ship lost", youDie, 0.3 * v.sound},
        {"explosion", explosion, v.sound},
        {"music", music, v.music},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].what);
        const Fit fit = fitAround(out, expected[i].ref, sounds[i].begin, 64, sounds[i].end - sounds[i].begin);
        EXPECT_NEAR(fit.gain, expected[i].gain, 0.01 * expected[i].gain);
        EXPECT_LT(fit.error, 0.01);
    }
}

TEST_F(SfxTest, ExplosionsInOneFrameAllSoundAndFinishedOnesAreReused)
{
    const float volume = 0.5f;
    sfx.setVol(volumes(volume, 0.15f));
    sfx.init();
    waitFor(0.1);

    // Rounds of explosions in one frame each, every round after the last
    // has died away.
    const std::size_t rounds[] = {2, 1, 2, 3, 1};
    const std::size_t poolAfter[] = {2, 2, 2, 3, 3};
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        for (std::size_t i = 0; i < rounds[r]; ++i)
            sfx.mediumExplo();
        EXPECT_EQ(sfx.explosionSources.size(), poolAfter[r]);
        std::size_t playing = 0;
        for (cAudio::IAudioSource *s : sfx.explosionSources)
            playing += s->isPlaying() ? 1 : 0;
        EXPECT_EQ(playing, rounds[r]);
        ASSERT_TRUE(waitUntil([&] { return explosionsDone(); }, 3.0));
        waitFor(0.1);
    }

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 5u);
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        const std::vector<Occurrence> found =
            explosionsIn(out, sounds[r].begin, sounds[r].begin + frames(0.1), volume);
        // Started in the same mixing step the copies add up at one offset.
        EXPECT_GE(found.size(), 1u);
        EXPECT_LE(found.size(), rounds[r]);
        EXPECT_NEAR(total(found), rounds[r] * volume, 0.02 * rounds[r] * volume);
    }
}

// With every voice busy, each new explosion starts the one begun longest ago
// over: 16 explosions, then 16 more while they sound. The pool stays at its
// cap, and from the second round on only its copies are heard, the first
// round cut off where they began.
TEST_F(SfxTest, EveryVoiceBusyTheOldestStartsOverForTheNextExplosion)
{
    const Samples blast = fixture("explo01.wav", noise(1.0, 0.6, 43), kWav16);
    const float volume = 0.03f;
    const std::size_t cap = SoundEffect::voiceCap;
    sfx.setVol(volumes(volume, 0.15f));
    sfx.init();
    waitFor(0.1);

    const std::size_t firstCalled = recordedFrames();
    for (std::size_t i = 0; i < cap; ++i)
        sfx.mediumExplo();
    ASSERT_EQ(sfx.explosionSources.size(), cap);
    const std::vector<cAudio::IAudioSource *> firstRound(sfx.explosionSources.begin(),
                                                         sfx.explosionSources.end());
    const std::optional<std::size_t> heard = waitUntilHeard(firstCalled, 3.0);
    ASSERT_TRUE(heard);
    waitUntilRecorded(*heard + frames(0.3));

    const std::size_t secondCalled = recordedFrames();
    sfx.mediumExplo();
    ASSERT_EQ(sfx.explosionSources.size(), cap);
    EXPECT_EQ(sfx.explosionSources.front(), firstRound[1]);
    std::vector<cAudio::IAudioSource *> voices(sfx.explosionSources.begin(), sfx.explosionSources.end());
    EXPECT_EQ(voices.back(), firstRound[0]) << "the oldest started over";
    for (std::size_t i = 1; i < cap; ++i)
        sfx.mediumExplo();
    voices.assign(sfx.explosionSources.begin(), sfx.explosionSources.end());
    EXPECT_EQ(voices, firstRound) << "each in the order it was first started";
    for (cAudio::IAudioSource *s : sfx.explosionSources)
        EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return explosionsDone(); }, 5.0));

    const Samples out = finish();
    // The first round, cut short, is found by its opening part. Sixteen
    // copies of one noise correlate with it at other offsets too, up to about
    // half a voice: a voice counts from 0.6 of its level.
    const Samples opening(blast.begin(), blast.begin() + static_cast<std::ptrdiff_t>(frames(0.3)));
    const std::vector<Occurrence> first =
        occurrences(out, opening, *heard - 64, *heard + frames(0.05), 0.6 * volume);
    EXPECT_NEAR(total(first), cap * volume, 0.02 * cap * volume);
    const std::vector<Occurrence> second =
        occurrences(out, blast, secondCalled, secondCalled + frames(0.2), 0.6 * volume);
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(total(second), cap * volume, 0.02 * cap * volume);

    // What the second round's copies make, against what was recorded from
    // their start on: the first round plays on in none of it.
    const std::size_t from = second.front().offset;
    Samples expected(out.size() > from ? out.size() - from : 0, 0.0f);
    for (const Occurrence &o : second)
        for (std::size_t i = 0; i < blast.size() && o.offset + i < out.size(); ++i)
            expected[o.offset + i - from] += static_cast<float>(o.gain) * blast[i];
    double rest = 0.0, sound = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        rest += (out[from + i] - expected[i]) * (out[from + i] - expected[i]);
        sound += expected[i] * expected[i];
    }
    ASSERT_GT(sound, 0.0);
    EXPECT_LT(std::sqrt(rest / sound), 0.02) << "nothing of the first round after the second began";
}

TEST_F(SfxTest, ShipLostSoundPlaysEveryTime)
{
    sfx.setVol(volumes(0.5f, 0.15f));
    sfx.init();
    for (int i = 0; i < 3; ++i) {
        sfx.YouDie();
        waitFor(0.45);
    }
    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 3u);
    for (const Segment &s : sounds) {
        const Fit fit = fitAround(out, youDie, s.begin, 64, youDie.size());
        EXPECT_NEAR(fit.gain, 0.15, 0.0015);
        EXPECT_LT(fit.error, 0.01);
    }
}

class SfxWithoutFilesTest : public WaveOutputTest
{
};

TEST_F(SfxWithoutFilesTest, GameRunsOnSilentlyWithoutItsSoundFiles)
{
    SfxHandler sfx;
    sfx.init();
    EXPECT_NE(sfx.manager, nullptr);
    EXPECT_EQ(sfx.musicSource, nullptr);
    EXPECT_EQ(sfx.youDieSource, nullptr);
    for (int i = 0; i < 3; ++i) {
        sfx.beginmusic();
        sfx.YouDie();
        sfx.mediumExplo();
        sfx.mediumExplo();
    }
    EXPECT_TRUE(sfx.explosionSources.empty());
    waitFor(0.2);
    sfx.kill();
    EXPECT_EQ(sfx.manager, nullptr);
    EXPECT_TRUE(soundSegments(recording()).empty());
}

TEST_F(SfxWithoutFilesTest, HandlerWithoutManagerIgnoresEveryCall)
{
    SfxHandler sfx; // never initialised, as the entry routine's copy
    sfx.setVol(volumes(0.5f, 0.15f));
    sfx.beginmusic();
    sfx.YouDie();
    sfx.mediumExplo();
    EXPECT_TRUE(sfx.explosionSources.empty());
    sfx.kill();
    sfx.kill();
    EXPECT_EQ(sfx.manager, nullptr);
}

TEST_F(SfxTest, CallsAfterKillAreHarmless)
{
    sfx.init();
    sfx.beginmusic();
    sfx.mediumExplo();
    waitFor(0.1);
    sfx.kill();
    EXPECT_EQ(sfx.manager, nullptr);
    EXPECT_EQ(sfx.musicSource, nullptr);
    EXPECT_EQ(sfx.youDieSource, nullptr);
    EXPECT_TRUE(sfx.explosionSources.empty()) << "no handle outlives the released sources";
    sfx.beginmusic();
    sfx.YouDie();
    sfx.mediumExplo();
    sfx.kill();
}

} // namespace

int main(int argc, char **argv)
{
    return runWaveOutputTests(argc, argv);
}

TEST_F(SfxTest, PausedGameHoldsItsSoundsAndPlaysTheMusicQuieter)
{
    // A ship-lost sound long enough that the pause still lands inside it
    // when the writer makes up a stall in one burst.
    const Samples shipLost = fixture("youdie.wav", tone(1.0, 660, 0.4, 0.8), kWav16);
    sfx.setVol(volumes(0.5f, 0.4f));
    sfx.init();
    waitFor(0.1);
    sfx.YouDie();
    waitFor(0.1);
    sfx.pause();
    waitFor(0.4);
    sfx.resume();
    ASSERT_TRUE(waitUntil([&] { return !sfx.youDieSource->isPlaying(); }, 3.0));
    waitFor(0.2);

    const std::optional<std::size_t> musicHeard = startMusic();
    ASSERT_TRUE(musicHeard);
    waitUntilRecorded(*musicHeard + frames(0.5));
    const std::size_t pausedAt = recordedFrames();
    sfx.pause();
    waitFor(0.6);
    const std::size_t resumedAt = recordedFrames();
    sfx.resume();
    waitFor(0.6);

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 3u) << "the ship-lost sound, held and resumed, then the music";
    const Fit head = fitAround(out, shipLost, sounds[0].begin, 64, sounds[0].end - sounds[0].begin);
    EXPECT_LT(head.error, 0.01);
    const std::size_t played = sounds[0].end - head.offset;
    ASSERT_LT(played, shipLost.size());
    EXPECT_GT(sounds[1].begin - sounds[0].end, frames(0.3)) << "silent while paused";
    const Samples rest(shipLost.begin() + static_cast<std::ptrdiff_t>(played), shipLost.end());
    const Fit tail = fitAround(out, rest, sounds[1].begin, 64, rest.size());
    EXPECT_LT(tail.error, 0.02) << "goes on where it stood";

    // The music's level before, during and after the pause.
    expectMusicLevels(out, sounds[2],
                      {after(sounds[2].begin, 0.4), after(pausedAt, 0.35 * 0.4), after(resumedAt, 0.4)});
}

// The options screen's sliders: a new level applies to the music as it plays
// and to the pooled explosion sources that sound again.
TEST_F(SfxTest, NewVolumesAreHeardAtOnce)
{
    sfx.setVol(volumes(0.5f, 0.4f));
    sfx.init();
    waitFor(0.1);
    sfx.mediumExplo();
    ASSERT_TRUE(waitUntil([&] { return explosionsDone(); }, 3.0));
    waitFor(0.15);
    sfx.setVolumes(0.8f, 0.4f);
    sfx.mediumExplo();
    ASSERT_TRUE(waitUntil([&] { return explosionsDone(); }, 3.0));
    ASSERT_EQ(sfx.explosionSources.size(), 1u) << "the second explosion played the pooled source again";
    waitFor(0.15);

    const std::optional<std::size_t> musicHeard = startMusic();
    ASSERT_TRUE(musicHeard);
    waitUntilRecorded(*musicHeard + frames(0.5));
    const std::size_t turnedDown = recordedFrames();
    sfx.setVolumes(0.8f, 0.1f);
    waitFor(0.6);

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 3u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Fit fit = fitAround(out, explosion, sounds[i].begin, 64, sounds[i].end - sounds[i].begin);
        EXPECT_NEAR(fit.gain, i == 0 ? 0.5 : 0.8, 0.01);
        EXPECT_LT(fit.error, 0.01);
    }
    expectMusicLevels(out, sounds[2], {after(sounds[2].begin, 0.4), after(turnedDown, 0.1)});
}
