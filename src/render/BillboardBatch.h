#pragma once

#include <irrlicht.h>

#include <vector>

// Bodies that come in thousands (the star field) cost the engine a draw call,
// a material change and a place in the sorted transparent list each, more
// than the rest of a frame together. Such a body keeps a scene node of its
// own, moved by its animators as any node, but the node draws nothing: the
// batch gathers the nodes in view every frame and draws them all as one
// indexed triangle list.

class BillboardBatch;

// A camera-facing rectangle like the engine's billboard, drawn by its batch.
// It reports itself as a billboard, so a saved scene holds billboards that
// the engine loads and draws as ever.
class BatchedBillboard : public irr::scene::IBillboardSceneNode
{
  public:
    BatchedBillboard(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager,
                     BillboardBatch *batch, const irr::core::dimension2df &size, irr::video::SColor colour);
    ~BatchedBillboard() override;
    BatchedBillboard(const BatchedBillboard &) = delete;
    BatchedBillboard &operator=(const BatchedBillboard &) = delete;

    void OnRegisterSceneNode() override;
    void updateAbsolutePosition() override;
    void setRotation(const irr::core::vector3df &rotation) override;
    void setScale(const irr::core::vector3df &scale) override;
    void render() override {}
    const irr::core::aabbox3df &getBoundingBox() const override { return box_; }
    irr::video::SMaterial &getMaterial(irr::u32) override { return material_; }
    irr::u32 getMaterialCount() const override { return 1; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_BILLBOARD; }

    void setSize(const irr::core::dimension2df &size) override;
    void setSize(irr::f32 height, irr::f32 bottomEdgeWidth, irr::f32 topEdgeWidth) override;
    const irr::core::dimension2df &getSize() const override { return size_; }
    void getSize(irr::f32 &height, irr::f32 &bottomEdgeWidth, irr::f32 &topEdgeWidth) const override;
    void setColor(const irr::video::SColor &overallColor) override;
    void setColor(const irr::video::SColor &topColor, const irr::video::SColor &bottomColor) override;
    void getColor(irr::video::SColor &topColor, irr::video::SColor &bottomColor) const override;

    void serializeAttributes(irr::io::IAttributes *out,
                             irr::io::SAttributeReadWriteOptions *options = nullptr) const override;
    void deserializeAttributes(irr::io::IAttributes *in,
                               irr::io::SAttributeReadWriteOptions *options = nullptr) override;

  private:
    friend class BillboardBatch;

    void noteUpright();

    BillboardBatch *batch_;
    irr::video::SMaterial material_;
    irr::core::dimension2df size_;
    irr::f32 topEdgeWidth_ = 0.0f;
    irr::video::SColor top_, bottom_;
    irr::core::aabbox3df box_;
    // Half the diagonal of the larger edge and the height: no corner lies further from the centre.
    irr::f32 reach_ = 0.0f;
    // Neither turned nor scaled.
    bool upright_ = true;
};

class BillboardBatch : public irr::scene::ISceneNode
{
  public:
    BillboardBatch(irr::scene::ISceneNode *parent, irr::scene::ISceneManager *manager);
    ~BillboardBatch() override;
    BillboardBatch(const BillboardBatch &) = delete;
    BillboardBatch &operator=(const BillboardBatch &) = delete;

    // The batch of manager's scene, made at the first call.
    static BillboardBatch *of(irr::scene::ISceneManager *manager);

    // A billboard in the scene manager's walk: drawn this frame if in view.
    void gather(BatchedBillboard *billboard);

    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3df &getBoundingBox() const override { return box_; }
    irr::scene::ESCENE_NODE_TYPE getType() const override;

    // What the last frame did: billboards drawn, left out as out of view, and draw calls.
    irr::u32 drawnCount() const { return drawn_; }
    irr::u32 outOfViewCount() const { return outOfView_; }
    irr::u32 callCount() const { return calls_; }

  private:
    bool prepare();

    // Billboards of one material, from vertex `first` to the next run's.
    struct Run {
        const irr::video::SMaterial *material;
        irr::u32 first;
    };

    bool prepared_ = false;
    irr::core::vector3df view_, across_, facing_;
    irr::core::plane3df planes_[irr::scene::SViewFrustum::VF_PLANE_COUNT];
    std::vector<irr::video::S3DVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<irr::u16> indices_;
    irr::core::aabbox3df box_;
    irr::u32 drawn_ = 0;
    irr::u32 outOfView_ = 0;
    irr::u32 calls_ = 0;
};
