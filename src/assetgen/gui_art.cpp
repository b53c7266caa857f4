#include "assetgen/gui_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assetgen/raster.h"
#include "assets/scaled.h"

namespace assetgen
{

namespace
{

constexpr float kPi = 3.14159265f;

// Panel colours shared by the buttons and the controls chart.
const Rgba kPanelTop = rgb(0.07f, 0.16f, 0.36f);
const Rgba kPanelBottom = rgb(0.02f, 0.05f, 0.16f);
const Rgba kRim = rgb(0.36f, 0.82f, 1.0f);
const Rgba kInk = rgb(0.93f, 0.97f, 1.0f);
const Rgba kAccent = rgb(1.0f, 0.68f, 0.22f);

// A picture drawn in its 800 x 600 coordinates at s times as many pixels:
// shapes are evaluated in those coordinates and their distances scaled, text
// is set at s times its size. A larger version is painted afresh, its edges
// as crisp as the base one's; at s = 1 every sum is the base one's.
struct Canvas {
    Image img;
    float s;
    // Of the given size at scale 1.
    Canvas(int width, int height, float scale)
        : img(asset::scaledSide(width, scale), asset::scaledSide(height, scale)), s(scale)
    {
    }
};

// A field's value at each pixel's centre, in the picture's own coordinates.
Mask field(const Canvas &c, const std::function<float(float, float)> &value)
{
    Mask m(c.img.width, c.img.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.at(x, y) = value((float(x) + 0.5f) / c.s, (float(y) + 0.5f) / c.s);
    return m;
}

// Paints an anti-aliased shape given by a signed distance (negative inside).
void paintShape(Canvas &c, const std::function<float(float, float)> &distance,
                const std::function<Rgba(float, float)> &colour)
{
    for (int y = 0; y < c.img.height; ++y)
        for (int x = 0; x < c.img.width; ++x) {
            const float px = (float(x) + 0.5f) / c.s, py = (float(y) + 0.5f) / c.s;
            const float cov = std::clamp(0.5f - distance(px, py) * c.s, 0.0f, 1.0f);
            if (cov > 0.0f)
                c.img.blend(x, y, scaled(colour(px, py), cov));
        }
}

void paintShape(Canvas &c, const std::function<float(float, float)> &distance, Rgba colour)
{
    paintShape(c, distance, [colour](float, float) { return colour; });
}

// A glossy rounded panel with a bright rim, used by buttons and the chart.
void paintPanel(Canvas &c, float left, float top, float right, float bottom, float radius, float opacity)
{
    auto body = [=](float x, float y) { return roundedRectDistance(x, y, left, top, right, bottom, radius); };
    // Soft outer glow of the rim.
    const Mask glow = field(c, [&](float x, float y) {
        const float d = body(x, y);
        return d > 0 ? std::exp(-d * d / 6.0f) * 0.55f : 0.0f;
    });
    c.img.fillMask(glow, 0, 0, kRim);
    paintShape(c, body, [=](float, float y) {
        const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
        return withAlpha(mix(kPanelTop, kPanelBottom, t), opacity);
    });
    // Sheen across the upper half.
    paintShape(
        c, [=](float x, float y) { return std::max(body(x, y) + 1.5f, y - (top + (bottom - top) * 0.45f)); },
        [=](float, float y) {
            const float t = std::clamp((y - top) / ((bottom - top) * 0.45f), 0.0f, 1.0f);
            return withAlpha(rgb(0.6f, 0.85f, 1.0f), 0.16f * (1.0f - t));
        });
    // The rim: a ring 1.5 px wide just inside the edge.
    paintShape(
        c, [=](float x, float y) { return std::fabs(body(x, y) + 1.0f) - 0.75f; },
        [=](float, float y) {
            const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
            return mix(kRim, rgb(0.12f, 0.45f, 0.85f), t * 0.8f);
        });
}

// Text drawn with its ink centred on (cx, cy) or its baseline at y, sizes and
// places in the picture's own coordinates.
struct Placed {
    TextLine line;
    int x = 0, y = 0; // top-left of the mask in the picture's pixels
};

Placed centred(const Canvas &c, FontFace &face, const std::u32string &text, float size, float cx, float cy,
               float shear = 0.0f, float tracking = 0.0f, float stretch = 1.0f)
{
    Placed p;
    p.line = face.line(text, size * c.s, shear, tracking * c.s, stretch);
    p.x = int(std::lround(cx * c.s - float(p.line.coverage.width) * 0.5f));
    p.y = int(std::lround(cy * c.s - float(p.line.coverage.height) * 0.5f));
    return p;
}

// As centred, at the largest size up to `size` whose ink fits in maxWidth.
Placed fitted(const Canvas &c, FontFace &face, const std::u32string &text, float size, float maxWidth,
              float cx, float cy, float shear, float tracking, float stretch)
{
    Placed p = centred(c, face, text, size, cx, cy, shear, tracking, stretch);
    while (float(p.line.coverage.width) > maxWidth * c.s && size > 4) {
        size *= 0.97f;
        p = centred(c, face, text, size, cx, cy, shear, tracking, stretch);
    }
    return p;
}

Placed atBaseline(const Canvas &c, FontFace &face, const std::u32string &text, float size, float x,
                  float baseline)
{
    Placed p;
    p.line = face.line(text, size * c.s);
    p.x = int(std::lround(x * c.s - p.line.originX));
    p.y = int(std::lround(baseline * c.s - p.line.baseline));
    return p;
}

void drawText(Canvas &c, const Placed &p, Rgba colour, bool shadow = true)
{
    if (shadow) {
        const int pad = int(std::ceil(3 * c.s)), offset = int(std::lround(c.s));
        const Mask soft = blur(padded(p.line.coverage, pad), c.s);
        c.img.fillMask(soft, p.x - pad + offset, p.y - pad + offset, rgb(0, 0, 0.02f), 0.9f);
    }
    c.img.fillMask(p.line.coverage, p.x, p.y, colour);
}

// Big lettering: coloured glow, dark outline, then a gradient fill.
void drawLogoText(Canvas &c, const Placed &p, float outline, float glowSigma, Rgba glow,
                  const std::function<Rgba(float)> &fillAt)
{
    Image &img = c.img;
    outline *= c.s;
    glowSigma *= c.s;
    const int pad = int(outline + glowSigma * 3 + 2);
    const Mask base = padded(p.line.coverage, pad);
    const Mask thick = dilate(base, outline);
    const Mask halo = blur(dilate(base, outline + 1.0f), glowSigma);
    const int ox = p.x - pad, oy = p.y - pad;
    img.fillMask(halo, ox, oy, glow, 0.9f);
    img.fillMask(thick, ox, oy, rgb(0.01f, 0.02f, 0.07f));
    const float h = float(p.line.coverage.height);
    for (int y = 0; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            const float cov = base.at(x, y);
            if (cov <= 0)
                continue;
            const float t = std::clamp(float(y - pad) / h, 0.0f, 1.0f);
            img.blend(ox + x, oy + y, scaled(fillAt(t), cov));
        }
    // A thin light edge along the top of each letter.
    const int rise = std::max(1, int(std::lround(c.s)));
    for (int y = rise; y < base.height; ++y)
        for (int x = 0; x < base.width; ++x) {
            const float edge = base.at(x, y) - base.at(x, y - rise);
            if (edge > 0.2f)
                img.blend(ox + x, oy + y, withAlpha(rgb(1, 1, 1), 0.55f * edge));
        }
}

// Chrome lettering, t from the top of the letters (0) to their foot (1):
// pale sky above a bright horizon line, deep blue below it.
Rgba chrome(float t)
{
    if (t < 0.52f)
        return mix(rgb(0.62f, 0.86f, 1.0f), rgb(0.98f, 1.0f, 1.0f), t / 0.52f);
    if (t < 0.56f)
        return rgb(0.1f, 0.32f, 0.8f);
    return mix(rgb(0.12f, 0.36f, 0.86f), rgb(0.45f, 0.85f, 1.0f), (t - 0.56f) / 0.44f);
}

Picture finish(const Canvas &c)
{
    const Image &img = c.img;
    Picture pic;
    pic.width = img.width;
    pic.height = img.height;
    pic.argb = toArgb(img);
    pic.alpha = true;
    return pic;
}

// --- the controls chart's little drawings ---------------------------------

void drawKey(Canvas &c, FontFace &bold, float x, float y, float w, float h, const std::u32string &label,
             float labelSize)
{
    auto cap = [=](float px, float py) { return roundedRectDistance(px, py, x, y, x + w, y + h, 4); };
    // Shadow under the key, then the key's side, then its face.
    paintShape(
        c, [=](float px, float py) { return cap(px, py - 2) - 0.5f; }, withAlpha(rgb(0, 0, 0), 0.6f));
    paintShape(c, cap, rgb(0.42f, 0.5f, 0.62f));
    paintShape(
        c,
        [=](float px, float py) {
            return roundedRectDistance(px, py, x + 1.5f, y + 1, x + w - 1.5f, y + h - 3.5f, 3);
        },
        [=](float, float py) {
            const float t = std::clamp((py - y) / h, 0.0f, 1.0f);
            return mix(rgb(0.96f, 0.98f, 1.0f), rgb(0.74f, 0.8f, 0.9f), t);
        });
    const Placed p = centred(c, bold, label, labelSize, x + w * 0.5f, y + (h - 2.5f) * 0.5f);
    drawText(c, p, rgb(0.05f, 0.09f, 0.2f), false);
}

// A mouse seen from above; `highlightLeft` lights its left button.
void drawMouse(Canvas &c, float cx, float top, bool highlightLeft)
{
    const float w = 20, h = 28;
    const float left = cx - w / 2, right = cx + w / 2, bottom = top + h;
    auto body = [=](float x, float y) { return roundedRectDistance(x, y, left, top, right, bottom, 9.5f); };
    paintShape(
        c, [=](float x, float y) { return body(x, y - 2) - 0.5f; }, withAlpha(rgb(0, 0, 0), 0.6f));
    paintShape(c, body, [=](float, float y) {
        return mix(rgb(0.95f, 0.97f, 1.0f), rgb(0.7f, 0.76f, 0.86f), (y - top) / h);
    });
    if (highlightLeft) {
        paintShape(
            c,
            [=](float x, float y) {
                return std::max({body(x, y) + 1.5f, x - cx + 0.5f, y - (top + 11)});
            },
            kAccent);
    }
    // Button split and wheel.
    paintShape(
        c,
        [=](float x, float y) {
            return std::max(std::fabs(x - cx) - 0.6f, std::max(top - y, y - (top + 11)));
        },
        rgb(0.3f, 0.36f, 0.48f));
    paintShape(
        c, [=](float x, float y) { return std::max(std::fabs(y - (top + 11)) - 0.6f, body(x, y) + 1); },
        rgb(0.3f, 0.36f, 0.48f));
    paintShape(
        c,
        [=](float x, float y) {
            return roundedRectDistance(x, y, cx - 1.6f, top + 3.5f, cx + 1.6f, top + 8.5f, 1.5f);
        },
        rgb(0.25f, 0.3f, 0.42f));
}

// Four small arrows around a point: "moves with the mouse".
void drawMoveArrows(Canvas &c, float cx, float cy, float reach)
{
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2;
        const float dx = std::cos(a), dy = std::sin(a);
        const float tipX = cx + dx * reach, tipY = cy + dy * reach;
        paintShape(
            c,
            [=](float x, float y) {
                // Shaft plus a small head.
                const float shaft = segmentDistance(x, y, cx + dx * (reach - 9), cy + dy * (reach - 9),
                                                    tipX - dx * 3, tipY - dy * 3) -
                                    0.9f;
                const float along = (x - tipX) * -dx + (y - tipY) * -dy;
                const float across = std::fabs((x - tipX) * -dy + (y - tipY) * dx);
                const float head = std::max(across - along * 0.75f, along - 5.0f);
                return std::min(shaft, head);
            },
            kAccent);
    }
}

// A gamepad seen from above: d-pad and stick on the left, the first face
// button lit on the right, the start button between.
void drawGamepad(Canvas &c, float cx, float top)
{
    const float w = 62, h = 30;
    const float left = cx - w / 2, right = cx + w / 2;
    auto body = [=](float x, float y) {
        const float bar = roundedRectDistance(x, y, left + 6, top, right - 6, top + 20, 9);
        const float gripL = std::hypot(x - (left + 12), y - (top + 17)) - 12;
        const float gripR = std::hypot(x - (right - 12), y - (top + 17)) - 12;
        return std::min({bar, gripL, gripR});
    };
    paintShape(
        c, [=](float x, float y) { return body(x, y - 2) - 0.5f; }, withAlpha(rgb(0, 0, 0), 0.6f));
    paintShape(c, body, [=](float, float y) {
        return mix(rgb(0.95f, 0.97f, 1.0f), rgb(0.7f, 0.76f, 0.86f), (y - top) / h);
    });
    const Rgba dark = rgb(0.25f, 0.3f, 0.42f);
    // D-pad cross.
    const float dx = left + 12, dy = top + 12;
    paintShape(
        c,
        [=](float x, float y) {
            return std::min(roundedRectDistance(x, y, dx - 6, dy - 2, dx + 6, dy + 2, 1),
                            roundedRectDistance(x, y, dx - 2, dy - 6, dx + 2, dy + 6, 1));
        },
        dark);
    // Stick.
    paintShape(
        c, [=](float x, float y) { return std::hypot(x - (cx - 8), y - (top + 20)) - 4.5f; }, dark);
    // Start, and the face buttons with the first one lit.
    paintShape(
        c,
        [=](float x, float y) { return roundedRectDistance(x, y, cx - 3, top + 6, cx + 3, top + 9, 1.5f); },
        dark);
    const float bx = right - 12, by = top + 12;
    const float faces[4][2] = {{0, 5}, {5, 0}, {-5, 0}, {0, -5}};
    for (int i = 0; i < 4; ++i)
        paintShape(
            c,
            [=](float x, float y) {
                return std::hypot(x - (bx + faces[i][0]), y - (by + faces[i][1])) - 2.4f;
            },
            i == 0 ? kAccent : dark);
}

} // namespace

Picture makeTitle(const FontFiles &fonts, float scale)
{
    FontFace bold(fonts.sansBold);
    Canvas c(kTitleWidth, kTitleHeight, scale);
    const float cx = kTitleWidth * 0.5f, cy = kTitleHeight * 0.5f + 2;
    const Placed word = fitted(c, bold, U"ORBIVANE", 50, 292, cx, cy, 0.2f, 3.0f, 1.32f);

    // An orbit ring around the word: the far half behind the letters, the
    // near half in front of them.
    const float rx = 162, ry = 21, tilt = -0.09f;
    auto ring = [=](float x, float y, bool front) {
        const float ca = std::cos(tilt), sa = std::sin(tilt);
        const float lx = (x - cx) * ca + (y - cy) * sa;
        const float ly = -(x - cx) * sa + (y - cy) * ca;
        if (front != (ly > 0))
            return 1e6f;
        // Distance to an ellipse, approximated by scaling the gradient.
        const float k = std::sqrt((lx * lx) / (rx * rx) + (ly * ly) / (ry * ry));
        const float gx = lx / (rx * rx), gy = ly / (ry * ry);
        const float g = std::sqrt(gx * gx + gy * gy) + 1e-6f;
        const float width = 0.7f + 1.3f * std::clamp(ly / ry + 0.5f, 0.0f, 1.0f);
        return std::fabs((k * k - 1) / (2 * g)) - width;
    };
    auto ringGlow = [&](bool front) {
        const Mask m = field(c, [&](float x, float y) {
            const float d = std::max(0.0f, ring(x, y, front));
            return std::exp(-d * d / 18.0f) * 0.6f;
        });
        c.img.fillMask(m, 0, 0, rgb(1.0f, 0.45f, 0.1f));
        paintShape(
            c, [&](float x, float y) { return ring(x, y, front); },
            [&](float x, float) {
                const float t = std::fabs(x - cx) / rx;
                return mix(rgb(1.0f, 0.95f, 0.7f), kAccent, std::clamp(t, 0.0f, 1.0f));
            });
    };
    ringGlow(false);
    drawLogoText(c, word, 2.5f, 5.0f, rgb(0.15f, 0.55f, 1.0f), chrome);
    ringGlow(true);
    // A small moon riding the ring on the right.
    const float mx = cx + rx * 0.93f, my = cy + ry * 0.37f + (rx * 0.93f) * std::sin(tilt);
    const Mask moonGlow = field(c, [=](float x, float y) {
        const float d2 = (x - mx) * (x - mx) + (y - my) * (y - my);
        return std::exp(-d2 / 40.0f);
    });
    c.img.fillMask(moonGlow, 0, 0, rgb(1.0f, 0.8f, 0.4f));
    paintShape(
        c, [=](float x, float y) { return std::hypot(x - mx, y - my) - 3.2f; }, rgb(1.0f, 0.98f, 0.9f));
    return finish(c);
}

Picture makeButton(const FontFiles &fonts, const std::u32string &label, int width, int height, float scale)
{
    FontFace bold(fonts.sansBold);
    Canvas c(width, height, scale);
    paintPanel(c, 2.5f, 2.5f, float(width) - 2.5f, float(height) - 2.5f, 9.0f, 0.86f);
    // A small arrow mark on the left, then the word centred in the rest.
    const float markX = 13.0f, cy = float(height) * 0.5f;
    paintShape(
        c,
        [=](float x, float y) {
            const float dx = x - (markX - 3), dy = std::fabs(y - cy);
            return std::max(dy * 1.3f - (7 - dx) * 0.75f, std::max(-dx, dx - 7.0f));
        },
        kAccent);
    const Placed word = centred(c, bold, label, 17, (markX + 6 + float(width)) * 0.5f - 1, cy);
    drawText(c, word, kInk);
    return finish(c);
}

Picture makeControls(const FontFiles &fonts, float scale)
{
    FontFace bold(fonts.sansBold);
    FontFace regular(fonts.sans);
    const int w = kControlsWidth, h = kControlsHeight;
    Canvas c(w, h, scale);
    paintPanel(c, 2.5f, 2.5f, w - 2.5f, h - 2.5f, 12.0f, 0.9f);

    drawText(c, centred(c, bold, U"CONTROLS", 19, w * 0.5f, 24, 0.0f, 2.0f), kInk);
    paintShape(
        c,
        [=](float x, float y) {
            return std::max(std::fabs(y - 42) - 0.6f, std::fabs(x - w * 0.5f) - (w * 0.5f - 18));
        },
        [=](float x, float) {
            const float t = std::fabs(x - w * 0.5f) / (w * 0.5f - 18);
            return withAlpha(kRim, 1.0f - t * t);
        });

    const float keyX = 14;   // left edge of the key drawings
    const float textX = 162; // left edge of the descriptions
    const Rgba text = rgb(0.88f, 0.94f, 1.0f);
    const Rgba dim = rgb(0.55f, 0.7f, 0.85f);
    auto describe = [&](const std::u32string &line, float baseline) {
        drawText(c, atBaseline(c, regular, line, 13, textX, baseline), text);
    };
    auto orWord = [&](float x, float baseline) {
        drawText(c, atBaseline(c, regular, U"or", 12, x, baseline), dim);
    };
    const float k = 18, gap = 2; // key size and spacing

    // Move: the arrow block or the W A S D block.
    float top = 50;
    drawKey(c, bold, keyX + k + gap, top, k, k, U"\u2191", 12);
    drawKey(c, bold, keyX, top + k + gap, k, k, U"\u2190", 12);
    drawKey(c, bold, keyX + k + gap, top + k + gap, k, k, U"\u2193", 12);
    drawKey(c, bold, keyX + 2 * (k + gap), top + k + gap, k, k, U"\u2192", 12);
    orWord(keyX + 3 * (k + gap) + 3, top + k + 6);
    const float wasdX = keyX + 3 * (k + gap) + 20;
    drawKey(c, bold, wasdX + k + gap, top, k, k, U"W", 11);
    drawKey(c, bold, wasdX, top + k + gap, k, k, U"A", 11);
    drawKey(c, bold, wasdX + k + gap, top + k + gap, k, k, U"S", 11);
    drawKey(c, bold, wasdX + 2 * (k + gap), top + k + gap, k, k, U"D", 11);
    describe(U"Move the ship", top + k + 6);

    // The mouse places the ship.
    top = 98;
    drawMouse(c, keyX + 34, top, false);
    drawMoveArrows(c, keyX + 34, top + 14, 25);
    describe(U"Place the ship", top + 10);
    describe(U"with the mouse", top + 27);

    // Fire: Z or the left button.
    top = 136;
    drawKey(c, bold, keyX + 22, top + 5, k, k, U"Z", 11);
    orWord(keyX + 52, top + 20);
    drawMouse(c, keyX + 84, top, true);
    describe(U"Fire", top + 20);

    // The toggles, the pause and its menu, and the way out.
    const float step = 19;
    top = 168;
    drawKey(c, bold, keyX + 22, top, k, k, U"R", 11);
    describe(U"Rocks on/off", top + 14);
    top += step;
    drawKey(c, bold, keyX + 22, top, k, k, U"B", 11);
    describe(U"Background on/off", top + 14);
    top += step;
    drawKey(c, bold, keyX + 22, top, k, k, U"P", 11);
    orWord(keyX + 46, top + 14);
    drawKey(c, bold, keyX + 64, top, 40, k, U"Pause", 10);
    describe(U"Pause menu", top + 14);
    top += step;
    drawKey(c, bold, keyX + 12, top, 32, k, U"Esc", 10);
    orWord(keyX + 52, top + 14);
    drawKey(c, bold, keyX + 74, top, k, k, U"Q", 11);
    describe(U"End game, quit", top + 14);

    // A gamepad does it all too.
    top = 250;
    drawGamepad(c, keyX + 50, top);
    describe(U"Stick, d-pad: move", top + 9);
    describe(U"A: fire  Start: pause", top + 25);

    // The title menu's keys, and the keys that choose in every menu.
    const float small = 16;
    auto menuKey = [&](float x, float keyTop, const char32_t *key, const char32_t *what) {
        drawKey(c, bold, x, keyTop, small, small, key, 10);
        drawText(c, atBaseline(c, regular, what, 12, x + small + 4, keyTop + 12), dim);
    };
    top = 283;
    menuKey(keyX + 4, top, U"N", U"New game");
    menuKey(keyX + 100, top, U"S", U"Storm");
    // C starts a Classic game as N does.
    menuKey(keyX + 170, top, U"C", U"Classic");
    top += 18;
    menuKey(keyX + 4, top, U"O", U"Options");
    drawText(c, atBaseline(c, regular, U"(in the title menu)", 12, keyX + 100, top + 12), dim);
    top += 18;
    drawKey(c, bold, keyX + 4, top, small, small, U"\u2191", 10);
    drawKey(c, bold, keyX + 24, top, small, small, U"\u2193", 10);
    drawKey(c, bold, keyX + 44, top, 36, small, U"Enter", 9);
    drawText(c, atBaseline(c, regular, U"Menus: choose (A, B: back)", 12, keyX + 86, top + 12), dim);
    return finish(c);
}

Picture makeGameOver(const FontFiles &fonts, float scale)
{
    FontFace bold(fonts.sansBold);
    Canvas c(kGameOverWidth, kGameOverHeight, scale);
    const Placed word = fitted(c, bold, U"GAME OVER", 44, 252, kGameOverWidth * 0.5f, kGameOverHeight * 0.5f,
                               0.12f, 2.0f, 1.3f);
    drawLogoText(c, word, 2.5f, 6.0f, rgb(1.0f, 0.22f, 0.05f), [](float t) {
        if (t < 0.5f)
            return mix(rgb(1.0f, 0.97f, 0.7f), rgb(1.0f, 0.78f, 0.2f), t / 0.5f);
        if (t < 0.54f)
            return rgb(0.6f, 0.08f, 0.02f);
        return mix(rgb(0.85f, 0.2f, 0.04f), rgb(1.0f, 0.55f, 0.12f), (t - 0.54f) / 0.46f);
    });
    return finish(c);
}

Picture makeHudLabel(const FontFiles &fonts, const std::u32string &label, int height, float scale)
{
    FontFace bold(fonts.sansBold);
    // Smaller than the numbers' 13 px and tracked out, so it reads as a caption.
    const TextLine line = bold.line(label, 10.0f * scale, 0.0f, 1.0f * scale);
    Canvas c(1, height, scale);
    c.img = Image(line.coverage.width + asset::scaledSide(4, scale), c.img.height);
    Placed word;
    word.line = line;
    word.x = asset::scaledSide(2, scale);
    word.y = (c.img.height - line.coverage.height) / 2;
    drawText(c, word, kRim);
    return finish(c);
}

Picture makePaused(const FontFiles &fonts, float scale)
{
    FontFace bold(fonts.sansBold);
    FontFace regular(fonts.sans);
    const int w = kPausedWidth, h = kPausedHeight;
    Canvas c(w, h, scale);
    // A dim band behind the hint keeps it readable over stars and rocks.
    paintPanel(c, 26.5f, 80.5f, w - 26.5f, h - 8.5f, 10.0f, 0.85f);
    const Placed word = fitted(c, bold, U"PAUSED", 44, 252, w * 0.5f, 42, 0.12f, 3.0f, 1.3f);
    // The title's chrome, so the pause reads as part of the same game.
    drawLogoText(c, word, 2.5f, 5.0f, rgb(0.15f, 0.55f, 1.0f), chrome);
    const Placed hint = fitted(c, regular, U"P, Start or a click: play on     Esc or Q: leave", 14, w - 80.0f,
                               w * 0.5f, 96.5f, 0, 0, 1);
    drawText(c, hint, kInk);
    return finish(c);
}

} // namespace assetgen
