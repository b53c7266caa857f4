/*
 * Looks through the arguments from left to right and answers the first option at once with an exit
 * code, passing over sizes and mode letters; -1 tells the caller to go on.
 */
#include "shell/info_options.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{

const char kUsage[] = "usage: orbivane [WIDTH HEIGHT [w|f]]\n"
                      "       orbivane -h | --help | --version\n";

const char kHelp[] = "\n"
                     "WIDTH and HEIGHT set the window (or full-screen) size; a third argument\n"
                     "starting with w asks for a window, with f for full screen. The values are\n"
                     "written to settings.xml in the working directory and kept for later runs.\n"
                     "Exit code 0 after a normal run, 1 when the window cannot be opened, 2 for\n"
                     "an unknown option.\n";

bool isOption(const char *argument)
{
    if (argument[0] != '-')
        return false;
    const char *name = argument[1] == '-' ? argument + 2 : argument + 1;
    // For "--" or "-" alone this is the terminating zero, which is no letter, so neither is an
    // option. The cast matters because isalpha is undefined for negative char values.
    return std::isalpha(static_cast<unsigned char>(name[0])) != 0;
}

int answered()
{
    // Output is buffered, so a full disk may only show when it is flushed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int answerOptions(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (!isOption(argument))
            continue;
        if (std::strcmp(argument, "--version") == 0) {
            std::printf("orbivane %s\n", ORBIVANE_VERSION);
            return answered();
        }
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return answered();
        }
        // The comparisons are exact, so "-help" and "--Version" end here.
        std::fprintf(stderr, "orbivane: unknown option: %s\n", argument);
        std::fputs(kUsage, stderr);
        return 2;
    }
    return -1;
}
