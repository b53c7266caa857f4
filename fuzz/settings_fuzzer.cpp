// libFuzzer entry for the settings reader: whatever settings.xml holds, the
// game reads a record from it without harm, and the file that start-up then
// writes reads back as the same record, so a start never loses a setting.
#include "shell/Settings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{

// The volume as the file holds it: six decimals.
float asWritten(float volume)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", volume);
    return static_cast<float>(std::atof(text));
}

bool sameVolume(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

[[noreturn]] void lost(const char *what)
{
    std::fprintf(stderr, "settings_fuzzer: %s changed between a write and the next read\n", what);
    std::abort();
}

} // namespace

// Settings live in settings.xml in the working directory, which each input
// overwrites: run the fuzzer in a folder of its own, one process per folder
// (CTest does).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        std::ofstream file("settings.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    Settings read;
    read.write();
    const Settings again;

    if (again.renderer != read.renderer)
        lost("the renderer");
    if (again.windowWidth != read.windowWidth || again.windowHeight != read.windowHeight)
        lost("the window size");
    if (again.windowed != read.windowed)
        lost("the window mode");
    if (!sameVolume(again.soundVolume, asWritten(read.soundVolume)))
        lost("the sound volume");
    if (!sameVolume(again.musicVolume, asWritten(read.musicVolume)))
        lost("the music volume");
    return 0;
}
