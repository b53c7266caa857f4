/*
 * The source is first unpacked whole into premultiplied floats, so getPixel runs once per source
 * pixel however often that pixel is blended. Each output pixel then takes one tap per axis, mixes
 * two rows along x and those results along y, and has its alpha divided out again before it is
 * stored.
 */
#include "assets/resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Colours run from 0 to 255 already scaled by alpha, which itself runs from 0 to 1.
struct Premultiplied {
    float r, g, b, a;
};

Premultiplied premultiplied(irr::video::SColor c)
{
    const float a = static_cast<float>(c.getAlpha()) / 255.0f;
    return {static_cast<float>(c.getRed()) * a, static_cast<float>(c.getGreen()) * a,
            static_cast<float>(c.getBlue()) * a, a};
}

// Where the centre of pixel i of n lands among the m of the source, and its
// two neighbours there with the share of the second.
struct Tap {
    irr::u32 first, second;
    float share;
};

// From 2 pixels to 4, pixel 1 lands at 1.5 * 2 / 4 - 0.5 = 0.25: neighbours 0 and 1, share 0.25.
// Pixel 3 lands at 1.25, is clamped to 1 and takes source pixel 1 twice. m must not be 0, as m - 1
// would wrap.
Tap tap(irr::u32 i, irr::u32 n, irr::u32 m)
{
    const float at =
        std::clamp((static_cast<float>(i) + 0.5f) * static_cast<float>(m) / static_cast<float>(n) - 0.5f,
                   0.0f, static_cast<float>(m - 1));
    const irr::u32 first = static_cast<irr::u32>(at);
    return {first, std::min(first + 1, m - 1), at - static_cast<float>(first)};
}

} // namespace

irr::video::IImage *resampled(irr::video::IVideoDriver *driver, irr::video::IImage *source,
                              const irr::core::dimension2d<irr::u32> &size)
{
    const irr::core::dimension2d<irr::u32> from = source->getDimension();
    irr::video::IImage *out = driver->createImage(irr::video::ECF_A8R8G8B8, size);
    // An empty source has nothing to blend, so the new picture goes back with no pixel set.
    if (!out || from.Width == 0 || from.Height == 0)
        return out;
    std::vector<Premultiplied> px(static_cast<std::size_t>(from.Width) * from.Height);
    for (irr::u32 y = 0; y < from.Height; ++y)
        for (irr::u32 x = 0; x < from.Width; ++x)
            px[static_cast<std::size_t>(y) * from.Width + x] = premultiplied(source->getPixel(x, y));
    auto at = [&](irr::u32 x, irr::u32 y) { return px[static_cast<std::size_t>(y) * from.Width + x]; };
    auto mix = [](Premultiplied p, Premultiplied q, float t) {
        return Premultiplied{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                             p.a + (q.a - p.a) * t};
    };
    for (irr::u32 y = 0; y < size.Height; ++y) {
        const Tap ty = tap(y, size.Height, from.Height);
        for (irr::u32 x = 0; x < size.Width; ++x) {
            const Tap tx = tap(x, size.Width, from.Width);
            const Premultiplied c =
                mix(mix(at(tx.first, ty.first), at(tx.second, ty.first), tx.share),
                    mix(at(tx.first, ty.second), at(tx.second, ty.second), tx.share), ty.share);
            // Zero alpha gives black instead of a division by zero; the clamp catches float error
            // just above 255.
            auto channel = [&](float v) {
                return static_cast<irr::u32>(std::lround(std::clamp(c.a > 0 ? v / c.a : 0.0f, 0.0f, 255.0f)));
            };
            out->setPixel(x, y,
                          irr::video::SColor(static_cast<irr::u32>(std::lround(c.a * 255.0f)), channel(c.r),
                                             channel(c.g), channel(c.b)));
        }
    }
    return out;
}
