// What a generator hands back: a picture, a sound or finished file bytes.
// Generators run on worker threads; the main thread writes the results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace assetgen
{

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // straight alpha, row-major, top row first
    bool alpha = true;          // false: written without an alpha channel
};

struct Sound {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples; // interleaved, -1..1
    size_t frames() const { return samples.size() / size_t(channels); }
};

struct Bytes {
    std::vector<uint8_t> data;
};

using Content = std::variant<Picture, Sound, Bytes>;

} // namespace assetgen
