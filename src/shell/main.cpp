#include "game/Overlord.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/info_options.h"
#include "shell/startup.h"

#include <cstdio>
#include <ctime>
#include <memory>

int main(int argc, char **argv)
{
    if (const int code = answerInfoOption(argc, argv); code >= 0)
        return code;
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto receiver = std::make_unique<MyEventReceiver>();

    Settings settings;
    applyCommandLine(settings, argc, argv);
    repairWindowSize(settings);
    settings.write();

    irr::SIrrlichtCreationParameters params;
    params.DriverType = driverTypeFor(settings.renderer);
    params.WindowSize = irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(settings.windowWidth),
                                                         static_cast<irr::u32>(settings.windowHeight));
    params.Bits = 32;
    params.Fullscreen = settings.windowed == 0;
    params.Stencilbuffer = false;
    params.Vsync = true;
    params.EventReceiver = receiver.get();
    params.LoggingLevel = irr::ELL_ERROR;
    // Before the device too: the GL driver can raise its X error while it is being set up.
    installXErrorHandler();
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    if (!created) {
        std::fprintf(stderr, "orbivane: cannot open the \"%s\" renderer at %d x %d %s\n",
                     settings.renderer.c_str(), settings.windowWidth, settings.windowHeight,
                     settings.windowed ? "in a window" : "full screen");
        return 1;
    }
    installXErrorHandler(); // again, in case the engine set a handler of its own
    setEngineHandles(created);
    prepareEngine();

    {
        SfxHandler sfx;
        Overlord overlord(receiver.get(), settings, sfx);
        placeCamera();

        FrameClock clock;
        clock.previousTime = device->getTimer()->getTime();
        smgr->setShadowColor(irr::video::SColor(150, 0, 0, 0));
        clock.lastFPS = -1;

        while (device->run())
            runFrame(overlord, clock);

        device->drop();
        overlord.sfx.kill();
    }
    return 0;
}
