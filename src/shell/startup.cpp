#include "shell/startup.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "render/NearLights.h"
#include "shell/globals.h"
#include "shell/info_options.h"

#include <X11/Xlib.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

// The default size in place of an unusable one, named as it was asked for.
void useDefaultSize(Settings &settings, const std::string &asked)
{
    Settings defaults = settings;
    defaults.defaults();
    const irr::core::dimension2d<irr::s32> size = usableDefaultSize(defaults);
    settings.windowWidth = size.Width;
    settings.windowHeight = size.Height;
    std::fprintf(stderr, "orbivane: window size %s is not usable, using %d x %d\n", asked.c_str(),
                 settings.windowWidth, settings.windowHeight);
}

// Digits with an optional sign (and leading blanks, as strtol takes them), and
// nothing after them.
bool plainNumber(const char *text)
{
    char *end = nullptr;
    std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && std::isdigit(static_cast<unsigned char>(end[-1]));
}

} // namespace

bool usableWindowSize(irr::s32 width, irr::s32 height)
{
    return width >= 1 && height >= 1 && width <= largestWindowSide && height <= largestWindowSide;
}

void applyCommandLine(Settings &settings, int argc, const char *const *argv)
{
    const std::vector<const char *> plain = plainArguments(argc, argv);
    if (plain.size() >= 2) {
        if (plainNumber(plain[0]) && plainNumber(plain[1])) {
            settings.windowWidth = windowSizeFromText(plain[0]);
            settings.windowHeight = windowSizeFromText(plain[1]);
        } else {
            useDefaultSize(settings, std::string(plain[0]) + " x " + plain[1]);
        }
        if (plain.size() >= 3 && plain[2][0] == 'w')
            settings.windowed = 1;
        else if (plain.size() >= 3 && plain[2][0] == 'f')
            settings.windowed = 0;
    }
    const RunOptions options = runOptions(argc, argv);
    if (!options.renderer.empty())
        settings.renderer = options.renderer;
    if (options.windowed >= 0)
        settings.windowed = options.windowed;
}

void repairWindowSize(Settings &settings)
{
    if (usableWindowSize(settings.windowWidth, settings.windowHeight))
        return;
    useDefaultSize(settings,
                   std::to_string(settings.windowWidth) + " x " + std::to_string(settings.windowHeight));
}

irr::core::dimension2d<irr::s32> usableDefaultSize(const Settings &defaults)
{
    if (usableWindowSize(defaults.windowWidth, defaults.windowHeight))
        return {defaults.windowWidth, defaults.windowHeight};
    return {Settings::fallbackWidth, Settings::fallbackHeight};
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

namespace
{

// While the engine makes its OpenGL driver it asks for vsync with
// glXSwapIntervalSGI. Mesa's software rasteriser (llvmpipe, where there is no
// GPU) sends that as a GLX vendor request with the tag of a context it draws
// directly, which the X server does not know: GLXBadContextTag. Harmless (such
// a window has no vsync to set), so that one answer, while the device is
// being made, is not told.
bool makingDevice = false;
const int glxVendorPrivate = 16; // X_GLXVendorPrivate, GL/glxproto.h

bool engineVsyncRequestRefused(Display *display, const XErrorEvent *error)
{
    if (!makingDevice || error->request_code < 128 || error->minor_code != glxVendorPrivate)
        return false;
    char text[64];
    XGetErrorText(display, error->error_code, text, sizeof text);
    return std::strcmp(text, "GLXBadContextTag") == 0;
}

} // namespace

irr::IrrlichtDevice *openDevice(const irr::SIrrlichtCreationParameters &params)
{
    // Before the device too: the GL driver can raise its X error while it is being set up.
    installXErrorHandler();
    makingDevice = true;
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    installXErrorHandler(); // again, in case the engine set a handler of its own
    // The answers to the driver's set-up requests arrive now, not at some later call.
    if (created) {
        if (auto *display = static_cast<Display *>(
                created->getVideoDriver()->getExposedVideoData().OpenGLLinux.X11Display))
            XSync(display, False);
    }
    makingDevice = false;
    return created;
}

namespace
{

std::string described(const Settings &settings)
{
    return "the \"" + settings.renderer + "\" renderer at " + std::to_string(settings.windowWidth) + " x " +
           std::to_string(settings.windowHeight) + (settings.windowed ? " in a window" : " full screen");
}

} // namespace

irr::IrrlichtDevice *openGameDevice(Settings &settings, irr::IEventReceiver *receiver)
{
    if (irr::IrrlichtDevice *created = openDevice(deviceParameters(settings, receiver)))
        return created;
    Settings fallback = settings;
    fallback.renderer = "software";
    fallback.windowWidth = Settings::fallbackWidth;
    fallback.windowHeight = Settings::fallbackHeight;
    fallback.windowed = 1;
    const bool sameAgain = fallback.renderer == settings.renderer &&
                           fallback.windowWidth == settings.windowWidth &&
                           fallback.windowHeight == settings.windowHeight && settings.windowed != 0;
    irr::IrrlichtDevice *created = sameAgain ? nullptr : openDevice(deviceParameters(fallback, receiver));
    if (!created) {
        std::fprintf(stderr, "orbivane: cannot open %s\n", described(settings).c_str());
        return nullptr;
    }
    std::fprintf(stderr, "orbivane: cannot open %s, started with %s instead\n", described(settings).c_str(),
                 described(fallback).c_str());
    settings = fallback;
    return created;
}

void prepareEngine()
{
    irr::gui::IGUISkin *skin = env->getSkin();
    irr::gui::IGUIFont *font =
        assetUsable(asset::font) ? env->getFont(assetPath(asset::font).c_str()) : nullptr;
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
    manageLights(smgr);
}

void activateGamepads(MyEventReceiver *receiver)
{
    // Not the engine's activateJoysticks: JoystickDevice.h says why.
    receiver->readGamepads(JoystickDevice::find(JoystickDevice::enginePlaces()));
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
    if (engineVsyncRequestRefused(display, error))
        return 0;
    if (xErrorsReported.emplace(error->error_code, error->request_code, error->minor_code).second) {
        char text[256];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "orbivane: X error ignored: %s (request %d.%d)\n", text, error->request_code,
                     error->minor_code);
    }
    return 0;
}

std::function<void()> lastWords;

// Xlib ends the program when this returns; the frame loop never runs again.
int connectionLost(Display *)
{
    std::fprintf(stderr, "orbivane: the connection to the X server was lost\n");
    // Whatever it calls may meet the lost connection again.
    if (std::function<void()> last = std::move(lastWords)) {
        lastWords = nullptr;
        last();
    }
    return 0;
}

} // namespace

void installXErrorHandler()
{
    XSetErrorHandler(reportXError);
    XSetIOErrorHandler(connectionLost);
    // A write to a connection the server has closed raises SIGPIPE, which
    // would end the game there, before Xlib sees the failed write and calls
    // connectionLost: the name being typed would be lost with it.
    std::signal(SIGPIPE, SIG_IGN);
}

void whenXConnectionLost(std::function<void()> last)
{
    lastWords = std::move(last);
}
