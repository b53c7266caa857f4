#include "assetgen/models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "assetgen/noise.h"
#include "assetgen/raptor_plan.h"

namespace assetgen
{

namespace
{

constexpr float kPi = 3.14159265f;

using UvMap = std::function<Uv(Vec3)>;

// Collects triangles, turning each so that it faces away from an inside
// point of the part it belongs to.
class Builder
{
  public:
    explicit Builder(Mesh &mesh) : mesh_(mesh) {}

    // The corners may come in either order. If the normal points back towards `inside`, two
    // corners are swapped, so `inside` has to lie behind the face's plane. The coordinates are
    // worked out after the swap and so stay with their corners.
    void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const UvMap &uv)
    {
        const Vec3 n = cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. Slivers this thin have no
        // dependable normal, and collapsed quads end up here on purpose.
        if (length(n) < 1e-6f)
            return; // degenerate
        const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
        if (dot(n, centre - inside) < 0)
            std::swap(b, c);
        mesh_.triangles.push_back({{a, b, c}, {uv(a), uv(b), uv(c)}});
    }
    // As given: the caller knows the winding.
    void exact(Vec3 a, Vec3 b, Vec3 c, const UvMap &uv)
    {
        mesh_.triangles.push_back({{a, b, c}, {uv(a), uv(b), uv(c)}});
    }
    // Corners must go round the outline, in either direction. The quad is cut from a to c and each
    // half is turned on its own, so a slightly bent quad still comes out right.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const UvMap &uv)
    {
        tri(a, b, c, inside, uv);
        tri(a, c, d, inside, uv);
    }

  private:
    // Held by reference, so the mesh has to outlive the builder.
    Mesh &mesh_;
};

Uv planUv(Vec3 p)
{
    return {raptor::planU(p.x), raptor::planV(p.y)};
}
Uv finUv(Vec3 p)
{
    return {raptor::finU(p.y), raptor::finV(p.z)};
}

// A closed tube along y through rings of points; the ends are fanned to
// their centres. `inside(y)` gives a point on the axis at that height.
void loft(Builder &b, const std::vector<std::vector<Vec3>> &rings, const std::function<Vec3(float)> &inside,
          const UvMap &uv)
{
    // Each ring needs as many points as the first, with point i of one ring lying along the tube
    // from point i of the next.
    const size_t n = rings[0].size();
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec3 a = rings[r][i], bb = rings[r][j], c = rings[r + 1][j], d = rings[r + 1][i];
            const Vec3 in = inside((a.y + c.y) * 0.5f);
            b.tri(a, bb, c, in, uv);
            b.tri(a, c, d, in, uv);
        }
    for (size_t end : {size_t(0), rings.size() - 1}) {
        Vec3 centre;
        for (const Vec3 &p : rings[end])
            centre = centre + p;
        centre = centre * (1.0f / float(n));
        // The reference point is moved half a unit into the tube. In the plane of the cap itself
        // the dot product in tri() would be about zero and the winding left to rounding. This is
        // why rings must be listed from +y to -y.
        const float inward = end == 0 ? -0.5f : 0.5f; // rings run from +y to -y
        const Vec3 in = inside(centre.y + inward);
        for (size_t i = 0; i < n; ++i)
            b.tri(centre, rings[end][i], rings[end][(i + 1) % n], in, uv);
    }
}

// A cross-section ring: a rounded, flat-bottomed oval.
std::vector<Vec3> hullRing(float y, float halfWidth, float top, float bottom, int sides)
{
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPi * float(i) / float(sides);
        // The power is taken of the absolute value and the sign put back, since a negative base
        // with a fractional exponent gives NaN. An exponent below 1 pushes the diagonals out: at
        // 45 degrees 0.707 becomes about 0.758, while 0 and 1 stay put.
        const float c = std::cos(a), s = std::sin(a);
        // A superellipse a little squarer than an ellipse.
        const float sc = std::copysign(std::pow(std::fabs(c), 0.8f), c);
        const float ss = std::copysign(std::pow(std::fabs(s), 0.8f), s);
        const float mid = (top + bottom) * 0.5f, half = (top - bottom) * 0.5f;
        ring.push_back({halfWidth * sc, y, mid + half * ss});
    }
    return ring;
}

