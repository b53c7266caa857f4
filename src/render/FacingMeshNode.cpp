#include "render/FacingMeshNode.h"

FacingMeshNode::FacingMeshNode(irr::scene::IMesh *mesh, irr::scene::ISceneNode *parent,
                               irr::scene::ISceneManager *manager)
    : IMeshSceneNode(parent, manager, -1)
{
    setMesh(mesh);
}

FacingMeshNode::~FacingMeshNode()
{
    if (mesh)
        mesh->drop();
}

void FacingMeshNode::setMesh(irr::scene::IMesh *newMesh)
{
    if (!newMesh)
        return;
    newMesh->grab();
    if (mesh)
        mesh->drop();
    mesh = newMesh;
    box = mesh->getBoundingBox();

    materials.clear();
    kept.clear();
    faces.assign(mesh->getMeshBufferCount(), {});
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer *buffer = mesh->getMeshBuffer(i);
        materials.push_back(buffer->getMaterial());
        if (buffer->getIndexType() != irr::video::EIT_16BIT)
            continue;
        const irr::u16 *indices = buffer->getIndices();
        std::vector<Face> &planes = faces[i];
        planes.reserve(buffer->getIndexCount() / 3);
        kept.resize(irr::core::max_(kept.size(), static_cast<std::size_t>(buffer->getIndexCount())));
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
    return irr::core::min_(mesh->getMeshBufferCount(), static_cast<irr::u32>(faces.size()));
}

const irr::video::SMaterial &FacingMeshNode::materialOf(irr::u32 buffer)
{
    return readOnlyMaterials ? mesh->getMeshBuffer(buffer)->getMaterial() : materials[buffer];
}

irr::video::SMaterial &FacingMeshNode::getMaterial(irr::u32 i)
{
    if (i >= materials.size())
        return ISceneNode::getMaterial(i);
    return materials[i];
}

irr::u32 FacingMeshNode::getMaterialCount() const
{
    return materials.size();
}

void FacingMeshNode::OnRegisterSceneNode()
{
    if (!IsVisible)
        return;
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    bool solid = false, transparent = false;
    for (irr::u32 i = 0; mesh && video && i < bufferCount(); ++i) {
        const irr::video::IMaterialRenderer *renderer =
            video->getMaterialRenderer(materialOf(i).MaterialType);
        (renderer && renderer->isTransparent() ? transparent : solid) = true;
    }
    if (solid)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    if (transparent)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
    ISceneNode::OnRegisterSceneNode();
}

void FacingMeshNode::render()
{
    drawnFaces = leftOutFaces = 0;
    irr::video::IVideoDriver *video = SceneManager->getVideoDriver();
    irr::scene::ICameraSceneNode *camera = SceneManager->getActiveCamera();
    if (!mesh || !video || !camera)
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
        irr::scene::IMeshBuffer *buffer = mesh->getMeshBuffer(i);
        const std::vector<Face> &planes = faces[i];
        // A buffer changed since the planes were made is drawn as it is now.
        if (!invertible || planes.empty() || planes.size() != buffer->getIndexCount() / 3 ||
            !material.BackfaceCulling || material.FrontfaceCulling) {
            video->drawMeshBuffer(buffer);
            drawnFaces += buffer->getIndexCount() / 3;
            continue;
        }
        const irr::u16 *indices = buffer->getIndices();
        irr::u16 *out = kept.data();
        for (std::size_t t = 0; t < planes.size(); ++t, indices += 3)
            if (side * (planes[t].normal.dotProduct(eye) + planes[t].offset) >= 0.0f) {
                out[0] = indices[0];
                out[1] = indices[1];
                out[2] = indices[2];
                out += 3;
            }
        const irr::u32 count = static_cast<irr::u32>(out - kept.data()) / 3;
        drawnFaces += count;
        leftOutFaces += static_cast<irr::u32>(planes.size()) - count;
        if (count)
            video->drawVertexPrimitiveList(buffer->getVertices(), buffer->getVertexCount(), kept.data(),
                                           count, buffer->getVertexType(), irr::scene::EPT_TRIANGLES,
                                           irr::video::EIT_16BIT);
    }
}

// The engine's mesh node attributes, which its own mesh node reads back.
void FacingMeshNode::serializeAttributes(irr::io::IAttributes *out,
                                         irr::io::SAttributeReadWriteOptions *options) const
{
    IMeshSceneNode::serializeAttributes(out, options);
    out->addString("Mesh", SceneManager->getMeshCache()->getMeshName(mesh).getPath().c_str());
    out->addBool("ReadOnlyMaterials", readOnlyMaterials);
}
