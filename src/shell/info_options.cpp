/*
 * Reads the command line in three passes that share one test for what an option is. answerOptions
 * either answers with an exit code or gives -1 for a start of the game, and it is the pass that
 * refuses bad options. runOptions and plainArguments pass over unknown ones silently, so they
 * count on it having run first. rendererOf moves the caller's index past a separate name, which
 * keeps the passes in step.
 */
#include "shell/info_options.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char kUsage[] = "usage: orbivane [--renderer NAME] [--windowed | --fullscreen] [WIDTH HEIGHT [w|f]]\n"
                      "       orbivane --verify [FILE...]\n"
                      "       orbivane -h | --help | --version\n";

const char kHelp[] = "\n"
                     "WIDTH and HEIGHT set the window (or full-screen) size; a third argument\n"
                     "starting with w asks for a window, with f for full screen. --renderer NAME\n"
                     "(opengl, software or software2), --windowed and --fullscreen choose the\n"
                     "renderer and the mode. The values are written to settings.xml and kept for\n"
                     "later runs. Should the window not open with them, the game starts in an\n"
                     "800 x 600 window on the software renderer, and settings.xml keeps them.\n"
                     "Exit code 0 after a normal run, 1 when the window cannot be opened, 2 for\n"
                     "an unknown option.\n"
                     "\n"
                     "--verify re-runs each recorded game FILE (every replay of the high-score\n"
                     "tables without one) and prints its mode, score, rocks and length and\n"
                     "whether they match what it claims. Exit code 0 when all match, 1 when one\n"
                     "does not, 2 when one cannot be read.\n";

const char kRenderer[] = "--renderer";
const char *const kRenderers[] = {"opengl", "software", "software2"};

// One or two dashes and then a letter: -w and --windowed are options, while -5, a lone - and --
// are not.
bool isOption(const char *argument)
{
    if (argument[0] != '-')
        return false;
    const char *name = argument[1] == '-' ? argument + 2 : argument + 1;
    // The cast keeps a byte above 127 from reaching isalpha as a negative number, which it does
    // not accept.
    return std::isalpha(static_cast<unsigned char>(name[0])) != 0;
}

// The renderer's name of a --renderer option at argv[i] (which may take
// argv[i + 1]: then i moves on to it); nullptr for another argument, and an
// empty text for --renderer without a name.
const char *rendererOf(int argc, const char *const *argv, int &i)
{
    const char *argument = argv[i];
    const std::size_t length = sizeof kRenderer - 1;
    if (std::strncmp(argument, kRenderer, length) != 0)
        return nullptr;
    // --renderer=opengl gives the text after the sign and leaves i alone; --renderer= gives an
    // empty text, like a missing name.
    if (argument[length] == '=')
        return argument + length + 1;
    // A longer word such as --renderers is another option, left for the caller to judge.
    if (argument[length] != '\0')
        return nullptr;
    if (i + 1 >= argc)
        return "";
    // The next argument is taken whatever it looks like: in --renderer --windowed the second word
    // is the name, and answerOptions refuses it as an unknown renderer.
    return argv[++i];
}

// The comparison is exact, so OpenGL with capitals is not known.
bool knownRenderer(const char *name)
{
    for (const char *known : kRenderers)
        if (std::strcmp(name, known) == 0)
            return true;
    return false;
}

int answered()
{
    // Output is buffered, so a failed write may show only at the flush.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int refused()
{
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int answerOptions(int argc, const char *const *argv, VerifyCommand verify)
{
    // Goes from left to right and stops at the first answer: --version --bogus prints the version,
    // --bogus --version is refused.
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (!isOption(argument))
            continue;
        if (const char *renderer = rendererOf(argc, argv, i)) {
            if (*renderer == '\0') {
                std::fprintf(stderr, "orbivane: --renderer needs a name: opengl, software or software2\n");
                return refused();
            }
            if (!knownRenderer(renderer)) {
                std::fprintf(stderr, "orbivane: unknown renderer: %s (opengl, software or software2)\n",
                             renderer);
                return refused();
            }
            // A good name does not end the pass, since a later argument may still answer or be
            // refused.
            continue;
        }
        // Only recognised here, to keep them from the unknown options below; runOptions takes
        // their values.
        if (std::strcmp(argument, "--windowed") == 0 || std::strcmp(argument, "--fullscreen") == 0)
            continue;
        if (std::strcmp(argument, "--version") == 0) {
            std::printf("orbivane %s\n", ORBIVANE_VERSION);
            return answered();
        }
        if (verify && std::strcmp(argument, "--verify") == 0) {
            // Everything behind --verify counts as a file, even text that starts with a dash; the
            // list is empty when nothing follows.
            return verify(std::vector<std::string>(argv + i + 1, argv + argc));
        }
        if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return answered();
        }
        std::fprintf(stderr, "orbivane: unknown option: %s\n", argument);
        return refused();
    }
    return -1;
}

// Later options overwrite earlier ones: --windowed --fullscreen ends with windowed at 0.
RunOptions runOptions(int argc, const char *const *argv)
{
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        if (!isOption(argv[i]))
            continue;
        // On nullptr i has not moved, so the branches below still look at the same argument.
        if (const char *renderer = rendererOf(argc, argv, i))
            options.renderer = renderer;
        else if (std::strcmp(argv[i], "--windowed") == 0)
            options.windowed = 1;
        else if (std::strcmp(argv[i], "--fullscreen") == 0)
            options.windowed = 0;
    }
    return options;
}

// The pointers are argv's own and stay valid only as long as it does. From --renderer software 800
// 600 w the result is 800, 600 and w.
std::vector<const char *> plainArguments(int argc, const char *const *argv)
{
    std::vector<const char *> plain;
    for (int i = 1; i < argc; ++i) {
        if (!isOption(argv[i]))
            plain.push_back(argv[i]);
        else
            rendererOf(argc, argv, i); // steps over the renderer's name
    }
    return plain;
}
