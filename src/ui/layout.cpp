/*
 * Works out where the title menu, the options screen, the pause menu, the HUD and the game-over
 * screen sit in a window, by integer arithmetic alone and with no state kept between calls. The
 * factor from scale() goes into the other functions together with the size it was taken from.
 * Anchors such as w / 5 or h / 7 are fractions of the real window, while lengths of the 800 x 600
 * design pass through scaled(), so places spread with the window and sizes change only in half
 * steps. Boxes that depend on each other are derived from one another.
 */
#include "ui/layout.h"

#include "assets/picture_sizes.h"
#include "assets/scaled.h"

#include <algorithm>
#include <cmath>

namespace layout
{

// The integer divisions do the rounding down: 1920 x 1080 gives min(1080 / 300 = 3, 1920 / 400 =
// 4) = 3, so 1.5. Even a size of zero gives 1. Multiples of a half are exact in a float, which
// lets pictures.cpp compare scales with ==.
irr::f32 scale(irr::s32 width, irr::s32 height)
{
    // Whole half steps: 300 pixels of height or 400 of width each, two at the
    // least. A tall, narrow window is as wide as the menu's width allows.
    return static_cast<irr::f32>(std::max(2, std::min(height / 300, width / 400))) / 2.0f;
}

namespace
{

// A length of the 800 x 600 layout at the interface's scale, rounded as the
// pictures' sides are.
irr::s32 scaled(irr::s32 pixels, irr::f32 scale)
{
    return asset::scaledSide(pixels, scale);
}

// A picture of w x h pixels at scale 1, centred on (x, y).
irr::core::position2d<irr::s32> centredOn(irr::s32 x, irr::s32 y, irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Halves the scaled side instead of scaling a half, so the corner fits the size the picture is
    // really drawn at.
    return {x - scaled(w, scale) / 2, y - scaled(h, scale) / 2};
}

} // namespace

irr::core::position2d<irr::s32> title(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return {w / 2 - scaled(asset::titleSize.width, scale) / 2, h / 7};
}

namespace
{

// The menu's buttons stand one above the other, 60 pixels apart at scale 1.
irr::core::rect<irr::s32> button(irr::s32 w, irr::s32 h, irr::s32 row, irr::s32 width, irr::f32 scale)
{
    const irr::s32 left = w / 5;
    // Only the row pitch follows the scale; the first row's top follows the window. At 800 x 600
    // the rows start at 2400 / 7 = 342, then 402, 462 and 522. Multiplying before dividing keeps
    // the truncation under one pixel.
    const irr::s32 top = (4 * h) / 7 + scaled(60, scale) * row;
    return {left, top, left + scaled(width, scale), top + scaled(asset::buttonHeight, scale)};
}

} // namespace

irr::core::rect<irr::s32> newGameButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return button(w, h, 0, asset::newGameButtonWidth, scale);
}

irr::core::rect<irr::s32> controlsButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return button(w, h, 1, asset::controlsButtonWidth, scale);
}

irr::core::rect<irr::s32> quitButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return button(w, h, 2, asset::quitButtonWidth, scale);
}

irr::core::rect<irr::s32> stormButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Built from New Game's box, so it keeps the same top and bottom and moves along when that
    // picture's width changes.
    const irr::core::rect<irr::s32> beside = newGameButton(w, h, scale);
    const irr::s32 left = beside.LowerRightCorner.X + scaled(12, scale);
    return {left, beside.UpperLeftCorner.Y, left + scaled(asset::stormButtonWidth, scale),
            beside.LowerRightCorner.Y};
}

irr::core::rect<irr::s32> optionsButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    irr::core::rect<irr::s32> below = button(w, h, 3, asset::optionsButtonWidth, scale);
    // The fourth row is kept only if 4 unscaled pixels stay free under it. At 800 x 600 it starts
    // at 522, which leaves room for a button up to 74 pixels high; at 640 x 480 it starts at 274 +
    // 180 = 454, which leaves only 22.
    if (below.LowerRightCorner.Y + 4 <= h)
        return below;
    const irr::core::rect<irr::s32> quit = quitButton(w, h, scale);
    const irr::s32 left = quit.LowerRightCorner.X + scaled(20, scale);
    return {left, quit.UpperLeftCorner.Y, left + scaled(asset::optionsButtonWidth, scale),
            quit.LowerRightCorner.Y};
}

namespace
{

const irr::s32 optionsWidth = 440;
const irr::s32 optionsFirstRow = 48;
const irr::s32 optionsRowPitch = 38;

} // namespace

irr::core::rect<irr::s32> optionsRow(irr::s32 row, irr::f32 scale)
{
    // Measured from the panel's corner, not the window's. The whole offset is scaled at once, so
    // rounding does not add up from row to row: at scale 1 row 0 starts at 48 and row 4 at 48 + 4
    // * 38 = 200.
    const irr::s32 top = scaled(optionsFirstRow + row * optionsRowPitch, scale);
    return {scaled(20, scale), top, scaled(optionsWidth - 20, scale), top + scaled(26, scale)};
}

irr::core::rect<irr::s32> optionsBack(irr::s32 rows, irr::f32 scale)
{
    // Below the rows and the line that says when the display settings apply.
    const irr::s32 top = scaled(optionsFirstRow + rows * optionsRowPitch + 44, scale);
    const irr::s32 width = scaled(120, scale), panel = scaled(optionsWidth, scale);
    // Also inside the panel. At scale 1 with five rows the button spans 160 to 280 across and 282
    // to 312 down; with two rows it starts at 168.
    return {(panel - width) / 2, top, (panel + width) / 2, top + scaled(30, scale)};
}

