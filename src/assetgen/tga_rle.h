// Run-length encoding of the TGA files the engine's writer makes.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen
{

// A true-colour TGA file (type 2) with its pixels run-length encoded (type
// 10), everything else in it (header fields, the 2.0 footer) as it was. Each
// scan line is packed on its own, as TGA 2.0 asks, and the engine's loader
// reads the result back to the very same pixels. A file of any other kind,
// or one too short for its pixels, is returned unchanged.
std::vector<std::uint8_t> runLengthTga(const std::vector<std::uint8_t> &plain);

} // namespace assetgen
