#include "files/player_files.h"
#include "files/replace_file.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/info_options.h"
#include "shell/loop.h"
#include "shell/pacing.h"
#include "shell/player_folders.h"
#include "shell/quit_signals.h"
#include "shell/refresh_rate.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "shell/verify.h"
#include "shell/window_watch.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The player's table is found where the game keeps it, and nothing is made.
int verifyCommand(const std::vector<std::string> &files)
{
    std::string why;
    if (!choosePlaces(why, false) && files.empty()) {
        std::fprintf(stderr, "orbivane: %s\n", why.c_str());
        return 2;
    }
    return verifyReplays(files);
}

} // namespace

int main(int argc, char **argv)
{
    // A file size limit (ulimit -f) makes a write fail like a full disk, with
    // its one line and the old file whole, instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const int code = answerOptions(argc, argv, verifyCommand); code >= 0)
        return code;
    std::string why;
    if (!choosePlaces(why)) {
        std::fprintf(stderr, "orbivane: %s\n", why.c_str());
        return 1;
    }
    // What a write killed half-way left beside the files this game writes.
    for (const std::string &written :
         {configFile("settings.xml"), stateFile("highscores.xml"), stateFile("debug.irr")})
        remove_stale_replacements(written, std::chrono::minutes(1));
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto receiver = std::make_unique<MyEventReceiver>();

    // Written before the device is made, so that a start whose window cannot
    // open still leaves the size and mode it was given; an unusable size has
    // given way to the default by now.
    Settings settings;
    applyCommandLine(settings, argc, argv);
    repairWindowSize(settings);
    settings.write();

    irr::IrrlichtDevice *created = openGameDevice(settings, receiver.get());
    if (!created)
        return 1;

    {
        FrameClock clock;
        GameSession session(created, receiver.get(), settings, clock);
        catchQuitSignals();
        // At most as many frames as the display shows: more are never seen,
        // and cost the player's battery.
        FramePacer pacer(displayRefreshRate());
        WindowWatch watch(driver);
        GameLoop loop(session.game(), clock, pacer, watch);
        while (loop.step()) {
            if (quitSignal())
                device->closeDevice();
        }
    }
    endByQuitSignal();
    return 0;
}
