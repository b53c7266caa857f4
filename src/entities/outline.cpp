/*
 * Makes convex outlines from model vertices and tests two of them for contact. modelOutline()
 * passes the scaled, turned and flattened vertices to convexHull(), whose counter-clockwise order
 * parted() needs for its outward normals. outlinesTouch() adds the positions only during the test,
 * so an outline stays valid while its body moves.
 */
#include "entities/outline.h"

#include "assets/assets.h"

#include <algorithm>

Outline convexHull(std::vector<irr::core::vector2df> points)
{
    // Sorting by X, then Y, puts equal points side by side for unique() and lets the two passes
    // below run left to right and back.
    std::sort(points.begin(), points.end(), [](const irr::core::vector2df &p, const irr::core::vector2df &q) {
        return p.X < q.X || (p.X == q.X && p.Y < q.Y);
    });
    points.erase(std::unique(points.begin(), points.end(),
                             [](const irr::core::vector2df &p, const irr::core::vector2df &q) {
                                 return p.X == q.X && p.Y == q.Y;
                             }),
                 points.end());
    // A single point or a segment has nothing to wrap and is returned as it is.
    if (points.size() < 3)
        return points;
    const auto cross = [](const irr::core::vector2df &o, const irr::core::vector2df &a,
                          const irr::core::vector2df &b) {
        // Positive for a left turn, zero on a straight line: (0,0), (1,0), (1,1) gives 1 * 1 - 0 *
        // 1 = 1.
        return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
    };
    Outline hull(2 * points.size());
    std::size_t k = 0;
    for (const irr::core::vector2df &p : points) {
        // Drops earlier points that would make a right turn or lie on a straight line, so only
        // real corners stay.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    // The way back starts one before the rightmost point, which is already in the hull. The bound
    // lower keeps this pass from removing points of the finished lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        const irr::core::vector2df &p = points[i];
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    hull.resize(k - 1); // the last point is the first again
    return hull;
}

Outline modelOutline(const char *file, const irr::core::vector3df &turn, const irr::core::vector3df &scale)
{
    irr::scene::IAnimatedMesh *model = gameMesh(file);
    irr::scene::IMesh *mesh = model ? model->getMesh(0) : nullptr;
    if (!mesh)
        return {};
    // As the node's own transformation, without its place.
    irr::core::matrix4 turned;
    turned.setRotationDegrees(turn);
    irr::core::matrix4 scaled;
    scaled.setScale(scale);
    // The right-hand factor acts first, so vertices are scaled along the model's own axes and then
    // turned.
    const irr::core::matrix4 shape = turned * scaled;
    std::vector<irr::core::vector2df> points;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b) {
        const irr::scene::IMeshBuffer *buffer = mesh->getMeshBuffer(b);
        for (irr::u32 v = 0; v < buffer->getVertexCount(); ++v) {
            irr::core::vector3df p = buffer->getPosition(v);
            shape.transformVect(p);
            points.emplace_back(p.X, p.Y);
        }
    }
    return convexHull(std::move(points));
}

namespace
{
// Whether some edge normal of `edges` parts the two point sets.
bool parted(const Outline &edges, const irr::core::vector2df &shiftEdges, const Outline &other,
            const irr::core::vector2df &shiftOther)
{
    const std::size_t n = edges.size();
    for (std::size_t i = 0; i < n; ++i) {
        const irr::core::vector2df from = edges[i] + shiftEdges;
        const irr::core::vector2df to = edges[(i + 1) % n] + shiftEdges;
        // Outward for a counter-clockwise outline.
        const irr::core::vector2df normal(to.Y - from.Y, from.X - to.X);
        const irr::f32 limit = normal.dotProduct(from);
        bool allBeyond = true;
        // Points on the edge's line count as touching. The edge (0,0) to (2,0) has normal (0,-2)
        // and limit 0: (1,-1) gives 2 and lies beyond, (1,0) gives 0 and does not.
        for (const irr::core::vector2df &p : other)
            if (normal.dotProduct(p + shiftOther) <= limit) {
                allBeyond = false;
                break;
            }
        if (allBeyond)
            return true;
    }
    return false;
}
} // namespace

bool outlinesTouch(const Outline &first, const irr::core::vector3df &a, const Outline &second,
                   const irr::core::vector3df &b)
{
    if (first.empty() || second.empty())
        return false;
    const irr::core::vector2df at(a.X, a.Y), bt(b.X, b.Y);
    // The parting edge may belong to either outline, so both must be tried.
    return !parted(first, at, second, bt) && !parted(second, bt, first, at);
}
