/*
 * Puts up a pair of texts, number and shadow, for each call of show, then moves and fades the
 * pairs on every update until their time is over. A pair's place and strength are worked out from
 * its starting box and its age, so updates may come at any rate.
 */
#include "ui/RisingPoints.h"

#include "shell/globals.h"

#include <algorithm>
#include <cmath>

namespace
{

const irr::video::SColor pointsColour(255, 255, 214, 90);
const irr::video::SColor shadowColour(255, 0, 0, 0);

// How far the number has come, 0 to 1.
irr::f32 share(irr::u32 since)
{
    return std::min(1.0f, static_cast<irr::f32>(since) / static_cast<irr::f32>(RisingPoints::length));
}

// The number keeps its full strength for the first half and fades in the second.
irr::u32 fadedAlpha(irr::f32 done)
{
    // At 450 of 600 milliseconds done is 0.75, so alpha is 255 * 0.5, cut to 127; up to 300 the
    // clamp holds it at 255.
    return static_cast<irr::u32>(255.0f * std::clamp(2.0f * (1.0f - done), 0.0f, 1.0f));
}

irr::gui::IGUIStaticText *addLine(const std::wstring &text, const irr::core::rect<irr::s32> &box,
                                  irr::video::SColor colour)
{
    irr::gui::IGUIStaticText *line = env->addStaticText(text.c_str(), box, false, false, nullptr, -1, false);
    line->setOverrideColor(colour);
    line->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
    line->setNotClipped(true);
    return line;
}

irr::core::position2d<irr::s32> shadowOffset(irr::f32 scale)
{
    // Cut to whole pixels but never 0, so that the shadow still shows at scales below 1.
    const irr::s32 offset = std::max(1, static_cast<irr::s32>(scale));
    return {offset, offset};
}

} // namespace

std::wstring RisingPoints::text(irr::s32 points)
{
    return L"+" + std::to_wstring(points);
}

void RisingPoints::show(irr::core::position2d<irr::s32> place, irr::s32 points, irr::u32 now, irr::f32 scale)
{
    const std::wstring line = text(points);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    const irr::core::dimension2d<irr::u32> size =
        font ? font->getDimension(line.c_str()) : irr::core::dimension2d<irr::u32>(8 * line.size(), 16);
    const irr::s32 w = static_cast<irr::s32>(size.Width) + 2;
    const irr::s32 h = static_cast<irr::s32>(size.Height);
    irr::core::rect<irr::s32> box(place.X - w / 2, place.Y - h, place.X - w / 2 + w, place.Y);
    // Rocks that die together would print their numbers over each other: a
    // number that would cover one still rising goes above it.
    for (std::size_t tries = 0; tries <= numbers_.size(); ++tries) {
        // Tested against where the numbers are now, not where they began. A shift may run into
        // another number, so the search repeats, at most once more than there are numbers.
        const auto covered = std::find_if(numbers_.begin(), numbers_.end(), [&](const Number &n) {
            return n.text->getAbsolutePosition().isRectCollided(box);
        });
        if (covered == numbers_.end())
            break;
        // The box's bottom lands on the covered number's top: a top of 200 and a bottom of 210
        // give a shift of -10. Boxes that only touch do not collide, so the same number is not
        // found again.
        box += irr::core::position2d<irr::s32>(0, covered->text->getAbsolutePosition().UpperLeftCorner.Y -
                                                      box.LowerRightCorner.Y);
    }
    Number number;
    // The shadow is added first because later siblings are drawn on top.
    number.shadow = addLine(line, box + shadowOffset(scale), shadowColour);
    number.text = addLine(line, box, pointsColour);
    number.startTime = now;
    number.box = box;
    numbers_.push_back(number);
}

void RisingPoints::update(irr::u32 now, irr::f32 scale)
{
    const irr::f32 risen = static_cast<irr::f32>(rise) * scale;
    for (auto it = numbers_.begin(); it != numbers_.end();) {
        // Unsigned, so the age stays right when the clock wraps past zero.
        const irr::u32 since = now - it->startTime;
        // At exactly length the number is still up, with an alpha of 0.
        if (since > length) {
            it->text->remove();
            it->shadow->remove();
            it = numbers_.erase(it);
            continue;
        }
        const irr::f32 done = share(since);
        const irr::core::position2d<irr::s32> up(0, -static_cast<irr::s32>(std::lround(risen * done)));
        // Set from the starting box, since adding to the current place would pile up the steps.
        it->text->setRelativePosition(it->box + up);
        it->shadow->setRelativePosition(it->box + up + shadowOffset(scale));
        const irr::u32 alpha = fadedAlpha(done);
        it->text->setOverrideColor(irr::video::SColor(alpha, pointsColour.getRed(), pointsColour.getGreen(),
                                                      pointsColour.getBlue()));
        it->shadow->setOverrideColor(irr::video::SColor(alpha * 3 / 4, 0, 0, 0));
        ++it;
    }
}

void RisingPoints::clear()
{
    for (Number &number : numbers_) {
        number.text->remove();
        number.shadow->remove();
    }
    numbers_.clear();
}
