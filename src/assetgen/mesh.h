// Triangle meshes as the game sees them: Irrlicht's axes (x right, y up the
// screen, z away from the camera) and its winding, where the face normal
// (b - a) x (c - a) points out of the solid.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen
{

struct Vec3 {
    float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k)
{
    return {a.x * k, a.y * k, a.z * k};
}
inline float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
inline Vec3 normalized(Vec3 a)
{
    const float l = length(a);
    return l > 0 ? a * (1.0f / l) : a;
}

struct Uv {
    float u = 0, v = 0; // v = 0 is the top row of the texture
};

struct Triangle {
    Vec3 p[3];
    Uv t[3];
    int material = 0; // index into Mesh::materials
};

struct Material {
    std::string name;
    uint8_t ambient[3] = {255, 255, 255};
    uint8_t diffuse[3] = {255, 255, 255};
    uint8_t specular[3] = {128, 128, 128};
    float shininess = 0.3f; // 0..1
    std::string texture;    // file name beside the model
};

struct Mesh {
    std::string name;
    std::vector<Material> materials;
    std::vector<Triangle> triangles;
};

// The scene's light is a dim ambient glow, which shows a model flat. To keep
// its shape readable, faces are sorted into shades of one material whose
// ambient colour follows how much a face turns towards `light`; lights in
// the scene still add their own shading on top.
void shadeByMaterial(Mesh &mesh, const Material &base, Vec3 light, int shades, float darkest);

} // namespace assetgen
