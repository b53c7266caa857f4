// X errors after start-up are survived and each kind is told once, on the
// virtual display that CTest starts for this program.

#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>

// Last: Xlib's macros (None, Bool, ...) clash with names in the test framework.
#include <X11/Xlib.h>

namespace
{

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(XErrors, EachKindIsPrintedOnceAndNoneEndsTheProgram)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        GTEST_SKIP() << "no X display";
    installXErrorHandler();
    // Ids no client was given: every request on them fails.
    const Window noWindow = 0x7ffffff0;
    const Pixmap noPixmap = 0x7ffffff1;

    testing::internal::CaptureStderr();
    XMapWindow(display, noWindow);
    XSync(display, False);
    XMapWindow(display, noWindow);
    XUnmapWindow(display, noWindow);
    XSync(display, False);
    XFreePixmap(display, noPixmap);
    XMapWindow(display, noWindow);
    XSync(display, False);
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
    XCloseDisplay(display);

    ASSERT_EQ(lines.size(), 3u) << "one line for each error code and request";
    const char *const requests[] = {"(request 8.0)", "(request 10.0)", "(request 54.0)"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("orbivane: X error ignored: ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(requests[i]), std::string::npos) << lines[i];
    }
}

// A lost connection is met by the next write as often as by the next read;
// either way the game's last words run before Xlib ends the program.
TEST(XErrors, AConnectionLostOnAWriteEndsThroughTheLastWords)
{
    if (const char *name = std::getenv("DISPLAY"); !name || !*name)
        GTEST_SKIP() << "no X display";
    EXPECT_EXIT(
        {
            Display *display = XOpenDisplay(nullptr);
            if (!display)
                std::exit(3);
            installXErrorHandler();
            whenXConnectionLost([] { std::fputs("last words\n", stderr); });
            // The write side closed, as the server's closing of the
            // connection leaves it for the next request.
            shutdown(ConnectionNumber(display), SHUT_WR);
            XMapWindow(display, DefaultRootWindow(display));
            XSync(display, False);
            std::exit(4);
        },
        testing::ExitedWithCode(1), "the connection to the X server was lost\nlast words");
}

TEST(XErrors, OpeningTheOpenGLDeviceOnLlvmpipeTellsNone)
{
    if (const char *name = std::getenv("DISPLAY"); !name || !*name)
        GTEST_SKIP() << "no X display";
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_OPENGL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(320, 240);
    params.Vsync =
        true; // as the game asks: the request that Mesa's software rasteriser answers with an error
    params.LoggingLevel = irr::ELL_NONE;
    testing::internal::CaptureStderr();
    irr::IrrlichtDevice *device = openDevice(params);
    ASSERT_NE(device, nullptr);
    // Whatever answer is still on its way arrives now.
    XSync(static_cast<Display *>(device->getVideoDriver()->getExposedVideoData().OpenGLLinux.X11Display),
          False);
    const std::string told = testing::internal::GetCapturedStderr();
    device->closeDevice();
    device->run();
    device->drop();
    EXPECT_EQ(told.find("X error"), std::string::npos) << told;
}

} // namespace
