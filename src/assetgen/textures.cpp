#include "assetgen/textures.h"

#include <algorithm>
#include <cmath>

#include "assetgen/noise.h"
#include "assetgen/raster.h"
#include "assets/manifest.h"

namespace assetgen
{

namespace
{

// Eased step from 0 at a to 1 at b, flat outside. a and b must differ. A quarter of the way gives
// 0.0625 * 2.5 = 0.156, halfway gives 0.5.
float smoothstep(float a, float b, float x)
{
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The alpha flag doesn't change the pixels; it tells the picture's writer whether to keep the
// alpha channel.
Picture finish(const Image &img, bool alpha)
{
    Picture pic;
    pic.width = img.width;
    pic.height = img.height;
    pic.argb = toArgb(img);
    pic.alpha = alpha;
    return pic;
}

// Light on black, for additive drawing: opaque, the colour is the light.
Picture glowOnBlack(const Image &light)
{
    Image out(light.width, light.height);
    for (size_t i = 0; i < light.px.size(); ++i) {
        const Rgba c = light.px[i];
        // The alpha of the light image is ignored, so painters need not set it with care.
        out.px[i] = {c.r, c.g, c.b, 1.0f};
    }
    return finish(out, false);
}

// Light on black whose alpha also follows its brightness, for materials that
// blend by alpha as well as for additive ones.
Picture glowWithAlpha(const Image &light)
{
    Image out(light.width, light.height);
    for (size_t i = 0; i < light.px.size(); ++i) {
        const Rgba c = light.px[i];
        // Alpha is the brightest channel. Light of (0.5, 0.25, 0) gets alpha 0.5 and is stored as
        // (0.25, 0.125, 0), which converts back to the same straight colour.
        const float a = std::clamp(std::max({c.r, c.g, c.b}), 0.0f, 1.0f);
        // The colour itself still fades to black, so a material that ignores
        // the texture's alpha shows no square edges (stored premultiplied).
        out.px[i] = {std::min(c.r, 1.0f) * a, std::min(c.g, 1.0f) * a, std::min(c.b, 1.0f) * a, a};
    }
    return finish(out, true);
}

} // namespace

Picture makeShotTexture()
{
    // A bolt along the texture's height, head at the top.
    const int w = 32, h = 128;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float d = segmentDistance(px, py, w * 0.5f, 18, w * 0.5f, h - 22);
            const float along = std::clamp((py - 18) / (h - 40), 0.0f, 1.0f); // 0 head, 1 tail
            const float core = std::exp(-d * d / (2 * 2.2f * 2.2f));
            const float glow = std::exp(-d * d / (2 * 6.0f * 6.0f)) * (1.0f - 0.45f * along);
            const float a = std::clamp(core + glow * 0.85f, 0.0f, 1.0f);
            if (a < 1e-3f)
                continue;
            const Rgba white = rgb(0.95f, 0.98f, 1.0f), blue = rgb(0.2f, 0.55f, 1.0f);
            const Rgba c = mix(blue, white, std::clamp(core * 1.3f, 0.0f, 1.0f));
            img.at(x, y) = withAlpha(c, a);
        }
    return finish(img, true);
}

Picture makeRockTexture()
{
    // Pale, weathered stone: it is only ever seen in the scene's dim ambient
    // light, so it is kept bright. Every noise term tiles across the edges.
    const int n = 256;
    // Whenever a noise call scales u and v, its period has to be scaled by the same factor, or a
    // seam shows at the texture's edge. For example, u * 2 spans 8 cells and needs period * 2.
    const int period = 4; // lattice cells across the texture for the base octave
    Image img(n, n);
    Mask height(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = float(x) / n * period, v = float(y) / n * period;
            const float big = fbm2(u, v, 11u, 5, period, period);
            // Sparse, wandering cracks: cell borders bent by noise, shown only in
            // places.
            const float bend = 0.35f * fbm2(u * 2, v * 2, 29u, 3, period * 2, period * 2);
            float f1, f2;
            // The cells span 4 * 1.5 = 6 units, which matches the period of 6. The bend tiles as
            // well, so the bent cells still meet at the edges.
            cellular2(u * 1.5f + bend, v * 1.5f - bend, 23u, period * 3 / 2, f1, f2);
            // The offset of 5 moves this mask to another part of the noise without changing its
            // period.
            const float show = smoothstep(0.05f, 0.35f, fbm2(u + 5, v + 5, 31u, 2, period, period));
            // The two nearest cell distances are equal on a cell border, so f2 - f1 is 0 there.
            // The crack is full at 0 and gone once the gap reaches 0.05.
            const float crack = (1.0f - smoothstep(0.0f, 0.05f, f2 - f1)) * show;
            height.at(x, y) =
                big * 0.7f - crack * 0.35f + 0.12f * fbm2(u * 4, v * 4, 37u, 3, period * 4, period * 4);
        }
    // A second pass, because the slope at a pixel needs neighbours on both sides, including those
    // wrapped from the opposite edge. The height field must be complete first.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float hgt = height.at(x, y);
            // Relief lit from the upper left, read from the wrapped neighbours.
            const float dx = height.at((x + 1) % n, y) - height.at((x + n - 1) % n, y);
            const float dy = height.at(x, (y + 1) % n) - height.at(x, (y + n - 1) % n);
            // Flat ground gives 1. The limits keep steep crack walls from turning black or burning
            // out.
            const float shade = std::clamp(1.0f - (dx + dy) * 2.2f, 0.55f, 1.25f);
            const float u = float(x) / n * period, v = float(y) / n * period;
            // Half the base frequency, so the tint varies in patches larger than the relief; the
            // period is halved to match.
            const float tint = fbm2(u * 0.5f + 3, v * 0.5f + 7, 51u, 2, period / 2, period / 2);
            // One lattice cell for two pixels gives fine grain, and n / 2 cells across make it
            // tile.
            const float grit = noise2(float(x) * 0.5f, float(y) * 0.5f, 61u, n / 2, n / 2);
            const Rgba light = rgb(0.93f, 0.88f, 0.8f), dark = rgb(0.6f, 0.55f, 0.5f);
            const Rgba warm = rgb(0.95f, 0.82f, 0.68f);
            // Raised ground takes the light colour and cracks the dark one: a height of 0 mixes at
            // 0.6, and -0.35 at 0.285.
            Rgba c = mix(dark, light, std::clamp(0.6f + hgt * 0.9f, 0.0f, 1.0f));
            c = mix(c, warm, std::clamp(tint * 0.8f + 0.2f, 0.0f, 0.5f));
            const float k = shade * (0.96f + 0.06f * grit);
            img.at(x, y) = {c.r * k, c.g * k, c.b * k, 1.0f};
        }
    return finish(img, false);
}

