#pragma once

#include <irrlicht.h>

// The parent of a scene's batched billboards. The engine takes a node out of
// its parent by walking the parent's list of children: with the star field's
// thousands among the root's children, every rock, shot and effect that went
// walked past them. Under a parent of their own the root keeps a few hundred,
// and the star that goes, the oldest, is the first of its list.
//
// It draws nothing and stands at the origin. It reports itself as an empty
// node, so a saved scene holds an empty node with the billboards in it, which
// the engine loads as ever.
class BillboardLayer : public irr::scene::ISceneNode
{
  public:
    BillboardLayer(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager);
    ~BillboardLayer() override;
    BillboardLayer(const BillboardLayer &) = delete;
    BillboardLayer &operator=(const BillboardLayer &) = delete;

    // The layer of manager's scene, made at the first call.
    static BillboardLayer *of(irr::scene::ISceneManager *manager);

    void render() override {}
    const irr::core::aabbox3df &getBoundingBox() const override { return box_; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_EMPTY; }

  private:
    irr::core::aabbox3df box_{0, 0, 0, 0, 0, 0};
};
