#pragma once

#include <irrlicht.h>

#include <string>

// The game-over screen's texts of a game's result.
namespace gameover
{

// 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, 21st.
std::wstring ordinal(int n);
// Where the score stands in its mode's table (place 0 the best, -1 outside
// it): "NEW HIGH SCORE" only for the first place.
std::wstring placeText(int place);
// Minutes and seconds: "1:05".
std::wstring survivedText(irr::u32 ms);

} // namespace gameover
