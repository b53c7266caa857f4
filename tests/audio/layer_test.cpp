// The audio layer played through OpenAL Soft's wave-file writer: what each
// call does is read back from the written output, sample by sample.
#include "audio/AudioManager.h"
#include "audio/OpenALManager.h"

#include "support/WaveTest.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using cAudio::IAudioManager;
using cAudio::IAudioSource;
using cAudio::OpenALManager;
using cAudio::StreamOptions;

namespace
{

// Streams with little queued and often refilled, so that even short fixture
// files stream, wrap around inside a buffer and keep the refill thread busy.
// The queue still holds as long as the game's (1.5 s): after a stall the
// wave writer mixes the time it missed at once, and on a busy machine the
// refill thread can be held off for longer than a short queue plays.
StreamOptions smallStreams()
{
    StreamOptions options;
    options.buffers = 32;
    options.chunkFrames = 2048;
    options.wholeFileSeconds = 0.1;
    options.refillPeriod = std::chrono::milliseconds(5);
    return options;
}

class LayerTest : public WaveOutputTest
{
  protected:
    // Plays the source; returns the frame it is first heard at.
    static std::optional<std::size_t> playHeard(IAudioSource *source)
    {
        const std::size_t called = recordedFrames();
        source->play2d(false);
        return waitUntilHeard(called, 3.0);
    }
    bool open() { return manager.initialize(manager.getAvailableDeviceName(0).c_str(), -1, 4); }
    // Closes the output so the recording is complete.
    Samples finish()
    {
        manager.shutDown();
        return recording();
    }

