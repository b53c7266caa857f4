/*
 * Hands out a shared parent node, remembered in one file-wide pointer until that node is
 * destroyed.
 */
#include "render/BillboardLayer.h"

#include "render/scene_single.h"

namespace
{
BillboardLayer *current = nullptr;
} // namespace

BillboardLayer::BillboardLayer(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager)
    : ISceneNode(parent, manager, -1)
{
    setAutomaticCulling(irr::scene::EAC_OFF);
}

BillboardLayer::~BillboardLayer()
{
    // Another layer's end must leave the remembered one in place.
    if (current == this)
        current = nullptr;
}

BillboardLayer *BillboardLayer::of(irr::scene::ISceneManager *manager)
{
    return singleNode(current, manager);
}
