/*
 * Clones the spline animator of a rock's last node onto a detached node, then runs the clone at
 * any requested time to read a position without moving the rock.
 */
#include "rock_predictors.h"

#include "shell/globals.h"

ExactRockPath::ExactRockPath(Asteroid &rock)
{
    if (!rock.nodes || rock.nodes->empty())
        return;
    irr::scene::ISceneNode *moving = rock.nodes->back();
    for (irr::scene::ISceneNodeAnimator *animator : moving->getAnimators()) {
        if (animator->getType() != irr::scene::ESNAT_FOLLOW_SPLINE)
            continue;
        // Out of the scene: the node only carries the copy's answers.
        dummy_ = smgr->addEmptySceneNode(nullptr, -1);
        // Must precede remove(), which drops the scene's reference and would otherwise destroy the
        // node.
        dummy_->grab();
        dummy_->remove();
        path_ = animator->createClone(dummy_, smgr);
        return;
    }
}

ExactRockPath::ExactRockPath(ExactRockPath &&other) noexcept : dummy_(other.dummy_), path_(other.path_)
{
    // Emptied so the source's destructor cannot drop references now held here.
    other.dummy_ = nullptr;
    other.path_ = nullptr;
}

ExactRockPath::~ExactRockPath()
{
    if (path_)
        path_->drop();
    if (dummy_)
        dummy_->drop();
}

// Requires known(); each call repositions dummy_ despite being const.
irr::core::vector3df ExactRockPath::at(irr::u32 time) const
{
    path_->animateNode(dummy_, time);
    return dummy_->getPosition();
}
