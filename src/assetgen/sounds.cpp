#include "assetgen/sounds.h"

#include <algorithm>
#include <cmath>

#include "assetgen/dsp.h"

namespace assetgen
{

namespace
{

// Scales to the wanted peak and fades the last few milliseconds to silence,
// so the sound starts and ends without a click.
Sound finish(std::vector<float> s, float peak)
{
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    const float gain = top > 0 ? peak / top : 1.0f;
    const size_t fade = size_t(kSampleRate * 0.03f);
    for (size_t i = 0; i < s.size(); ++i) {
        float g = gain;
        if (i + fade > s.size())
            g *= float(s.size() - i - 1) / float(fade);
        s[i] *= g;
    }
    if (!s.empty())
        s.front() = 0.0f;
    Sound out;
    out.channels = 1;
    out.rate = int(kSampleRate);
    out.samples = std::move(s);
    return out;
}

// A blast: a sharp crack, a falling low thump and a rumble of debris.
// `scale` stretches it in time and deepens it.
std::vector<float> blast(float seconds, float scale, uint32_t seed)
{
    const size_t n = size_t(seconds * kSampleRate);
    std::vector<float> s(n);
    Noise noise(seed), crackle(seed * 7 + 3);
    SineOsc thump;
    Svf rumbleFilter, crackFilter;
    OnePole debrisLp(2500.0f);
    float debris = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / kSampleRate;
        const float attack = std::min(1.0f, t / 0.0015f);
        // Crack: bright noise over a few milliseconds.
        if (i == 0)
            crackFilter.tune(4500.0f, 0.2f);
        crackFilter.process(noise.next());
        const float crack = crackFilter.high * std::exp(-t / 0.012f) * 0.9f;
        // Thump: a sine falling from about 110 Hz.
        const float hz = (38.0f + 75.0f * std::exp(-t / (0.07f * scale))) / std::sqrt(scale);
        const float body = thump.next(hz) * std::exp(-t / (0.2f * scale)) * 1.1f;
        // Rumble: noise through a closing low-pass.
        const float cutoff = 180.0f + 3200.0f * std::exp(-t / (0.12f * scale));
        if (i % kControlRate == 0)
            rumbleFilter.tune(cutoff / scale, 0.25f);
        rumbleFilter.process(noise.next());
        const float rumble = rumbleFilter.low * std::exp(-t / (0.32f * scale)) * 1.3f;
        // Debris: sparse clicks that thin out.
        const float c = crackle.next();
        if (std::fabs(c) > 0.9965f - 0.002f * std::exp(-t / 0.3f))
            debris += c;
        debris *= 0.93f;
        const float bits = debrisLp.lowpass(debris) * std::exp(-t / (0.45f * scale)) * 0.8f;
        const float x = (crack + body + rumble + bits) * attack;
        s[i] = std::tanh(x * 1.6f);
    }
    return s;
}

// The small effects sit this far under the explosion's strike, in dB: the
// shot sounds some ten times a second while fire is held, so it stays low;
// the knock of a hit must be heard through the shots; the menu's sounds
// are soft, the tick softest of all.
const float shotUnderExplosion = -12.0f;
const float hitUnderExplosion = -9.0f;
const float tickUnderExplosion = -22.0f;
const float clickUnderExplosion = -17.0f;

// A short effect brought to a strike level `db` under the explosion's, its
// first sample silent and its last milliseconds faded out.
Sound leveled(std::vector<float> s, float db)
{
    Sound out;
    out.channels = 1;
    out.rate = int(kSampleRate);
    const size_t fade = std::min(size_t(kSampleRate * 0.008f), s.size() / 4);
    for (size_t i = s.size() - fade; i < s.size(); ++i)
        s[i] *= float(s.size() - i - 1) / float(fade);
    if (!s.empty())
        s.front() = 0.0f;
    out.samples = std::move(s);
    static const float explosion = strikeLevel(makeExplosionSound());
    const float own = strikeLevel(out);
    const float gain = own > 0 ? explosion * std::pow(10.0f, db / 20.0f) / own : 1.0f;
    for (float &v : out.samples)
        v *= gain;
    return out;
}

std::vector<float> silence(float seconds)
{
    return std::vector<float>(size_t(seconds * kSampleRate), 0.0f);
}

} // namespace

