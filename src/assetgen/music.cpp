/*
 * Synthesises a 32-bar stereo loop and returns it as interleaved samples. The kick times are
 * worked out first, because they drive both the drum part and the dips in the bass and synths.
 * Each part is then rendered from the chord and note tables into a bus of its own, note by note,
 * with a fresh set of oscillators and filters per note. The last stage joins the synth parts,
 * feeds a reverb, applies the dips, saturates the sum and scales it to a fixed peak. Positions are
 * sample counts from the start of the loop, and buses wrap at its length.
 */
#include "assetgen/music.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <vector>

#include "assetgen/dsp.h"

namespace assetgen
{

namespace
{

// 126 beats a minute makes a sixteenth exactly 5250 samples.
constexpr int kStep = 5250;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 32;
// 5250 * 16 * 32 = 2,688,000 frames, about 61 seconds. Every bus, the duck curve and the final mix
// share this length, so they can be indexed together.
constexpr size_t kFrames = size_t(kStep) * kStepsPerBar * kBars;

// A stereo bus the length of the loop. Everything written past the end
// wraps round to the start, so the loop plays on without a seam.
struct Bus {
    std::vector<float> l, r;
    Bus() : l(kFrames, 0.0f), r(kFrames, 0.0f) {}
    // Sums into the bus, so notes may overlap. Panning only turns down the far side: 0 leaves both
    // at full level, 0.25 gives left 0.75 and right 1.
    void add(size_t at, float v, float pan)
    { // pan -1 (left) .. 1 (right)
        const size_t i = at % kFrames;
        l[i] += v * (1.0f - std::max(0.0f, pan));
        r[i] += v * (1.0f + std::min(0.0f, pan));
    }
};

// Bar 1, step 2 starts at (16 + 2) * 5250 = 94,500.
size_t stepStart(int bar, int step)
{
    return (size_t(bar) * kStepsPerBar + size_t(step)) * kStep;
}

// ---- the score -------------------------------------------------------------

struct Chord {
    int bass;     // MIDI note of the bass root
    int notes[4]; // pad voicing
};
// The voicings run from low to high, which the arpeggio relies on to climb, and all lie between 52
// and 69, so the pads move little from chord to chord.
const Chord kAm{33, {57, 60, 64, 69}}, kF{29, {53, 57, 60, 65}}, kC{36, {55, 60, 64, 67}},
    kG{31, {55, 59, 62, 67}}, kEm{28, {52, 55, 59, 64}};

const Chord &chordOf(int bar)
{
    static const Chord *verse[4] = {&kAm, &kF, &kC, &kG};
    static const Chord *bridge[4] = {&kF, &kG, &kEm, &kAm};
    // 16 is a multiple of 4, so the bridge starts on its first entry: bar 16 gives kF and bar 18
    // gives kEm.
    return (bar >= 16 && bar < 24) ? *bridge[bar % 4] : *verse[bar % 4];
}

// A phrase fills 128 sixteenths. The theme's last note starts at 124 and lasts 4, so it ends just
// where the next section begins.
struct Note {
    int step;   // sixteenths from the start of the phrase
    int length; // sixteenths
    int pitch;  // MIDI
};

// Eight bars over Am F C G, twice round.
const std::vector<Note> kTheme = {
    {0, 2, 69},   {2, 2, 72},   {4, 4, 76},   {8, 2, 74},   {10, 2, 72},  {12, 4, 74},  {16, 4, 72},
    {20, 2, 69},  {22, 2, 72},  {24, 6, 77},  {30, 2, 76},  {32, 2, 76},  {34, 2, 79},  {36, 2, 76},
    {38, 2, 72},  {40, 2, 74},  {42, 2, 76},  {44, 4, 79},  {48, 6, 74},  {54, 2, 71},  {56, 4, 67},
    {60, 2, 71},  {62, 2, 74},  {64, 2, 76},  {66, 2, 81},  {68, 2, 79},  {70, 2, 76},  {72, 4, 81},
    {76, 2, 79},  {78, 2, 76},  {80, 4, 77},  {84, 2, 76},  {86, 2, 72},  {88, 4, 69},  {92, 4, 72},
    {96, 4, 79},  {100, 2, 76}, {102, 2, 79}, {104, 4, 84}, {108, 2, 83}, {110, 2, 79}, {112, 4, 83},
    {116, 2, 81}, {118, 2, 79}, {120, 4, 74}, {124, 4, 76},
};

// Eight bars over F G Em Am: long, rising notes.
const std::vector<Note> kBridge = {
    {0, 8, 81},   {8, 4, 79},   {12, 4, 77},  {16, 8, 79},  {24, 4, 74},  {28, 4, 71},  {32, 6, 76},
    {38, 2, 79},  {40, 8, 83},  {48, 12, 81}, {60, 4, 76},  {64, 8, 84},  {72, 4, 81},  {76, 4, 77},
    {80, 8, 83},  {88, 4, 79},  {92, 4, 74},  {96, 4, 76},  {100, 4, 79}, {104, 4, 83}, {108, 4, 88},
    {112, 8, 81}, {120, 4, 84}, {124, 2, 83}, {126, 2, 79},
};

// ---- instruments -----------------------------------------------------------

void kick(Bus &bus, size_t at, float velocity)
{
    SineOsc osc;
    const int n = int(0.42f * kSampleRate);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        // The pitch drops from 176 Hz towards 46 Hz and is near 94 Hz after 28 ms; this fall makes
        // the thump.
        const float hz = 46.0f + 130.0f * std::exp(-t / 0.028f);
        // A very short fade in, a decay, and a fade over the last 50 ms that brings the level to
        // zero before the loop stops, so the cut makes no click.
        const float env =
            std::min(1.0f, t / 0.0008f) * std::exp(-t / 0.2f) * std::min(1.0f, (0.42f - t) / 0.05f);
        const float click = std::exp(-t / 0.002f) * 0.3f;
        bus.add(at + size_t(i), (osc.next(hz) + click) * env * velocity, 0.0f);
    }
}

void snare(Bus &bus, size_t at, float velocity, uint32_t seed)
{
    Noise noise(seed);
    Svf band;
    SineOsc tone;
    const int n = int(0.3f * kSampleRate);
    band.tune(2200.0f, 0.3f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        band.process(noise.next());
        // Three quick bursts give it a clap's spread.
        float bursts = std::exp(-t / 0.11f);
        // The bursts start at 0, 9 and 18 ms. Without the test on t, a later burst would be
        // loudest before its own start, since its exponent would be positive there.
        for (float offset : {0.0f, 0.009f, 0.018f})
            if (t >= offset)
                bursts += 0.5f * std::exp(-(t - offset) / 0.006f);
        const float attack = std::min(1.0f, t / 0.0007f);
        const float v = (band.band * 1.6f * bursts + tone.next(185.0f) * std::exp(-t / 0.04f) * 0.5f) *
                        attack * std::min(1.0f, (0.3f - t) / 0.04f);
        bus.add(at + size_t(i), v * velocity, 0.0f);
    }
}

void hat(Bus &bus, size_t at, float velocity, float decay, uint32_t seed)
{
    Noise noise(seed);
    Svf high;
    // After six decay times the level is down to about 0.25 percent, so little is lost by
    // stopping. A decay of 0.03 gives 0.18 seconds.
    const float length = decay * 6;
    const int n = int(length * kSampleRate);
    high.tune(7800.0f, 0.2f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        high.process(noise.next());
        const float env =
            std::min(1.0f, t / 0.0005f) * std::exp(-t / decay) * std::min(1.0f, (length - t) / 0.01f);
        bus.add(at + size_t(i), high.high * env * velocity, 0.25f);
    }
}

void crash(Bus &bus, size_t at, float velocity, uint32_t seed)
{
    Noise noise(seed);
    Svf high;
    PulseOsc ring[4];
    // The frequencies are not whole multiples of the lowest, so the four pulses clash like metal
    // instead of blending into one note.
    const float ringHz[4] = {523.0f, 807.0f, 1189.0f, 1641.0f};
    const float length = 2.2f;
    const int n = int(length * kSampleRate);
    high.tune(5200.0f, 0.1f);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        float metal = 0;
        for (int k = 0; k < 4; ++k)
            metal += ring[k].next(ringHz[k], 0.5f);
        high.process(noise.next() + metal * 0.15f);
        const float env =
            std::min(1.0f, t / 0.001f) * std::exp(-t / 0.6f) * std::min(1.0f, (length - t) / 0.2f);
        const float v = high.high * env * velocity;
        bus.add(at + size_t(i), v, -0.3f);
        // The copy comes about 5 ms later and leans right, while the first leans left.
        bus.add(at + size_t(i) + 220, v * 0.7f, 0.5f); // a little width
    }
}

