/*
 * Turns seeds and lattice coordinates into repeatable pseudo-random values. Rng is a sequential
 * stream whose one 64-bit state advances with every draw, so its results depend on the order of
 * calls. The lattice noise keeps no state: each lookup hashes the cells or corners around a point
 * with hash3 and derives gradients or feature points from the hashes. The fbm functions add up
 * octaves of that noise, giving each octave its own seed.
 */
#include "assetgen/noise.h"

#include <cmath>

namespace assetgen
{

uint64_t Rng::next()
{
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::uniform()
{
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding
    // cannot push it up to 1.
    return float(next() >> 40) * (1.0f / 16777216.0f);
}

float Rng::range(float lo, float hi)
{
    return lo + (hi - lo) * uniform();
}

// Six uniforms sum to mean 3 and variance 6/12, so subtracting 3 and multiplying by the root of 2
// gives deviation 1. Results stay within about 4.24 of zero, and each call uses up six draws of
// the stream.
float Rng::gauss()
{
    float s = 0;
    for (int i = 0; i < 6; ++i)
        s += uniform();
    return (s - 3.0f) * 1.41421356f;
}

uint32_t hash3(int x, int y, int z, uint32_t seed)
{
    uint32_t h = seed * 0x27D4EB2Du;
    h ^= uint32_t(x) * 0x85EBCA6Bu;
    // The rotations between the coordinates make their order matter, so swapping x and y changes
    // the mix. Unsigned arithmetic lets negative coordinates and overflow wrap predictably.
    h = (h << 13) | (h >> 19);
    h ^= uint32_t(y) * 0xC2B2AE35u;
    h = (h << 17) | (h >> 15);
    h ^= uint32_t(z) * 0x165667B1u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

namespace
{

float fade(float t)
{
    // Slope and curvature are zero at t = 0 and t = 1, so neighbouring cells join without a
    // visible crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

int wrap(int i, int period)
{
    if (period <= 0)
        return i;
    i %= period;
    // The remainder keeps the sign of i: with period 8, -1 stays -1 and is lifted to 7.
    return i < 0 ? i + period : i;
}

float grad2(int ix, int iy, uint32_t seed, float dx, float dy)
{
    const uint32_t h = hash3(ix, iy, 0, seed);
    const float angle = float(h & 0xFFFF) * (6.28318530718f / 65536.0f);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

float grad3(int ix, int iy, int iz, uint32_t seed, float dx, float dy, float dz)
{
    // The 12 edge directions of a cube, as in improved Perlin noise.
    switch (hash3(ix, iy, iz, seed) % 12u) {
    case 0:
        return dx + dy;
    case 1:
        return -dx + dy;
    case 2:
        return dx - dy;
    case 3:
        return -dx - dy;
    case 4:
        return dx + dz;
    case 5:
        return -dx + dz;
    case 6:
        return dx - dz;
    case 7:
        return -dx - dz;
    case 8:
        return dy + dz;
    case 9:
        return -dy + dz;
    case 10:
        return dy - dz;
    default:
        return -dy - dz;
    }
}

} // namespace

float noise2(float x, float y, uint32_t seed, int periodX, int periodY)
{
    // Floor, not truncation, keeps the fraction in range below zero: -0.25 lies in cell -1 at
    // fraction 0.75.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    // Only the hashed corner indices wrap, never the offsets. With period 4, x = 3.5 blends
    // corners 3 and 0, so the right edge meets the left.
    const int xa = wrap(x0, periodX), xb = wrap(x0 + 1, periodX);
    const int ya = wrap(y0, periodY), yb = wrap(y0 + 1, periodY);
    const float n00 = grad2(xa, ya, seed, fx, fy);
    const float n10 = grad2(xb, ya, seed, fx - 1, fy);
    const float n01 = grad2(xa, yb, seed, fx, fy - 1);
    const float n11 = grad2(xb, yb, seed, fx - 1, fy - 1);
    const float u = fade(fx), v = fade(fy);
    return lerp(lerp(n00, n10, u), lerp(n01, n11, u), v) * 1.41421356f;
}

float noise3(float x, float y, float z, uint32_t seed)
{
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y)), z0 = int(std::floor(z));
    const float fx = x - float(x0), fy = y - float(y0), fz = z - float(z0);
    const float u = fade(fx), v = fade(fy), w = fade(fz);
    float c[2][2][2];
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                c[k][j][i] = grad3(x0 + i, y0 + j, z0 + k, seed, fx - float(i), fy - float(j), fz - float(k));
    const float a = lerp(lerp(c[0][0][0], c[0][0][1], u), lerp(c[0][1][0], c[0][1][1], u), v);
    const float b = lerp(lerp(c[1][0][0], c[1][0][1], u), lerp(c[1][1][0], c[1][1][1], u), v);
    return lerp(a, b, w);
}

float fbm2(float x, float y, uint32_t seed, int octaves, int periodX, int periodY, float gain)
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise2(x, y, seed + uint32_t(o) * 101u, periodX, periodY);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        // The periods double with the coordinates, so every octave repeats over the same input
        // span; a period of 0 stays 0, unwrapped.
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

float fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain)
{
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise3(x, y, z, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= gain;
        // Gradient noise is zero at lattice points. A factor of exactly 2 would stack those zeros
        // across octaves; 2.03 moves them apart.
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
    }
    return sum / norm;
}

void cellular2(float x, float y, uint32_t seed, int period, float &f1, float &f2)
{
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    f1 = f2 = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // The hash takes the wrapped cell but the position below uses the unwrapped one, so
            // distances stay right across the tiling seam.
            const uint32_t h = hash3(wrap(gx, period), wrap(gy, period), 7, seed);
            const float px = float(gx) + float(h & 0xFFFF) / 65536.0f;
            const float py = float(gy) + float(h >> 16) / 65536.0f;
            const float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d < f1) {
                // The old nearest becomes the second nearest, which keeps f1 <= f2.
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
}

} // namespace assetgen