Picture makeStarTexture()
{
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f - n * 0.5f) / (n * 0.5f),
                        dy = (float(y) + 0.5f - n * 0.5f) / (n * 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::exp(-r * r / (2 * 0.12f * 0.12f));
            const float halo = std::exp(-r * 5.0f) * 0.55f;
            const float fade = 1.0f - smoothstep(0.7f, 1.0f, r); // black at the rim
            const float i = (core + halo) * fade;
            img.at(x, y) = {i * 0.9f + core * 0.1f, i * 0.95f + core * 0.05f, i, 1.0f};
        }
    return glowOnBlack(img);
}

Picture makeNebulaTexture()
{
    const int w = 512, h = 320;
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / h;
            // Domain-warped clouds.
            const float sx = u * 4.0f, sy = v * 2.5f;
            const float wx = fbm2(sx + 1.7f, sy + 9.2f, 71u, 4);
            const float wy = fbm2(sx + 8.3f, sy + 2.8f, 72u, 4);
            const float density = fbm2(sx + wx * 1.6f, sy + wy * 1.6f, 73u, 6);
            const float detail = fbm2(sx * 3 + wy, sy * 3 + wx, 74u, 4);
            // An irregular oval that reaches black at every edge.
            const float ex = (u - 0.5f) * 2, ey = (v - 0.5f) * 2;
            const float oval = 1.0f - std::sqrt(ex * ex * 0.9f + ey * ey);
            const float edge = smoothstep(0.0f, 0.08f, u) * smoothstep(0.0f, 0.08f, 1 - u) *
                               smoothstep(0.0f, 0.1f, v) * smoothstep(0.0f, 0.1f, 1 - v);
            const float shape = smoothstep(-0.25f, 0.45f, oval + wx * 0.5f) * edge;
            const float d = std::clamp(density * 1.5f + 0.6f, 0.0f, 1.0f) * shape;
            const float glow = d * d;
            const float tone = std::clamp(0.5f + detail * 1.2f + wy * 0.6f, 0.0f, 1.0f);
            const Rgba violet = rgb(0.45f, 0.12f, 0.62f), teal = rgb(0.08f, 0.5f, 0.7f);
            const Rgba rose = rgb(0.95f, 0.35f, 0.55f);
            Rgba c = mix(violet, teal, tone);
            c = mix(c, rose, std::clamp((detail - 0.15f) * 2.5f, 0.0f, 1.0f) * 0.6f);
            const float bright = glow * 0.5f + std::pow(glow, 3.0f) * 0.25f;
            img.at(x, y) = {c.r * bright, c.g * bright, c.b * bright, 1.0f};
        }
    // A few embedded young stars.
    Rng rng(75u);
    for (int i = 0; i < 9; ++i) {
        const float cx = rng.range(0.2f, 0.8f) * w, cy = rng.range(0.25f, 0.75f) * h;
        const float size = rng.range(1.2f, 2.6f);
        for (int y = int(cy) - 12; y <= int(cy) + 12; ++y)
            for (int x = int(cx) - 12; x <= int(cx) + 12; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                const float d2 = (float(x) + 0.5f - cx) * (float(x) + 0.5f - cx) +
                                 (float(y) + 0.5f - cy) * (float(y) + 0.5f - cy);
                const float k = std::exp(-d2 / (2 * size * size)) * 0.8f;
                Rgba &p = img.at(x, y);
                p.r += k;
                p.g += k * 0.95f;
                p.b += k;
            }
    }
    return glowOnBlack(img);
}

