#include "shell/frame.h"

#include "game/Overlord.h"
#include "shell/globals.h"

irr::f32 frameDelta(irr::u32 now, irr::u32 previous)
{
    const irr::u32 elapsed = now - previous;
    return static_cast<irr::f32>(elapsed) * 0.001f;
}

std::wstring makeCaption(const wchar_t *driverName, irr::s32 fps)
{
    std::wstring caption = L"Orbivane [";
    caption += driverName;
    caption += L"] fps: ";
    caption += std::to_wstring(fps);
    return caption;
}

void runFrame(Overlord &overlord, FrameClock &clock)
{
    const irr::u32 now = device->getTimer()->getTime();
    const irr::f32 delta = frameDelta(now, clock.previousTime);

    overlord.UpdateState(now, delta);
    overlord.UpdateWorld(now, delta);
    if (overlord.gameState == 1)
        overlord.UpdatePlayer(now, delta);

    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    env->drawAll();
    driver->endScene();

    const irr::s32 fps = driver->getFPS();
    if (fps != clock.lastFPS) {
        device->setWindowCaption(makeCaption(driver->getName(), fps).c_str());
        clock.lastFPS = fps;
    }
    clock.previousTime = now;
}