void bass(Bus &bus, size_t at, int pitch, int steps, float velocity)
{
    SawOsc a, b;
    SineOsc sub;
    Svf filter;
    const float hz = midiToHz(float(pitch));
    // Holding 80 percent leaves room for the release: two steps last 0.238 s, and 0.19 s held plus
    // 0.04 s of release ends just before the next note.
    const float hold = float(steps * kStep) / kSampleRate * 0.8f;
    const int n = int((hold + 0.04f) * kSampleRate);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        // The saws sit 0.3 percent below and above the note, so they drift against each other and
        // thicken the sound.
        const float v = a.next(hz * 0.997f) + b.next(hz * 1.003f);
        // The cutoff is updated only every kControlRate samples to save work. The test holds at i
        // = 0, so the filter is tuned before its first sample; the other instruments with a moving
        // filter rely on this too.
        if (i % kControlRate == 0)
            filter.tune(180.0f + 1500.0f * std::exp(-t / 0.07f), 0.35f);
        filter.process(v);
        const float env = gateEnvelope(t, hold, 0.003f, 0.04f);
        // The sine is added after the filter, so the bottom of the note stays steady while the
        // cutoff falls.
        bus.add(at + size_t(i), (filter.low * 0.55f + sub.next(hz) * 0.6f) * env * velocity, 0.0f);
    }
}

