#pragma once

#include <irrlicht.h>

#include <list>
#include <memory>

using ParticleNodeList = std::list<irr::scene::IParticleSystemSceneNode *>;

// A short-lived effect of particle systems. The record is cheap to copy:
// copies share the systems and never duplicate or remove nodes.
class ParticleFX
{
  public:
    virtual std::shared_ptr<ParticleNodeList> createPnodes(irr::core::vector3df position) = 0;

    void init();
    void deleteEmitter();
    // A paused game's effects stand still. The engine's emitters draw from
    // its random numbers at each drawn frame, even one at the same time:
    // held while the pause lasts, they would otherwise make every effect
    // after a pause differ from the game without it.
    void holdEmitters();
    void releaseEmitters();

    std::shared_ptr<ParticleNodeList> pnodes;
    irr::scene::ILightSceneNode *light = nullptr;
    irr::u32 lifeTime = 0;
    irr::u32 emitTime = 0;
    irr::u32 startTime = 0;
    bool hasLight = false;
    bool emitterDeleted = false;
    // The emitters taken off during a pause, one per system; shared by copies.
    std::shared_ptr<std::list<irr::scene::IParticleEmitter *>> heldEmitters;

  protected:
    ParticleFX() = default;
    ParticleFX(const ParticleFX &) = default;
    ParticleFX &operator=(const ParticleFX &) = default;
    ~ParticleFX() = default;
};

// A small spray where a shot hits a rock.
class BulletHitSpray final : public ParticleFX
{
  public:
    BulletHitSpray(irr::core::vector3df position, unsigned now);
    BulletHitSpray(const BulletHitSpray &) = default;
    BulletHitSpray &operator=(const BulletHitSpray &) = default;
    ~BulletHitSpray() = default;

    std::shared_ptr<ParticleNodeList> createPnodes(irr::core::vector3df position) override;
};

// A flash of light with a burst of large particles and a shower of small ones.
class MediumExplosion final : public ParticleFX
{
  public:
    MediumExplosion(irr::core::vector3df position, unsigned now);
    MediumExplosion(const MediumExplosion &) = default;
    MediumExplosion &operator=(const MediumExplosion &) = default;
    ~MediumExplosion() = default;

    std::shared_ptr<ParticleNodeList> createPnodes(irr::core::vector3df position) override;
};
