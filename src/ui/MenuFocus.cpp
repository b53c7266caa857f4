#include "ui/MenuFocus.h"

#include "shell/MyEventReceiver.h"
#include "shell/globals.h"

#include <algorithm>
#include <cmath>

// Drawn over everything else of its screen, around whatever item it is given.
class MenuFocus::Frame : public irr::gui::IGUIElement
{
  public:
    Frame(irr::gui::IGUIEnvironment *environment, irr::f32 scale)
        : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                      environment->getRootGUIElement()->getAbsolutePosition())
    {
        setTabStop(false);
        setNotClipped(true);
        setScale(scale);
    }

    // Its line 2 pixels wide and 3 from the item at scale 1, more at a larger one.
    void setScale(irr::f32 scale)
    {
        width_ = std::max(2, static_cast<irr::s32>(2.0f * scale));
        gap_ = std::max(3, static_cast<irr::s32>(std::lround(3.0f * scale)));
    }
    ~Frame() override { around(nullptr); }

    void around(irr::gui::IGUIElement *item)
    {
        if (item)
            item->grab();
        if (item_)
            item_->drop();
        item_ = item;
    }

    bool isPointInside(const irr::core::position2d<irr::s32> &) const override { return false; }

    // Elements made after it (the controls picture, the table made anew on
    // each resize) would be drawn over it in the GUI's drawing pass: it is
    // drawn once that pass is over.
    void draw() override {}

    void OnPostRender(irr::u32 timeMs) override
    {
        drawFrame();
        IGUIElement::OnPostRender(timeMs);
    }

  private:
    void drawFrame()
    {
        if (!IsVisible || !item_ || !item_->isVisible() || !item_->getParent())
            return;
        const irr::video::SColor colour(255, 255, 173, 56);
        irr::core::rect<irr::s32> box = item_->getAbsolutePosition();
        box.UpperLeftCorner -= irr::core::position2d<irr::s32>(gap_ + width_, gap_ + width_);
        box.LowerRightCorner += irr::core::position2d<irr::s32>(gap_ + width_, gap_ + width_);
        for (irr::s32 i = 0; i < width_; ++i) {
            Environment->getVideoDriver()->draw2DRectangleOutline(box, colour);
            box.UpperLeftCorner += irr::core::position2d<irr::s32>(1, 1);
            box.LowerRightCorner -= irr::core::position2d<irr::s32>(1, 1);
        }
    }

    irr::gui::IGUIElement *item_ = nullptr;
    irr::s32 width_ = 2;
    irr::s32 gap_ = 3;
};

MenuFocus::~MenuFocus()
{
    // The GUI may be gone with the device; the frame went with it.
    items_.clear();
}

void MenuFocus::reset(const std::vector<irr::gui::IGUIElement *> &items, irr::f32 scale, bool shown)
{
    clear();
    items_ = items;
    at_ = 0;
    shown_ = shown;
    frame_ = new Frame(env, scale);
    // The environment holds it from here on, as it does the elements it makes.
    frame_->drop();
    frame_->around(current());
    frame_->setVisible(shown_);
}

void MenuFocus::rescale(irr::f32 scale)
{
    if (frame_)
        frame_->setScale(scale);
}

void MenuFocus::clear()
{
    if (frame_) {
        frame_->around(nullptr);
        frame_->remove();
        frame_ = nullptr;
    }
    items_.clear();
    at_ = 0;
}

void MenuFocus::setVisible(bool visible)
{
    if (frame_)
        frame_->setVisible(visible && shown_);
}

MenuFocus::Key MenuFocus::press(irr::EKEY_CODE key)
{
    if (frame_ && !items_.empty() &&
        (MyEventReceiver::isMenuKey(key) || key == MyEventReceiver::padBackKey)) {
        shown_ = true;
        frame_->setVisible(true);
    }
    switch (key) {
    case irr::KEY_UP:
    case irr::KEY_DOWN:
        if (items_.size() > 1) {
            const std::size_t n = items_.size();
            at_ = key == irr::KEY_UP ? (at_ + n - 1) % n : (at_ + 1) % n;
            frame_->around(current());
            return Key::Moved;
        }
        return Key::None;
    case irr::KEY_LEFT:
        return Key::Less;
    case irr::KEY_RIGHT:
        return Key::More;
    case irr::KEY_RETURN:
    case irr::KEY_SPACE:
        return Key::Choose;
    case irr::KEY_ESCAPE:
        return Key::Escape;
    case MyEventReceiver::padBackKey:
        return Key::PadBack;
    default:
        return Key::None;
    }
}

void MenuFocus::focusOn(irr::s32 id)
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->getID() == id) {
            at_ = i;
            frame_->around(current());
        }
}

irr::gui::IGUIElement *MenuFocus::current() const
{
    return items_.empty() ? nullptr : items_[at_];
}

bool MenuFocus::markShown() const
{
    return frame_ && frame_->isVisible() && current();
}

irr::s32 MenuFocus::currentId() const
{
    return items_.empty() ? -1 : items_[at_]->getID();
}
