/*
 * Turns hits and losses into short effects timed from the moment they began. showPoints and
 * answerLoss only start them; update, called with the current time, moves them on and ends them.
 * The ages are unsigned differences, which stay right when the timer wraps.
 */
#include "game/HitAnswers.h"

#include "game/feedback.h"
#include "shell/globals.h"

#include <algorithm>
#include <cmath>

void HitAnswers::showPoints(const irr::core::vector3df &at, irr::s32 points, irr::u32 now, irr::f32 scale)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    if (!camera)
        return;
    points_.show(smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(at, camera), points,
                 now, scale);
}

void HitAnswers::answerLoss(irr::u32 now)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    // A second loss during a shake restarts its clock but keeps the stored view: the camera is
    // displaced by then, and storing that would make the offset permanent.
    if (camera && !shaking_) {
        cameraPosition_ = camera->getPosition();
        cameraTarget_ = camera->getTarget();
    }
    shaking_ = camera != nullptr;
    shakeStart_ = now;
    blinking_ = true;
    blinkStart_ = now;
}

irr::core::vector3df HitAnswers::shakeOffset(irr::u32 since, irr::s32 screenHeight, irr::f32 scale) const
{
    // The pixels wanted, in world units at the field's depth, fading out.
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    const irr::f32 distance = std::fabs(cameraPosition_.Z);
    // The view's height at that distance divided by the screen's: at distance 300 with a 90 degree
    // angle it is 600 units, so on 600 pixels each is one unit.
    const irr::f32 unitsPerPixel = 2.0f * distance * std::tan(camera->getFOV() / 2.0f) /
                                   static_cast<irr::f32>(std::max(1, screenHeight));
    const irr::f32 done =
        std::min(1.0f, static_cast<irr::f32>(since) / static_cast<irr::f32>(feedback::shakeLength));
    const irr::f32 reach = feedback::shakePixels * scale * unitsPerPixel * (1.0f - done);
    const irr::f32 t = static_cast<irr::f32>(since);
    return irr::core::vector3df(reach * std::sin(t * 0.13f), reach * std::cos(t * 0.09f), 0.0f);
}

void HitAnswers::update(irr::u32 now, irr::s32 screenHeight, irr::f32 scale,
                        irr::gui::IGUIStaticText *livesText)
{
    points_.update(now, scale);

    if (shaking_) {
        irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
        const irr::u32 since = now - shakeStart_;
        if (since > feedback::shakeLength) {
            camera->setPosition(cameraPosition_);
            camera->setTarget(cameraTarget_);
            shaking_ = false;
        } else {
            const irr::core::vector3df off = shakeOffset(since, screenHeight, scale);
            camera->setPosition(cameraPosition_ + off);
            camera->setTarget(cameraTarget_ + off);
        }
    }

    if (blinking_) {
        const irr::u32 since = now - blinkStart_;
        blinking_ = since <= feedback::blinkLength;
        // Hidden in even periods, so the blink starts at once; on the update that ends it, this
        // line leaves the text visible.
        livesText->setVisible(!blinking_ || (since / feedback::blinkPeriod) % 2 == 1);
    }
}
