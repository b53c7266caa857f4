/*
 * Puts up the panel shown when a game ends: a shade with the result, the place reached and what
 * comes next. The gameover functions word the figures, and the constructor lays the texts out.
 * They are children of the panel, so hiding or removing it takes them along.
 */
#include "ui/GameOverPanel.h"

#include "scores/HighScores.h"
#include "shell/globals.h"
#include "ui/Shade.h"
#include "ui/layout.h"

#include <string>

namespace
{

const irr::video::SColor panelColour(200, 4, 8, 20);
// Light, but short of the prompt's white: the name typed is what stands out.
const irr::video::SColor resultColour(255, 200, 215, 235);
const irr::video::SColor placeColour(255, 255, 214, 90);

irr::gui::IGUIStaticText *addLines(const std::wstring &text, const irr::core::rect<irr::s32> &box,
                                   irr::gui::IGUIElement *parent, irr::video::SColor colour)
{
    // The layout gives boxes in screen coordinates, but a child is placed relative to its parent:
    // a left edge at 300 in a panel at 200 becomes 100.
    irr::core::rect<irr::s32> inParent = box - parent->getAbsolutePosition().UpperLeftCorner;
    irr::gui::IGUIStaticText *lines =
        env->addStaticText(text.c_str(), inParent, false, true, parent, -1, false);
    lines->setOverrideColor(colour);
    lines->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
    return lines;
}

} // namespace

namespace gameover
{

std::wstring ordinal(int n)
{
    // The last two digits decide first, as 11 to 13 take "th" whatever their last digit: 21 gives
    // "21st", but 112 gives "112th".
    const int tens = n % 100;
    const int ones = n % 10;
    const wchar_t *suffix = L"th";
    if (tens < 11 || tens > 13) {
        if (ones == 1)
            suffix = L"st";
        else if (ones == 2)
            suffix = L"nd";
        else if (ones == 3)
            suffix = L"rd";
    }
    return std::to_wstring(n) + suffix;
}

// Places count from 0, and a negative one means no entry: 0 is worded as "1st" and 2 as "3rd".
std::wstring placeText(int place)
{
    if (place < 0)
        return L"Not in the table";
    const std::wstring where = ordinal(place + 1) + L" of " + std::to_wstring(HighScores::capacity);
    return place == 0 ? L"NEW HIGH SCORE  -  " + where : where + L" in the table";
}

std::wstring survivedText(irr::u32 ms)
{
    // Part seconds are dropped and single digits padded: 65999 ms gives "1:05".
    const irr::u32 seconds = ms / 1000;
    std::wstring s = std::to_wstring(seconds % 60);
    return std::to_wstring(seconds / 60) + (s.size() < 2 ? L":0" : L":") + s;
}

} // namespace gameover

GameOverPanel::GameOverPanel(const Result &game, irr::s32 w, irr::s32 h, irr::f32 scale)
{
    panel = addShade(env, layout::gameOverPanel(w, h, scale), panelColour);
    const std::wstring lines = L"SCORE " + std::to_wstring(game.score) + L"     ROCKS " +
                               std::to_wstring(game.rocks) + L"     TIME " +
                               gameover::survivedText(game.time);
    const irr::core::rect<irr::s32> resultBox = layout::gameOverResult(w, h, scale);
    result = addLines(lines, resultBox, panel, resultColour);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    // The place starts one and a half lines below the result's top, so it follows the font's size:
    // a height of 16, also used where there is no font, puts it 24 pixels down.
    const irr::s32 line = font ? static_cast<irr::s32>(font->getDimension(L"S").Height) : 16;
    place = addLines(gameover::placeText(game.place),
                     {resultBox.UpperLeftCorner.X, resultBox.UpperLeftCorner.Y + line * 3 / 2,
                      resultBox.LowerRightCorner.X, resultBox.LowerRightCorner.Y},
                     panel, placeColour);
    const wchar_t *way = game.place >= 0
                             ? L"Next, the menu shows the table, your entry marked: N or S starts a game"
                             : L"The menu comes back next: N or S starts a game";
    next = addLines(way, layout::gameOverNext(w, h, scale), panel, resultColour);
    // Under the lettering and the prompt, which were put up before it.
    env->getRootGUIElement()->sendToBack(panel);
}

GameOverPanel::~GameOverPanel()
{
    if (panel)
        panel->remove();
}

// Forgets the elements without removing them, so the destructor leaves them alone. setVisible
// needs the panel and belongs before this call.
void GameOverPanel::abandon()
{
    panel = nullptr;
    result = place = next = nullptr;
}

void GameOverPanel::setVisible(bool shown)
{
    panel->setVisible(shown);
}
