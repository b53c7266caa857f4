/*
 * Gives the Animated base one small square billboard drawn through the shared batch, a straight
 * downward path and an end decided by time.
 */
#include "entities/Star.h"

#include "assets/manifest.h"
#include "entities/backdrop.h"
#include "entities/paths.h"
#include "shell/globals.h"

#include <cstdlib>

Star::Star(irr::core::vector3df startPosition, unsigned startTime)
    : Animated(startTime, 15000), startPosition(startPosition)
{
    init();
}

std::shared_ptr<NodeList> Star::createShots()
{
    auto list = std::make_shared<NodeList>();
    // The remainder is 0 to 4, so sides are whole numbers from 2 to 6.
    const irr::f32 side = static_cast<irr::f32>(std::rand() % 5 + 2);
    list->push_back(addBatchedBackdropBillboard(side, side, asset::starTexture));
    return list;
}

irr::core::array<irr::core::vector3df> Star::calculateTragectory()
{
    return verticalPath(startPosition, -1400.0f);
}

bool Star::finished(unsigned now)
{
    return timeIsOver(now);
}
