#include "render/NearLights.h"

#include <algorithm>
#include <utility>

namespace
{

bool lit(irr::scene::ISceneNode *node)
{
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        if (node->getMaterial(i).Lighting)
            return true;
    return false;
}

// Squared distance from a point to the nearest point of a box.
irr::f32 squaredDistance(const irr::core::vector3df &at, const irr::core::aabbox3df &box)
{
    const irr::core::vector3df nearest(irr::core::clamp(at.X, box.MinEdge.X, box.MaxEdge.X),
                                       irr::core::clamp(at.Y, box.MinEdge.Y, box.MaxEdge.Y),
                                       irr::core::clamp(at.Z, box.MinEdge.Z, box.MaxEdge.Z));
    return at.getDistanceFromSQ(nearest);
}

} // namespace

NearLights::NearLights(irr::scene::ISceneManager *manager, irr::u32 atMost, irr::f32 reach)
    : scene_(manager), most_(atMost), reachInRadii_(reach)
{
}

void NearLights::OnPreRender(irr::core::array<irr::scene::ISceneNode *> &lightList)
{
    // The engine's own pick: the lights nearest the camera, as many as the driver holds.
    irr::core::vector3df eye;
    if (const irr::scene::ICameraSceneNode *camera = scene_->getActiveCamera())
        eye = camera->getAbsolutePosition();
    std::vector<std::pair<irr::f32, irr::scene::ISceneNode *>> byDistance;
    byDistance.reserve(lightList.size());
    for (irr::u32 i = 0; i < lightList.size(); ++i)
        byDistance.emplace_back(lightList[i]->getAbsolutePosition().getDistanceFromSQ(eye), lightList[i]);
    const std::size_t kept = std::min<std::size_t>(most_, byDistance.size());
    std::partial_sort(byDistance.begin(), byDistance.begin() + static_cast<std::ptrdiff_t>(kept),
                      byDistance.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    lightList.set_used(static_cast<irr::u32>(kept));
    lights_.clear();
    for (std::size_t i = 0; i < kept; ++i) {
        lightList[static_cast<irr::u32>(i)] = byDistance[i].second;
        const auto *light = static_cast<irr::scene::ILightSceneNode *>(byDistance[i].second);
        lights_.push_back({light->getLightData(), light->getRadius() * reachInRadii_});
    }
}

void NearLights::OnRenderPassPostRender(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
{
    // The engine has just handed the driver every light of the pick, in order.
    if (pass != irr::scene::ESNRP_LIGHT)
        return;
    held_.clear();
    for (irr::u32 i = 0; i < lights_.size(); ++i)
        held_.push_back(i);
}

void NearLights::OnNodePreRender(irr::scene::ISceneNode *node)
{
    if (!lit(node))
        return;
    const irr::core::aabbox3df box = node->getTransformedBoundingBox();
    wanted_.clear();
    for (irr::u32 i = 0; i < lights_.size(); ++i) {
        const Light &light = lights_[i];
        // Directional lights reach everything.
        if (light.data.Type == irr::video::ELT_DIRECTIONAL ||
            squaredDistance(light.data.Position, box) <= light.reach * light.reach)
            wanted_.push_back(i);
    }
    if (wanted_ == held_)
        return;
    irr::video::IVideoDriver *driver = scene_->getVideoDriver();
    // Some drivers clear the ambient light with their lights.
    const irr::video::SColorf ambient = scene_->getAmbientLight();
    driver->deleteAllDynamicLights();
    driver->setAmbientLight(ambient);
    for (irr::u32 i : wanted_)
        driver->addDynamicLight(lights_[i].data);
    held_.swap(wanted_);
}

void manageLights(irr::scene::ISceneManager *scene)
{
    irr::video::IVideoDriver *driver = scene->getVideoDriver();
    // On OpenGL, llvmpipe lights beyond a light's radius too: fewer lights
    // per node moved the late picture away from the engine's (1.27 to 1.70 %
    // RMSE, most of what the picture check allows).
    if (driver->getDriverType() != irr::video::EDT_BURNINGSVIDEO)
        return;
    // Two radii: beyond them a light adds nothing to be seen on Burning's
    // Video (the late picture's difference from the engine's stayed as it was).
    auto *manager = new NearLights(scene, driver->getMaximalDynamicLightAmount(), 2.0f);
    scene->setLightManager(manager);
    manager->drop();
}
