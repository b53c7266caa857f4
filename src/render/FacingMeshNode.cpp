#include "render/FacingMeshNode.h"

FacingMeshNode::FacingMeshNode(irr::scene::IMesh *shape, irr::scene::ISceneNode *parent,
                               irr::scene::ISceneManager *manager)
    : IMeshSceneNode(parent, manager, -1)
{
    setMesh(shape);
}

FacingMeshNode::~FacingMeshNode()
{
    if (mesh_)
        mesh_->drop();
}

void FacingMeshNode::setMesh(irr::scene::IMesh *newMesh)
{
    if (!newMesh)
        return;
    newMesh->grab();
    if (mesh_)
        mesh_->drop();
    mesh_ = newMesh;
    box_ = mesh_->getBoundingBox();

    materials_.clear();
    kept_.clear();
    faces_.assign(mesh_->getMeshBufferCount(), {});
    for (irr::u32 i = 0; i < mesh_->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer *buffer = mesh_->getMeshBuffer(i);
        materials_.push_back(buffer->getMaterial());
        if (buffer->getIndexType() != irr::video::EIT_16BIT)
            continue;
        const irr::u16 *indices = buffer->getIndices();
        std::vector<Face> &planes = faces_[i];
        planes.reserve(buffer->getIndexCount() / 3);
        kept_.resize(irr::core::max_(kept_.size(), static_cast<std::size_t>(buffer->getIndexCount())));
        for (irr::u32 t = 0; t + 2 < buffer->getIndexCount(); t += 3) {
            const irr::core::vector3df a = buffer->getPosition(indices[t]);
            // The engine's rasteriser draws a triangle whose corners it sees
            // in this turn; a degenerate one gets a zero normal and is kept.
            irr::core::vector3df normal = (buffer->getPosition(indices[t + 1]) - a)
                                              .crossProduct(buffer->getPosition(indices[t + 2]) - a);
            normal.normalize();
            planes.push_back({normal, -normal.dotProduct(a)});
        }
    }
}

// Buffers added to the mesh after the node took it have no material of the node's.
irr::u32 FacingMeshNode::bufferCount() const
{
    return irr::core::min_(mesh_->getMeshBufferCount(), static_cast<irr::u32>(faces_.size()));
}

const irr::video::SMaterial &FacingMeshNode::materialOf(irr::u32 buffer)
{
    return readOnlyMaterials_ ? mesh_->getMeshBuffer(buffer)->getMaterial() : materials_[buffer];
}

irr::video::SMaterial &FacingMeshNode::getMaterial(irr::u32 i)
{
    if (i >= materials_.size())
        return ISceneNode::getMaterial(i);
    return materials_[i];
}

irr::u32 FacingMeshNode::getMaterialCount() const
{
    return materials_.size();
}

// The engine's test of a box against the view's planes (EAC_FRUSTUM_BOX)
// inverts the node's matrix and carries the six planes into the node's frame,
// for every rock in flight, in view or not. The same question asked in the
// world: for each plane, is the box's nearest point, its centre less its
// half-axes turned toward the plane, still outside?
bool FacingMeshNode::outOfView() const
{
    const irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera();
    if (!camera)
        return false;
    const irr::f32 *m = AbsoluteTransformation.pointer();
    const irr::core::vector3df half = box_.getExtent() * 0.5f;
    const irr::core::vector3df axes[3] = {irr::core::vector3df(m[0], m[1], m[2]) * half.X,
                                          irr::core::vector3df(m[4], m[5], m[6]) * half.Y,
                                          irr::core::vector3df(m[8], m[9], m[10]) * half.Z};
    irr::core::vector3df centre = box_.getCenter();
    AbsoluteTransformation.transformVect(centre);
    const irr::scene::SViewFrustum *view = camera->getViewFrustum();
    for (const irr::core::plane3df &plane : view->planes) {
        const irr::f32 reach = irr::core::abs_(plane.Normal.dotProduct(axes[0])) +
                               irr::core::abs_(plane.Normal.dotProduct(axes[1])) +
                               irr::core::abs_(plane.Normal.dotProduct(axes[2]));
        // A box that only grazes a plane is kept: rounding must never hide a visible rock.
        const irr::f32 distance = plane.getDistanceTo(centre);
        if (distance - reach > 1e-4f * (irr::core::abs_(distance) + reach))
            return true;
    }
    return false;
}

void FacingMeshNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    // The view test asked for is made here; the scene manager, which would
    // make it again its own way, is told there is none while the node registers.
    const irr::u32 culling = AutomaticCullingState;
    if (culling == irr::scene::EAC_FRUSTUM_BOX) {
        if (outOfView()) {
            ISceneNode::OnRegisterSceneNode();
            return;
        }
        AutomaticCullingState = irr::scene::EAC_OFF;
    }
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    bool solid = false, transparent = false;
    for (irr::u32 i = 0; mesh_ && video && i < bufferCount(); ++i) {
        const irr::video::IMaterialRenderer *renderer =
            video->getMaterialRenderer(materialOf(i).MaterialType);
        (renderer && renderer->isTransparent() ? transparent : solid) = true;
    }
    if (solid)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    if (transparent)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
    AutomaticCullingState = culling;
    ISceneNode::OnRegisterSceneNode();
}

void FacingMeshNode::render()
{
    drawnFaces_ = leftOutFaces_ = 0;
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera();
    if (!mesh_ || !video || !camera)
        return;
    video->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);

    // The camera in the model's own frame, where the faces' planes are.
    irr::core::matrix4 toModel;
    const bool invertible = AbsoluteTransformation.getInverse(toModel);
    irr::core::vector3df eye = camera->getAbsolutePosition();
    toModel.transformVect(eye);
    // A mirroring transformation turns round which side the driver sees as the front.
    const irr::f32 *m = AbsoluteTransformation.pointer();
    const irr::f32 determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                                 m[2] * (m[4] * m[9] - m[5] * m[8]);

    const irr::f32 side = determinant < 0.0f ? -1.0f : 1.0f;

    const bool transparentPass = SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT;
    for (irr::u32 i = 0; i < bufferCount(); ++i) {
        const irr::video::SMaterial &material = materialOf(i);
        const irr::video::IMaterialRenderer *renderer = video->getMaterialRenderer(material.MaterialType);
        if ((renderer && renderer->isTransparent()) != transparentPass)
            continue;
        video->setMaterial(material);
        irr::scene::IMeshBuffer *buffer = mesh_->getMeshBuffer(i);
        const std::vector<Face> &planes = faces_[i];
        // A buffer changed since the planes were made is drawn as it is now.
        if (!invertible || planes.empty() || planes.size() != buffer->getIndexCount() / 3 ||
            !material.BackfaceCulling || material.FrontfaceCulling) {
            video->drawMeshBuffer(buffer);
            drawnFaces_ += buffer->getIndexCount() / 3;
            continue;
        }
        const irr::u16 *indices = buffer->getIndices();
        irr::u16 *out = kept_.data();
        for (std::size_t t = 0; t < planes.size(); ++t, indices += 3)
            if (side * (planes[t].normal.dotProduct(eye) + planes[t].offset) >= 0.0f) {
                out[0] = indices[0];
                out[1] = indices[1];
                out[2] = indices[2];
                out += 3;
            }
        const irr::u32 count = static_cast<irr::u32>(out - kept_.data()) / 3;
        drawnFaces_ += count;
        leftOutFaces_ += static_cast<irr::u32>(planes.size()) - count;
        if (count)
            video->drawVertexPrimitiveList(buffer->getVertices(), buffer->getVertexCount(), kept_.data(),
                                           count, buffer->getVertexType(), irr::scene::EPT_TRIANGLES,
                                           irr::video::EIT_16BIT);
    }
}

// The engine's mesh node attributes, which its own mesh node reads back.
void FacingMeshNode::serializeAttributes(irr::io::IAttributes *out,
                                         irr::io::SAttributeReadWriteOptions *options) const
{
    IMeshSceneNode::serializeAttributes(out, options);
    out->addString("Mesh", SceneManager->getMeshCache()->getMeshName(mesh_).getPath().c_str());
    out->addBool("ReadOnlyMaterials", readOnlyMaterials_);
}