    OpenALManager manager{smallStreams()};
};

TEST_F(LayerTest, NamesTheWaveWriterAsTheOnlyDevice)
{
    EXPECT_EQ(manager.getAvailableDeviceName(0), "Wave File Writer");
    EXPECT_EQ(manager.getAvailableDeviceName(1), "");
    EXPECT_EQ(manager.getAvailableDeviceName(1000), "");
}

TEST_F(LayerTest, OpensOneOutputAtATimeAndAgainAfterShutDown)
{
    ASSERT_TRUE(open());
    EXPECT_FALSE(open()) << "a second initialize keeps the open output";
    OpenALManager other;
    EXPECT_FALSE(other.initialize(nullptr, -1, 4)) << "OpenAL's context is the process's";

    manager.shutDown();
    manager.shutDown();
    EXPECT_TRUE(other.initialize("", 22050, 0)) << "empty name and own frequency";
    other.shutDown();
    EXPECT_TRUE(open());
}

TEST_F(LayerTest, CreateGivesNoSourceWhereThereIsNothingToPlay)
{
    fixture("tone.wav", tone(0.2, 441, 0.5, 0.5), kWav16);
    writeSound(work_.file("quad.wav"), tone(0.2, 441, 0.5, 0.5), kWav16, 4);
    std::ofstream("notes.wav") << "not a sound file\n";
    std::ofstream("empty.wav").close();

    EXPECT_EQ(manager.create("a", "tone.wav", true), nullptr) << "before initialize";
    ASSERT_TRUE(open());
    struct Case {
        const char *filename;
        bool stream;
    };
    const std::vector<Case> cases = {
        {"missing.wav", true}, {"missing.ogg", false}, {"notes.wav", true},
        {"empty.wav", false},  {"quad.wav", true},     {"", true},
        {nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filename ? c.filename : "(null)");
        EXPECT_EQ(manager.create("a", c.filename, c.stream), nullptr);
    }
    EXPECT_NE(manager.create("a", "tone.wav", true), nullptr) << "a readable file still opens";
    manager.shutDown();
    EXPECT_EQ(manager.create("a", "tone.wav", true), nullptr) << "after shutDown";
}

// How a file is opened decides the path it takes through the layer.
struct PlayCase {
    const char *label;
    const char *filename;
    int format;
    double seconds;
    bool stream;
};

class PlayTest : public LayerTest, public ::testing::WithParamInterface<PlayCase>
{
  protected:
    Samples writeFixture()
    {
        return fixture(GetParam().filename, tone(GetParam().seconds, 441, 0.2, 0.8), GetParam().format);
    }
    IAudioSource *createSource() { return manager.create("sound", GetParam().filename, GetParam().stream); }
    // Plays the source, lets 0.4 of the file sound and pauses it, as the
    // output shows: a streamed source's requests wait for the refill thread,
    // which a busy machine may hold off while the writer makes up lost time.
    void playThenPause(IAudioSource *source)
    {
        const std::optional<std::size_t> heard = playHeard(source);
        ASSERT_TRUE(heard);
        waitUntilRecorded(*heard + frames(0.4 * GetParam().seconds));
        const std::size_t pausedAt = recordedFrames();
        source->pause();
        const std::optional<std::size_t> silenced = waitUntilQuiet(pausedAt, 0.05, 3.0);
        ASSERT_TRUE(silenced);
        ASSERT_LT(*silenced + 64, *heard + frames(GetParam().seconds))
            << "the pause, not the end, silenced it";
    }
};

void PrintTo(const PlayCase &c, std::ostream *os)
{
    *os << c.label;
}

const PlayCase playCases[] = {
    {"WholeWav", "short.wav", kWav16, 0.3, false},
    {"ShortWavAskedToStream", "short.wav", kWav16, 0.08, true},
    {"StreamedWav", "long.wav", kWav16, 0.45, true},
    {"StreamedOgg", "long.ogg", kOggVorbis, 0.45, true},
};

INSTANTIATE_TEST_SUITE_P(Paths, PlayTest, ::testing::ValuesIn(playCases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_P(PlayTest, PlaysTheFileOnceAtItsVolumeThenStops)
{
    const Samples ref = writeFixture();
    ASSERT_TRUE(open());
    IAudioSource *source = createSource();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying()) << "new sources wait for play2d";

    source->setVolume(0.4f);
    waitFor(0.1);
    ASSERT_TRUE(source->play2d(false));
    EXPECT_TRUE(source->isPlaying()) << "playing from the call on";
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 3.0));
    waitFor(0.1);

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u);
    const Fit fit = fitAround(out, ref, sounds[0].begin, 64, ref.size());
    EXPECT_NEAR(fit.gain, 0.4, 0.004);
    EXPECT_LT(fit.error, 0.01);
    EXPECT_NEAR(static_cast<double>(sounds[0].end - fit.offset), static_cast<double>(ref.size()), 2.0)
        << "the whole file, no more";
}

TEST_P(PlayTest, FinishedSourcePlaysAgainAtItsNewVolume)
{
    const Samples ref = writeFixture();
    ASSERT_TRUE(open());
    IAudioSource *source = createSource();
    ASSERT_NE(source, nullptr);

    source->setVolume(0.6f);
    source->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 3.0));
    waitFor(0.1);
    source->setVolume(0.25f);
    source->play2d(false);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 3.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 2u);
    const double gains[] = {0.6, 0.25};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Fit fit = fitAround(out, ref, sounds[i].begin, 64, ref.size());
        EXPECT_NEAR(fit.gain, gains[i], 0.01 * gains[i]);
        EXPECT_LT(fit.error, 0.01);
    }
}

TEST_P(PlayTest, LoopsFromTheStartWithoutAGap)
{
    const Samples ref = writeFixture();
    ASSERT_TRUE(open());
    IAudioSource *source = createSource();
    ASSERT_NE(source, nullptr);

    source->setVolume(0.5f);
    source->play2d(true);
    const double length = GetParam().seconds;
    waitFor(3.5 * length + 0.2);
    EXPECT_TRUE(source->isPlaying()) << "a loop never ends";

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u) << "no gap anywhere";
    const Fit start = fitAround(out, ref, sounds[0].begin, 64, ref.size());
    ASSERT_LT(start.error, 0.01);
    // Up to where shut-down cut it off, the output is the file over and
    // over, each round straight after the last.
    ASSERT_GT(sounds[0].end - start.offset, 3 * ref.size());
    EXPECT_LT(loopError(out, ref, start.offset, 0.5, start.offset, sounds[0].end - 64), 0.01);
}