Picture makeShieldTexture()
{
    // Hexagon cells glowing at their edges, with drifting energy; tiles round
    // the sphere (across u).
    const int w = 256, h = 128;
    const int columns = 12;                                 // hexagons around the sphere
    const float s = float(w) / (columns * std::sqrt(3.0f)); // hexagon radius in pixels
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Axial hexagon coordinates of the pixel, then the nearest centre.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float q = (std::sqrt(3.0f) / 3 * px - py / 3) / s;
            const float r = (2.0f / 3 * py) / s;
            float cx = std::round(q), cz = std::round(r), cy = std::round(-q - r);
            const float dx = std::fabs(cx - q), dz = std::fabs(cz - r), dy = std::fabs(cy + q + r);
            if (dx > dy && dx > dz)
                cx = -cy - cz;
            else if (dy <= dz)
                cz = -cx - cy;
            const float hx = s * std::sqrt(3.0f) * (cx + cz / 2), hy = s * 1.5f * cz;
            const float ox = px - hx, oy = py - hy;
            // Hexagon distance: 1 at the edge, 0 at the centre.
            const float ax = std::fabs(ox), ay = std::fabs(oy);
            const float hd = std::max(ax, ax * 0.5f + ay * 0.866f) / (s * 0.866f); // pointy-top
            const float edge = std::exp(-std::pow((1.0f - std::min(hd, 1.0f)) * 9.0f, 2.0f));
            const float u = px / w;
            const float energy = 0.5f + 0.5f * fbm2(u * 6, py / h * 3, 81u, 4, 6, 0);
            const float pulse = 0.35f + 0.65f * energy;
            const float fill = 0.12f * energy;
            const float i = std::clamp(edge * pulse + fill, 0.0f, 1.0f);
            img.at(x, y) = {i * 0.35f, i * 0.85f, i * 1.0f, 1.0f};
        }
    return glowOnBlack(img);
}

Picture makeSparkTexture()
{
    const int n = 32;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f - n * 0.5f) / (n * 0.5f),
                        dy = (float(y) + 0.5f - n * 0.5f) / (n * 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::exp(-r * r / (2 * 0.1f * 0.1f));
            const float halo = std::exp(-r * 4.5f) * 0.6f;
            // Four thin rays.
            const float rays = (std::exp(-std::fabs(dx) * 28) + std::exp(-std::fabs(dy) * 28)) *
                               std::max(0.0f, 1.0f - r) * 0.6f;
            const float fade = 1.0f - smoothstep(0.75f, 1.0f, r);
            const float i = (core + halo + rays) * fade;
            img.at(x, y) = {i * 0.85f + core * 0.15f, i * 0.95f + core * 0.05f, i, 1.0f};
        }
    return glowWithAlpha(img);
}

Picture makeFireballTexture()
{
    const int n = 128;
    Image img(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The picture is cut to what shows: the ball's glow has all but
            // gone at fireballCut of its radius, and every pixel of a particle
            // is blended, however dark. The game draws the particles smaller
            // by as much, so the ball keeps its size on screen.
            const float cx = (float(x) + 0.5f - n * 0.5f) / (n * 0.5f),
                        cy = (float(y) + 0.5f - n * 0.5f) / (n * 0.5f);
            const float dx = cx * asset::fireballCut, dy = cy * asset::fireballCut;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float turb = fbm2(dx * 3 + 5, dy * 3 + 5, 91u, 5);
            const float billow = fbm2(dx * 6 + turb, dy * 6 - turb, 92u, 4);
            const float heat = std::clamp(1.0f - r * (1.15f + turb * 0.6f) + billow * 0.18f, 0.0f, 1.0f);
            // The faint rim left at the cut's edges fades out rather than
            // ending in a straight line.
            const float fade = (1.0f - smoothstep(0.72f, 1.0f, r)) *
                               (1.0f - smoothstep(0.92f, 1.0f, std::max(std::fabs(cx), std::fabs(cy))));
            const float t = heat * fade;
            // Dark red at the rim through orange and yellow to a white-hot core.
            Rgba c;
            if (t < 0.35f)
                c = mix(rgb(0, 0, 0), rgb(0.7f, 0.12f, 0.02f), t / 0.35f);
            else if (t < 0.65f)
                c = mix(rgb(0.7f, 0.12f, 0.02f), rgb(1.0f, 0.55f, 0.1f), (t - 0.35f) / 0.3f);
            else if (t < 0.88f)
                c = mix(rgb(1.0f, 0.55f, 0.1f), rgb(1.0f, 0.9f, 0.45f), (t - 0.65f) / 0.23f);
            else
                c = mix(rgb(1.0f, 0.9f, 0.45f), rgb(1.0f, 1.0f, 0.92f), (t - 0.88f) / 0.12f);
            img.at(x, y) = c;
        }
    return glowWithAlpha(img);
}

} // namespace assetgen
