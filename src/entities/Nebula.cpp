/*
 * Shows a backdrop cloud of random size that moves down a straight path until its time is over.
 */
#include "entities/Nebula.h"

#include "assets/manifest.h"
#include "entities/backdrop.h"
#include "entities/paths.h"
#include "shell/globals.h"

#include <cstdlib>

Nebula::Nebula(irr::core::vector3df from, unsigned start) : Animated(start, 17000), startPosition(from)
{
    init();
}

std::shared_ptr<NodeList> Nebula::createShots()
{
    auto list = std::make_shared<NodeList>();
    const int w = std::rand() % 1280;
    // Keeps the 1280 by 800 proportion in whole numbers, rounding down: a w of 1000 gives 625.
    const int h = w * 800 / 1280;
    list->push_back(
        addBackdropBillboard(static_cast<irr::f32>(w), static_cast<irr::f32>(h), asset::nebulaTexture));
    return list;
}

irr::core::array<irr::core::vector3df> Nebula::calculateTragectory()
{
    return verticalPath(startPosition, -2400.0f);
}

bool Nebula::finished(unsigned now)
{
    return timeIsOver(now);
}
