#include "shell/startup.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "shell/globals.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

void applyCommandLine(Settings &settings, int argc, const char *const *argv)
{
    if (argc < 3)
        return;
    settings.windowWidth = windowSizeFromText(argv[1]);
    settings.windowHeight = windowSizeFromText(argv[2]);
    if (argc < 4)
        return;
    if (argv[3][0] == 'w')
        settings.windowed = 1;
    else if (argv[3][0] == 'f')
        settings.windowed = 0;
}

namespace
{

const irr::u32 largestWithoutModes = 16384;

bool usable(irr::s32 width, irr::s32 height, const irr::core::dimension2d<irr::u32> &largest)
{
    return width >= 1 && height >= 1 && static_cast<irr::u32>(width) <= largest.Width &&
           static_cast<irr::u32>(height) <= largest.Height;
}

} // namespace

irr::core::dimension2d<irr::u32> largestWindowSize()
{
    irr::SIrrlichtCreationParameters probe;
    probe.DriverType = irr::video::EDT_NULL;
    probe.LoggingLevel = irr::ELL_NONE; // a probe, not the game's device
    irr::IrrlichtDevice *temporary = irr::createDeviceEx(probe);
    irr::core::dimension2d<irr::u32> largest(0, 0);
    if (temporary) {
        const irr::video::IVideoModeList *modes = temporary->getVideoModeList();
        for (irr::s32 i = 0; i < modes->getVideoModeCount(); ++i) {
            const irr::core::dimension2d<irr::u32> mode = modes->getVideoModeResolution(i);
            largest.Width = std::max(largest.Width, mode.Width);
            largest.Height = std::max(largest.Height, mode.Height);
        }
        temporary->drop();
    }
    if (largest.Width > 0 && largest.Height > 0)
        return largest;
    // Debian's engine is built without the X extensions that list the modes
    // (and so cannot switch to another): the X screen is the most it shows.
    if (Display *display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        largest.set(static_cast<irr::u32>(DisplayWidth(display, screen)),
                    static_cast<irr::u32>(DisplayHeight(display, screen)));
        XCloseDisplay(display);
    }
    if (largest.Width == 0 || largest.Height == 0)
        largest.set(largestWithoutModes, largestWithoutModes);
    return largest;
}

void repairWindowSize(Settings &settings)
{
    if (usable(settings.windowWidth, settings.windowHeight, largestWindowSize()))
        return;
    const irr::s32 badWidth = settings.windowWidth;
    const irr::s32 badHeight = settings.windowHeight;
    Settings fallback = settings;
    fallback.defaults();
    settings.windowWidth = fallback.windowWidth;
    settings.windowHeight = fallback.windowHeight;
    std::fprintf(stderr, "orbivane: window size %d x %d is not usable, using %d x %d\n", badWidth, badHeight,
                 settings.windowWidth, settings.windowHeight);
}

void forgetFailedWindow(Settings &settings, const Settings &stored)
{
    // A stored size that is no use either leaves the repaired one.
    if (!usable(stored.windowWidth, stored.windowHeight, largestWindowSize()))
        return;
    settings.windowWidth = stored.windowWidth;
    settings.windowHeight = stored.windowHeight;
    settings.windowed = stored.windowed;
}

irr::video::E_DRIVER_TYPE driverTypeFor(const std::string &renderer)
{
    if (renderer == "software")
        return irr::video::EDT_SOFTWARE;
    if (renderer == "software2")
        return irr::video::EDT_BURNINGSVIDEO;
    return irr::video::EDT_OPENGL;
}

irr::SIrrlichtCreationParameters deviceParameters(const Settings &settings, irr::IEventReceiver *receiver)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = driverTypeFor(settings.renderer);
    params.WindowSize = irr::core::dimension2d<irr::u32>(static_cast<irr::u32>(settings.windowWidth),
                                                         static_cast<irr::u32>(settings.windowHeight));
    params.Bits = 32;
    params.Fullscreen = settings.windowed == 0;
    params.Stencilbuffer = false;
    params.Vsync = true;
    params.EventReceiver = receiver;
    params.LoggingLevel = irr::ELL_ERROR;
    return params;
}

irr::IrrlichtDevice *openDevice(const irr::SIrrlichtCreationParameters &params)
{
    // Before the device too: the GL driver can raise its X error while it is being set up.
    installXErrorHandler();
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    installXErrorHandler(); // again, in case the engine set a handler of its own
    return created;
}

void prepareEngine()
{
    irr::gui::IGUISkin *skin = env->getSkin();
    irr::gui::IGUIFont *font = assetUsable(asset::font) ? env->getFont(asset::font) : nullptr;
    if (font)
        skin->setFont(font, irr::gui::EGDF_DEFAULT);
    else
        assetUnloadable(asset::font);
    device->setResizable(true);
    // Mesa builds each texture's mip-maps with a draw of its own, and the first
    // texture of each kind compiles that draw: on llvmpipe some 270 ms of the
    // start. The engine makes the levels in memory instead, and gameTexture
    // filters them properly (textures.cpp).
    if (driver->getDriverType() == irr::video::EDT_OPENGL)
        driver->disableFeature(irr::video::EVDF_MIP_MAP_AUTO_UPDATE);
    smgr->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f, 1.0f));
}

void activateGamepads(MyEventReceiver *receiver)
{
    irr::core::array<irr::SJoystickInfo> joysticks;
    if (device->activateJoysticks(joysticks))
        receiver->setGamepads(joysticks);
}

void placeCamera()
{
    irr::scene::ICameraSceneNode *camera = smgr->addCameraSceneNode();
    camera->setPosition(irr::core::vector3df(0.0f, 70.0f, -800.0f));
    camera->setTarget(irr::core::vector3df(0.0f, 270.0f, 0.0f));
    camera->setFOV(irr::core::PI / 4.0f);
}

namespace
{

// Each kind of error is told once: a driver that repeats one every frame
// must not flood the terminal, and a new kind must not pass unseen.
std::set<std::tuple<int, int, int>> xErrorsReported;

int reportXError(Display *display, XErrorEvent *error)
{
    if (xErrorsReported.emplace(error->error_code, error->request_code, error->minor_code).second) {
        char text[256];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "orbivane: X error ignored: %s (request %d.%d)\n", text, error->request_code,
                     error->minor_code);
    }
    return 0;
}

} // namespace

void installXErrorHandler()
{
    XSetErrorHandler(reportXError);
}
