// Building blocks of the sound effects and the music: band-limited
// oscillators, filters, envelopes and a reverb, all deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen
{

constexpr float kSampleRate = 44100.0f;
constexpr float kTwoPi = 6.28318530718f;

inline float midiToHz(float note)
{
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Correction that removes most aliasing at a saw's or square's jump.
inline float polyBlep(float t, float dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

struct Phasor {
    float phase = 0; // 0..1
    float step(float hz)
    {
        const float dt = hz / kSampleRate;
        phase += dt;
        if (phase >= 1.0f)
            phase -= 1.0f;
        return dt;
    }
};

struct SawOsc {
    Phasor p;
    float next(float hz)
    {
        const float dt = p.step(hz);
        return 2.0f * p.phase - 1.0f - polyBlep(p.phase, dt);
    }
};

struct PulseOsc {
    Phasor p;
    float next(float hz, float width)
    {
        const float dt = p.step(hz);
        float v = p.phase < width ? 1.0f : -1.0f;
        v += polyBlep(p.phase, dt);
        float t2 = p.phase - width;
        if (t2 < 0)
            t2 += 1.0f;
        v -= polyBlep(t2, dt);
        return v - (2.0f * width - 1.0f); // no DC at any width
    }
};

struct SineOsc {
    double phase = 0;
    float next(float hz)
    {
        const float v = float(std::sin(phase * kTwoPi));
        phase += hz / kSampleRate;
        if (phase >= 1.0)
            phase -= 1.0;
        return v;
    }
};

// White noise from a fixed seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1u) {}
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// Topology-preserving state-variable filter (low, band and high pass at
// once). tune() is costly; sweeping callers retune every kControlRate samples.
constexpr int kControlRate = 32;

struct Svf {
    float ic1 = 0, ic2 = 0;
    float a1 = 1, a2 = 0, a3 = 0, k = 2;
    float low = 0, band = 0, high = 0;
    void tune(float hz, float resonance)
    { // resonance 0..~0.95
        hz = std::fmin(hz, kSampleRate * 0.45f);
        const float g = std::tan(3.14159265f * hz / kSampleRate);
        k = 2.0f - 2.0f * resonance;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void process(float x)
    {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

struct OnePole {
    float y = 0, a = 1;
    explicit OnePole(float hz = 20000.0f) { tune(hz); }
    void tune(float hz) { a = 1.0f - std::exp(-kTwoPi * hz / kSampleRate); }
    float lowpass(float x)
    {
        y += a * (x - y);
        return y;
    }
};

// A gentle attack and release around a held note, in seconds.
inline float gateEnvelope(float t, float hold, float attack, float release)
{
    if (t < 0)
        return 0;
    float a = attack > 0 ? std::fmin(1.0f, t / attack) : 1.0f;
    if (t > hold)
        a *= std::fmax(0.0f, 1.0f - (t - hold) / release);
    return a;
}

// Stereo reverb after the classic Schroeder-Moorer design: parallel damped
// combs into series allpasses, tunings slightly apart per channel.
class Reverb
{
  public:
    Reverb(float roomSize, float damping);
    void process(float inL, float inR, float &outL, float &outR);

  private:
    struct Comb {
        std::vector<float> buf;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        size_t at = 0;
    };
    Comb combs_[2][8];
    Allpass allpasses_[2][4];
    float feedback_, damp_;
};

} // namespace assetgen
