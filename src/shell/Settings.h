#pragma once

#include <irrlicht.h>

#include <string>

// The user's configuration, kept in settings.xml in the config folder
// (files/player_files.h).
class Settings
{
  public:
    Settings();

    void get();
    void defaults();
    void write();
    // Takes the values settings.xml holds and keeps this record's own for
    // those it lacks; false, and nothing changed, when there is no file that
    // can be read.
    bool readFile();

    irr::f32 soundVolume = 0.5f;
    irr::f32 musicVolume = 0.15f;
    std::string renderer;
    irr::s32 windowWidth = 0;
    irr::s32 windowHeight = 0;
    irr::s32 windowed = 0;

    // The size used where the desktop's cannot be told (no display, no RandR).
    static constexpr irr::s32 fallbackWidth = 800;
    static constexpr irr::s32 fallbackHeight = 600;
};

// A window size as atoi reads it (the leading number, 0 for none), except
// that one beyond the range of s32 gives the nearest end of it instead of
// wrapping round to some other size.
irr::s32 windowSizeFromText(const char *text);

// A volume as atof reads it, taken into 0 to 1: a value beyond either end
// gives that end, and one that is no number (nan) gives 0, as any text that
// is not a number does.
irr::f32 volumeFromText(const char *text);
