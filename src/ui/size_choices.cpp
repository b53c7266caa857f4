/*
 * Gathers the window sizes to offer, smallest first and without repeats, and can ask the X server
 * how large its screen is. Sizes from several sources go into one vector unchecked; a single
 * filter, sort and unique at the end put it in order.
 */
#include "ui/size_choices.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace
{

using Size = irr::core::dimension2d<irr::u32>;

const Size commonSizes[] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 720}, {1280, 800},
                            {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900}, {1680, 1050},
                            {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160}};

bool usable(const Size &size)
{
    return size.Width > 0 && size.Height > 0;
}

} // namespace

std::vector<Size> windowSizeChoices(const irr::video::IVideoModeList *modes, Size current, Size screen)
{
    std::vector<Size> sizes;
    const irr::s32 listed = modes ? modes->getVideoModeCount() : 0;
    sizes.reserve(static_cast<std::size_t>(std::max(listed, 0)));
    for (irr::s32 i = 0; i < listed; ++i)
        sizes.push_back(modes->getVideoModeResolution(i));
    const Size desktop = modes ? modes->getDesktopResolution() : Size(0, 0);
    if (listed == 0) {
        // Without a usable screen or desktop size the room is 0 x 0 and no common size fits. A
        // 1366 x 768 screen lets five through; 1280 x 800 is too high.
        const Size room = usable(screen) ? screen : desktop;
        for (const Size &size : commonSizes)
            if (size.Width <= room.Width && size.Height <= room.Height)
                sizes.push_back(size);
    }
    sizes.push_back(desktop);
    sizes.push_back(Size(800, 600));
    // Added even if no list has it, so the size in use can be found among the choices.
    sizes.push_back(current);
    sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [](const Size &s) { return !usable(s); }),
                sizes.end());
    std::sort(sizes.begin(), sizes.end(), [](const Size &a, const Size &b) {
        return a.Width != b.Width ? a.Width < b.Width : a.Height < b.Height;
    });
    // unique() drops only equal neighbours, so it has to follow the sort.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

Size xScreenSize()
{
    // Stays 0 x 0 where no display opens, which windowSizeChoices() takes as unknown.
    Size size(0, 0);
    if (Display *display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        size.set(static_cast<irr::u32>(DisplayWidth(display, screen)),
                 static_cast<irr::u32>(DisplayHeight(display, screen)));
        XCloseDisplay(display);
    }
    return size;
}
