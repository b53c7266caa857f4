// The player's fighter seen from above, in model units: x across (the model
// is symmetric), y along it with the nose at +y, z up out of its back. The
// mesh is built from these numbers and its skin is painted from them, so the
// two always line up.
#pragma once

namespace assetgen::raptor
{

constexpr float kNoseY = 25.0f;

// Fuselage stations from nose to tail: y, half width, top, bottom.
struct Station {
    float y, halfWidth, top, bottom;
};
constexpr Station kStations[] = {
    {25.0f, 0.0f, 0.6f, 0.2f},   {21.0f, 1.5f, 1.7f, -0.8f},  {15.0f, 2.9f, 2.8f, -1.6f},
    {7.0f, 4.2f, 3.4f, -2.3f},   {-3.0f, 5.1f, 3.6f, -2.7f},  {-13.0f, 5.5f, 3.3f, -2.8f},
    {-20.0f, 5.0f, 2.7f, -2.5f}, {-23.5f, 4.2f, 2.1f, -2.1f},
};

// Right wing planform (the left one is its mirror), clockwise from the root's
// leading edge, and its thickness at root and tip.
constexpr float kWing[4][2] = {{4.6f, 7.0f}, {23.2f, -12.5f}, {23.2f, -19.0f}, {4.6f, -18.0f}};
constexpr float kWingRootTop = 1.1f, kWingRootBottom = -0.7f;
constexpr float kWingTipTop = 0.45f, kWingTipBottom = -0.15f;

// Cannon pods on the wing tips: x, z of the axis, radius, y span.
constexpr float kCannonX = 23.6f, kCannonZ = 0.15f, kCannonRadius = 1.05f;
constexpr float kCannonRear = -19.5f, kCannonFront = 1.0f, kCannonTip = 4.5f;

// Canards: root front, root back, tip.
constexpr float kCanard[3][2] = {{2.7f, 15.5f}, {2.7f, 10.0f}, {9.5f, 9.0f}};

// Canopy: an ellipsoid on the back of the fuselage.
constexpr float kCanopyY = 7.5f, kCanopyZ = 2.9f;
constexpr float kCanopyRx = 2.3f, kCanopyRy = 7.2f, kCanopyRz = 2.4f;

// Engines under the tail: x, z of the axis, radius, y span.
constexpr float kEngineX = 3.1f, kEngineZ = -0.6f, kEngineRadius = 2.3f;
constexpr float kEngineRear = -25.0f, kEngineFront = -12.0f;

// Twin fins, leaning out: root from y0 to y1 at x, tip from y2 to y3 at
// (tipX, tipZ).
constexpr float kFinRootX = 4.2f, kFinRootZ = 2.6f, kFinRoot0 = -22.5f, kFinRoot1 = -11.0f;
constexpr float kFinTipX = 7.2f, kFinTipZ = 9.0f, kFinTip0 = -24.0f, kFinTip1 = -20.0f;

// Texture mapping. Everything but the fins is projected from above; seen
// from the game's camera the model is turned half round, so its +x is on the
// screen's left: u runs from +x to -x and v from the nose to the tail.
constexpr float kPlanHalf = 25.0f;
inline float planU(float x)
{
    return (kPlanHalf - x) / (2 * kPlanHalf);
}
inline float planV(float y)
{
    return (kPlanHalf - y) / (2 * kPlanHalf);
}
// The fins' sides are projected from the side into a free corner of the
// skin (in front of the left wing): u from tail to front, v from tip to root.
constexpr float kFinU0 = 0.76f, kFinU1 = 0.98f, kFinV0 = 0.04f, kFinV1 = 0.24f;
constexpr float kFinYMin = -24.5f, kFinYMax = -10.5f, kFinZMin = 2.0f, kFinZMax = 9.5f;
inline float finU(float y)
{
    return kFinU0 + (y - kFinYMin) / (kFinYMax - kFinYMin) * (kFinU1 - kFinU0);
}
inline float finV(float z)
{
    return kFinV0 + (kFinZMax - z) / (kFinZMax - kFinZMin) * (kFinV1 - kFinV0);
}

// Whether the fighter seen from above covers the plan point (x, y): its
// outline, as the icons cut it out of the skin.
bool covers(float x, float y);

} // namespace assetgen::raptor
