#include "render/meshes.h"

#include "render/FacingMeshNode.h"

#include "assets/assets.h"
#include "shell/globals.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A buffer whose look a material can carry with the ambient colour in its
// vertices: lit, coloured by its vertices into the diffuse colour, all of one colour.
bool uniform(irr::scene::IMeshBuffer *buffer, irr::video::SColor &colour)
{
    const irr::video::SMaterial &material = buffer->getMaterial();
    if (buffer->getVertexType() != irr::video::EVT_STANDARD ||
        buffer->getIndexType() != irr::video::EIT_16BIT || !material.Lighting ||
        material.ColorMaterial != irr::video::ECM_DIFFUSE || buffer->getVertexCount() == 0)
        return false;
    const auto *vertices = static_cast<const irr::video::S3DVertex *>(buffer->getVertices());
    colour = vertices[0].Color;
    for (irr::u32 i = 1; i < buffer->getVertexCount(); ++i)
        if (vertices[i].Color != colour)
            return false;
    return true;
}

struct Group {
    irr::video::SMaterial material;
    bool carried; // the ambient colour in the vertices
    std::vector<irr::scene::IMeshBuffer *> buffers;
    irr::u32 vertexCount = 0;
};

irr::scene::SMeshBuffer *merged(const Group &group)
{
    auto *buffer = new irr::scene::SMeshBuffer();
    buffer->Material = group.material;
    buffer->Vertices.reallocate(group.vertexCount);
    for (irr::scene::IMeshBuffer *source : group.buffers) {
        const irr::u32 base = buffer->Vertices.size();
        const auto *vertices = static_cast<const irr::video::S3DVertex *>(source->getVertices());
        for (irr::u32 i = 0; i < source->getVertexCount(); ++i) {
            buffer->Vertices.push_back(vertices[i]);
            if (group.carried)
                buffer->Vertices.getLast().Color = source->getMaterial().AmbientColor;
        }
        const irr::u16 *indices = source->getIndices();
        for (irr::u32 i = 0; i < source->getIndexCount(); ++i)
            buffer->Indices.push_back(static_cast<irr::u16>(base + indices[i]));
    }
    buffer->recalculateBoundingBox();
    return buffer;
}

irr::scene::IAnimatedMesh *lean(irr::scene::IAnimatedMesh *model)
{
    irr::scene::IMesh *mesh = model->getMesh(0);
    std::vector<Group> groups;
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer *buffer = mesh->getMeshBuffer(i);
        irr::video::SColor colour;
        const bool carried = uniform(buffer, colour);
        irr::video::SMaterial material = buffer->getMaterial();
        if (carried) {
            material.ColorMaterial = irr::video::ECM_AMBIENT;
            material.DiffuseColor = colour;
            material.AmbientColor = irr::video::SColor(255, 255, 255, 255);
        }
        Group *home = nullptr;
        // Buffer 0 stays apart: it is material 0, which the game sets apart.
        if (carried && i != 0)
            for (std::size_t g = 1; g < groups.size() && !home; ++g)
                if (groups[g].carried && groups[g].material == material &&
                    groups[g].vertexCount + buffer->getVertexCount() <= 65535u)
                    home = &groups[g];
        if (!home) {
            groups.push_back(Group{material, carried, {}, 0});
            home = &groups.back();
        }
        home->buffers.push_back(buffer);
        home->vertexCount += buffer->getVertexCount();
    }

    auto *result = new irr::scene::SMesh();
    for (const Group &group : groups) {
        irr::scene::SMeshBuffer *buffer = merged(group);
        result->addMeshBuffer(buffer);
        buffer->drop();
    }
    result->recalculateBoundingBox();
    // Kept in the driver's vertex buffers, where a driver has them.
    result->setHardwareMappingHint(irr::scene::EHM_STATIC);
    auto *animated = new irr::scene::SAnimatedMesh(result, model->getMeshType());
    result->drop();
    return animated;
}

bool same(irr::scene::IMesh *a, irr::scene::IMesh *b)
{
    if (a->getMeshBufferCount() != b->getMeshBufferCount())
        return false;
    for (irr::u32 i = 0; i < a->getMeshBufferCount(); ++i) {
        irr::scene::IMeshBuffer *x = a->getMeshBuffer(i), *y = b->getMeshBuffer(i);
        if (x->getMaterial() != y->getMaterial() || x->getVertexCount() != y->getVertexCount() ||
            x->getIndexCount() != y->getIndexCount() ||
            std::memcmp(x->getVertices(), y->getVertices(),
                        x->getVertexCount() * sizeof(irr::video::S3DVertex)) != 0 ||
            std::memcmp(x->getIndices(), y->getIndices(), x->getIndexCount() * sizeof(irr::u16)) != 0)
            return false;
    }
    return true;
}

// The merged model is cached under a name that still opens the model's file,
// so that a saved scene, or anything else that loads a node's mesh again by
// its name, gets the model.
irr::io::path leanName(const char *file)
{
    const std::string name = file;
    const std::string::size_type slash = name.rfind('/');
    if (slash == std::string::npos)
        return ("./" + name).c_str();
    return (name.substr(0, slash) + "/./" + name.substr(slash + 1)).c_str();
}

} // namespace

irr::scene::IAnimatedMesh *leanMesh(const char *file)
{
    irr::scene::IAnimatedMesh *model = gameMesh(file);
    if (!model || driver->getDriverType() == irr::video::EDT_SOFTWARE || model->getFrameCount() != 1)
        return model;

    irr::scene::IMeshCache *cache = smgr->getMeshCache();
    const irr::io::path name = leanName(file);
    irr::scene::IAnimatedMesh *cached = cache->getMeshByName(name);
    // Made afresh each time (a thousand vertices, for a rock now and then) and
    // kept only if it differs from the one made before: nodes made earlier keep theirs.
    irr::scene::IAnimatedMesh *fresh = lean(model);
    if (cached && same(cached->getMesh(0), fresh->getMesh(0))) {
        fresh->drop();
        return cached;
    }
    if (cached)
        cache->removeMesh(cached);
    cache->addMesh(name, fresh);
    fresh->drop();
    return fresh;
}

irr::scene::ISceneNode *addModelSceneNode(const char *file)
{
    if (driver->getDriverType() != irr::video::EDT_SOFTWARE) {
        const irr::core::vector3df origin(0.0f, 0.0f, 0.0f);
        const irr::core::vector3df unit(1.0f, 1.0f, 1.0f);
        return smgr->addAnimatedMeshSceneNode(leanMesh(file), nullptr, -1, origin, origin, unit, false);
    }
    irr::scene::IAnimatedMesh *model = gameMesh(file);
    if (!model || !model->getMesh(0))
        return nullptr;
    auto *node = new FacingMeshNode(model->getMesh(0), smgr->getRootSceneNode(), smgr);
    node->drop(); // the scene holds it
    return node;
}
