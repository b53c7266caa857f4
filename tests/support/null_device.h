// Irrlicht's null device as tests, benchmarks and fuzzers use it: no window,
// no log output.
#pragma once

#include <irrlicht.h>

inline irr::SIrrlichtCreationParameters nullDeviceParameters(irr::IEventReceiver *receiver = nullptr,
                                                             irr::u32 width = 800, irr::u32 height = 600)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
    params.EventReceiver = receiver;
    params.LoggingLevel = irr::ELL_NONE;
    return params;
}

// One device for a whole test or fuzzing run, for the engine's readers alone
// (the asset tests and the asset fuzzer).
inline irr::IrrlichtDevice *quietNullDevice()
{
    static irr::IrrlichtDevice *const shared = irr::createDeviceEx(nullDeviceParameters());
    return shared;
}

// A device of the window's size for the game: its timer stopped at `time`, so
// that every frame happens when the caller sets it, and the game's four engine
// handles set from it. Null where the engine cannot make one.
irr::IrrlichtDevice *createNullDevice(irr::IEventReceiver *receiver, irr::u32 width = 800,
                                      irr::u32 height = 600, irr::u32 time = 0);
