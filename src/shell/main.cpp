#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/info_options.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <cstdio>
#include <ctime>
#include <memory>

int main(int argc, char **argv)
{
    if (const int code = answerOptions(argc, argv); code >= 0)
        return code;
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto receiver = std::make_unique<MyEventReceiver>();

    // Written before the device is made, so that a start whose window cannot
    // open still leaves the size and mode it was given; an unusable size has
    // given way to the default by now.
    Settings settings;
    applyCommandLine(settings, argc, argv);
    repairWindowSize(settings);
    settings.write();

    irr::IrrlichtDevice *created = openDevice(deviceParameters(settings, receiver.get()));
    if (!created) {
        std::fprintf(stderr, "orbivane: cannot open the \"%s\" renderer at %d x %d %s\n",
                     settings.renderer.c_str(), settings.windowWidth, settings.windowHeight,
                     settings.windowed ? "in a window" : "full screen");
        return 1;
    }

    FrameClock clock;
    GameSession session(created, receiver.get(), settings, clock);
    while (device->run())
        runFrame(session.game(), clock);
    return 0;
}
