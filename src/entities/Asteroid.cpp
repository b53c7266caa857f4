#include "entities/Asteroid.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "assets/textures.h"
#include "entities/paths.h"
#include "render/looks.h"
#include "render/meshes.h"
#include "shell/globals.h"

#include <cstdlib>

namespace
{
const char *const rockModels[] = {asset::rockModel1, asset::rockModel2, asset::rockModel3, asset::rockModel4};
// Radius of the stand-in for a rock whose model is missing: 20 units across,
// like the models, so that the scaled rock matches its hit box.
const irr::f32 standInRadius = 10.0f;

// The rock's picture lifted most of the way to white: the software renderer
// draws without lighting, so a flash there must be in the picture itself.
// Made once from the file and kept by the driver under a name of its own.
irr::video::ITexture *flashTexture()
{
    const char *const name = "flash:rocks/rock.jpg";
    if (irr::video::ITexture *made = driver->findTexture(name))
        return made;
    if (!gameTexture(asset::rockTexture))
        return nullptr;
    irr::video::IImage *image = driver->createImageFromFile(asset::rockTexture);
    if (!image)
        return nullptr;
    const irr::core::dimension2d<irr::u32> size = image->getDimension();
    for (irr::u32 y = 0; y < size.Height; ++y)
        for (irr::u32 x = 0; x < size.Width; ++x) {
            irr::video::SColor c = image->getPixel(x, y);
            c.set(c.getAlpha(), looks::flashLift(c.getRed()), looks::flashLift(c.getGreen()),
                  looks::flashLift(c.getBlue()));
            image->setPixel(x, y, c);
        }
    irr::video::ITexture *texture = driver->addTexture(name, image);
    image->drop();
    smoothMipMaps(texture);
    return texture;
}

const irr::video::SColor flashGlow(255, 255, 255, 255);
} // namespace

Asteroid::Asteroid(irr::core::vector3df from, unsigned start) : Asteroid(from, start, 0.0f) {}

Asteroid::Asteroid(irr::core::vector3df from, unsigned start, irr::f32 slant, int sizeClass)
    : Asteroid(from, start, slant, sizeClass, Flight())
{
}

namespace
{
unsigned drawFlight(const Asteroid::Flight &flight)
{
    const unsigned drawn =
        static_cast<unsigned>(std::rand() % static_cast<int>(15000 - flight.shortest)) + flight.shortest;
    return drawn < flight.atLeast ? flight.atLeast : drawn;
}
} // namespace

Asteroid::Asteroid(irr::core::vector3df from, unsigned start, irr::f32 slant, int sizeClass, Flight flight)
    : Animated(start, drawFlight(flight)), startPosition(from), drift(slant), fall(flight.fall),
      size(sizeClass)
{
    width = 60.0f;
    height = 60.0f;
    health = 20;
    damageNumber = 3;
    damage = {0, 2, 5, 0};
    destroyed = false;
    pointValue = 10;
    init();
}

std::shared_ptr<NodeList> Asteroid::createShots()
{
    auto list = std::make_shared<NodeList>();
    const int model = std::rand() % 4;
    const irr::core::vector3df origin(0.0f, 0.0f, 0.0f);
    const irr::core::vector3df unit(1.0f, 1.0f, 1.0f);
    irr::scene::ISceneNode *rock = addModelSceneNode(rockModels[model]);
    if (rock)
        modelFile = rockModels[model];
    // Without its model the rock still needs a body to fly, be hit and leave.
    if (!rock)
        rock = smgr->addSphereSceneNode(standInRadius, 16, nullptr, -1, origin, origin, unit);

    const int zAngle = std::rand() % 360;
    const int yAngle = std::rand() % 360;
    const int xAngle = std::rand() % 360;
    rock->setRotation(irr::core::vector3df(static_cast<irr::f32>(xAngle), static_cast<irr::f32>(yAngle),
                                           static_cast<irr::f32>(zAngle)));

    // The double 0.001 lies just above a thousandth and 0.001L just below it:
    // with the latter a rock of size 1000 would have 19 hit points, not 20.
    if (size == randomSize)
        size = std::rand() % (largestSize + 1);
    const long double f = static_cast<long double>(size) * 0.001;
    health = static_cast<irr::s32>(health * f);
    const long double g = 1.0L + f * 2.0L / 7.0L;
    width = static_cast<irr::f32>(width * g);
    height = static_cast<irr::f32>(height * g);
    pointValue = static_cast<irr::s32>(pointValue * g) * 10;
    const irr::f32 scale = static_cast<irr::f32>(3.0L * g);
    rock->setScale(irr::core::vector3df(scale, scale, scale));
    // Rocks come in above the view and leave below it, out of sight for about
    // half their flight: the box against the view's planes leaves those out,
    // where the engine's default test (against the box around the whole view
    // volume) draws them all, every vertex lit.
    rock->setAutomaticCulling(irr::scene::EAC_FRUSTUM_BOX);

    rock->setMaterialTexture(0, gameTexture(asset::rockTexture));
    rock->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    rock->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, true);
    rock->getMaterial(0).SpecularColor = irr::video::SColor(50, 50, 50, 50);
    looks::glow(rock, looks::rockGlow());
    smgr->setShadowColor(irr::video::SColor(150, 0, 0, 0));

    list->push_back(rock);
    return list;
}

irr::core::array<irr::core::vector3df> Asteroid::calculateTragectory()
{
    return slantedPath(startPosition, drift, fall);
}

void Asteroid::hitBy(int kind)
{
    const bool whole = !destroyed;
    isHit(kind);
    if (whole && destroyed)
        destroyedBy = kind;
}

void Asteroid::flash(unsigned now)
{
    flashStart = now;
    if (flashing)
        return;
    flashing = true;
    for (irr::scene::ISceneNode *node : *nodes) {
        if (irr::video::ITexture *bright = flashTexture())
            node->setMaterialTexture(0, bright);
        looks::glow(node, flashGlow);
    }
}

void Asteroid::endFlash()
{
    if (!flashing)
        return;
    flashing = false;
    for (irr::scene::ISceneNode *node : *nodes) {
        node->setMaterialTexture(0, gameTexture(asset::rockTexture));
        looks::glow(node, looks::rockGlow());
    }
}

const Outline &Asteroid::outline()
{
    if (!outline_) {
        const irr::scene::ISceneNode *rock = nodes->back();
        outline_ = std::make_shared<Outline>(
            modelFile ? modelOutline(modelFile, rock->getRotation(), rock->getScale()) : Outline());
    }
    return *outline_;
}

bool Asteroid::finished(unsigned now)
{
    return timeIsOver(now);
}