TEST_P(PlayTest, PausedSoundGoesOnWhereItStood)
{
    const Samples ref = writeFixture();
    ASSERT_TRUE(open());
    IAudioSource *source = createSource();
    ASSERT_NE(source, nullptr);
    source->setVolume(0.5f);
    source->resume(); // nothing paused: nothing happens
    source->pause();  // nothing playing: nothing happens
    EXPECT_FALSE(source->isPlaying());

    ASSERT_NO_FATAL_FAILURE(playThenPause(source));
    waitFor(0.3);
    EXPECT_TRUE(source->isPlaying()) << "a paused sound has not ended";
    source->resume();
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 3.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 2u) << "silence while paused";
    EXPECT_GT(sounds[1].begin - sounds[0].end, frames(0.2));
    const Fit head = fitAround(out, ref, sounds[0].begin, 64, sounds[0].end - sounds[0].begin);
    EXPECT_LT(head.error, 0.01);
    EXPECT_NEAR(head.gain, 0.5, 0.01);
    // The rest of the file follows the pause, nothing of it played twice or lost.
    const std::size_t played = sounds[0].end - head.offset;
    ASSERT_LT(played, ref.size());
    const Samples rest(ref.begin() + static_cast<std::ptrdiff_t>(played), ref.end());
    const Fit tail = fitAround(out, rest, sounds[1].begin, 64, rest.size());
    EXPECT_LT(tail.error, 0.02);
    EXPECT_NEAR(tail.gain, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(sounds[1].end - tail.offset), static_cast<double>(rest.size()), 2.0);
}

TEST_P(PlayTest, PlayingAPausedSourceStartsItFromTheBeginning)
{
    const Samples ref = writeFixture();
    ASSERT_TRUE(open());
    IAudioSource *source = createSource();
    ASSERT_NE(source, nullptr);
    source->setVolume(0.5f);
    ASSERT_NO_FATAL_FAILURE(playThenPause(source));
    waitFor(0.3);
    source->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 3.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 2u);
    const Fit again = fitAround(out, ref, sounds[1].begin, 64, ref.size());
    EXPECT_LT(again.error, 0.01);
    EXPECT_NEAR(static_cast<double>(sounds[1].end - again.offset), static_cast<double>(ref.size()), 2.0);
}

TEST_F(LayerTest, PlayingAStreamAgainWhilePlayingStartsItOver)
{
    // Long enough that the second call lands well inside the first play
    // however long the refill thread is held off before it serves either.
    const Samples ref = fixture("long.wav", tone(1.5, 441, 0.2, 0.8), kWav16);
    ASSERT_TRUE(open());
    IAudioSource *source = manager.create("music", "long.wav", true);
    ASSERT_NE(source, nullptr);

    const std::optional<std::size_t> heard = playHeard(source);
    ASSERT_TRUE(heard);
    waitUntilRecorded(*heard + frames(0.3));
    const std::size_t againCalled = recordedFrames();
    source->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 5.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_FALSE(sounds.empty());
    const Fit first = fitAround(out, ref, sounds[0].begin, 64, frames(0.1));
    EXPECT_LT(first.error, 0.01);
    const std::size_t restart = sounds.back().end - ref.size();
    const Fit second = fitAround(out, ref, restart, 64, ref.size());
    EXPECT_LT(second.error, 0.01) << "the second play ran the whole file";
    // Placed by the output, not the clock: from the call on, and before the
    // first play had run out.
    EXPECT_GE(second.offset + 64, againCalled);
    EXPECT_LT(second.offset, first.offset + ref.size()) << "started over while it played";
}

