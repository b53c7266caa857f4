/*
 * Draws the fighter by testing a grid of points in each pixel against the raptor's plan and
 * colouring the hits from its skin. The share of hits goes into a Mask and their mean colour into
 * an Image, which are then laid over a background: nebula, stars and engine glow for the icon, a
 * blurred dark rim for the HUD picture. Plan y grows towards the nose while pixel rows grow
 * downwards, so both makers flip y.
 */
#include "assetgen/icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/noise.h"
#include "assetgen/raptor_plan.h"
#include "assetgen/raster.h"
#include "assetgen/textures.h"

namespace assetgen
{

namespace
{

// Straight colour of a picture at (u, v) in [0, 1], bilinear, clamped at the edges.
Rgba sample(const Picture &pic, float u, float v)
{
    // Texel centres lie at half steps, hence the 0.5: in a picture 4 wide, u = 0.5 gives x = 1.5,
    // halfway between texels 1 and 2.
    const float x = std::clamp(u * float(pic.width) - 0.5f, 0.0f, float(pic.width) - 1.0f);
    const float y = std::clamp(v * float(pic.height) - 0.5f, 0.0f, float(pic.height) - 1.0f);
    const int x0 = int(x), y0 = int(y);
    // In the last column or row the neighbour is the texel itself, so the read stays inside argb.
    const int x1 = std::min(x0 + 1, pic.width - 1), y1 = std::min(y0 + 1, pic.height - 1);
    auto at = [&](int px, int py) {
        // The alpha byte is dropped; callers get the bare colour.
        const uint32_t c = pic.argb[size_t(py) * pic.width + px];
        return rgb(float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f, float(c & 255) / 255.0f);
    };
    const float tx = x - float(x0), ty = y - float(y0);
    return mix(mix(at(x0, y0), at(x1, y0), tx), mix(at(x0, y1), at(x1, y1), tx), ty);
}

// The fighter fills this share of the icon's width, nose up.
constexpr float kShipShare = 0.78f;

// Plan coordinates of an icon point (fractions of the icon's side).
void toPlan(float fx, float fy, float &x, float &y)
{
    // At fx = 0.89, that is 0.39 right of the middle, x comes out as exactly kPlanHalf, so the
    // plan's full width takes 0.78 of the icon.
    const float unitsPerIcon = 2 * raptor::kPlanHalf / kShipShare;
    x = (fx - 0.5f) * unitsPerIcon;
    y = (0.5f - fy) * unitsPerIcon + 1.5f; // a little low, to leave room for the engines' glow
}

} // namespace

// The first pass samples ship and shadow, the second paints each pixel from back to front. The
// size must be above zero, since it divides 1024 below.
Picture makeIcon(int size)
{
    // Both are the game's own textures, made once for every size.
    static const Picture skin = makeRaptorSkin();
    // Icon jobs may run on several threads; C++ lets one of them initialise a local static while
    // the others wait.
    static const Picture nebula = makeNebulaTexture();

    const int n = size;
    // Small icons get more samples: 48 and 128 pixels give 8 per axis, 256 gives 4.
    const int ss = std::clamp(1024 / n, 4, 8); // samples per pixel and axis
    const float margin = float(n) / 32.0f, radius = float(n) * 0.19f;

    // The ship's coverage, its shadow and its colour, supersampled.
    Mask ship(n, n), shadow(n, n);
    Image hull(n, n);
    // About 7.7 pixels at size 256, to the right and downwards.
    const float shadowOffset = float(n) * 0.03f;
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            Rgba sum;
            int hits = 0, shadowHits = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // Samples sit at the centres of their subcells: with ss = 4, at 0.125, 0.375,
                    // 0.625 and 0.875 of the pixel.
                    const float fx = (float(px) + (float(sx) + 0.5f) / float(ss)) / float(n),
                                fy = (float(py) + (float(sy) + 0.5f) / float(ss)) / float(n);
                    float x, y;
                    toPlan(fx, fy, x, y);
                    if (raptor::covers(x, y)) {
                        const Rgba c = sample(skin, raptor::planU(x), raptor::planV(y));
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
                        ++hits;
                    }
                    // Looking up and to the left of the sample makes the shadow fall down and to
                    // the right of the ship.
                    toPlan(fx - shadowOffset / float(n), fy - shadowOffset / float(n), x, y);
                    if (raptor::covers(x, y))
                        ++shadowHits;
                }
            // Coverage is divided by all samples but colour by the hits alone, so an edge pixel
            // keeps the ship's full colour and the later mix does the softening. With ss = 8, 16
            // hits give a coverage of 0.25.
            ship.at(px, py) = float(hits) / float(ss * ss);
            shadow.at(px, py) = float(shadowHits) / float(ss * ss);
            if (hits)
                hull.at(px, py) = {sum.r / float(hits), sum.g / float(hits), sum.b / float(hits), 1.0f};
        }
    shadow = blur(shadow, float(n) / 40.0f);

    // A few stars, the same on every size.
    struct Star {
        // All lengths are fractions of the icon's side, which keeps the stars in place at any
        // size.
        float x, y, size, bright;
    };
    constexpr int kStars = 16;
    std::vector<Star> stars;
    stars.reserve(kStars);
    Rng rng(177u);
    // The braces fix the order of the draws as x, y, size, bright; another order would give a
    // different sky from the same seed.
    for (int i = 0; i < kStars; ++i)
        stars.push_back({rng.range(0.08f, 0.92f), rng.range(0.08f, 0.92f), rng.range(0.004f, 0.009f),
                         rng.range(0.5f, 1.0f)});

    Image img(n, n);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // Share of the pixel within the rounded square, where the distance is negative; it
            // becomes the alpha that smooths the corners.
            float inside = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx)
                    if (roundedRectDistance(float(px) + (float(sx) + 0.5f) / float(ss),
                                            float(py) + (float(sy) + 0.5f) / float(ss), margin, margin,
                                            float(n) - margin, float(n) - margin, radius) < 0)
                        inside += 1.0f / float(ss * ss);
            if (inside <= 0)
                continue;
            const float fx = (float(px) + 0.5f) / float(n), fy = (float(py) + 0.5f) / float(n);

            // Deep space with the nebula's glow across it.
            Rgba c = mix(rgb(0.02f, 0.03f, 0.1f), rgb(0.06f, 0.02f, 0.13f), fy);
            const Rgba cloud = sample(nebula, 0.12f + fx * 0.76f, 0.08f + fy * 0.84f);
            // Glows are added as light and may pass 1 here; the sum is cut back to 1 after the
            // hull is mixed in.
            c = {c.r + cloud.r * 1.4f, c.g + cloud.g * 1.4f, c.b + cloud.b * 1.4f, 1.0f};
            for (const Star &s : stars) {
                const float dx = fx - s.x, dy = fy - s.y;
                // At a distance of s.size from its centre a star still has exp(-0.5), about 0.61,
                // of its brightness.
                const float k = std::exp(-(dx * dx + dy * dy) / (2 * s.size * s.size)) * s.bright;
                c = {c.r + k * 0.9f, c.g + k * 0.95f, c.b + k, 1.0f};
            }

            // The engines' glow behind the tail.
            float x, y;
            toPlan(fx, fy, x, y);
            for (float side : {-1.0f, 1.0f}) {
                const float dx = (x - side * raptor::kEngineX) / 2.6f, dy = (y - raptor::kEngineRear) / 4.5f;
                // Full strength behind the engines' rear, 0.4 of it ahead, so that the glow trails
                // away from the ship.
                const float k = std::exp(-(dx * dx + dy * dy)) * (y < raptor::kEngineRear ? 1.0f : 0.4f);
                c = {c.r + k * 1.0f, c.g + k * 0.55f, c.b + k * 0.2f, 1.0f};
            }

            // Darkens the background before the hull goes on, so the ship does not shade itself;
            // full shadow leaves 0.35 of the light.
            c = scaled(c, 1.0f - 0.65f * shadow.at(px, py));
            c = mix(c, hull.at(px, py), ship.at(px, py));
            c = {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1.0f};
            img.at(px, py) = withAlpha(c, inside);
        }

    Picture pic;
    pic.width = n;
    pic.height = n;
    pic.argb = toArgb(img);
    pic.alpha = true;
    return pic;
}

