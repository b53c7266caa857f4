#pragma once

#include <irrlicht.h>

#include <vector>

// Lights each node only with the lights that reach it. The engine picks the
// lights nearest the camera, as many as the driver holds, and lights every
// vertex of every lit node with all of them: a late game's rocks, most of
// them far up the field from the shots and blasts by the ship, paid for
// lights that add next to nothing to them. This manager keeps the engine's
// pick and, before each lit node is drawn, hands the driver only the picked
// lights within their reach of the node's box.
class NearLights : public irr::scene::ILightManager
{
  public:
    // `most`: how many lights the engine would hand the driver (its
    // getMaximalDynamicLightAmount()). A light reaches as far as its radius
    // times `reachInRadii`.
    NearLights(irr::scene::ISceneManager *scene, irr::u32 most, irr::f32 reachInRadii);

    void OnPreRender(irr::core::array<irr::scene::ISceneNode *> &lightList) override;
    void OnPostRender() override {}
    void OnRenderPassPreRender(irr::scene::E_SCENE_NODE_RENDER_PASS) override {}
    void OnRenderPassPostRender(irr::scene::E_SCENE_NODE_RENDER_PASS pass) override;
    void OnNodePreRender(irr::scene::ISceneNode *node) override;
    void OnNodePostRender(irr::scene::ISceneNode *) override {}

  private:
    struct Light {
        irr::video::SLight data;
        irr::f32 reach;
    };

    irr::scene::ISceneManager *scene_;
    irr::u32 most_;
    irr::f32 reachInRadii_;
    std::vector<Light> lights_;  // this frame's pick, nearest the camera first
    std::vector<irr::u32> held_; // those the driver holds now, by place in `lights_`
    std::vector<irr::u32> wanted_;
};

// On Burning's Video, which lights every vertex itself, the scene's lights
// go through NearLights.
void manageLights(irr::scene::ISceneManager *scene);
