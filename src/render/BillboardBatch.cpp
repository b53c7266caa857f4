#include "render/BillboardBatch.h"

#include "render/scene_single.h"

namespace
{

// 16-bit indices reach 65,535 vertices: four per billboard.
const irr::u32 billboardsPerCall = 16383;

// Corners as the engine's billboard orders them (2--1 above 3--0) and its
// two triangles, so that the batch draws the very pixels the engine's
// billboards would.
const irr::u16 cornerIndices[6] = {0, 2, 1, 0, 3, 2};

BillboardBatch *current = nullptr;

} // namespace

BatchedBillboard::BatchedBillboard(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager,
                                   BillboardBatch *owner, const irr::core::dimension2df &extent,
                                   irr::video::SColor colour)
    : IBillboardSceneNode(parent, manager, -1), batch_(owner), top_(colour), bottom_(colour)
{
    owner->grab();
    // The batch tests each billboard against the view itself.
    setAutomaticCulling(irr::scene::EAC_OFF);
    setSize(extent);
}

BatchedBillboard::~BatchedBillboard()
{
    batch_->drop();
}

void BatchedBillboard::OnRegisterSceneNode()
{
    // Joins the batch instead of the scene manager's lists, which would sort
    // thousands of entries a frame.
    if (IsVisible) {
        batch_->gather(this);
        ISceneNode::OnRegisterSceneNode();
    }
}

// A billboard that neither turns nor scales stands at its translation in
// its parent's frame. The engine multiplies the parent's matrix by one made
// from angles for thousands of stars a frame; its product with a pure
// translation comes to the parent's matrix with a new last column, summed in
// the engine's order for the same bits.
void BatchedBillboard::updateAbsolutePosition()
{
    if (!Parent || !upright_) {
        IBillboardSceneNode::updateAbsolutePosition();
        return;
    }
    const irr::core::matrix4 &parent = Parent->getAbsoluteTransformation();
    AbsoluteTransformation = parent;
    const irr::core::vector3df &t = RelativeTranslation;
    for (int k = 0; k < 4; ++k)
        AbsoluteTransformation[12 + k] =
            parent[k] * t.X + parent[4 + k] * t.Y + parent[8 + k] * t.Z + parent[12 + k];
}

void BatchedBillboard::setRotation(const irr::core::vector3df &rotation)
{
    IBillboardSceneNode::setRotation(rotation);
    noteUpright();
}

void BatchedBillboard::setScale(const irr::core::vector3df &scale)
{
    IBillboardSceneNode::setScale(scale);
    noteUpright();
}

void BatchedBillboard::noteUpright()
{
    upright_ = RelativeRotation == irr::core::vector3df(0.0f, 0.0f, 0.0f) &&
               RelativeScale == irr::core::vector3df(1.0f, 1.0f, 1.0f);
}

// Sizes as the engine's billboard keeps them: a zero edge becomes one unit.
void BatchedBillboard::setSize(const irr::core::dimension2df &newSize)
{
    size_ = newSize;
    if (irr::core::equals(size_.Width, 0.0f))
        size_.Width = 1.0f;
    topEdgeWidth_ = size_.Width;
    if (irr::core::equals(size_.Height, 0.0f))
        size_.Height = 1.0f;
    const irr::f32 half = (size_.Width + size_.Height) / 6;
    box_.MinEdge.set(-half, -half, -half);
    box_.MaxEdge.set(half, half, half);
    reach_ = 0.5f * irr::core::squareroot(size_.Width * size_.Width + size_.Height * size_.Height);
}

void BatchedBillboard::setSize(irr::f32 height, irr::f32 bottomEdgeWidth, irr::f32 topEdge)
{
    setSize(irr::core::dimension2df(bottomEdgeWidth, height));
    topEdgeWidth_ = irr::core::equals(topEdge, 0.0f) ? 1.0f : topEdge;
    const irr::f32 width = irr::core::max_(size_.Width, topEdgeWidth_);
    const irr::f32 half = (width + size_.Height) / 6;
    box_.MinEdge.set(-half, -half, -half);
    box_.MaxEdge.set(half, half, half);
    reach_ = 0.5f * irr::core::squareroot(width * width + size_.Height * size_.Height);
}

void BatchedBillboard::getSize(irr::f32 &height, irr::f32 &bottomEdgeWidth, irr::f32 &topEdge) const
{
    height = size_.Height;
    bottomEdgeWidth = size_.Width;
    topEdge = topEdgeWidth_;
}

void BatchedBillboard::setColor(const irr::video::SColor &overallColor)
{
    top_ = bottom_ = overallColor;
}

void BatchedBillboard::setColor(const irr::video::SColor &topColor, const irr::video::SColor &bottomColor)
{
    top_ = topColor;
    bottom_ = bottomColor;
}

void BatchedBillboard::getColor(irr::video::SColor &topColor, irr::video::SColor &bottomColor) const
{
    topColor = top_;
    bottomColor = bottom_;
}

// The engine's billboard attributes, which its own billboard reads back.
void BatchedBillboard::serializeAttributes(irr::io::IAttributes *out,
                                           irr::io::SAttributeReadWriteOptions *options) const
{
    IBillboardSceneNode::serializeAttributes(out, options);
    out->addFloat("Width", size_.Width);
    out->addFloat("TopEdgeWidth", topEdgeWidth_);
    out->addFloat("Height", size_.Height);
    out->addColor("Shade_Top", top_);
    out->addColor("Shade_Down", bottom_);
}