// A slab between a top and a bottom polygon given corner by corner.
void slab(Builder &b, const std::vector<Vec3> &top, const std::vector<Vec3> &bottom, const UvMap &uv)
{
    // The average of all corners serves as the inside point for every face. Both polygons need the
    // same number of corners, matched one to one, and since they are fanned from corner 0 the
    // outline should be convex.
    Vec3 inside;
    for (size_t i = 0; i < top.size(); ++i)
        inside = inside + top[i] + bottom[i];
    inside = inside * (1.0f / float(2 * top.size()));
    for (size_t i = 1; i + 1 < top.size(); ++i) {
        b.tri(top[0], top[i], top[i + 1], inside, uv);
        b.tri(bottom[0], bottom[i], bottom[i + 1], inside, uv);
    }
    for (size_t i = 0; i < top.size(); ++i) {
        const size_t j = (i + 1) % top.size();
        b.quad(top[i], top[j], bottom[j], bottom[i], inside, uv);
    }
}

void ellipsoid(Builder &b, Vec3 centre, Vec3 radii, int rings, int sides, const UvMap &uv)
{
    // Points on a grid from the +y pole (r = 0) to the -y pole. At r = 0 the sine is zero and all
    // sides share one point, so one triangle of each quad there has no area and tri() drops it.
    auto at = [&](int r, int s) {
        const float th = kPi * float(r) / float(rings);
        const float ph = 2 * kPi * float(s) / float(sides);
        return Vec3{centre.x + radii.x * std::sin(th) * std::cos(ph), centre.y + radii.y * std::cos(th),
                    centre.z + radii.z * std::sin(th) * std::sin(ph)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s)
            b.quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s), centre, uv);
}

// A cylinder along y from y0 (rear) to y1, optionally closed by a cone to tipY.
void pod(Builder &b, float x, float z, float radius, float y0, float y1, float tipY, int sides,
         const UvMap &uv)
{
    std::vector<std::vector<Vec3>> rings;
    auto ring = [&](float y, float r) {
        std::vector<Vec3> pts;
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * float(i) / float(sides);
            pts.push_back({x + r * std::cos(a), y, z + r * std::sin(a)});
        }
        return pts;
    };
    // With tipY at or below y1 there is no cone and the front is a flat disc. The tip ring keeps
    // 8% of the radius, so it has as many points as the others, as loft() requires.
    if (tipY > y1)
        rings.push_back(ring(tipY, radius * 0.08f));
    rings.push_back(ring(y1, radius));
    // The last 0.8 units narrow to 82% of the radius. A pod has to be longer than that, or the
    // rings would no longer run from front to rear.
    rings.push_back(ring(y0 + 0.8f, radius));
    rings.push_back(ring(y0, radius * 0.82f));
    loft(
        b, rings,
        [&](float y) {
            // Keeps the reference point within the straight part of the pod, so the cone's faces
            // are judged from y1 and not from a point near the tip.
            return Vec3{x, std::clamp(y, y0 + 0.1f, y1), z};
        },
        uv);
}

} // namespace