void pluck(Bus &bus, size_t at, int pitch, float cutoff, float pan, float velocity)
{
    PulseOsc osc, detuned;
    Svf filter;
    const float hz = midiToHz(float(pitch));
    // 0.065 s held plus 0.06 s of release slightly outlasts the 0.119 s step, so neighbouring
    // plucks overlap a little.
    const float hold = float(kStep) / kSampleRate * 0.55f;
    const int n = int((hold + 0.06f) * kSampleRate);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        const float v = osc.next(hz, 0.3f) * 0.6f + detuned.next(hz * 1.005f, 0.5f) * 0.4f;
        // The cutoff starts at the given value and closes towards 40 percent of it, for example
        // from 4300 to 1720 Hz.
        if (i % kControlRate == 0)
            filter.tune(cutoff * (0.4f + 0.6f * std::exp(-t / 0.05f)), 0.3f);
        filter.process(v);
        bus.add(at + size_t(i), filter.low * gateEnvelope(t, hold, 0.002f, 0.06f) * velocity, pan);
    }
}

void pad(Bus &bus, size_t at, const Chord &chord, int steps, float velocity)
{
    const float hold = float(steps * kStep) / kSampleRate;
    const float release = 0.35f;
    const int n = int((hold + release) * kSampleRate);
    constexpr int kVoices = 5;
    // Detune and pan are paired by index, so the flattest voice sits far left, the sharpest far
    // right and the true pitch in the middle.
    const float detune[kVoices] = {-0.012f, -0.006f, 0.0f, 0.006f, 0.012f};
    const float pans[kVoices] = {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f};
    for (int note = 0; note < 4; ++note) {
        const float hz = midiToHz(float(chord.notes[note]));
        SawOsc voices[kVoices];
        // Staggered phases keep the twenty saws of a chord from starting in step, which would give
        // a sharp peak at the front.
        for (int v = 0; v < kVoices; ++v)
            voices[v].p.phase = 0.137f * float(v + note * kVoices);
        Svf filterL, filterR;
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / kSampleRate;
            float l = 0, r = 0;
            for (int v = 0; v < kVoices; ++v) {
                const float s = voices[v].next(hz * (1.0f + detune[v]));
                l += s * (1.0f - std::max(0.0f, pans[v]));
                r += s * (1.0f + std::min(0.0f, pans[v]));
            }
            if (i % kControlRate == 0) {
                // Opens from 900 Hz to 2300 Hz at the middle of the sound and closes again by its
                // end.
                const float sweep =
                    900.0f + 1400.0f * (0.5f - 0.5f * std::cos(kTwoPi * t / (hold + release)));
                filterL.tune(sweep, 0.2f);
                filterR.tune(sweep, 0.2f);
            }
            filterL.process(l);
            filterR.process(r);
            // The release runs 0.35 s beyond the chord's steps, so it fades out under the slow
            // attack of the next chord. The last bar's release wraps into bar 0.
            const float env = gateEnvelope(t, hold, 0.25f, release) * velocity * 0.12f;
            // The voices are already panned within l and r, so each sum goes to one side only.
            bus.add(at + size_t(i), filterL.low * env, -1.0f);
            bus.add(at + size_t(i), filterR.low * env, 1.0f);
        }
    }
}

