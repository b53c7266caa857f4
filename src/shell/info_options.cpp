#include "shell/info_options.h"

#include <cstdio>
#include <cstring>

namespace
{

const char kHelp[] = "usage: orbivane [WIDTH HEIGHT [w|f]]\n"
                     "       orbivane --help | --version\n"
                     "\n"
                     "WIDTH and HEIGHT set the window (or full-screen) size; a third argument\n"
                     "starting with w asks for a window, with f for full screen. The values are\n"
                     "written to settings.xml in the working directory and kept for later runs.\n"
                     "Exit code 0 after a normal run, 1 when the window cannot be opened.\n";

} // namespace

int answerInfoOption(int argc, const char *const *argv)
{
    if (argc != 2)
        return -1;
    if (std::strcmp(argv[1], "--version") == 0)
        std::printf("orbivane %s\n", ORBIVANE_VERSION);
    else if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kHelp, stdout);
    else
        return -1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
