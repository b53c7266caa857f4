#pragma once

#include <irrlicht.h>

#include <string>

class Shade;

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

// Under the game-over picture: a dark panel that reads over any number of
// rocks, with the game's result, its place in the table and how to go on.
// Made under the lettering and the name's prompt, which are up before it.
class GameOverPanel
{
  public:
    struct Result {
        irr::s32 score = 0;
        irr::s32 rocks = 0;
        // How long the game lasted, in ms.
        irr::u32 time = 0;
        // In the mode's table (0 the best), or -1.
        int place = -1;
    };

    GameOverPanel(const Result &result, irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);
    ~GameOverPanel();
    GameOverPanel(const GameOverPanel &) = delete;
    GameOverPanel &operator=(const GameOverPanel &) = delete;
    // The GUI went with the device: the elements are gone, nothing is removed.
    void abandon();
    void setVisible(bool shown);

    // The panel holds the three texts.
    Shade *panel = nullptr;
    irr::gui::IGUIStaticText *result = nullptr;
    irr::gui::IGUIStaticText *place = nullptr;
    irr::gui::IGUIStaticText *next = nullptr;
};