// The best fit of a piece of the recording against ref from about `from` on,
// searched a few frames either way in both: a piece's first and last frames
// may be too quiet to tell from the silence around it.
Fit fitContinuing(const Samples &out, const Segment &piece, const Samples &ref, std::size_t from,
                  std::size_t &refStart)
{
    const std::size_t length = piece.end - piece.begin;
    Fit best;
    for (std::size_t start = from > 2 ? from - 2 : 0; start <= from + 2 && start < ref.size(); ++start) {
        const auto first = ref.begin() + static_cast<std::ptrdiff_t>(start);
        const Samples rest(first,
                           first + static_cast<std::ptrdiff_t>(std::min(length + 2, ref.size() - start)));
        const Fit fit = fitAround(out, rest, piece.begin, 2, length);
        if (fit.error < best.error) {
            best = fit;
            refStart = start;
        }
    }
    return best;
}

// Follows the file through the recording of a stream that stopped and went
// on, split at every quiet frame so that no gap, however short, hides inside
// a piece (a tone's own zero crossings split it too): every piece goes on
// where the one before stopped, and together they play the whole file, in
// order, every chunk once.
void expectTheFileInOrder(const Samples &out, const Samples &ref, double gain)
{
    std::size_t played = 0;
    for (const Segment &piece : soundSegments(out, 1e-5f, 1)) {
        SCOPED_TRACE(played);
        ASSERT_LT(played + 2, ref.size()) << "sound after the end of the file";
        std::size_t start = played;
        const Fit fit = fitContinuing(out, piece, ref, played, start);
        EXPECT_NEAR(fit.gain, gain, 0.005);
        ASSERT_LT(fit.error, 0.01) << "goes on where it stopped";
        played = start + (piece.end - fit.offset);
    }
    EXPECT_NEAR(static_cast<double>(played), static_cast<double>(ref.size()), 2.0) << "the whole file";
}

// A refill thread that comes late lets the queue run dry: the stream stops
// and goes on where it stopped once it is refilled, losing nothing.
TEST_F(LayerTest, StarvedStreamResumesWithoutLosingAChunk)
{
    StreamOptions options;
    options.buffers = 2;
    options.chunkFrames = 2048;
    options.wholeFileSeconds = 0.1;
    options.refillPeriod = std::chrono::milliseconds(250); // far longer than the 93 ms queued
    OpenALManager starved{options};
    const Samples ref = fixture("long.wav", noise(0.45, 0.5, 3), kWav16);
    ASSERT_TRUE(starved.initialize(starved.getAvailableDeviceName(0).c_str(), -1, 4));
    IAudioSource *source = starved.create("music", "long.wav", true);
    ASSERT_NE(source, nullptr);
    source->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 20.0));
    starved.shutDown();

    const Samples out = recording();
    ASSERT_GT(soundSegments(out).size(), 1u) << "the queue did run dry";
    expectTheFileInOrder(out, ref, 1.0);
}

// Paused while its queue stands empty, before the late refill thread has come
// round: neither the passes during the pause nor the resume may take the
// buffers queued meanwhile off as played.
TEST_F(LayerTest, StreamPausedWhileDryGoesOnWhereItStopped)
{
    StreamOptions options = smallStreams();
    options.buffers = 2;
    options.chunkFrames = 4096;
    options.refillPeriod = std::chrono::milliseconds(700); // far longer than the 0.19 s queued
    OpenALManager starved{options};
    const Samples ref = fixture("long.ogg", tone(0.5, 441, 0.2, 0.8), kOggVorbis);
    ASSERT_TRUE(starved.initialize(nullptr, -1, 4));
    IAudioSource *source = starved.create("music", "long.ogg", true);
    ASSERT_NE(source, nullptr);
    source->setVolume(0.5f);
    source->play2d(false);
    waitFor(0.4); // run dry, the next pass still 0.3 s away
    source->pause();
    waitFor(0.3);
    source->resume();
    ASSERT_TRUE(waitUntil([&] { return !source->isPlaying(); }, 20.0));
    starved.shutDown();

    const Samples out = recording();
    ASSERT_GT(soundSegments(out).size(), 1u) << "the queue did run dry";
    expectTheFileInOrder(out, ref, 0.5);
}