void lead(Bus &bus, size_t at, int pitch, int steps, float velocity)
{
    SawOsc saw;
    PulseOsc square;
    SineOsc vibrato;
    Svf filter;
    const float hz = midiToHz(float(pitch));
    const float hold = float(steps * kStep) / kSampleRate * 0.92f;
    const int n = int((hold + 0.12f) * kSampleRate);
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        // No vibrato for the first 0.15 s, then it grows to 0.6 percent at 0.35 s. A two-step note
        // is held for 0.22 s and so stays nearly straight.
        const float depth = 0.006f * std::min(1.0f, std::max(0.0f, (t - 0.15f) / 0.2f));
        const float f = hz * (1.0f + depth * vibrato.next(5.5f));
        // The pulse runs an octave below the saw to give the melody body.
        const float v = saw.next(f) * 0.6f + square.next(f * 0.5f, 0.5f) * 0.3f;
        if (i % kControlRate == 0)
            filter.tune(1800.0f + 2200.0f * std::exp(-t / 0.15f), 0.25f);
        filter.process(v);
        const float env = gateEnvelope(t, hold, 0.008f, 0.12f) * (0.85f + 0.15f * std::exp(-t / 0.1f));
        bus.add(at + size_t(i), filter.low * env * velocity, 0.0f);
    }
}

void riser(Bus &bus, size_t at, int steps, uint32_t seed)
{
    Noise noise(seed);
    Svf filter;
    const int n = steps * kStep;
    for (int i = 0; i < n; ++i) {
        const float x = float(i) / float(n);
        if (i % kControlRate == 0)
            filter.tune(400.0f + 7000.0f * x * x, 0.5f);
        filter.process(noise.next());
        // The level grows with the square of the time, then drops to zero over the last fortieth,
        // so the riser stops cleanly where the next bar starts.
        const float env = x * x * std::min(1.0f, (1.0f - x) * 40.0f);
        bus.add(at + size_t(i), filter.band * env * 0.5f, std::sin(x * 12.0f) * 0.5f);
    }
}

// ---- effects ---------------------------------------------------------------

// Runs an effect over the loop, first warming it up on the loop's last
// seconds, so the state it starts with is what the end of the loop leaves
// behind (older input has died away by far more than 100 dB).
constexpr size_t kWarmUp = size_t(8 * kSampleRate);

// The effect must set both outputs on every call. `in` and `out` may be the same bus: the warm-up
// only reads, and the second pass reads each frame before adding to it, so the effect hears only
// dry input.
template <typename Effect> void loopEffect(const Bus &in, Bus &out, Effect &&fx)
{
    float l, r;
    for (size_t i = kFrames - kWarmUp; i < kFrames; ++i)
        fx(in.l[i], in.r[i], l, r);
    for (size_t i = 0; i < kFrames; ++i) {
        fx(in.l[i], in.r[i], l, r);
        out.l[i] += l;
        out.r[i] += r;
    }
}

// Ping-pong echo, a dotted eighth apart, added to `out` (which may be `in`).
void echo(const Bus &in, Bus &out, float feedback, float mix)
{
    // 3 * 5250 = 15,750 samples, or 0.357 s.
    const size_t delay = 3 * size_t(kStep);
    std::vector<float> bl(delay, 0.0f), br(delay, 0.0f);
    size_t at = 0;
    OnePole toneL(3500.0f), toneR(3500.0f);
    loopEffect(in, out, [&](float l, float r, float &ol, float &orr) {
        // Both slots are read before they are overwritten, so the values are exactly one delay
        // old.
        const float dl = bl[at], dr = br[at];
        // Input enters the left line only, and each line feeds the other. With a feedback of 0.4,
        // a click returns on the left at 1, on the right at 0.4, then on the left at 0.16, before
        // the tone filters dull it. Feedback must stay below 1 for the echoes to die away.
        bl[at] = toneL.lowpass((l + r) * 0.5f + dr * feedback);
        br[at] = toneR.lowpass(dl * feedback);
        if (++at == delay)
            at = 0;
        ol = dl * mix;
        orr = dr * mix;
    });
}

