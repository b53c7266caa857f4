/*
 * Starts timed effects and moves them on by the time since their start. ShowPoints and ShakeView
 * store start times and resting places in Overlord; UpdateFeedback works out each position,
 * strength and visibility afresh from these, and puts things back or removes them when their time
 * is over. ClearPoints removes the numbers at once, whatever their age.
 */
#include "game/Overlord.h"

#include "game/feedback.h"
#include "shell/globals.h"

#include <algorithm>
#include <cmath>

// The answers to the player's hits and losses: a rock's flash, the points of
// a destroyed rock where it died, and the shake and blink of a lost ship.

namespace
{

const irr::video::SColor pointsColour(255, 255, 214, 90);
const irr::video::SColor shadowColour(255, 0, 0, 0);

// How far the number has come, 0 to 1, at now.
irr::f32 share(irr::u32 since, irr::u32 length)
{
    // Held at 1 for times past the length: 100 of 200 gives 0.5, 300 of 200 gives 1.
    return std::min(1.0f, static_cast<irr::f32>(since) / static_cast<irr::f32>(length));
}

// The number keeps its full strength for the first half and fades in the second.
irr::u32 fadedAlpha(irr::f32 done)
{
    // A quarter of the way, 2 * 0.75 = 1.5 is clamped to 1 and gives 255; at three quarters, 2 *
    // 0.25 = 0.5 gives 127.
    return static_cast<irr::u32>(255.0f * std::clamp(2.0f * (1.0f - done), 0.0f, 1.0f));
}

irr::gui::IGUIStaticText *addLine(const std::wstring &text, const irr::core::rect<irr::s32> &box,
                                  irr::video::SColor colour)
{
    // The environment holds the element, so the pointer is good until remove is called on it.
    irr::gui::IGUIStaticText *line = env->addStaticText(text.c_str(), box, false, false, nullptr, -1, false);
    line->setOverrideColor(colour);
    line->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
    line->setNotClipped(true);
    return line;
}

} // namespace

void Overlord::ShowPoints(const irr::core::vector3df &at, irr::s32 points, unsigned now)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    // Without a camera the point has no place on the screen, and no number is shown.
    if (!camera)
        return;
    const irr::core::position2d<irr::s32> place =
        smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(at, camera);
    const std::wstring text = feedback::pointsText(points);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    // Without a font the size is estimated at 8 x 16 pixels a character, so four characters take
    // 32 x 16.
    const irr::core::dimension2d<irr::u32> size =
        font ? font->getDimension(text.c_str()) : irr::core::dimension2d<irr::u32>(8 * text.size(), 16);
    const irr::s32 w = static_cast<irr::s32>(size.Width) + 2;
    const irr::s32 h = static_cast<irr::s32>(size.Height);
    // Centred over the point and standing on it: at (100, 50), a box 34 wide and 16 high runs from
    // (83, 34) to (117, 50).
    irr::core::rect<irr::s32> box(place.X - w / 2, place.Y - h, place.X - w / 2 + w, place.Y);
    // Rocks that die together would print their numbers over each other: a
    // number that would cover one still rising goes above it.
    for (std::size_t tries = 0; tries <= pointsNumbers.size(); ++tries) {
        const auto covered =
            std::find_if(pointsNumbers.begin(), pointsNumbers.end(), [&](const PointsNumber &n) {
                return n.text->getAbsolutePosition().isRectCollided(box);
            });
        if (covered == pointsNumbers.end())
            break;
        // Sets the box's bottom on the other's top: a bottom of 50 over a top of 40 moves it by
        // -10. Edges that only touch do not count as collided.
        box += irr::core::position2d<irr::s32>(0, covered->text->getAbsolutePosition().UpperLeftCorner.Y -
                                                      box.LowerRightCorner.Y);
    }
    // At least one pixel, as a scale below 1 would truncate to 0 and hide the shadow behind the
    // number.
    const irr::s32 offset = std::max(1, static_cast<irr::s32>(guiScale));
    PointsNumber number;
    // The shadow is added first so that the number is drawn over it.
    number.shadow = addLine(text, box + irr::core::position2d<irr::s32>(offset, offset), shadowColour);
    number.text = addLine(text, box, pointsColour);
    number.startTime = now;
    // The starting place is kept, and UpdateFeedback measures the rise from it rather than from
    // the last position.
    number.box = box;
    pointsNumbers.push_back(number);
}

