/*
 * Places the title menu, the options and pause screens and the HUD by arithmetic on the window's
 * size, holding no state. The title, the pictures and the menu buttons keep fixed pixel sizes, and
 * only their positions follow the window. The options screen, the HUD and the name prompt also
 * multiply their lengths by a scale the caller passes in. The options rows and back button are
 * measured from the panel's own corner, the panel from the window's.
 */
#include "game/layout.h"

#include <algorithm>
#include <cmath>

namespace layout
{

namespace
{

// A length of the 800 x 600 layout at the interface's scale.
irr::s32 scaled(irr::s32 pixels, irr::f32 scale)
{
    return static_cast<irr::s32>(std::lround(static_cast<irr::f32>(pixels) * scale));
}

} // namespace

// The integer division drops part steps: 600 high gives 1.0, 900 and 1080 both give 1.5, 1200
// gives 2.0. Below 600 it stays at 1.0.
irr::f32 scale(irr::s32 height)
{
    // Whole half steps: 300 pixels of height each, two at the least.
    return static_cast<irr::f32>(std::max(2, height / 300)) / 2.0f;
}

irr::core::position2d<irr::s32> title(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 180, h / 7};
}

namespace
{

// The menu's buttons stand one above the other, 60 pixels apart.
irr::core::rect<irr::s32> button(irr::s32 w, irr::s32 h, irr::s32 row, irr::s32 width)
{
    const irr::s32 left = w / 5;
    const irr::s32 top = (4 * h) / 7 + 60 * row;
    return {left, top, left + width, top + 34};
}

} // namespace

irr::core::rect<irr::s32> newGameButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 0, 168);
}

irr::core::rect<irr::s32> controlsButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 1, 159);
}

irr::core::rect<irr::s32> quitButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 2, 76);
}

irr::core::rect<irr::s32> stormButton(irr::s32 w, irr::s32 h)
{
    const irr::core::rect<irr::s32> beside = newGameButton(w, h);
    // Starts from the New Game button's right edge, so widening that one moves this: 800 wide, it
    // ends at 328 and this spans 340 to 440.
    const irr::s32 left = beside.LowerRightCorner.X + 12;
    return {left, beside.UpperLeftCorner.Y, left + 100, beside.LowerRightCorner.Y};
}

irr::core::rect<irr::s32> optionsButton(irr::s32 w, irr::s32 h)
{
    const irr::core::rect<irr::s32> below = button(w, h, 3, 146);
    // The fourth row needs 4 pixels free below it. At height 600 its bottom is 556 and it fits; at
    // 480 it would be 488, so the button goes to the right of Quit instead.
    if (below.LowerRightCorner.Y + 4 <= h)
        return below;
    const irr::core::rect<irr::s32> quit = quitButton(w, h);
    const irr::s32 left = quit.LowerRightCorner.X + 20;
    return {left, quit.UpperLeftCorner.Y, left + 146, quit.LowerRightCorner.Y};
}

namespace
{

const irr::s32 optionsWidth = 440;
const irr::s32 optionsFirstRow = 48;
const irr::s32 optionsRowPitch = 38;

} // namespace

irr::core::rect<irr::s32> optionsRow(irr::s32 row, irr::f32 scale)
{
    const irr::s32 top = scaled(optionsFirstRow + row * optionsRowPitch, scale);
    return {scaled(20, scale), top, scaled(optionsWidth - 20, scale), top + scaled(26, scale)};
}

irr::core::rect<irr::s32> optionsBack(irr::s32 rows, irr::f32 scale)
{
    // Below the rows and the line that says when the display settings apply.
    const irr::s32 top = scaled(optionsFirstRow + rows * optionsRowPitch + 44, scale);
    const irr::s32 width = scaled(120, scale), panel = scaled(optionsWidth, scale);
    return {(panel - width) / 2, top, (panel + width) / 2, top + scaled(30, scale)};
}

irr::core::rect<irr::s32> optionsPanel(irr::s32 w, irr::s32 h, irr::s32 rows, irr::f32 scale)
{
    const irr::s32 width = scaled(optionsWidth, scale);
    // The back button is the lowest item, so its bottom plus a margin gives the height: five rows
    // at scale 1 make 312 + 16 = 328. Rows and scale must match those used to place the items.
    const irr::s32 height = optionsBack(rows, scale).LowerRightCorner.Y + scaled(16, scale);
    // A panel taller than the window keeps its top edge in view and runs off the bottom.
    const irr::s32 left = (w - width) / 2, top = std::max(0, (h - height) / 2);
    return {left, top, left + width, top + height};
}

irr::core::position2d<irr::s32> controls(irr::s32 w, irr::s32 h)
{
    return {(9 * w) / 10 - 304, h - h / 11 - 340};
}

irr::core::position2d<irr::s32> gameOver(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 150, h / 2 - 60};
}

irr::core::position2d<irr::s32> paused(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 200, h / 2 - 60};
}

irr::core::rect<irr::s32> pauseButton(irr::s32 w, irr::s32 h, irr::s32 row)
{
    const irr::s32 width = row == 2 ? 186 : 146;
    const irr::s32 top = h / 2 + 70 + 44 * row;
    return {w / 2 - width / 2, top, w / 2 - width / 2 + width, top + 34};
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

// The icon's width is in real pixels, already at its drawn size, so only the margin and gap are
// scaled.
irr::core::position2d<irr::s32> livesIcon(irr::s32 iconWidth, irr::f32 scale)
{
    return {scaled(50 - hudGap, scale) - iconWidth, scaled(50, scale)};
}

irr::core::position2d<irr::s32> scoreLabel(irr::s32 w, irr::s32 digitsWidth, irr::s32 labelWidth,
                                           irr::f32 scale)
{
    // Worked out from the right margin leftwards, so the label shifts left as the digits grow
    // wider.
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

} // namespace layout
