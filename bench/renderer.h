#pragma once

#include <irrlicht.h>

#include <string>

// The renderer named as in settings.xml, for the bare-engine programs, which
// use nothing of the game (the game's own choice is driverTypeFor).
inline irr::video::E_DRIVER_TYPE driverType(const std::string &renderer)
{
    if (renderer == "software")
        return irr::video::EDT_SOFTWARE;
    if (renderer == "software2")
        return irr::video::EDT_BURNINGSVIDEO;
    return irr::video::EDT_OPENGL;
}