// Centres the plan without the icon's downward shift. The height must exceed twice the margin, or
// the plan's scale would be infinite or negative.
Picture makeHudShip(int height, float scale)
{
    static const Picture skin = makeRaptorSkin();
    const int n = height, ss = 8;
    // A margin round the plan leaves room for the dark rim, both a pixel at scale 1.
    const int margin = std::max(1, int(std::lround(scale)));
    // At height 17 and scale 1 the margin is 1, so the plan spans 15 pixels.
    const float unitsPerPixel = 2 * raptor::kPlanHalf / float(n - 2 * margin);
    Mask ship(n, n);
    Image hull(n, n);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            Rgba sum;
            int hits = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / ss - float(n) * 0.5f) * unitsPerPixel;
                    const float y = (float(n) * 0.5f - float(py) - (float(sy) + 0.5f) / ss) * unitsPerPixel;
                    if (raptor::covers(x, y)) {
                        const Rgba c = sample(skin, raptor::planU(x), raptor::planV(y));
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
                        ++hits;
                    }
                }
            ship.at(px, py) = float(hits) / (ss * ss);
            if (hits)
                hull.at(px, py) = {sum.r / float(hits), sum.g / float(hits), sum.b / float(hits), 1.0f};
        }
    // Growing the mask by `scale` before blurring it pushes the rim beyond the ship's outline.
    Mask rim = blur(dilate(ship, scale), 0.6f * scale);
    for (float &v : rim.v)
        v = v < 0.05f ? 0.0f : v; // no faint haze out to the corners
    Image img(n, n);
    // The rim also fills the area under the ship, so it must be painted first; half-covered edge
    // pixels then blend into the dark.
    img.fillMask(rim, 0, 0, rgb(0.0f, 0.01f, 0.05f), 0.8f);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px)
            if (ship.at(px, py) > 0)
                img.blend(px, py, withAlpha(hull.at(px, py), ship.at(px, py)));

    Picture pic;
    pic.width = n;
    pic.height = n;
    pic.argb = toArgb(img);
    pic.alpha = true;
    return pic;
}

} // namespace assetgen
