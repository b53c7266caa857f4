#pragma once

// What in a picture or model file would take the engine's loader down (a
// hang, a read out of bounds, an allocation that aborts or takes gigabytes),
// found before the file goes to the engine. Pure functions of the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace assetcheck
{

// Pictures larger than this on a side are refused: no asset of the game
// comes near it, and the engine would allocate them whole.
constexpr std::uint32_t maxPictureSide = 8192;

// A texture file name inside a model, and the byte where it starts.
struct NamedTexture {
    std::size_t offset;
    std::string name;
};

// Why the file's bytes must not go to the engine, or "" when they may. The
// kind is taken from the file name's extension (.tga, .png, .jpg or .jpeg,
// .3ds, case-insensitive); other kinds are not checked here. For a model,
// textures (when given) receives the texture files its materials name.
std::string fault(const std::string &file, const std::uint8_t *data, std::size_t size,
                  std::vector<NamedTexture> *textures = nullptr);

std::string tgaFault(const std::uint8_t *data, std::size_t size);
std::string pngFault(const std::uint8_t *data, std::size_t size);
std::string jpegFault(const std::uint8_t *data, std::size_t size);
std::string model3dsFault(const std::uint8_t *data, std::size_t size, std::vector<NamedTexture> *textures);

} // namespace assetcheck
