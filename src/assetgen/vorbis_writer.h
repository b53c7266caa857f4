// Encodes a sound as Ogg Vorbis with libvorbisenc, with a fixed stream
// serial number so the bytes are the same on every run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "assetgen/asset.h"

namespace assetgen
{

// Throws std::runtime_error when the encoder refuses the input.
Bytes encodeVorbis(const Sound &sound, float quality,
                   const std::vector<std::pair<std::string, std::string>> &comments);

} // namespace assetgen
