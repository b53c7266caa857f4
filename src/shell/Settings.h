#pragma once

#include <irrlicht.h>

#include <string>

// The user's configuration, kept in settings.xml in the working directory.
class Settings
{
  public:
    Settings();

    void get();
    void defaults();
    void write();

    irr::f32 soundVolume = 0.5f;
    irr::f32 musicVolume = 0.15f;
    std::string renderer;
    irr::s32 windowWidth = 0;
    irr::s32 windowHeight = 0;
    irr::s32 windowed = 0;
};