// The times must come out in ascending order, because the ducking treats each entry as lasting
// until the next. The extra kick at step 14 is therefore added after the beats, the last of which
// is step 12.
std::vector<size_t> kickTimes()
{
    std::vector<size_t> kicks;
    for (int bar = 0; bar < kBars; ++bar) {
        const bool breakdown = bar >= 16 && bar < 20;
        for (int beat = 0; beat < 4; ++beat) {
            if (breakdown && beat != 0)
                continue;
            kicks.push_back(stepStart(bar, beat * 4));
        }
        if (bar % 8 == 7)
            kicks.push_back(stepStart(bar, 14));
    }
    return kicks;
}

Bus renderDrums(const std::vector<size_t> &kicks)
{
    Bus drums;
    for (size_t at : kicks)
        kick(drums, at, 0.95f);
    // Counting on from a fixed start gives each noise hit a seed of its own. Adding or moving a
    // hit shifts the seeds of all that follow.
    uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        const int section = bar / 8; // 0 groove, 1 theme, 2 bridge, 3 theme again
        // Claps on two and four, from the second section on.
        if (section == 1 || section == 3 || (section == 2 && bar >= 20))
            for (int step : {4, 12})
                snare(drums, stepStart(bar, step), 0.55f, ++seed);
        // Hats: offbeat eighths always, soft sixteenths in the busy sections.
        for (int step = 0; step < 16; ++step) {
            // Steps 2, 6, 10 and 14. In the last section the hat on step 14 decays three times as
            // slowly and rings on like an open one.
            const bool offbeat = step % 4 == 2;
            if (offbeat)
                hat(drums, stepStart(bar, step), 0.35f, (section == 3 && step == 14) ? 0.09f : 0.03f, ++seed);
            else if ((section == 1 || section == 3) && step % 2 == 1)
                hat(drums, stepStart(bar, step), 0.15f, 0.015f, ++seed);
        }
        // Fills into the next section.
        if (bar == 15 || bar == 31)
            for (int step = 8; step < 16; ++step)
                snare(drums, stepStart(bar, step), 0.25f + 0.04f * float(step - 8), ++seed);
        if (bar % 8 == 0)
            crash(drums, stepStart(bar, 0), 0.35f, ++seed);
    }
    return drums;
}

Bus renderBass()
{
    // Driving eighths, root and octave.
    Bus out;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord &c = chordOf(bar);
        const bool breakdown = bar >= 16 && bar < 20;
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The breakdown keeps only the even eighths and doubles their length to fill the gaps.
            // The octave jumps fall on eighths 3 and 7, so they drop out as well.
            if (breakdown && eighth % 2 == 1)
                continue;
            // Everything sounds an octave above the table: 33 is played as 45, and as 57 on the
            // octave jumps.
            const int pitch = c.bass + ((eighth % 4 == 3) ? 12 : 0) + 12;
            bass(out, stepStart(bar, eighth * 2), pitch, breakdown ? 4 : 2, eighth % 2 == 0 ? 0.8f : 0.65f);
        }
    }
    return out;
}

Bus renderPads()
{
    // A chord a bar under everything, fuller in the bridge; risers before
    // the theme comes in and before the loop starts again.
    Bus out;
    for (int bar = 0; bar < kBars; ++bar) {
        const float level = (bar >= 16 && bar < 24) ? 1.25f : 0.8f;
        pad(out, stepStart(bar, 0), chordOf(bar), 16, level);
    }
    // Each riser fills one bar: the first ends as bar 16 begins, the second where the loop returns
    // to bar 0.
    riser(out, stepStart(15, 0), 16, 77u);
    riser(out, stepStart(31, 0), 16, 78u);
    return out;
}

Bus renderArp()
{
    // Up and down the chord in sixteenths, the filter opening over each
    // section.
    Bus out;
    // Indices into the chord's four notes, so values must stay within 0 to 3.
    static const int pattern[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 3, 2};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord &c = chordOf(bar);
        const float opening = float(bar % 8) / 7.0f;
        // Climbs from 1100 Hz in a section's first bar to 4300 Hz in its eighth, then falls back.
        const float cutoff = 1100.0f + 3200.0f * opening;
        for (int step = 0; step < 16; ++step) {
            const int pitch = c.notes[pattern[step]] + 12;
            const float pan = (step % 2 == 0) ? -0.35f : 0.35f;
            pluck(out, stepStart(bar, step), pitch, cutoff, pan, step % 4 == 0 ? 0.32f : 0.24f);
        }
    }
    // Runs once, after all the notes are in place, since it works on the whole bus and adds to it.
    echo(out, out, 0.4f, 0.45f);
    return out;
}

