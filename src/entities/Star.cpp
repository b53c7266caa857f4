/*
 * Gives a star a random size and a straight way down, but a billboard only if that way can come
 * into view. createShots() and reveal() make the same check with the same stored side.
 */
#include "entities/Star.h"

#include "assets/manifest.h"
#include "entities/backdrop.h"
#include "entities/paths.h"
#include "shell/globals.h"

#include <cstdlib>

Star::Star(irr::core::vector3df from, unsigned start) : Animated(start, 15000), startPosition(from)
{
    init();
}

namespace
{

const irr::f32 fall = -1400.0f;

// Half the diagonal of a star's square, which faces the camera whatever its turn.
irr::f32 reach(irr::f32 side)
{
    // The factor is half the root of 2, rounded up: a side of 6 gives 4.2432, just over the exact
    // 4.2426.
    return side * 0.7072f;
}

} // namespace

std::shared_ptr<NodeList> Star::createShots()
{
    auto list = std::make_shared<NodeList>();
    side = static_cast<irr::f32>(std::rand() % 5 + 2);
    if (backdropCanShow(startPosition, startPosition + irr::core::vector3df(0.0f, fall, 0.0f), reach(side)))
        list->push_back(addBatchedBackdropBillboard(side, side, asset::starTexture));
    return list;
}

void Star::reveal()
{
    // A star that already has its node returns here, so repeated calls add no second one.
    if (!nodes->empty() ||
        !backdropCanShow(startPosition, startPosition + irr::core::vector3df(0.0f, fall, 0.0f), reach(side)))
        return;
    nodes->push_back(addBatchedBackdropBillboard(side, side, asset::starTexture));
    follow();
}

irr::core::array<irr::core::vector3df> Star::calculateTragectory()
{
    return verticalPath(startPosition, fall);
}

bool Star::finished(unsigned now)
{
    return timeIsOver(now);
}