float strikeLevel(const Sound &sound)
{
    // A sound shorter than the window is measured over the whole window, the
    // silence after it included, as the ear takes a click against a blast.
    const size_t window = size_t(0.1f * kSampleRate) * size_t(sound.channels);
    double sum = 0, best = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        sum += double(sound.samples[i]) * sound.samples[i];
        if (i >= window)
            sum -= double(sound.samples[i - window]) * sound.samples[i - window];
        best = std::max(best, sum);
    }
    return float(std::sqrt(std::max(0.0, best) / double(window)));
}

Sound makeShotSound()
{
    // Two bright pulses falling fast in pitch, a hair apart (the pair's two
    // guns), over a breath of hiss at the start.
    std::vector<float> s = silence(0.11f);
    PulseOsc left, right;
    Svf tone, hiss;
    Noise noise(0x5407u);
    hiss.tune(3500.0f, 0.1f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float hz = 650.0f + 2100.0f * std::exp(-t / 0.02f);
        if (i % kControlRate == 0)
            tone.tune(1500.0f + 5000.0f * std::exp(-t / 0.03f), 0.3f);
        tone.process(left.next(hz, 0.3f) + right.next(hz * 1.015f, 0.3f));
        hiss.process(noise.next());
        const float attack = std::min(1.0f, t / 0.001f);
        const float body = tone.low * std::exp(-t / 0.03f);
        const float breath = hiss.high * std::exp(-t / 0.006f) * 0.5f;
        s[i] = std::tanh((body + breath) * attack);
    }
    return leveled(std::move(s), shotUnderExplosion);
}

Sound makeHitSound()
{
    // A dull knock: a low thud that drops at once and a short rap of
    // band-passed noise, nothing above a few kHz.
    std::vector<float> s = silence(0.12f);
    SineOsc thud;
    Svf rap;
    OnePole soften(2500.0f);
    Noise noise(0x4175u);
    rap.tune(850.0f, 0.55f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float hz = 140.0f + 160.0f * std::exp(-t / 0.008f);
        const float body = thud.next(hz) * std::exp(-t / 0.03f);
        rap.process(noise.next());
        const float knock = rap.band * std::exp(-t / 0.01f) * 2.2f;
        const float attack = std::min(1.0f, t / 0.0008f);
        s[i] = soften.lowpass(std::tanh((body + knock) * attack * 1.4f));
    }
    return leveled(std::move(s), hitUnderExplosion);
}

Sound makeTickSound()
{
    // A soft wooden tick: a high partial that is gone in a few milliseconds.
    std::vector<float> s = silence(0.03f);
    SineOsc tone, over;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float attack = std::min(1.0f, t / 0.0005f);
        s[i] =
            (tone.next(2100.0f) * std::exp(-t / 0.004f) + over.next(4700.0f) * 0.3f * std::exp(-t / 0.002f)) *
            attack;
    }
    return leveled(std::move(s), tickUnderExplosion);
}

Sound makeClickSound()
{
    // Two taps a moment apart, the second higher: the item taken.
    std::vector<float> s = silence(0.06f);
    SineOsc first, second;
    const float gap = 0.018f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kSampleRate;
        float v = first.next(1500.0f) * std::exp(-t / 0.006f) * std::min(1.0f, t / 0.0005f);
        if (t >= gap)
            v += second.next(2300.0f) * 0.8f * std::exp(-(t - gap) / 0.008f) *
                 std::min(1.0f, (t - gap) / 0.0005f);
        s[i] = v;
    }
    return leveled(std::move(s), clickUnderExplosion);
}

Sound makeExplosionSound()
{
    return finish(blast(1.2f, 1.0f, 0xB1A57u), 0.85f);
}

Sound makeShipLostSound()
{
    // The engines dying in a falling whine, over a deeper, longer blast.
    const float seconds = 1.5f;
    std::vector<float> s = blast(seconds, 1.6f, 0x5A1Du);
    SawOsc saw1, saw2;
    Svf tone;
    SineOsc wobble;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float fall = std::exp(-t / 0.45f);
        const float hz = 90.0f + 900.0f * fall;
        const float vib = 1.0f + 0.03f * wobble.next(7.0f);
        const float v = saw1.next(hz * vib) + saw2.next(hz * 1.007f * vib);
        if (i % kControlRate == 0)
            tone.tune(400.0f + 2600.0f * fall, 0.5f);
        tone.process(v);
        const float env = std::min(1.0f, t / 0.01f) * std::max(0.0f, 1.0f - t / 1.3f);
        s[i] = s[i] * 0.9f + std::tanh(tone.low * 0.5f) * env * 0.45f;
    }
    return finish(std::move(s), 0.85f);
}

} // namespace assetgen
