// Writes a mesh as an Autodesk 3DS file that Irrlicht's loader reads: one
// material, one object, every face in that material's group.
#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/mesh.h"

namespace assetgen
{

// Throws std::runtime_error when the mesh is too large for the format.
std::vector<uint8_t> encode3ds(const Mesh &mesh);

} // namespace assetgen
