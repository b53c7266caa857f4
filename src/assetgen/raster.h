// Float RGBA pictures with premultiplied alpha, the canvas every picture and
// texture is painted on before it is quantised and written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen
{

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgb(float r, float g, float b)
{
    return {r, g, b, 1.0f};
}
// Straight colour with coverage, premultiplied for painting.
inline Rgba withAlpha(Rgba c, float a)
{
    return {c.r * a, c.g * a, c.b * a, c.a * a};
}
Rgba mix(Rgba a, Rgba b, float t);
Rgba scaled(Rgba c, float k);

// A single-channel float field: glyph coverage, masks, heights.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> v;

    Mask() = default;
    Mask(int w, int h, float fill = 0.0f) : width(w), height(h), v(size_t(w) * h, fill) {}
    float &at(int x, int y) { return v[size_t(y) * width + x]; }
    float at(int x, int y) const { return v[size_t(y) * width + x]; }
    float get(int x, int y) const; // zero outside
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int w, int h, Rgba fill = {}) : width(w), height(h), px(size_t(w) * h, fill) {}
    Rgba &at(int x, int y) { return px[size_t(y) * width + x]; }
    const Rgba &at(int x, int y) const { return px[size_t(y) * width + x]; }

    // Source-over with a premultiplied colour.
    void blend(int x, int y, Rgba c);
    // Paints colour c where the mask covers, shifted by (dx, dy).
    void fillMask(const Mask &m, int dx, int dy, Rgba c, float opacity = 1.0f);
};

// Separable Gaussian blur; sigma in pixels. `wrap` blurs across edges for
// tiling textures.
Mask blur(const Mask &m, float sigma, bool wrap = false);
// Grows a coverage mask by `radius` pixels (max filter over a disc).
Mask dilate(const Mask &m, float radius);
Mask padded(const Mask &m, int pad);

// Signed distance to the boundary of a rounded rectangle, negative inside.
float roundedRectDistance(float x, float y, float left, float top, float right, float bottom, float radius);
// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float segmentDistance(float px, float py, float ax, float ay, float bx, float by);

// 8-bit ARGB pixels (straight alpha, as Irrlicht's A8R8G8B8), row-major,
// top row first. Values are clamped and rounded.
std::vector<uint32_t> toArgb(const Image &img);

} // namespace assetgen
