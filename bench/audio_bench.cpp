// What the game's calls into the audio layer cost on the frame's thread,
// played through OpenAL Soft's null output (mixed in real time, heard by
// nobody) with fixture sounds written at start-up.
#include "audio/AudioManager.h"

#include "support/OpenALConfig.h"
#include "support/Sound.h"
#include "temp_folder.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cstdio>
#include <memory>

namespace
{

cAudio::IAudioManager *manager = nullptr;

// OpenAL Soft gives out a few hundred sources; release them before that.
constexpr int kSourcesPerRound = 200;

void startOver(bool keepDecoded)
{
    manager->releaseAllSources();
    // A source left on the file keeps its decoded copy shared and warm.
    if (keepDecoded)
        manager->create("explo04", "explo01.wav", true);
}

// The explosion pool's growth: a new source on the shared, already decoded
// file, its volume set and started.
void BM_ExplosionCreateAndPlay(benchmark::State &state)
{
    startOver(true);
    int made = 1;
    for (auto _ : state) {
        cAudio::IAudioSource *s = manager->create("explo04", "explo01.wav", true);
        s->setVolume(0.5f);
        s->play2d(false);
        benchmark::DoNotOptimize(s);
        if (++made == kSourcesPerRound) {
            state.PauseTiming();
            startOver(true);
            made = 1;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ExplosionCreateAndPlay);

// The first explosion of a run: the file opened and decoded whole.
void BM_ExplosionFirstCreateAndPlay(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        startOver(false);
        state.ResumeTiming();
        cAudio::IAudioSource *s = manager->create("explo04", "explo01.wav", true);
        s->setVolume(0.5f);
        s->play2d(false);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ExplosionFirstCreateAndPlay);

// Steady play: a pooled source asked whether it plays and started again.
void BM_ExplosionReplay(benchmark::State &state)
{
    startOver(false);
    cAudio::IAudioSource *s = manager->create("explo04", "explo01.wav", true);
    s->setVolume(0.5f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->isPlaying());
        s->play2d(false);
    }
}
BENCHMARK(BM_ExplosionReplay);

// A new game's beginmusic on the streamed music, and the restart of a stream
// (which only leaves a request for the refill thread).
void BM_MusicIsPlaying(benchmark::State &state)
{
    startOver(false);
    cAudio::IAudioSource *music = manager->create("discovery", "Tamrik-Connected.ogg", true);
    music->setVolume(0.15f);
    music->play2d(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(music->isPlaying());
}
BENCHMARK(BM_MusicIsPlaying);

void BM_MusicPlay(benchmark::State &state)
{
    startOver(false);
    cAudio::IAudioSource *music = manager->create("discovery", "Tamrik-Connected.ogg", true);
    for (auto _ : state)
        music->play2d(true);
}
BENCHMARK(BM_MusicPlay);

// Opening the music stream (done once, at start-up).
void BM_MusicCreate(benchmark::State &state)
{
    int made = 0;
    startOver(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->create("discovery", "Tamrik-Connected.ogg", true));
        if (++made == kSourcesPerRound) {
            state.PauseTiming();
            startOver(false);
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MusicCreate);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    WorkFolder work("orbivane-audio-bench");
    useNullOutput(work.file("alsoft.conf"));
    writeSound("explo01.wav", noise(1.0, 0.5, 1), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeSound("Tamrik-Connected.ogg", tone(10.0, 441, 0.3, 0.9), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);

    manager = cAudio::createAudioManager(false);
    if (!manager || !manager->initialize(manager->getAvailableDeviceName(0).c_str(), -1, 4)) {
        std::fprintf(stderr, "audio_bench: no audio output could be opened\n");
        return 1;
    }
    if (!manager->create("check", "explo01.wav", true) ||
        !manager->create("check", "Tamrik-Connected.ogg", true)) {
        std::fprintf(stderr, "audio_bench: the fixture sounds cannot be opened\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cAudio::destroyAudioManager(manager);
    return 0;
}