TEST_F(LayerTest, SourcesOnOneShortFileSoundEachOnItsOwn)
{
    // Long enough that a still plays when b starts, even should the writer
    // make up a stall in one burst between the two calls.
    const Samples ref = fixture("boom.wav", noise(0.5, 0.5, 7), kWav16);
    ASSERT_TRUE(open());
    IAudioSource *a = manager.create("boom", "boom.wav", true);
    IAudioSource *b = manager.create("boom", "boom.wav", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b) << "the same name still makes a new source";

    a->setVolume(0.5f);
    b->setVolume(0.3f);
    // Each starts when its request is served; the output's own frames, not
    // the clock, place the calls: the writer makes up lost time in bursts.
    const std::optional<std::size_t> aHeard = playHeard(a);
    ASSERT_TRUE(aHeard);
    waitUntilRecorded(*aHeard + frames(0.1));
    const std::size_t bCalled = recordedFrames();
    b->play2d(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return !a->isPlaying() && !b->isPlaying(); }, 3.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u) << "b starts while a plays";
    const std::vector<Occurrence> found = occurrences(out, ref, sounds[0].begin, bCalled + frames(0.1), 0.1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0].gain, 0.5, 0.01);
    EXPECT_NEAR(found[1].gain, 0.3, 0.01);
    EXPECT_GE(found[1].offset, bCalled) << "b starts at its own call, not with a";
    EXPECT_LT(found[1].offset, found[0].offset + ref.size()) << "while a still sounds";
}

TEST_F(LayerTest, ReleasingAllSourcesSilencesThemAndTheManagerGoesOn)
{
    const Samples ref = fixture("boom.wav", noise(0.2, 0.5, 3), kWav16);
    fixture("long.wav", tone(0.5, 441, 0.2, 0.8), kWav16);
    ASSERT_TRUE(open());
    IAudioSource *music = manager.create("music", "long.wav", true);
    IAudioSource *boom = manager.create("boom", "boom.wav", true);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(boom, nullptr);
    music->play2d(true);
    boom->play2d(true);
    waitFor(0.3);

    manager.releaseAllSources();
    waitFor(0.3);
    IAudioSource *again = manager.create("boom", "boom.wav", false);
    ASSERT_NE(again, nullptr);
    again->setVolume(0.7f);
    again->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !again->isPlaying(); }, 3.0));

    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 2u) << "quiet between the release and the new source";
    const Fit fit = fitAround(out, ref, sounds[1].begin, 64, ref.size());
    EXPECT_NEAR(fit.gain, 0.7, 0.007);
    EXPECT_LT(fit.error, 0.01);
}

TEST_F(LayerTest, ShutDownWhileStreamingClosesAFinishedRecording)
{
    fixture("long.ogg", tone(0.5, 441, 0.2, 0.8), kOggVorbis);
    auto *other = new OpenALManager(smallStreams());
    ASSERT_TRUE(other->initialize(nullptr, -1, 4));
    IAudioSource *music = other->create("music", "long.ogg", true);
    ASSERT_NE(music, nullptr);
    music->play2d(true);
    waitFor(0.3);
    // Deleting without shutDown first must also stop the thread and close.
    cAudio::destroyAudioManager(other);
    cAudio::destroyAudioManager(nullptr);

    const Samples out = recording();
    EXPECT_GT(out.size(), frames(0.25));
    EXPECT_FALSE(soundSegments(out).empty());
    EXPECT_TRUE(open()) << "the output was given back";
}

