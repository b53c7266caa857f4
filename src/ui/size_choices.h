#pragma once

#include <irrlicht.h>

#include <vector>

// The window sizes the options screen offers, smallest first: the video
// modes the engine lists, the desktop's size and 800 x 600; where the engine
// lists none, the common sizes that fit on the screen. The size in use is
// always among them, so that it can be kept.
std::vector<irr::core::dimension2d<irr::u32>> windowSizeChoices(const irr::video::IVideoModeList *modes,
                                                                irr::core::dimension2d<irr::u32> current,
                                                                irr::core::dimension2d<irr::u32> screen);

// The X screen's size; 0 x 0 where there is no display.
irr::core::dimension2d<irr::u32> xScreenSize();
