#pragma once

// How often the display shows a new picture, in frames a second.

// Where the display cannot tell (no X server, no RandR, a mode without
// timings, as a virtual display has): the rate of most screens.
constexpr double fallbackRefreshRate = 60.0;

// A video mode's rate from its timings (pixel clock in Hz, total pixels a
// line and lines a picture, RandR's mode flags); 0 where they give none.
double modeRefreshRate(unsigned long dotClock, unsigned hTotal, unsigned vTotal, unsigned long flags);

// The rate of the X screen's current mode: the primary output's, else the
// first lit one's; fallbackRefreshRate where it cannot be told.
double displayRefreshRate();
