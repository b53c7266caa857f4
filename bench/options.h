#pragma once

#include "renderer.h"
#include "turns.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The display benchmarks' command line: the renderer, how many frames are
// timed after how many untimed ones, where to write the schedule and a
// screenshot, and the turns to take with the other program.
struct BenchOptions {
    std::string renderer = "opengl";
    int frames = 300;
    int warmup = 80;
    std::string schedule;
    std::string screenshot;
    Turns turns;
    // display_bench: how long the ship has lived, which sets the rock pace.
    int shipAgeMs = 18000;
    // display_bench: the game's clock steps the display's period, not 13 ms.
    bool paced = false;
    // display_bench: the window's size (the floor's HUD is laid out for 800 x 600).
    irr::u32 width = 800;
    irr::u32 height = 600;
};

// False for an option the program does not take (--frames, --ship-age,
// --paced and --size only where withFrames), an option without its value, or a bad --turns.
inline bool parseBenchOptions(int argc, char **argv, BenchOptions &options, bool withFrames)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--renderer" && hasValue)
            options.renderer = argv[++i];
        else if (arg == "--frames" && hasValue && withFrames)
            options.frames = std::atoi(argv[++i]);
        else if (arg == "--warmup" && hasValue)
            options.warmup = std::atoi(argv[++i]);
        else if (arg == "--schedule" && hasValue)
            options.schedule = argv[++i];
        else if (arg == "--screenshot" && hasValue)
            options.screenshot = argv[++i];
        else if (arg == "--ship-age" && hasValue && withFrames)
            options.shipAgeMs = static_cast<int>(1000.0 * std::atof(argv[++i]));
        else if (arg == "--paced" && withFrames)
            options.paced = true;
        else if (arg == "--size" && hasValue && withFrames) {
            unsigned w = 0, h = 0;
            char end = 0;
            if (std::sscanf(argv[++i], "%ux%u%c", &w, &h, &end) != 2 || w < 64 || h < 48 || w > 8192 ||
                h > 8192)
                return false;
            options.width = w;
            options.height = h;
        } else if (arg == "--turns" && hasValue) {
            if (!options.turns.parse(argv[++i]))
                return false;
        } else
            return false;
    }
    return true;
}

// The window every benchmark draws in: 800 x 600 unless told otherwise, at
// 32 bits, no stencil buffer, errors logged, and no vsync, which would cap
// what is measured.
inline irr::SIrrlichtCreationParameters benchDeviceParameters(const std::string &renderer,
                                                              irr::u32 width = 800, irr::u32 height = 600)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = driverType(renderer);
    params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
    params.Bits = 32;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    params.LoggingLevel = irr::ELL_ERROR;
    return params;
}
