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
    : IBillboardSceneNode(parent, manager, -1), batch(owner), top(colour), bottom(colour)
{
    owner->grab();
    // The batch tests each billboard against the view itself.
    setAutomaticCulling(irr::scene::EAC_OFF);
    setSize(extent);
}

BatchedBillboard::~BatchedBillboard()
{
    batch->drop();
}

void BatchedBillboard::OnRegisterSceneNode()
{
    // Joins the batch instead of the scene manager's lists, which would sort
    // thousands of entries a frame.
    if (IsVisible) {
        batch->gather(this);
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
    if (!Parent || !upright) {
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
    upright = RelativeRotation == irr::core::vector3df(0.0f, 0.0f, 0.0f) &&
              RelativeScale == irr::core::vector3df(1.0f, 1.0f, 1.0f);
}

// Sizes as the engine's billboard keeps them: a zero edge becomes one unit.
void BatchedBillboard::setSize(const irr::core::dimension2df &newSize)
{
    size = newSize;
    if (irr::core::equals(size.Width, 0.0f))
        size.Width = 1.0f;
    topEdgeWidth = size.Width;
    if (irr::core::equals(size.Height, 0.0f))
        size.Height = 1.0f;
    const irr::f32 half = (size.Width + size.Height) / 6;
    box.MinEdge.set(-half, -half, -half);
    box.MaxEdge.set(half, half, half);
    reach = 0.5f * irr::core::squareroot(size.Width * size.Width + size.Height * size.Height);
}

void BatchedBillboard::setSize(irr::f32 height, irr::f32 bottomEdgeWidth, irr::f32 topEdge)
{
    setSize(irr::core::dimension2df(bottomEdgeWidth, height));
    topEdgeWidth = irr::core::equals(topEdge, 0.0f) ? 1.0f : topEdge;
    const irr::f32 width = irr::core::max_(size.Width, topEdgeWidth);
    const irr::f32 half = (width + size.Height) / 6;
    box.MinEdge.set(-half, -half, -half);
    box.MaxEdge.set(half, half, half);
    reach = 0.5f * irr::core::squareroot(width * width + size.Height * size.Height);
}

void BatchedBillboard::getSize(irr::f32 &height, irr::f32 &bottomEdgeWidth, irr::f32 &topEdge) const
{
    height = size.Height;
    bottomEdgeWidth = size.Width;
    topEdge = topEdgeWidth;
}

void BatchedBillboard::setColor(const irr::video::SColor &overallColor)
{
    top = bottom = overallColor;
}

void BatchedBillboard::setColor(const irr::video::SColor &topColor, const irr::video::SColor &bottomColor)
{
    top = topColor;
    bottom = bottomColor;
}

void BatchedBillboard::getColor(irr::video::SColor &topColor, irr::video::SColor &bottomColor) const
{
    topColor = top;
    bottomColor = bottom;
}

// The engine's billboard attributes, which its own billboard reads back.
void BatchedBillboard::serializeAttributes(irr::io::IAttributes *out,
                                           irr::io::SAttributeReadWriteOptions *options) const
{
    IBillboardSceneNode::serializeAttributes(out, options);
    out->addFloat("Width", size.Width);
    out->addFloat("TopEdgeWidth", topEdgeWidth);
    out->addFloat("Height", size.Height);
    out->addColor("Shade_Top", top);
    out->addColor("Shade_Down", bottom);
}

void BatchedBillboard::deserializeAttributes(irr::io::IAttributes *in,
                                             irr::io::SAttributeReadWriteOptions *options)
{
    IBillboardSceneNode::deserializeAttributes(in, options);
    setSize(in->getAttributeAsFloat("Height"), in->getAttributeAsFloat("Width"),
            in->getAttributeAsFloat("TopEdgeWidth"));
    top = in->getAttributeAsColor("Shade_Top");
    bottom = in->getAttributeAsColor("Shade_Down");
}

BillboardBatch::BillboardBatch(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager)
    : ISceneNode(parent, manager, -1)
{
    setAutomaticCulling(irr::scene::EAC_OFF);
    // Its billboards are saved with a scene, the batch itself is made anew.
    setIsDebugObject(true);
    indices.reserve(std::size_t{6} * billboardsPerCall);
    for (irr::u32 i = 0; i < billboardsPerCall; ++i)
        for (irr::u16 corner : cornerIndices)
            indices.push_back(static_cast<irr::u16>(4 * i + corner));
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
    prepared = false;
    drawn = outOfView = calls = 0;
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
    drawn = outOfView = calls = 0;
    vertices.clear();
    runs.clear();
    irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera();
    if (!camera)
        return false;
    // The engine's billboard arithmetic, step by step, for identical corners.
    const irr::core::vector3df cameraAt = camera->getAbsolutePosition();
    const irr::core::vector3df up = camera->getUpVector();
    view = camera->getTarget() - cameraAt;
    view.normalize();
    across = up.crossProduct(view);
    if (across.getLength() == 0)
        across.set(up.Y, up.X, up.Z);
    across.normalize();
    facing = view * -1.0f;
    for (int i = 0; i < irr::scene::SViewFrustum::VF_PLANE_COUNT; ++i)
        planes[i] = camera->getViewFrustum()->planes[i];
    prepared = true;
    return true;
}

// Each billboard is taken in while the scene manager's walk has it at hand,
// so that drawing reads nothing but the vertices.
void BillboardBatch::gather(BatchedBillboard *billboard)
{
    if (!prepared && !prepare())
        return;
    const irr::core::vector3df at = billboard->getAbsolutePosition();

    // Out of view: every corner lies within its reach of the centre, so one
    // plane with the centre further out than that rules it out.
    for (const irr::core::plane3df &plane : planes)
        if (plane.getDistanceTo(at) > billboard->reach) {
            ++outOfView;
            return;
        }

    const irr::u32 first = static_cast<irr::u32>(vertices.size());
    if (runs.empty() || *runs.back().material != billboard->material ||
        first - runs.back().first == 4 * billboardsPerCall)
        runs.push_back({&billboard->material, first});
    ++drawn;

    const irr::core::vector3df topHalf = across * 0.5f * billboard->topEdgeWidth;
    const irr::core::vector3df half = across * (0.5f * billboard->size.Width);
    irr::core::vector3df down = half.crossProduct(view);
    down.normalize();
    down *= 0.5f * billboard->size.Height;

    vertices.resize(first + 4);
    irr::video::S3DVertex *corner = &vertices[first];
    const irr::video::SColor top = billboard->top, bottom = billboard->bottom;
    corner[0] = irr::video::S3DVertex(at + half + down, facing, bottom, irr::core::vector2df(1.0f, 1.0f));
    corner[1] = irr::video::S3DVertex(at + topHalf - down, facing, top, irr::core::vector2df(1.0f, 0.0f));
    corner[2] = irr::video::S3DVertex(at - topHalf - down, facing, top, irr::core::vector2df(0.0f, 0.0f));
    corner[3] = irr::video::S3DVertex(at - half + down, facing, bottom, irr::core::vector2df(0.0f, 1.0f));
}

void BillboardBatch::render()
{
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    if (prepared && video && !vertices.empty()) {
        video->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const irr::u32 end =
                r + 1 < runs.size() ? runs[r + 1].first : static_cast<irr::u32>(vertices.size());
            const irr::u32 count = end - runs[r].first;
            ++calls;
            video->setMaterial(*runs[r].material);
            video->drawIndexedTriangleList(&vertices[runs[r].first], count, indices.data(), count / 2);
        }
    }
    prepared = false;
}