Mesh makeRaptor()
{
    using namespace raptor;
    Mesh mesh;
    mesh.name = "Raptor";
    Builder b(mesh);

    // Fuselage.
    std::vector<std::vector<Vec3>> rings;
    // The floor of 0.05 stops a station of no width from flattening its ring into a line. Stations
    // have to run from nose to tail, as loft() takes its rings from +y to -y.
    for (const Station &s : kStations)
        rings.push_back(hullRing(s.y, std::max(s.halfWidth, 0.05f), s.top, s.bottom, 12));
    loft(
        b, rings,
        [](float y) {
            return Vec3{0, std::clamp(y, -23.0f, 24.0f), 0.3f};
        },
        planUv);

    // Wings, thick at the root and thin at the tip, mirrored.
    for (float side : {1.0f, -1.0f}) {
        std::vector<Vec3> top, bottom;
        for (const auto &p : kWing) {
            // t is 0 at the root, corner 0, and 1 at the tip, corner 1, so the thickness changes
            // evenly along the span. It is taken from the plan's x, before the root corners are
            // moved into the hull, and so that move does not alter it.
            const float t = (p[0] - kWing[0][0]) / (kWing[1][0] - kWing[0][0]);
            top.push_back({side * p[0], p[1], kWingRootTop + (kWingTipTop - kWingRootTop) * t});
            bottom.push_back({side * p[0], p[1], kWingRootBottom + (kWingTipBottom - kWingRootBottom) * t});
        }
        // The root sits inside the fuselage.
        top[0].x = top[3].x = bottom[0].x = bottom[3].x = side * (kWing[0][0] - 1.5f);
        slab(b, top, bottom, planUv);

        std::vector<Vec3> ctop, cbottom;
        // Canards keep one thickness, 0.6 from z 0.4 to 1.0. Their root corners are 0 and 1,
        // unlike the wing's 0 and 3.
        for (const auto &p : kCanard) {
            ctop.push_back({side * p[0], p[1], 1.0f});
            cbottom.push_back({side * p[0], p[1], 0.4f});
        }
        ctop[0].x = ctop[1].x = cbottom[0].x = cbottom[1].x = side * (kCanard[0][0] - 1.0f);
        slab(b, ctop, cbottom, planUv);

        // Multiplying x by side mirrors a part, which reverses its winding; tri() corrects that,
        // so both sides share this code.
        pod(b, side * kCannonX, kCannonZ, kCannonRadius, kCannonRear, kCannonFront, kCannonTip, 8, planUv);
        pod(b, side * kEngineX, kEngineZ, kEngineRadius, kEngineRear, kEngineFront, 0.0f, 12, planUv);

        // Fin: a thin slab leaning outwards.
        const float th = 0.35f;
        // The slab's two polygons are here the fin's side faces, 0.35 either side of its centre
        // line and so 0.7 apart. Its root starts 0.8 below kFinRootZ.
        std::vector<Vec3> inner = {{side * (kFinRootX - th), kFinRoot1, kFinRootZ - 0.8f},
                                   {side * (kFinTipX - th), kFinTip1, kFinTipZ},
                                   {side * (kFinTipX - th), kFinTip0, kFinTipZ},
                                   {side * (kFinRootX - th), kFinRoot0, kFinRootZ - 0.8f}};
        std::vector<Vec3> outer = inner;
        for (Vec3 &p : outer)
            p.x += side * 2 * th;
        slab(b, inner, outer, finUv);
    }

    ellipsoid(b, {0, kCanopyY, kCanopyZ}, {kCanopyRx, kCanopyRy, kCanopyRz}, 8, 14, planUv);

    // Only a template: shadeByMaterial makes six copies, RaptorHull0 to RaptorHull5, that differ
    // in name and ambient colour and share the texture.
    Material hull;
    hull.name = "RaptorHull";
    hull.specular[0] = 170;
    hull.specular[1] = 180;
    hull.specular[2] = 230;
    hull.shininess = 0.6f;
    hull.texture = "raptor.tga";
    // The model is drawn turned half round, so this light sits above, to the
    // left of and in front of it as the player sees it.
    shadeByMaterial(mesh, hull, {0.45f, 0.55f, 0.7f}, 6, 0.45f);
    return mesh;
}

