#pragma once

#include <irrlicht.h>

// How the interface fits the window: the size the screens were laid out
// for and the interface's scale it gives (against an 800 x 600 window), and
// the size the mouse pointer's place is measured in: the window's, as the
// screens are laid out, or while a replay plays, the recorded window's.
class WindowFit
{
  public:
    WindowFit() = default;
    // Laid out for size, and the pointer measured in w x h.
    WindowFit(irr::core::dimension2d<irr::u32> size, irr::s32 w, irr::s32 h);

    // Whether the screens must be laid out again for size: it is another
    // than the last, and some size at all (a minimised window can report
    // none, and keeps the last layout). If so, it and its scale are taken.
    bool takeSize(irr::core::dimension2d<irr::u32> size);
    irr::f32 scale() const { return scale_; }

    // Whether the pointer was measured in another size than w x h; it is
    // measured in this one from now on.
    bool measurePointerIn(irr::s32 w, irr::s32 h);
    irr::s32 pointerWidth() const { return pointerWidth_; }
    irr::s32 pointerHeight() const { return pointerHeight_; }
    // The pointer at (x, y) as a share of the width and height it is measured in.
    irr::core::vector3df pointerShare(irr::s32 x, irr::s32 y) const;

  private:
    irr::core::dimension2d<irr::u32> laidOutFor_;
    irr::f32 scale_ = 1.0f;
    irr::s32 pointerWidth_ = 0;
    irr::s32 pointerHeight_ = 0;
};
