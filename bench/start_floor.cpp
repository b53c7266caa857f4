// The engine's floor under the game's start-up: a bare Irrlicht program that
// makes what the game's first frame shows, with the game's device parameters
// and the same engine set-up, and draws it once. The window caption it sets
// right after that frame is the mark the display benchmark times, as it times
// the game's own; then it keeps drawing until its window is closed.
//
// What it leaves out is the game's own work: settings, the controller and its
// lists, the sound, mip-map filtering, the first update.
//
// Run from a folder holding the game's assets: start_floor [opengl|software|software2]
#include "options.h"
#include "render/looks.h"

#include <X11/Xlib.h>
#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{

// Each star flies 1,400 units down in 15 s, as the game's do.
void addStar(irr::scene::ISceneManager *smgr, irr::video::ITexture *texture, irr::f32 x, irr::f32 y)
{
    const irr::video::SColor white(255, 255, 255, 255);
    const irr::f32 side = static_cast<irr::f32>(std::rand() % 5 + 2);
    const irr::core::vector3df from(x, y, 200.0f);
    irr::scene::IBillboardSceneNode *star = smgr->addBillboardSceneNode(
        nullptr, irr::core::dimension2d<irr::f32>(side, side), from, -1, white, white);
    star->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    star->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    star->setMaterialTexture(0, texture);

    const irr::core::vector3df to(x, y - 1400.0f, 200.0f);
    irr::core::array<irr::core::vector3df> points;
    points.push_back(from * 2.0f - to);
    points.push_back(from);
    points.push_back(to);
    irr::scene::ISceneNodeAnimator *path =
        smgr->createFollowSplineAnimator(-15000, points, 1000.0f / 15000.0f, 0.95f, false, false);
    star->addAnimator(path);
    path->drop();
}

// Pictures drawn only in 2D, fetched as the game fetches its screen pictures.
irr::video::ITexture *picture(irr::video::IVideoDriver *driver, const char *file)
{
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, true);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture *texture = driver->getTexture(file);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, false);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
    return texture;
}

// Mesa's GLX under a virtual display can raise an X error while the device is
// made; as in the game, it is let pass.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string renderer = argc > 1 ? argv[1] : "opengl";
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // With vsync, as the game starts.
    irr::SIrrlichtCreationParameters params = benchDeviceParameters(renderer);
    params.Vsync = true;
    XSetErrorHandler(ignoreXError);
    irr::IrrlichtDevice *device = irr::createDeviceEx(params);
    XSetErrorHandler(ignoreXError);
    if (!device) {
        std::fprintf(stderr, "start_floor: no \"%s\" device\n", renderer.c_str());
        return 1;
    }
    irr::video::IVideoDriver *driver = device->getVideoDriver();
    irr::scene::ISceneManager *smgr = device->getSceneManager();
    irr::gui::IGUIEnvironment *env = device->getGUIEnvironment();

    if (irr::gui::IGUIFont *font = env->getFont("fontlucida.png"))
        env->getSkin()->setFont(font, irr::gui::EGDF_DEFAULT);
    device->setResizable(true);
    if (driver->getDriverType() == irr::video::EDT_OPENGL)
        driver->disableFeature(irr::video::EVDF_MIP_MAP_AUTO_UPDATE);
    smgr->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f, 1.0f));

    const irr::video::SColor white(255, 255, 255, 255);
    irr::gui::IGUIStaticText *score =
        env->addStaticText(L"  ", irr::core::recti(600, 50, 750, 100), true, true, nullptr, -1, false);
    irr::gui::IGUIStaticText *lives =
        env->addStaticText(L"  ", irr::core::recti(50, 50, 100, 100), true, true, nullptr, -1, false);
    for (irr::gui::IGUIStaticText *text : {score, lives}) {
        text->setOverrideColor(white);
        text->setDrawBorder(false);
    }

    // A sprite, loaded as the game loads its sprites.
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, looks::spriteMipMaps(driver));
    irr::video::ITexture *starTexture = driver->getTexture("backgrounds/star.tga");
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
    for (int i = 0; i < 750; ++i)
        addStar(smgr, starTexture, static_cast<irr::f32>(-700 + std::rand() % 1400),
                static_cast<irr::f32>(std::rand() % 1000));

    env->addImage(picture(driver, "gui/title1.png"), irr::core::position2di(400 - 180, 600 / 7), true);
    const char *buttons[] = {"gui/smallnewgame.png", "gui/smallcontrols.png", "gui/smallquit.png"};
    const irr::s32 widths[] = {168, 159, 76};
    for (int i = 0; i < 3; ++i) {
        const irr::s32 top = 4 * 600 / 7 + 60 * i;
        irr::gui::IGUIButton *button =
            env->addButton(irr::core::recti(160, top, 160 + widths[i], top + 34), nullptr, 101 + i);
        button->setImage(picture(driver, buttons[i]));
        button->setUseAlphaChannel(true);
        button->setDrawBorder(false);
    }

    // The first nebula, made in the game's first update.
    const irr::u32 side = static_cast<irr::u32>(std::rand() % 1280);
    const irr::u32 height = side * 800 / 1280; // in whole units, as the game cuts it
    irr::scene::IBillboardSceneNode *nebula = smgr->addBillboardSceneNode(
        nullptr, irr::core::dimension2d<irr::f32>(static_cast<irr::f32>(side), static_cast<irr::f32>(height)),
        irr::core::vector3df(0.0f, 1500.0f, 300.0f), -1, white, white);
    nebula->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    nebula->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    nebula->setMaterialTexture(0, driver->getTexture("backgrounds/clouds1.png"));

    irr::scene::ICameraSceneNode *camera = smgr->addCameraSceneNode();
    camera->setPosition(irr::core::vector3df(0.0f, 70.0f, -800.0f));
    camera->setTarget(irr::core::vector3df(0.0f, 270.0f, 0.0f));
    camera->setFOV(irr::core::PI / 4.0f);

    irr::s32 shownFPS = -1;
    while (device->run()) {
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        env->drawAll();
        driver->endScene();
        const irr::s32 fps = driver->getFPS();
        if (fps != shownFPS) {
            std::wstring caption = L"Orbivane [";
            caption += driver->getName();
            caption += L"] fps: " + std::to_wstring(fps);
            device->setWindowCaption(caption.c_str());
            shownFPS = fps;
        }
    }
    device->drop();
    return 0;
}
