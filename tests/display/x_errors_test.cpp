// X errors after start-up are survived and each kind is told once, on the
// virtual display that CTest starts for this program.

#include "shell/startup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

} // namespace
