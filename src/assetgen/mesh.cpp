/*
 * Replaces a mesh's materials with graded copies of one material, then points each triangle at the
 * grade that suits its angle to the light.
 */
#include "assetgen/mesh.h"

#include <algorithm>
#include <string>

namespace assetgen
{

void shadeByMaterial(Mesh &mesh, const Material &base, Vec3 light, int shades, float darkest)
{
    mesh.materials.clear();
    for (int i = 0; i < shades; ++i) {
        Material m = base;
        // Divides by shades - 1, so at least two shades are needed; six shades from 0.45 give
        // 0.45, 0.56 and so on up to 1.
        const float level = darkest + (1.0f - darkest) * float(i) / float(shades - 1);
        for (int c = 0; c < 3; ++c)
            m.ambient[c] = uint8_t(std::lround(float(base.ambient[c]) * level));
        m.name = base.name + std::to_string(i);
        mesh.materials.push_back(m);
    }
    const Vec3 l = normalized(light);
    for (Triangle &t : mesh.triangles) {
        const Vec3 n = normalized(cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
        // Half-Lambert, so faces turned away still show some form.
        const float k = std::pow(0.5f + 0.5f * dot(n, l), 1.5f);
        t.material = std::clamp(int(std::lround(k * float(shades - 1))), 0, shades - 1);
    }
}

} // namespace assetgen
