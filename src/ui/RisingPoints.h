#pragma once

#include <irrlicht.h>

#include <list>
#include <string>

// A destroyed rock's points, written where it died: each number rises and
// fades out, with a shadow one pixel (at the interface's scale) below and
// right of it. The texts are the GUI's; a number is taken away as it ends.
class RisingPoints
{
  public:
    // A number rises this far at an interface scale of 1, and fades out
    // over this time (engine milliseconds, strictly greater-than ends it).
    static constexpr irr::u32 length = 600;
    static constexpr irr::s32 rise = 36;
    // The points as they are shown: "+120".
    static std::wstring text(irr::s32 points);

    struct Number {
        irr::gui::IGUIStaticText *text = nullptr;
        irr::gui::IGUIStaticText *shadow = nullptr;
        irr::u32 startTime = 0;
        irr::core::rect<irr::s32> box; // where it started
    };

    RisingPoints() = default;
    RisingPoints(const RisingPoints &) = delete;
    RisingPoints &operator=(const RisingPoints &) = delete;

    // The points centred above place (a point of the window) at now.
    void show(irr::core::position2d<irr::s32> place, irr::s32 points, irr::u32 now, irr::f32 scale);
    // Every number risen and faded as far as now, and the ones that ended taken away.
    void update(irr::u32 now, irr::f32 scale);
    // The numbers up now taken away.
    void clear();
    // Up now, oldest first.
    const std::list<Number> &numbers() const { return numbers_; }

  private:
    std::list<Number> numbers_;
};
