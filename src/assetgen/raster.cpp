/*
 * Composites, filters and quantises float pictures, and measures distances to simple shapes.
 * Colours stay premultiplied throughout: fillMask scales a colour by coverage, blend lays it over
 * the destination, and toArgb divides the alpha out again at the end. The mask filters read one
 * mask and write another, so no pixel is computed from an already filtered neighbour of the same
 * pass.
 */
#include "assetgen/raster.h"

#include <algorithm>
#include <cmath>

namespace assetgen
{

// Interpolates alpha along with the colour. The factor t isn't clamped, so values outside 0 to 1
// extrapolate.
Rgba mix(Rgba a, Rgba b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba scaled(Rgba c, float k)
{
    // Alpha is scaled too, which keeps a premultiplied colour valid at its new coverage.
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

float Mask::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0.0f;
    return at(x, y);
}

void Image::blend(int x, int y, Rgba c)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    Rgba &d = at(x, y);
    // White at half coverage, 0.5 in all four channels, over opaque black gives 0.5 grey with
    // alpha 1.
    const float k = 1.0f - c.a;
    d = {c.r + d.r * k, c.g + d.g * k, c.b + d.b * k, c.a + d.a * k};
}

void Image::fillMask(const Mask &m, int dx, int dy, Rgba c, float opacity)
{
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const float cov = m.at(x, y) * opacity;
            if (cov > 0.0f)
                blend(x + dx, y + dy, scaled(c, cov));
        }
}

namespace
{

std::vector<float> gaussKernel(float sigma)
{
    // Cuts the bell at three sigma, where the weight is about 1 percent of the centre's. A sigma
    // of 2 gives r = 6 and 13 weights.
    const int r = std::max(1, int(std::ceil(sigma * 3.0f)));
    std::vector<float> k(2 * size_t(r) + 1);
    float sum = 0;
    for (size_t j = 0; j < k.size(); ++j) {
        const int i = int(j) - r;
        k[j] = std::exp(-0.5f * float(i * i) / (sigma * sigma));
        sum += k[j];
    }
    // Weights that sum to 1 keep flat areas at their value.
    for (float &v : k)
        v /= sum;
    return k;
}

int wrapIndex(int i, int n)
{
    // The second remainder handles negative indices: -1 with n = 8 gives 7. Indices several widths
    // away work too, as when the kernel is wider than the mask.
    return ((i % n) + n) % n;
}

} // namespace

Mask blur(const Mask &m, float sigma, bool wrap)
{
    // Also keeps a zero sigma from reaching the division in gaussKernel.
    if (sigma <= 0.0f)
        return m;
    const std::vector<float> k = gaussKernel(sigma);
    const int r = int(k.size() / 2);
    // Rows are blurred into tmp, then columns from tmp. For 13 weights that costs 26 reads a pixel
    // instead of 169.
    Mask tmp(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float s = 0;
            for (size_t j = 0; j < k.size(); ++j) {
                const int xx = x + int(j) - r;
                if (wrap)
                    s += m.at(wrapIndex(xx, m.width), y) * k[j];
                else if (xx >= 0 && xx < m.width)
                    s += m.at(xx, y) * k[j];
            }
            tmp.at(x, y) = s;
        }
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float s = 0;
            for (size_t j = 0; j < k.size(); ++j) {
                const int yy = y + int(j) - r;
                if (wrap)
                    s += tmp.at(x, wrapIndex(yy, m.height)) * k[j];
                else if (yy >= 0 && yy < m.height)
                    s += tmp.at(x, yy) * k[j];
            }
            out.at(x, y) = s;
        }
    return out;
}

Mask dilate(const Mask &m, float radius)
{
    const int r = int(std::ceil(radius));
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0;
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i) {
                    const float d = std::sqrt(float(i * i + j * j));
                    if (d > radius + 0.5f)
                        continue;
                    // Soft rim: the outermost half pixel counts partly.
                    const float w = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, m.get(x + i, y + j) * w);
                }
            out.at(x, y) = best;
        }
    return out;
}

Mask padded(const Mask &m, int pad)
{
    // The border gives a later blur or dilate room to spread. Source pixel (0, 0) moves to (pad,
    // pad), so drawing the result in place needs a shift of -pad.
    Mask out(m.width + 2 * pad, m.height + 2 * pad);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            out.at(x + pad, y + pad) = m.at(x, y);
    return out;
}

float roundedRectDistance(float x, float y, float left, float top, float right, float bottom, float radius)
{
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    // Half sizes of the inner box left after taking off the radius, which must not exceed half the
    // shorter side. For a 10 by 6 rectangle with radius 2 they are 3 and 1, and the centre gives
    // -1 - 2 = -3, the distance to the nearest side.
    const float hx = (right - left) * 0.5f - radius;
    const float hy = (bottom - top) * 0.5f - radius;
    const float qx = std::fabs(x - cx) - hx;
    const float qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay;
    const float wx = px - ax, wy = py - ay;
    const float len2 = vx * vx + vy * vy;
    // Clamping t makes points beyond an end measure to that end; a segment of zero length measures
    // to its single point.
    const float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<uint32_t> toArgb(const Image &img)
{
    std::vector<uint32_t> out(img.px.size());
    auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba &p = img.px[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        // Nearly transparent pixels become zero instead of dividing by a tiny alpha. Otherwise red
        // 0.25 at alpha 0.5 becomes straight red 0.5, stored as 128.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = q(a) << 24 | q(p.r * inv) << 16 | q(p.g * inv) << 8 | q(p.b * inv);
    }
    return out;
}

} // namespace assetgen
