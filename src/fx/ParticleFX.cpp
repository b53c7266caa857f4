#include "fx/ParticleFX.h"

#include "assets/manifest.h"
#include "assets/textures.h"
#include "render/looks.h"
#include "shell/globals.h"

namespace
{

struct SystemLook {
    bool box;
    irr::core::aabbox3df corners;
    irr::core::vector3df direction;
    irr::u32 minRate, maxRate;
    irr::u32 minLife, maxLife;
    irr::s32 maxAngle;
    irr::f32 minSize, maxSize;
    irr::u32 fadeTime;
    const char *texture;
};

// Opaque white: where the systems are drawn by vertex alpha, particles that
// started at alpha 0 (and faded towards 0) would never be seen; where they
// add their light, the fade takes their colour to black with the alpha.
const irr::video::SColor startColour(255, 255, 255, 255);

const SystemLook spray = {
    false, irr::core::aabbox3df(), irr::core::vector3df(0.0f, -0.3f, 0.0f), 25, 50, 300, 900, 45, 5.0f, 10.0f,
    100,   asset::sparkTexture};
// The corners go to the emitter as listed, not sorted into a min and max edge.
// The fireball picture is cut to what shows of the ball: its particles are
// smaller by as much (assets/manifest.h).
// The large particles fade over their longest life: a fade of 1500 ms on
// particles that live 400 to 500 ms had them born at a third of their colour
// and alpha, a faint glow where a fireball belongs.
const SystemLook fireball = {true,
                             irr::core::aabbox3df(5, -5, 5, -5, 1, 0),
                             irr::core::vector3df(0.0f, -0.05f, 0.0f),
                             45,
                             60,
                             400,
                             500,
                             360,
                             100.0f * asset::fireballCut,
                             200.0f * asset::fireballCut,
                             500,
                             asset::fireballTexture};
const SystemLook sparks = {true,
                           irr::core::aabbox3df(3, -3, 3, -3, 3, -3),
                           irr::core::vector3df(0.0f, -0.3f, 0.0f),
                           500,
                           1000,
                           300,
                           900,
                           360,
                           5.0f * asset::fireballCut,
                           10.0f * asset::fireballCut,
                           100,
                           asset::fireballTexture};

irr::scene::IParticleSystemSceneNode *buildSystem(const SystemLook &look,
                                                  const irr::core::vector3df &position)
{
    irr::scene::IParticleSystemSceneNode *system =
        smgr->addParticleSystemSceneNode(false, nullptr, -1, irr::core::vector3df(0, 0, 0),
                                         irr::core::vector3df(0, 0, 0), irr::core::vector3df(1, 1, 1));

    const irr::core::dimension2df minSize(look.minSize, look.minSize);
    const irr::core::dimension2df maxSize(look.maxSize, look.maxSize);
    irr::scene::IParticleEmitter *emitter =
        look.box
            ? static_cast<irr::scene::IParticleEmitter *>(system->createBoxEmitter(
                  look.corners, look.direction, look.minRate, look.maxRate, startColour, startColour,
                  look.minLife, look.maxLife, look.maxAngle, minSize, maxSize))
            : system->createPointEmitter(look.direction, look.minRate, look.maxRate, startColour, startColour,
                                         look.minLife, look.maxLife, look.maxAngle, minSize, maxSize);
    system->setEmitter(emitter);
    emitter->drop();

    irr::scene::IParticleAffector *fade =
        system->createFadeOutParticleAffector(irr::video::SColor(0, 0, 0, 0), look.fadeTime);
    system->addAffector(fade);
    fade->drop();

    system->setPosition(position);
    system->setScale(irr::core::vector3df(2.0f, 2.0f, 2.0f));
    system->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    system->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
    system->setMaterialTexture(0, gameTexture(look.texture, looks::spriteMipMaps(driver)));
    system->setMaterialType(looks::particleMaterial(driver));
    return system;
}

} // namespace

void ParticleFX::init()
{
    emitterDeleted = false;
}

void ParticleFX::holdEmitters()
{
    if (emitterDeleted || heldEmitters)
        return;
    heldEmitters = std::make_shared<std::list<irr::scene::IParticleEmitter *>>();
    for (irr::scene::IParticleSystemSceneNode *system : *pnodes) {
        irr::scene::IParticleEmitter *emitter = system->getEmitter();
        if (emitter)
            emitter->grab();
        heldEmitters->push_back(emitter);
        system->setEmitter(nullptr);
    }
}

void ParticleFX::releaseEmitters()
{
    if (!heldEmitters)
        return;
    auto emitter = heldEmitters->begin();
    for (irr::scene::IParticleSystemSceneNode *system : *pnodes) {
        if (emitter == heldEmitters->end())
            break;
        if (*emitter) {
            system->setEmitter(*emitter);
            (*emitter)->drop();
        }
        ++emitter;
    }
    heldEmitters.reset();
}

void ParticleFX::deleteEmitter()
{
    releaseEmitters();
    if (emitterDeleted)
        return;
    if (hasLight)
        light->remove();
    for (irr::scene::IParticleSystemSceneNode *system : *pnodes) {
        system->setEmitter(nullptr);
        // The particles alive finish their lives; the engine then deletes the node.
        irr::scene::ISceneNodeAnimator *expiry = smgr->createDeleteAnimator(800);
        system->addAnimator(expiry);
        expiry->drop();
    }
    emitterDeleted = true;
}

BulletHitSpray::BulletHitSpray(irr::core::vector3df position, unsigned now)
{
    lifeTime = 1000;
    emitTime = 100;
    hasLight = false;
    pnodes = createPnodes(position);
    startTime = now;
}

std::shared_ptr<ParticleNodeList> BulletHitSpray::createPnodes(irr::core::vector3df position)
{
    auto list = std::make_shared<ParticleNodeList>();
    list->push_back(buildSystem(spray, position));
    init();
    return list;
}

MediumExplosion::MediumExplosion(irr::core::vector3df position, unsigned now)
{
    lifeTime = 1500;
    emitTime = 100;
    hasLight = true;
    pnodes = createPnodes(position);
    startTime = now;
}

std::shared_ptr<ParticleNodeList> MediumExplosion::createPnodes(irr::core::vector3df position)
{
    light = smgr->addLightSceneNode(nullptr, position, irr::video::SColorf(0.87f, 0.71f, 0.52f, 1.0f), 100.0f,
                                    -1);
    auto list = std::make_shared<ParticleNodeList>();
    list->push_back(buildSystem(fireball, position));
    list->push_back(buildSystem(sparks, position));
    init();
    return list;
}