namespace
{

// A unit icosphere: vertices on the sphere, faces as index triples.
void icosphere(int subdivisions, std::vector<Vec3> &verts, std::vector<std::array<int, 3>> &faces)
{
    // The golden ratio. With it the twelve corners, three rectangles of 1 by t set at right
    // angles, form a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    verts = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3 &v : verts)
        v = normalized(v);
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass splits a face into four and leaves the surface closed. Two passes take 20 faces to
    // 80 and then 320, and 12 vertices to 42 and then 162.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> middle;
        auto mid = [&](int a, int b) {
            // The smaller index goes first, so the two faces on an edge look up the same key and
            // share one midpoint. Separate copies would duplicate vertices along every edge.
            const auto key = std::minmax(a, b);
            const auto found = middle.find(key);
            if (found != middle.end())
                return found->second;
            verts.push_back(normalized((verts[size_t(a)] + verts[size_t(b)]) * 0.5f));
            const int index = int(verts.size() - 1);
            middle[key] = index;
            return index;
        };
        std::vector<std::array<int, 3>> next;
        for (const auto &f : faces) {
            const int ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            // Three corner triangles and the middle one, each listed in the same turning direction
            // as the parent face.
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
}

struct RockShape {
    uint32_t seed;
    Vec3 stretch;    // overall proportions
    float lumpiness; // large-scale bumps
    float roughness; // small-scale bumps
    int dents;       // crater-like hollows
};

const RockShape kRocks[4] = {
    {101u, {1.0f, 0.92f, 0.85f}, 0.30f, 0.07f, 3},
    {202u, {1.25f, 0.8f, 0.82f}, 0.26f, 0.08f, 2},
    {303u, {0.95f, 1.0f, 0.7f}, 0.36f, 0.06f, 4},
    {404u, {1.1f, 0.85f, 1.0f}, 0.22f, 0.10f, 3},
};

constexpr float kRockSize = 20.0f;           // across, in file units
// A rock 20 units across therefore shows the texture a little over twice.
constexpr float kRockTexScale = 1.0f / 9.0f; // texture repeats every 9 units

} // namespace

Mesh makeRock(int k)
{
    const RockShape &shape = kRocks[std::clamp(k, 0, 3)];
    std::vector<Vec3> verts;
    std::vector<std::array<int, 3>> faces;
    // 80 faces: a rock is drawn and lit by the hundred, and its size on screen
    // leaves few pixels to each; the silhouette and the facets still read as
    // stone. Each face keeps corners of its own, since its flat shade (its
    // own normal and shading step) is what shows the facets.
    icosphere(1, verts, faces);

    Rng rng(shape.seed);
    std::vector<Vec3> dents;
    dents.reserve(size_t(shape.dents));
    for (int i = 0; i < shape.dents; ++i)
        dents.push_back(normalized({rng.gauss(), rng.gauss(), rng.gauss()}));
    const float ox = rng.range(0, 50), oy = rng.range(0, 50), oz = rng.range(0, 50);

    const std::vector<Vec3> sphere = verts;
    for (Vec3 &v : verts) {
        const Vec3 d = v;
        float r =
            1.0f + shape.lumpiness * fbm3(d.x * 1.1f + ox, d.y * 1.1f + oy, d.z * 1.1f + oz, shape.seed, 2);
        r += shape.roughness * noise3(d.x * 4.0f + ox, d.y * 4.0f + oy, d.z * 4.0f + oz, shape.seed + 9);
        for (const Vec3 &c : dents) {
            const float a = dot(d, c);
            // Wide enough to take in a corner or two of the coarse sphere.
            if (a > 0.75f)
                r -= 0.14f * std::sin((a - 0.75f) / 0.25f * kPi * 0.5f);
        }
        v = {d.x * r * shape.stretch.x, d.y * r * shape.stretch.y, d.z * r * shape.stretch.z};
    }
    // Scale to the intended size across the largest dimension.
    Vec3 lo = verts[0], hi = verts[0];
    for (const Vec3 &v : verts) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    const float across = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    const Vec3 centre = (lo + hi) * 0.5f;
    for (Vec3 &v : verts)
        v = (v - centre) * (kRockSize / across);

    Mesh mesh;
    mesh.name = "Rock" + std::to_string(k + 1);
    Builder b(mesh);
    for (auto f : faces) {
        // Wind each face by the undisplaced sphere, where outwards is certain.
        const Vec3 s0 = sphere[size_t(f[0])], s1 = sphere[size_t(f[1])], s2 = sphere[size_t(f[2])];
        if (dot(cross(s1 - s0, s2 - s0), s0 + s1 + s2) < 0)
            std::swap(f[1], f[2]);
        const Vec3 p0 = verts[size_t(f[0])], p1 = verts[size_t(f[1])], p2 = verts[size_t(f[2])];
        // Each face is projected along its dominant axis onto the tiling texture.
        const Vec3 n = cross(p1 - p0, p2 - p0);
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        UvMap uv = [&](Vec3 p) {
            if (ax >= ay && ax >= az)
                return Uv{p.z * kRockTexScale, p.y * kRockTexScale};
            if (ay >= az)
                return Uv{p.x * kRockTexScale, p.z * kRockTexScale};
            return Uv{p.x * kRockTexScale, p.y * kRockTexScale};
        };
        b.exact(p0, p1, p2, uv);
    }
    Material stone;
    stone.name = "RockSurface";
    stone.diffuse[0] = 240;
    stone.diffuse[1] = 232;
    stone.diffuse[2] = 220;
    stone.specular[0] = stone.specular[1] = stone.specular[2] = 60;
    stone.shininess = 0.2f;
    stone.texture = "rock.jpg";
    shadeByMaterial(mesh, stone, {-0.5f, 0.7f, -0.5f}, 6, 0.35f);
    return mesh;
}

} // namespace assetgen