irr::core::rect<irr::s32> optionsPanel(irr::s32 w, irr::s32 h, irr::s32 rows, irr::f32 scale)
{
    const irr::s32 width = scaled(optionsWidth, scale);
    // The Back button's bottom sets the height, so a further row makes the panel grow by itself:
    // 312 + 16 = 328 for five rows at scale 1.
    const irr::s32 height = optionsBack(rows, scale).LowerRightCorner.Y + scaled(16, scale);
    // In a window lower than the panel the top stays at 0, so the first rows remain in view and
    // the lower end runs off.
    const irr::s32 left = (w - width) / 2, top = std::max(0, (h - height) / 2);
    return {left, top, left + width, top + height};
}

irr::core::position2d<irr::s32> controls(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    // Anchored by its lower right corner, hence the subtracted sides: at 800 x 600 the picture
    // ends at x = 720 and y = 600 - 54 = 546.
    return {(9 * w) / 10 - scaled(asset::controlsSize.width, scale),
            h - h / 11 - scaled(asset::controlsSize.height, scale)};
}

irr::core::position2d<irr::s32> gameOver(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return centredOn(w / 2, h / 2, asset::gameOverSize.width, asset::gameOverSize.height, scale);
}

irr::core::position2d<irr::s32> paused(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return centredOn(w / 2, h / 2, asset::pausedSize.width, asset::pausedSize.height, scale);
}

namespace
{

// Each as wide as its own picture.
irr::core::rect<irr::s32> pauseRow(irr::s32 w, irr::s32 h, irr::s32 row, irr::s32 width, irr::f32 scale)
{
    const irr::s32 side = scaled(width, scale);
    const irr::s32 top = h / 2 + scaled(70 + 44 * row, scale);
    // The right edge is the left one plus the full side, because two halves of an odd side would
    // lose a pixel: a side of 101 goes 50 left and 51 right of the middle.
    return {w / 2 - side / 2, top, w / 2 - side / 2 + side, top + scaled(asset::buttonHeight, scale)};
}

} // namespace

irr::core::rect<irr::s32> resumeButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return pauseRow(w, h, 0, asset::resumeButtonWidth, scale);
}

irr::core::rect<irr::s32> pauseOptionsButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return pauseRow(w, h, 1, asset::optionsButtonWidth, scale);
}

irr::core::rect<irr::s32> quitToMenuButton(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return pauseRow(w, h, 2, asset::quitToMenuButtonWidth, scale);
}

irr::core::rect<irr::s32> scoreText(irr::s32 w, irr::f32 scale)
{
    return {w - scaled(200, scale), scaled(50, scale), w - scaled(50, scale), scaled(100, scale)};
}

irr::core::rect<irr::s32> livesText(irr::f32 scale)
{
    return {scaled(50, scale), scaled(50, scale), scaled(100, scale), scaled(100, scale)};
}

namespace
{

const irr::s32 hudGap = 6;

} // namespace

irr::core::position2d<irr::s32> livesIcon(irr::s32 iconWidth, irr::f32 scale)
{
    // The icon's width is subtracted unscaled, so it must be the width as drawn. At scale 1 an
    // icon 30 wide starts at 44 - 30 = 14 and ends 6 pixels before the number's box.
    return {scaled(50 - hudGap, scale) - iconWidth, scaled(50, scale)};
}

irr::core::position2d<irr::s32> scoreLabel(irr::s32 w, irr::s32 digitsWidth, irr::s32 labelWidth,
                                           irr::f32 scale)
{
    // Counted from the right edge inwards, with both widths in drawn pixels: for w = 800, digits
    // 60 wide and a label 80 wide, x is 800 - 50 - 60 - 6 - 80 = 604.
    return {w - scaled(50, scale) - digitsWidth - scaled(hudGap, scale) - labelWidth, scaled(50, scale)};
}

irr::core::position2d<irr::s32> modeLabel(irr::s32 w, irr::s32 labelWidth, irr::s32 labelHeight,
                                          irr::f32 scale)
{
    return {w - scaled(50, scale) - labelWidth, scaled(50, scale) + labelHeight + scaled(4, scale)};
}

irr::core::rect<irr::s32> namePrompt(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return {w / 2 - scaled(220, scale), h / 2 + scaled(62, scale), w / 2 + scaled(220, scale),
            h / 2 + scaled(110, scale)};
}

irr::core::rect<irr::s32> gameOverPanel(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return {w / 2 - scaled(290, scale), h / 2 - scaled(136, scale), w / 2 + scaled(290, scale),
            h / 2 + scaled(146, scale)};
}

irr::core::rect<irr::s32> gameOverResult(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return {w / 2 - scaled(280, scale), h / 2 - scaled(126, scale), w / 2 + scaled(280, scale),
            h / 2 - scaled(62, scale)};
}

irr::core::rect<irr::s32> gameOverNext(irr::s32 w, irr::s32 h, irr::f32 scale)
{
    return {w / 2 - scaled(280, scale), h / 2 + scaled(112, scale), w / 2 + scaled(280, scale),
            h / 2 + scaled(140, scale)};
}

} // namespace layout