void BatchedBillboard::deserializeAttributes(irr::io::IAttributes *in,
                                             irr::io::SAttributeReadWriteOptions *options)
{
    IBillboardSceneNode::deserializeAttributes(in, options);
    setSize(in->getAttributeAsFloat("Height"), in->getAttributeAsFloat("Width"),
            in->getAttributeAsFloat("TopEdgeWidth"));
    top_ = in->getAttributeAsColor("Shade_Top");
    bottom_ = in->getAttributeAsColor("Shade_Down");
}

BillboardBatch::BillboardBatch(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager)
    : ISceneNode(parent, manager, -1)
{
    setAutomaticCulling(irr::scene::EAC_OFF);
    // Its billboards are saved with a scene, the batch itself is made anew.
    setIsDebugObject(true);
    indices_.reserve(std::size_t{6} * billboardsPerCall);
    for (irr::u32 i = 0; i < billboardsPerCall; ++i)
        for (irr::u16 corner : cornerIndices)
            indices_.push_back(static_cast<irr::u16>(4 * i + corner));
}

BillboardBatch::~BillboardBatch()
{
    if (current == this)
        current = nullptr;
}

// The scene holds it, and each of its billboards.
BillboardBatch *BillboardBatch::of(irr::scene::ISceneManager *manager)
{
    return singleNode(current, manager);
}

irr::scene::ESCENE_NODE_TYPE BillboardBatch::getType() const
{
    return static_cast<irr::scene::ESCENE_NODE_TYPE>(MAKE_IRR_ID('b', 'b', 'a', 't'));
}

void BillboardBatch::OnAnimate(irr::u32 timeMs)
{
    // A new frame: whatever was gathered and not drawn is stale by now.
    prepared_ = false;
    drawn_ = outOfView_ = calls_ = 0;
    ISceneNode::OnAnimate(timeMs);
}

void BillboardBatch::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    // The engine draws transparent nodes farthest first, measured from their
    // positions. The batch stands beyond everything, so that it comes first:
    // its additive blend commutes with the nebulae's, the only bodies behind
    // the stars, and everything nearer is drawn over it.
    if (irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera()) {
        const irr::f32 beyond = 2.0f * camera->getFarValue() + 1.0f;
        AbsoluteTransformation.setTranslation(camera->getAbsolutePosition() +
                                              irr::core::vector3df(0.0f, 0.0f, beyond));
    }
    SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

// The scene manager has placed the camera before it asks the nodes to
// register: the view is known by the first billboard of a frame.
bool BillboardBatch::prepare()
{
    drawn_ = outOfView_ = calls_ = 0;
    vertices_.clear();
    runs_.clear();
    irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera();
    if (!camera)
        return false;
    // The engine's billboard arithmetic, step by step, for identical corners.
    const irr::core::vector3df cameraAt = camera->getAbsolutePosition();
    const irr::core::vector3df up = camera->getUpVector();
    view_ = camera->getTarget() - cameraAt;
    view_.normalize();
    across_ = up.crossProduct(view_);
    if (across_.getLength() == 0)
        across_.set(up.Y, up.X, up.Z);
    across_.normalize();
    facing_ = view_ * -1.0f;
    for (int i = 0; i < irr::scene::SViewFrustum::VF_PLANE_COUNT; ++i)
        planes_[i] = camera->getViewFrustum()->planes[i];
    prepared_ = true;
    return true;
}

// Each billboard is taken in while the scene manager's walk has it at hand,
// so that drawing reads nothing but the vertices.
void BillboardBatch::gather(BatchedBillboard *billboard)
{
    if (!prepared_ && !prepare())
        return;
    const irr::core::vector3df at = billboard->getAbsolutePosition();

    // Out of view: every corner lies within its reach of the centre, so one
    // plane with the centre further out than that rules it out.
    for (const irr::core::plane3df &plane : planes_)
        if (plane.getDistanceTo(at) > billboard->reach_) {
            ++outOfView_;
            return;
        }

    const irr::u32 first = static_cast<irr::u32>(vertices_.size());
    if (runs_.empty() || *runs_.back().material != billboard->material_ ||
        first - runs_.back().first == 4 * billboardsPerCall)
        runs_.push_back({&billboard->material_, first});
    ++drawn_;

    const irr::core::vector3df topHalf = across_ * 0.5f * billboard->topEdgeWidth_;
    const irr::core::vector3df half = across_ * (0.5f * billboard->size_.Width);
    irr::core::vector3df down = half.crossProduct(view_);
    down.normalize();
    down *= 0.5f * billboard->size_.Height;

    vertices_.resize(first + 4);
    irr::video::S3DVertex *corner = &vertices_[first];
    const irr::video::SColor top = billboard->top_, bottom = billboard->bottom_;
    corner[0] = irr::video::S3DVertex(at + half + down, facing_, bottom, irr::core::vector2df(1.0f, 1.0f));
    corner[1] = irr::video::S3DVertex(at + topHalf - down, facing_, top, irr::core::vector2df(1.0f, 0.0f));
    corner[2] = irr::video::S3DVertex(at - topHalf - down, facing_, top, irr::core::vector2df(0.0f, 0.0f));
    corner[3] = irr::video::S3DVertex(at - half + down, facing_, bottom, irr::core::vector2df(0.0f, 1.0f));
}

void BillboardBatch::render()
{
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    if (prepared_ && video && !vertices_.empty()) {
        video->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const irr::u32 end =
                r + 1 < runs_.size() ? runs_[r + 1].first : static_cast<irr::u32>(vertices_.size());
            const irr::u32 count = end - runs_[r].first;
            ++calls_;
            video->setMaterial(*runs_[r].material);
            video->drawIndexedTriangleList(&vertices_[runs_[r].first], count, indices_.data(), count / 2);
        }
    }
    prepared_ = false;
}
