#pragma once

#include <irrlicht.h>

// A node of which a scene holds one, under its root: `current` is the one
// made last, which clears it when it goes. Made again for another scene
// manager, or once the scene lost it.
template <typename Node> Node *singleNode(Node *&current, irr::scene::ISceneManager *manager)
{
    irr::scene::ISceneNode *root = manager->getRootSceneNode();
    if (!current || current->getSceneManager() != manager || current->getParent() != root) {
        current = new Node(root, manager);
        current->drop(); // the scene holds it
    }
    return current;
}
