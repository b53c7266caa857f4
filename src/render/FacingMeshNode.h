#pragma once

#include <irrlicht.h>

#include <vector>

// A mesh node for Irrlicht's software renderer, which clips and projects
// every triangle it is handed, the half that faces away included, before
// its rasteriser throws that half out. This node hands it only the faces
// whose front the camera can see. It reports itself as the engine's mesh
// node, so a saved scene holds a mesh node that the engine loads and draws
// as ever.
class FacingMeshNode : public irr::scene::IMeshSceneNode
{
  public:
    FacingMeshNode(irr::scene::IMesh *mesh, irr::scene::ISceneNode *parent,
                   irr::scene::ISceneManager *manager);
    ~FacingMeshNode() override;
    FacingMeshNode(const FacingMeshNode &) = delete;
    FacingMeshNode &operator=(const FacingMeshNode &) = delete;

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df &getBoundingBox() const override { return box_; }
    irr::video::SMaterial &getMaterial(irr::u32 i) override;
    irr::u32 getMaterialCount() const override;
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_MESH; }

    void setMesh(irr::scene::IMesh *mesh) override;
    irr::scene::IMesh *getMesh() override { return mesh_; }
    irr::scene::IShadowVolumeSceneNode *addShadowVolumeSceneNode(const irr::scene::IMesh * = nullptr,
                                                                 irr::s32 = -1, bool = true,
                                                                 irr::f32 = 1000.0f) override
    {
        return nullptr;
    }
    void setReadOnlyMaterials(bool readOnly) override { readOnlyMaterials_ = readOnly; }
    bool isReadOnlyMaterials() const override { return readOnlyMaterials_; }

    void serializeAttributes(irr::io::IAttributes *out,
                             irr::io::SAttributeReadWriteOptions *options = nullptr) const override;

    // Triangles handed to the driver by the last render, and those left out as facing away.
    irr::u32 drawnFaceCount() const { return drawnFaces_; }
    irr::u32 leftOutFaceCount() const { return leftOutFaces_; }

  private:
    // A triangle's plane: the side its front faces, at unit length, and the
    // offset that makes normal.dot(p) + offset the distance of p in front.
    struct Face {
        irr::core::vector3df normal;
        irr::f32 offset;
    };

    irr::u32 bufferCount() const;
    bool outOfView() const;
    const irr::video::SMaterial &materialOf(irr::u32 buffer);

    irr::scene::IMesh *mesh_ = nullptr;
    irr::core::array<irr::video::SMaterial> materials_;
    // Per buffer, per triangle; empty for a buffer drawn whole.
    std::vector<std::vector<Face>> faces_;
    // The triangles of one buffer that face the camera, room for the largest buffer.
    std::vector<irr::u16> kept_;
    irr::core::aabbox3df box_;
    bool readOnlyMaterials_ = false;
    irr::u32 drawnFaces_ = 0;
    irr::u32 leftOutFaces_ = 0;
};