Bus renderLead()
{
    // The theme in the second and fourth sections, the bridge melody in the
    // third.
    Bus out;
    auto play = [&](const std::vector<Note> &melody, int firstBar, float velocity) {
        for (const Note &n : melody)
            lead(out, stepStart(firstBar, 0) + size_t(n.step) * kStep, n.pitch, n.length, velocity);
    };
    // The starting bars must agree with chordOf, which switches to the bridge chords for bars 16
    // to 23 only.
    play(kTheme, 8, 0.3f);
    play(kBridge, 16, 0.28f);
    play(kTheme, 24, 0.32f);
    echo(out, out, 0.3f, 0.3f);
    return out;
}

} // namespace

Sound makeMusic()
{
    // The parts are independent, so they are rendered side by side.
    const std::vector<size_t> kicks = kickTimes();
    // The kick list is passed by reference, so it must stay alive and unchanged until the drum job
    // is done. The jobs share only constant data and each fills its own bus, so they need no
    // locks.
    auto drumsJob = std::async(std::launch::async, renderDrums, std::cref(kicks));
    auto bassJob = std::async(std::launch::async, renderBass);
    auto padJob = std::async(std::launch::async, renderPads);
    auto arpJob = std::async(std::launch::async, renderArp);
    // The lead is rendered on the calling thread while the four jobs run.
    Bus leadBus = renderLead();
    Bus drums = drumsJob.get(), bassBus = bassJob.get(), synths = padJob.get();
    const Bus arp = arpJob.get();
    Bus sends;

    // Reverb over everything, wrapping round the loop like the echoes.
    for (size_t i = 0; i < kFrames; ++i) {
        // Arpeggio and lead join the pads here, so one duck and one level apply to all three.
        synths.l[i] += arp.l[i] + leadBus.l[i];
        synths.r[i] += arp.r[i] + leadBus.r[i];
        // The sends are taken before ducking, so the reverb does not pump. The bass is left out
        // and the drums are sent only lightly.
        sends.l[i] = synths.l[i] * 0.6f + drums.l[i] * 0.15f;
        sends.r[i] = synths.r[i] * 0.6f + drums.r[i] * 0.15f;
    }
    Bus wet;
    Reverb reverb(0.8f, 0.4f);
    loopEffect(sends, wet, [&](float l, float r, float &ol, float &orr) { reverb.process(l, r, ol, orr); });

    // Side-chain: the bass and synths dip under each kick, which makes the
    // track pump. Kicks repeat round the loop, so the first ones hear the last.
    std::vector<float> duck(kFrames, 1.0f);
    for (size_t k = 0; k < kicks.size(); ++k) {
        // The last kick lasts until the first one of the next round. It starts at 2,677,500 and
        // the first is at 0, so its span ends at 2,688,000 and every frame is covered once.
        const size_t next = k + 1 < kicks.size() ? kicks[k + 1] : kicks[0] + kFrames;
        for (size_t i = kicks[k]; i < next; ++i) {
            const float t = float(i - kicks[k]) / kSampleRate;
            // The gain is about 0.84 on the kick, falls to about 0.47 within 3 ms and is back at
            // 0.8 after 90 ms. Easing in avoids a click.
            duck[i % kFrames] = 1.0f - 0.55f * std::exp(-t / 0.09f) * std::min(1.0f, t / 0.004f + 0.3f);
        }
    }

    Sound out;
    out.channels = 2;
    out.rate = int(kSampleRate);
    out.samples.resize(kFrames * 2);
    float peak = 0;
    for (size_t i = 0; i < kFrames; ++i) {
        const float d = duck[i];
        const float l =
            drums.l[i] * 0.9f + bassBus.l[i] * d * 0.75f + synths.l[i] * d * 0.8f + wet.l[i] * 0.9f;
        const float r =
            drums.r[i] * 0.9f + bassBus.r[i] * d * 0.75f + synths.r[i] * d * 0.8f + wet.r[i] * 0.9f;
        // tanh rounds off loud peaks and keeps samples within -1 to 1 however many parts coincide.
        out.samples[2 * i] = std::tanh(l * 0.9f);
        out.samples[2 * i + 1] = std::tanh(r * 0.9f);
        peak = std::max({peak, std::fabs(out.samples[2 * i]), std::fabs(out.samples[2 * i + 1])});
    }
    // Headroom for the encoder, whose output overshoots a little.
    const float gain = peak > 0 ? 0.84f / peak : 1.0f;
    for (float &s : out.samples)
        s *= gain;
    return out;
}

} // namespace assetgen
