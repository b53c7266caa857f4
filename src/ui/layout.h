#pragma once

#include <irrlicht.h>

// Where the screens and the HUD sit in a window of w x h pixels: one set of
// rules for the start-up size and for every size the window is given later.
namespace layout
{

// The interface's size against an 800 x 600 window: the smaller of the
// window's height over 600 and its width over 800, rounded down to a half
// step, never below 1. Every screen and the HUD are laid out by it.
irr::f32 scale(irr::s32 width, irr::s32 height);

// The screens' pictures and buttons at the interface's scale: each as large
// as its picture at that scale (asset::scaledSide of its 800 x 600 size).
irr::core::position2d<irr::s32> title(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> newGameButton(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> controlsButton(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> quitButton(irr::s32 w, irr::s32 h, irr::f32 scale);
// Beside New Game, on its row.
irr::core::rect<irr::s32> stormButton(irr::s32 w, irr::s32 h, irr::f32 scale);
// Below the other three; beside the quit button where the window is too low for that.
irr::core::rect<irr::s32> optionsButton(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::position2d<irr::s32> controls(irr::s32 w, irr::s32 h, irr::f32 scale);
// The options screen's panel, centred, for a number of rows of settings, and
// inside it, the box of row i (label to value) and of its Back button.
irr::core::rect<irr::s32> optionsPanel(irr::s32 w, irr::s32 h, irr::s32 rows, irr::f32 scale);
irr::core::rect<irr::s32> optionsRow(irr::s32 row, irr::f32 scale);
irr::core::rect<irr::s32> optionsBack(irr::s32 rows, irr::f32 scale);
irr::core::position2d<irr::s32> gameOver(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::position2d<irr::s32> paused(irr::s32 w, irr::s32 h, irr::f32 scale);
// The pause menu's buttons, one row each, centred under the pause's picture.
irr::core::rect<irr::s32> resumeButton(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> pauseOptionsButton(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> quitToMenuButton(irr::s32 w, irr::s32 h, irr::f32 scale);
// The HUD at the interface's scale: the score's box at the top right, the
// spare ships' at the top left.
irr::core::rect<irr::s32> scoreText(irr::s32 w, irr::f32 scale);
irr::core::rect<irr::s32> livesText(irr::f32 scale);
// The HUD's pictures, of the given widths: the ship left of the spare ships'
// number, the label left of the score's digits (right-aligned in their box).
irr::core::position2d<irr::s32> livesIcon(irr::s32 iconWidth, irr::f32 scale);
irr::core::position2d<irr::s32> scoreLabel(irr::s32 w, irr::s32 digitsWidth, irr::s32 labelWidth,
                                           irr::f32 scale);
// The mode's name under the score, right-aligned with its digits.
irr::core::position2d<irr::s32> modeLabel(irr::s32 w, irr::s32 labelWidth, irr::s32 labelHeight,
                                          irr::f32 scale);
// The line where a name is typed after a high score, under the game-over lettering.
irr::core::rect<irr::s32> namePrompt(irr::s32 w, irr::s32 h, irr::f32 scale);
// The game-over screen's dark panel, round the lettering, the game's result
// above it, the prompt and the way on below it; and in it the result's
// lines and the line that says how to go on, under the prompt.
irr::core::rect<irr::s32> gameOverPanel(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> gameOverResult(irr::s32 w, irr::s32 h, irr::f32 scale);
irr::core::rect<irr::s32> gameOverNext(irr::s32 w, irr::s32 h, irr::f32 scale);

} // namespace layout
