// Deterministic randomness: a seeded generator and lattice noise that is the
// same on every build (no std distributions, whose output may differ).
#pragma once

#include <cstdint>

namespace assetgen
{

class Rng
{
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    float uniform();                 // [0, 1)
    float range(float lo, float hi); // [lo, hi)
    float gauss();                   // roughly normal, mean 0, sd 1

  private:
    uint64_t state_;
};

uint32_t hash3(int x, int y, int z, uint32_t seed);

// Smooth gradient noise in about [-1, 1]. A period of 0 means no wrap; a
// positive period makes the noise tile with that many lattice cells.
float noise2(float x, float y, uint32_t seed, int periodX = 0, int periodY = 0);
float noise3(float x, float y, float z, uint32_t seed);

// Fractal sums of the above, normalised to about [-1, 1].
float fbm2(float x, float y, uint32_t seed, int octaves, int periodX = 0, int periodY = 0, float gain = 0.5f);
float fbm3(float x, float y, float z, uint32_t seed, int octaves, float gain = 0.5f);

// Cellular (Worley) distance to the nearest feature point, tiling with the
// given period; returns the nearest and the second-nearest distance.
void cellular2(float x, float y, uint32_t seed, int period, float &f1, float &f2);

} // namespace assetgen
