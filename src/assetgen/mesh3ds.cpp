/*
 * Turns a mesh into the bytes of a 3DS file. A small writer appends little-endian values to one
 * growing buffer, and nested chunks are made by opening a header, writing the content and closing
 * it once its size is known. The encoder checks the mesh, then writes materials, vertices, texture
 * coordinates, faces and face groups. Vertices, coordinates and faces share one numbering, three
 * corners to a triangle, so the loops over them must keep the same order.
 */
#include "assetgen/mesh3ds.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace assetgen
{

namespace
{

// Chunk ids of the 3DS format.
enum : uint16_t {
    kMain = 0x4D4D,
    kVersion = 0x0002,
    kEditor = 0x3D3D,
    kMeshVersion = 0x3D3E,
    kMaterial = 0xAFFF,
    kMaterialName = 0xA000,
    kAmbient = 0xA010,
    kDiffuse = 0xA020,
    kSpecular = 0xA030,
    kShininess = 0xA040,
    kTextureMap = 0xA200,
    kMapFile = 0xA300,
    kColour24 = 0x0011,
    kPercentInt = 0x0030,
    kObject = 0x4000,
    kTriMesh = 0x4100,
    kVertices = 0x4110,
    kFaces = 0x4120,
    kFaceMaterial = 0x4130,
    kMapCoords = 0x4140,
};

class Writer
{
  public:
    std::vector<uint8_t> bytes;

    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void f32(float v)
    {
        uint32_t bits;
        // Copying the bits avoids the undefined behaviour of reading a float through an integer
        // pointer.
        std::memcpy(&bits, &v, 4);
        u32(bits);
    }
    void text(const std::string &s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        u8(0);
    }
    // Opens a chunk; close() fills in its length, header included.
    size_t open(uint16_t id)
    {
        const size_t at = bytes.size();
        u16(id);
        u32(0);
        // An offset stays valid when the buffer reallocates, which a pointer into it would not.
        return at;
    }
    // Close inner chunks before outer ones, since the length counts whatever has been written so
    // far. In colour() the inner chunk is 6 + 3 = 9 bytes and the outer one 6 + 9 = 15. The patch
    // starts at at + 2, just past the id.
    void close(size_t at)
    {
        const uint32_t len = uint32_t(bytes.size() - at);
        for (int i = 0; i < 4; ++i)
            bytes[at + 2 + size_t(i)] = uint8_t(len >> (8 * i));
    }
};

void colour(Writer &w, uint16_t id, const uint8_t rgb[3])
{
    const size_t c = w.open(id);
    const size_t inner = w.open(kColour24);
    w.u8(rgb[0]);
    w.u8(rgb[1]);
    w.u8(rgb[2]);
    w.close(inner);
    w.close(c);
}

void percent(Writer &w, uint16_t id, float fraction)
{
    const size_t c = w.open(id);
    const size_t inner = w.open(kPercentInt);
    w.u16(uint16_t(std::lround(fraction * 100.0f)));
    w.close(inner);
    w.close(c);
}

} // namespace

std::vector<uint8_t> encode3ds(const Mesh &mesh)
{
    // Corners are not shared between triangles, so each can keep its own texture coordinates.
    // Counts and indices are 16 bits wide, which allows 21845 triangles (65535 corners).
    const size_t vertexCount = mesh.triangles.size() * 3;
    if (mesh.triangles.empty() || vertexCount > 0xFFFF)
        throw std::runtime_error("mesh " + mesh.name + " does not fit a 3DS object");

    Writer w;
    const size_t main = w.open(kMain);
    {
        const size_t v = w.open(kVersion);
        w.u32(3);
        w.close(v);
    }
    const size_t editor = w.open(kEditor);
    {
        const size_t v = w.open(kMeshVersion);
        w.u32(3);
        w.close(v);
    }

    if (mesh.materials.empty())
        throw std::runtime_error("mesh " + mesh.name + " has no material");
    for (const Triangle &t : mesh.triangles)
        if (t.material < 0 || size_t(t.material) >= mesh.materials.size())
            throw std::runtime_error("mesh " + mesh.name + " names a missing material");

    // Materials come before the object that names them.
    for (const Material &m : mesh.materials) {
        const size_t mat = w.open(kMaterial);
        {
            const size_t n = w.open(kMaterialName);
            w.text(m.name);
            w.close(n);
        }
        colour(w, kAmbient, m.ambient);
        colour(w, kDiffuse, m.diffuse);
        colour(w, kSpecular, m.specular);
        percent(w, kShininess, m.shininess);
        if (!m.texture.empty()) {
            const size_t map = w.open(kTextureMap);
            const size_t amount = w.open(kPercentInt);
            w.u16(100);
            w.close(amount);
            const size_t file = w.open(kMapFile);
            w.text(m.texture);
            w.close(file);
            w.close(map);
        }
        w.close(mat);
    }

    const size_t object = w.open(kObject);
    w.text(mesh.name);
    const size_t tri = w.open(kTriMesh);

    // The loader maps file (x, y, z) to (x, z, y), which mirrors the solid, and
    // reads each face as (a, c, b) to undo that; so write (a, c, b) of ours.
    const size_t verts = w.open(kVertices);
    w.u16(uint16_t(vertexCount));
    // Corners 1 and 2 trade places. The texture coordinates below use the same order, so entry n
    // there belongs to vertex n here.
    static const int order[3] = {0, 2, 1};
    for (const Triangle &t : mesh.triangles)
        for (int k : order) {
            w.f32(t.p[k].x);
            w.f32(t.p[k].z);
            w.f32(t.p[k].y);
        }
    w.close(verts);

    // The loader flips v, so the file holds 1 - v.
    const size_t uvs = w.open(kMapCoords);
    w.u16(uint16_t(vertexCount));
    for (const Triangle &t : mesh.triangles)
        for (int k : order) {
            w.f32(t.t[k].u);
            w.f32(1.0f - t.t[k].v);
        }
    w.close(uvs);

    const size_t faces = w.open(kFaces);
    w.u16(uint16_t(mesh.triangles.size()));
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        // Triangle i owns vertices 3i to 3i + 2; the last one allowed, 21844, ends at 65534, so
        // the casts lose nothing.
        const uint16_t base = uint16_t(i * 3);
        w.u16(base);
        w.u16(uint16_t(base + 1));
        w.u16(uint16_t(base + 2));
        w.u16(0x0007); // all three edges visible
    }
    // Faces outside every group would be dropped by the loader.
    for (size_t m = 0; m < mesh.materials.size(); ++m) {
        // The range check above puts each face in exactly one group. Shades that no face uses get
        // no group, though their material is still in the file.
        std::vector<uint16_t> members;
        for (size_t i = 0; i < mesh.triangles.size(); ++i)
            if (size_t(mesh.triangles[i].material) == m)
                members.push_back(uint16_t(i));
        if (members.empty())
            continue;
        const size_t group = w.open(kFaceMaterial);
        // Groups find their material by name, so names within a mesh have to differ;
        // shadeByMaterial sees to that with a number at the end.
        w.text(mesh.materials[m].name);
        w.u16(uint16_t(members.size()));
        for (uint16_t i : members)
            w.u16(i);
        w.close(group);
    }
    w.close(faces);
    w.close(tri);
    w.close(object);
    w.close(editor);
    w.close(main);
    return w.bytes;
}

} // namespace assetgen
