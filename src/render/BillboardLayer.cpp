#include "render/BillboardLayer.h"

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
    if (current == this)
        current = nullptr;
}

BillboardLayer *BillboardLayer::of(irr::scene::ISceneManager *manager)
{
    irr::scene::ISceneNode *root = manager->getRootSceneNode();
    if (!current || current->getSceneManager() != manager || current->getParent() != root) {
        current = new BillboardLayer(root, manager);
        current->drop(); // the scene holds it
    }
    return current;
}
