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

} // namespace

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
