// One null Irrlicht device for a whole test or fuzzing run: no window, no
// log output. Shared by the asset tests and the asset fuzzer.
#pragma once

#include <irrlicht.h>

inline irr::IrrlichtDevice *quietNullDevice()
{
    static irr::IrrlichtDevice *device = [] {
        irr::SIrrlichtCreationParameters params;
        params.DriverType = irr::video::EDT_NULL;
        params.LoggingLevel = irr::ELL_NONE;
        return irr::createDeviceEx(params);
    }();
    return device;
}
