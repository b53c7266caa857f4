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
    if (const int code = answerInfoOption(argc, argv); code >= 0)
        return code;
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto receiver = std::make_unique<MyEventReceiver>();

    Settings settings;
    const Settings stored = settings;
    applyCommandLine(settings, argc, argv);
    repairWindowSize(settings);

    irr::IrrlichtDevice *created = openDevice(deviceParameters(settings, receiver.get()));
    if (!created) {
        std::fprintf(stderr, "orbivane: cannot open the \"%s\" renderer at %d x %d %s\n",
                     settings.renderer.c_str(), settings.windowWidth, settings.windowHeight,
                     settings.windowed ? "in a window" : "full screen");
        forgetFailedWindow(settings, stored);
        settings.write();
        return 1;
    }
    // Written only now, so that a size the engine cannot open (or dies
    // opening) is never the one the next start tries.
    settings.write();

    FrameClock clock;
    GameSession session(created, receiver.get(), settings, clock);
    while (device->run())
        runFrame(session.game(), clock);
    return 0;
}