TEST_F(LayerTest, ManagerMadeToInitialiseOpensTheDefaultDevice)
{
    const Samples ref = fixture("boom.wav", noise(0.2, 0.5, 5), kWav16);
    IAudioManager *made = cAudio::createAudioManager(true);
    ASSERT_NE(made, nullptr);
    IAudioSource *boom = made->create("boom", "boom.wav", true);
    ASSERT_NE(boom, nullptr);
    boom->setVolume(1.0f);
    boom->play2d(false);
    ASSERT_TRUE(waitUntil([&] { return !boom->isPlaying(); }, 3.0));
    made->releaseAllSources();
    made->shutDown();
    cAudio::destroyAudioManager(made);

    const Samples out = recording();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NEAR(fitAround(out, ref, sounds[0].begin, 64, ref.size()).gain, 1.0, 0.01);
}

TEST_F(LayerTest, VolumesOutsideTheRangeAreTakenToItsEnds)
{
    const Samples ref = fixture("boom.wav", noise(0.15, 0.5, 11), kWav16);
    ASSERT_TRUE(open());
    const float volumes[] = {-0.5f, 3.0f};
    for (float v : volumes) {
        IAudioSource *s = manager.create("boom", "boom.wav", true);
        ASSERT_NE(s, nullptr);
        s->setVolume(v);
        s->play2d(false);
        ASSERT_TRUE(waitUntil([&] { return !s->isPlaying(); }, 3.0));
        waitFor(0.1);
    }
    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 1u) << "the negative volume is silence";
    EXPECT_NEAR(fitAround(out, ref, sounds[0].begin, 64, ref.size()).gain, 1.0, 0.01);
}

TEST_F(LayerTest, StereoFilesPlayWholeAndStreamed)
{
    fixture("stereo.wav", noise(0.3, 0.5, 13), kWav16, 2);
    ASSERT_TRUE(open());
    for (bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "streamed" : "whole");
        IAudioSource *s = manager.create("stereo", "stereo.wav", stream);
        ASSERT_NE(s, nullptr);
        s->play2d(false);
        ASSERT_TRUE(waitUntil([&] { return !s->isPlaying(); }, 3.0));
        waitFor(0.1);
        // Drop the decoded copy so the second round really streams.
        manager.releaseAllSources();
    }
    const Samples out = finish();
    const std::vector<Segment> sounds = soundSegments(out);
    ASSERT_EQ(sounds.size(), 2u);
    for (const Segment &s : sounds) {
        EXPECT_NEAR(static_cast<double>(s.end - s.begin), frames(0.3), frames(0.01));
        EXPECT_GT(rms(out, s.begin, s.end), 0.05);
    }
}

// Many streams started, restarted and released in quick turns against the
// refill thread; each must still end when played out.
TEST_F(LayerTest, StreamsSurviveQuickRestartsAndReleases)
{
    fixture("long.wav", tone(0.25, 441, 0.2, 0.8), kWav16);
    fixture("long.ogg", tone(0.25, 660, 0.2, 0.8), kOggVorbis);
    ASSERT_TRUE(open());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<IAudioSource *> streams;
        for (int i = 0; i < 6; ++i) {
            streams.push_back(manager.create("s", i % 2 ? "long.ogg" : "long.wav", true));
            ASSERT_NE(streams.back(), nullptr);
        }
        for (int step = 0; step < 40; ++step) {
            IAudioSource *s = streams[static_cast<std::size_t>(step) % streams.size()];
            s->setVolume(0.1f);
            s->play2d(step % 3 == 0);
            (void)s->isPlaying();
            waitFor(0.002);
        }
        for (IAudioSource *s : streams)
            s->play2d(false);
        EXPECT_TRUE(waitUntil(
            [&] {
                for (IAudioSource *s : streams)
                    if (s->isPlaying())
                        return false;
                return true;
            },
            3.0));
        streams[0]->play2d(true);
        manager.releaseAllSources();
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runWaveOutputTests(argc, argv);
}