void Overlord::ShakeView(unsigned now)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    // The resting view is taken only when no shake is running. A second loss during a shake would
    // otherwise store the shifted camera as the place to return to.
    if (camera && !shaking) {
        cameraPosition = camera->getPosition();
        cameraTarget = camera->getTarget();
    }
    shaking = camera != nullptr;
    shakeStart = now;
    blinking = true;
    blinkStart = now;
}

irr::core::vector3df Overlord::ShakeOffset(irr::u32 since) const
{
    // The pixels wanted, in world units at the field's depth, fading out.
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    const irr::f32 distance = std::fabs(cameraPosition.Z);
    // The view's height at that distance, shared among the screen's pixels: a distance of 100, a
    // 90 degree field of view and 600 pixels give 200 / 600, about 0.33 units a pixel.
    const irr::f32 unitsPerPixel = 2.0f * distance * std::tan(camera->getFOV() / 2.0f) /
                                   static_cast<irr::f32>(std::max(1, screenHeight));
    const irr::f32 reach =
        feedback::shakePixels * guiScale * unitsPerPixel * (1.0f - share(since, feedback::shakeLength));
    const irr::f32 t = static_cast<irr::f32>(since);
    // Different rates for the two axes keep the view from swinging along one straight line.
    return irr::core::vector3df(reach * std::sin(t * 0.13f), reach * std::cos(t * 0.09f), 0.0f);
}

void Overlord::UpdateFeedback(unsigned now)
{
    for (Asteroid &rock : asteroids)
        if (rock.flashing && now - rock.flashStart > feedback::flashLength)
            rock.endFlash();

    const irr::f32 rise = static_cast<irr::f32>(feedback::pointsRise) * guiScale;
    for (auto it = pointsNumbers.begin(); it != pointsNumbers.end();) {
        // The unsigned difference stays right even when the clock wraps between the start and now.
        const irr::u32 since = now - it->startTime;
        if (since > feedback::pointsLength) {
            // Both elements go before the entry does, as it holds the pointers to them.
            it->text->remove();
            it->shadow->remove();
            it = pointsNumbers.erase(it);
            continue;
        }
        const irr::f32 done = share(since, feedback::pointsLength);
        // Negative because the screen's y grows downward: halfway through a rise of 40 gives -20.
        const irr::core::position2d<irr::s32> up(0, -static_cast<irr::s32>(std::lround(rise * done)));
        const irr::s32 offset = std::max(1, static_cast<irr::s32>(guiScale));
        it->text->setRelativePosition(it->box + up);
        it->shadow->setRelativePosition(it->box + up + irr::core::position2d<irr::s32>(offset, offset));
        const irr::u32 alpha = fadedAlpha(done);
        it->text->setOverrideColor(irr::video::SColor(alpha, pointsColour.getRed(), pointsColour.getGreen(),
                                                      pointsColour.getBlue()));
        // Three quarters of the number's strength, so 255 gives 191.
        it->shadow->setOverrideColor(irr::video::SColor(alpha * 3 / 4, 0, 0, 0));
        ++it;
    }

    if (shaking) {
        irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
        const irr::u32 since = now - shakeStart;
        if (since > feedback::shakeLength) {
            // Put back from the stored values, so no remainder of the last offset stays in the
            // view.
            camera->setPosition(cameraPosition);
            camera->setTarget(cameraTarget);
            shaking = false;
        } else {
            const irr::core::vector3df off = ShakeOffset(since);
            camera->setPosition(cameraPosition + off);
            // The target moves with the camera, so the view slides without turning.
            camera->setTarget(cameraTarget + off);
        }
    }

    if (blinking) {
        const irr::u32 since = now - blinkStart;
        blinking = since <= feedback::blinkLength;
        // Hidden first: 0 to 149 ms gives 0, out of sight, and 150 to 299 gives 1, in sight. Once
        // blinking is false the text is set visible, whichever half it stopped in.
        livesText->setVisible(!blinking || (since / feedback::blinkPeriod) % 2 == 1);
    }
}

void Overlord::ClearPoints()
{
    for (PointsNumber &number : pointsNumbers) {
        number.text->remove();
        number.shadow->remove();
    }
    // The pointers must not outlive the removed elements, or UpdateFeedback would move them in the
    // next frame.
    pointsNumbers.clear();
}
