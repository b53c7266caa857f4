// The interface's larger pictures: the scales they are made at, and their
// file names beside the 800 x 600 ones. Read by the generator and the game.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace asset
{

// The scales, besides 1, at which the generator paints the interface's
// pictures afresh: window heights of 900 to 2399 pixels (4K's 2160 included).
// A larger scale draws the largest of them resampled.
inline constexpr float scaleSteps[] = {1.5f, 2.0f, 2.5f, 3.0f, 3.5f};

// A side of n pixels at a scale, as the pictures are made and laid out.
inline int scaledSide(int n, float scale)
{
    return static_cast<int>(std::lround(static_cast<float>(n) * scale));
}

// A side of a picture painted at one scale, at another: its side at scale 1
// (exact, as the painted side was rounded from it) times the new scale.
inline int rescaledSide(int side, float from, float to)
{
    return scaledSide(static_cast<int>(std::lround(static_cast<float>(side) / from)), to);
}

// The largest step not above the scale: 1 below the first.
inline float pictureStep(float scale)
{
    float step = 1.0f;
    for (float s : scaleSteps)
        if (s <= scale)
            step = s;
    return step;
}

// The file of a picture's larger version: "gui/title1.png" at 1.5 is
// "gui/title1@1.5x.png"; at 1 the file itself.
inline std::string scaledAsset(const std::string &file, float step)
{
    if (step == 1.0f)
        return file;
    char mark[16];
    std::snprintf(mark, sizeof mark, step == std::floor(step) ? "@%.0fx" : "@%.1fx",
                  static_cast<double>(step));
    const std::size_t slash = file.find_last_of('/');
    const std::size_t dot = file.find_last_of('.');
    const std::size_t at =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file.size() : dot;
    return file.substr(0, at) + mark + file.substr(at);
}

} // namespace asset
