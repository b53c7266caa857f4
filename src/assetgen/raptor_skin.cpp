// The fighter's skin, painted in the model's own plan coordinates so every
// marking lands on the part it belongs to.
#include <algorithm>
#include <cmath>

#include "assetgen/noise.h"
#include "assetgen/raptor_plan.h"
#include "assetgen/raster.h"
#include "assetgen/textures.h"

namespace assetgen
{

namespace
{

using namespace raptor;

float smoothstep(float a, float b, float x)
{
    // The edges a and b must differ because their difference is the divisor. Halfway between them
    // the result is 0.5.
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Interpolates between neighbouring stations, which must stay sorted from nose to tail. At y = 11,
// midway between 15 and 7, the half width is (2.9 + 4.2) / 2 = 3.55. Off either end it returns -1,
// which callers reject by testing for a positive width.
float fuselageHalfWidth(float y)
{
    const size_t n = sizeof(kStations) / sizeof(kStations[0]);
    if (y >= kStations[0].y || y < kStations[n - 1].y)
        return -1.0f;
    for (size_t i = 0; i + 1 < n; ++i)
        if (y <= kStations[i].y && y >= kStations[i + 1].y) {
            const float t = (kStations[i].y - y) / (kStations[i].y - kStations[i + 1].y);
            return kStations[i].halfWidth + (kStations[i + 1].halfWidth - kStations[i].halfWidth) * t;
        }
    return -1.0f;
}

// Signed distance to a convex polygon given clockwise or anticlockwise;
// negative inside.
template <size_t N> float polygonDistance(float x, float y, const float (&p)[N][2])
{
    // Inside, the largest of the negative edge distances belongs to the nearest edge. Outside,
    // distances are taken to the edges' endless lines, so past a corner the result is smaller than
    // the true distance.
    float inside = -1e9f, outside = 0;
    bool out = false;
    float sign = 0;
    for (size_t i = 0; i < N; ++i) {
        const size_t j = (i + 1) % N;
        const float ex = p[j][0] - p[i][0], ey = p[j][1] - p[i][1];
        const float len = std::sqrt(ex * ex + ey * ey);
        float side = ((x - p[i][0]) * ey - (y - p[i][1]) * ex) / len;
        if (sign == 0) {
            // Orientation from the polygon's area.
            float area = 0;
            for (size_t k = 0; k < N; ++k) {
                const size_t l = (k + 1) % N;
                area += p[k][0] * p[l][1] - p[l][0] * p[k][1];
            }
            // This lets both windings work: kWing runs clockwise and gets -1, kCanard runs
            // anticlockwise and gets +1.
            sign = area > 0 ? 1.0f : -1.0f;
        }
        side *= sign;
        inside = std::max(inside, side);
        if (side > 0) {
            out = true;
            outside = std::max(outside, side);
        }
    }
    return out ? outside : inside;
}

const Rgba kHull = rgb(0.93f, 0.94f, 0.96f);
const Rgba kHullShade = rgb(0.72f, 0.76f, 0.82f);
const Rgba kStripe = rgb(1.0f, 0.42f, 0.12f);
const Rgba kBlue = rgb(0.2f, 0.5f, 0.95f);
const Rgba kMetal = rgb(0.62f, 0.66f, 0.72f);
const Rgba kPanelLine = rgb(0.45f, 0.5f, 0.58f);

Rgba paintFin(float y, float z)
{
    // The fin seen from the side: white, a blue flash and an orange tip.
    const float t = (z - kFinRootZ) / (kFinTipZ - kFinRootZ);
    Rgba c = kHull;
    // A slanted band: each unit of height moves its centre 0.9 towards the tail. At z = 5 it
    // covers y from -18.6 to -15.4.
    const float flash = std::fabs((y + 17.0f) + (z - 5.0f) * 0.9f);
    if (flash < 1.6f)
        c = kBlue;
    // Tested after the flash, so the tip colour wins where they meet, above z = 2.6 + 0.8 * 6.4 =
    // 7.72.
    if (t > 0.8f)
        c = kStripe;
    return mix(c, kHullShade, smoothstep(0.0f, 1.0f, 1.0f - t) * 0.35f);
}

} // namespace

// Paints each texel by testing the parts in a fixed order, where a later part replaces an earlier
// one: engines, wings, canards, fuselage, cannons, canopy. Reordering the blocks changes which
// part shows where they overlap. Most tests use ax, so both sides get the same markings from one
// description.
Picture makeRaptorSkin()
{
    const int n = 256;
    Image img(n, n);
    for (int py = 0; py < n; ++py)
        for (int px = 0; px < n; ++px) {
            // Samples at texel centres; one texel spans 50 / 256, about 0.195 model units, so
            // thinner lines can drop out.
            const float u = (float(px) + 0.5f) / n, v = (float(py) + 0.5f) / n;
            // This inverts planU, and the next line planV; a change to either mapping has to be
            // made here too.
            const float x = kPlanHalf - u * 2 * kPlanHalf; // model x; u runs from +x to -x
            const float y = kPlanHalf - v * 2 * kPlanHalf;
            const float ax = std::fabs(x);
            Rgba c = kHullShade;

            // The margin of 0.01, about 2.5 texels, carries fin paint past the mapped rectangle,
            // so filtering at its border doesn't pull in hull colour.
            if (u >= kFinU0 - 0.01f && u <= kFinU1 + 0.01f && v >= kFinV0 - 0.01f && v <= kFinV1 + 0.01f) {
                // The fins' own corner of the skin.
                const float fy = kFinYMin + (u - kFinU0) / (kFinU1 - kFinU0) * (kFinYMax - kFinYMin);
                // Inverse of finV: v grows from tip to root, so z falls as v rises. In the margin
                // both coordinates run slightly past the fin's range.
                const float fz = kFinZMax - (v - kFinV0) / (kFinV1 - kFinV0) * (kFinZMax - kFinZMin);
                img.at(px, py) = paintFin(fy, fz);
                continue;
            }

            // Engines, seen behind the tail and beside it.
            const float engine = std::fabs(ax - kEngineX) - kEngineRadius;
            if (engine < 0 && y < kEngineFront) {
                c = kMetal;
                // The absolute value matters: y is negative here and fmod keeps the sign, so
                // without it every texel would pass as a panel line.
                if (std::fmod(std::fabs(y), 2.0f) < 0.35f)
                    c = kPanelLine;
                // The last 1.4 units glow, from orange at the rim (ratio 0) to pale yellow on the
                // axis (ratio 1).
                if (y < kEngineRear + 1.4f)
                    c = mix(rgb(1.0f, 0.55f, 0.2f), rgb(1.0f, 0.9f, 0.6f), -engine / kEngineRadius);
            }

            // Wings with an orange leading edge and a blue band near the tip.
            const float wing = polygonDistance(ax, y, kWing);
            if (wing < 0) {
                c = kHull;
                // Distance to the line through the first two points of kWing, so those must remain
                // the leading edge's root and tip.
                const float lead = [&] {
                    const float ex = kWing[1][0] - kWing[0][0], ey = kWing[1][1] - kWing[0][1];
                    const float len = std::sqrt(ex * ex + ey * ey);
                    return std::fabs((ax - kWing[0][0]) * ey - (y - kWing[0][1]) * ex) / len;
                }();
                if (lead < 2.0f)
                    c = kStripe;
                else if (lead < 2.5f)
                    c = kPanelLine;
                // Comes after the leading-edge colours, so the blue band runs across the orange
                // stripe.
                if (ax > 17.0f && ax < 19.0f)
                    c = kBlue;
                // Panel lines along the span and across it.
                if (std::fmod(ax, 4.5f) < 0.28f && lead > 2.5f)
                    c = mix(c, kPanelLine, 0.6f);
                if (std::fabs(y + 15.5f) < 0.18f)
                    c = mix(c, kPanelLine, 0.6f);
                // The edge shading starts 1.2 units inside the outline: 0.6 units in, the blend is
                // 30 percent, and at the edge 60 percent.
                c = mix(c, kHullShade, smoothstep(-1.2f, 0.0f, wing) * 0.6f);
            }

            // Canards.
            const float canard = polygonDistance(ax, y, kCanard);
            if (canard < 0) {
                c = kHull;
                if (ax > 7.5f)
                    c = kStripe;
                c = mix(c, kHullShade, smoothstep(-0.8f, 0.0f, canard) * 0.6f);
            }

            // Fuselage: white, shaded to its sides, an orange spine stripe.
            const float hw = fuselageHalfWidth(y);
            if (hw > 0 && ax < hw) {
                const float side = ax / hw;
                c = mix(kHull, kHullShade, smoothstep(0.55f, 1.0f, side));
                // The stripe runs behind the canopy, below y = 0.3; the next test resumes it in
                // front, from y = 15.7 to 21.
                if (ax < 0.8f && y < kCanopyY - kCanopyRy)
                    c = kStripe;
                if (ax < 0.6f && y > kCanopyY + kCanopyRy + 1.0f && y < 21.0f)
                    c = kStripe;
                if (std::fabs(ax - 2.6f) < 0.15f && y < -3)
                    c = mix(c, kPanelLine, 0.7f);
                if (std::fabs(y + 8.0f) < 0.15f || std::fabs(y - 17.0f) < 0.15f)
                    c = mix(c, kPanelLine, 0.6f);
                if (y > 22.5f)
                    c = mix(c, kPanelLine, 0.5f); // nose cone
            }

            // Wing-tip cannons.
            const float cannon = std::fabs(ax - kCannonX) - kCannonRadius;
            if (cannon < 0 && y > kCannonRear && y < kCannonTip) {
                // The ratio is 1 on the pod's axis and 0 at its side, so the brightening along the
                // middle makes a flat strip look round.
                c = mix(kMetal, rgb(0.85f, 0.88f, 0.92f), -cannon / kCannonRadius * 0.6f);
                if (y > kCannonFront)
                    c = mix(c, rgb(0.35f, 0.38f, 0.45f), 0.5f);
            }

            // Canopy glass with a highlight.
            const float cx = x / kCanopyRx, cy = (y - kCanopyY) / kCanopyRy;
            const float rr = cx * cx + cy * cy;
            if (rr < 1.0f) {
                // The blend runs from pale to deep blue: 0.5 at the centre, lower towards the
                // nose, and clamped to 1 near the rear.
                Rgba glass = mix(rgb(0.55f, 0.92f, 1.0f), rgb(0.12f, 0.35f, 0.8f),
                                 std::clamp(0.5f - cy * 0.6f + rr * 0.4f, 0.0f, 1.0f));
                // Uses signed x, so the highlight sits on one side only, centred near x = -0.8, y
                // = 10.
                const float hl =
                    std::exp(-std::pow((cx + 0.35f) * 3.0f, 2.0f) - std::pow((cy - 0.35f) * 2.2f, 2.0f));
                glass = mix(glass, rgb(1, 1, 1), hl * 0.8f);
                // Replaces glass and highlight alike in the outer tenth or so of the ellipse,
                // since the root of 0.82 is about 0.91.
                if (rr > 0.82f)
                    glass = rgb(0.35f, 0.4f, 0.5f); // frame
                c = glass;
            }

            // Light weathering everywhere.
            const float grime = 0.97f + 0.03f * fbm2(x * 0.8f, y * 0.8f, 131u, 3);
            // With noise in about [-1, 1] the factor runs from about 0.94 to 1, so grime only
            // darkens.
            img.at(px, py) = {c.r * grime, c.g * grime, c.b * grime, 1.0f};
        }
    Picture pic;
    pic.width = n;
    pic.height = n;
    pic.argb = toArgb(img);
    pic.alpha = false;
    return pic;
}

// Repeats the part limits that makeRaptorSkin paints by; change a part's extent in both, or icons
// will be cut along a different outline than the one painted.
bool raptor::covers(float x, float y)
{
    const float ax = std::fabs(x);
    const float hw = fuselageHalfWidth(y);
    if (hw > 0 && ax < hw)
        return true;
    if (polygonDistance(ax, y, kWing) < 0 || polygonDistance(ax, y, kCanard) < 0)
        return true;
    if (std::fabs(ax - kEngineX) < kEngineRadius && y > kEngineRear && y < kEngineFront)
        return true;
    return std::fabs(ax - kCannonX) < kCannonRadius && y > kCannonRear && y < kCannonTip;
}

} // namespace assetgen
