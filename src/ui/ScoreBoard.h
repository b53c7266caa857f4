#pragma once

#include "scores/HighScores.h"

#include <irrlicht.h>

#include <string>
#include <vector>

// The menu's table of high scores, drawn with the skin's font (the one for
// the interface's scale) and laid out by the sizes that font gives its
// lines, one line per entry. It stands in the strip left of the buttons and
// below the lives text and the title, names cut to the room there; where that
// strip is too narrow for a row's rank, a cut name and its score side by
// side, it moves to the free room elsewhere in the menu that shows the most
// rows. Rows that do not fit are left out; the element takes no mouse input.
class ScoreBoard : public irr::gui::IGUIElement
{
  public:
    using Box = irr::core::rect<irr::s32>;

    // captions: every mode's table's caption, each of which fits the strip
    // at the narrowest window, 640 pixels wide; shown: the place of the one
    // over this table. marked: the place of the entry just added, or -1.
    // title, buttons: where the menu's title and buttons are drawn, kept clear.
    ScoreBoard(irr::gui::IGUIEnvironment *environment, const HighScores &table,
               const std::vector<const wchar_t *> &captions, std::size_t shown, int marked,
               irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale, const Box &title,
               const std::vector<Box> &buttons);

    void draw() override;
    bool isPointInside(const irr::core::position2d<irr::s32> &) const override { return false; }

    std::size_t rowsShown() const { return rows_.size(); }
    // The name as row i shows it: whole, or cut before an ellipsis.
    const std::wstring &nameShown(std::size_t i) const { return rows_[i].name; }
    // Where a row's name begins, from the table's left edge.
    irr::s32 nameLeft() const;
    // Row i's line across the table, in window pixels.
    Box rowBox(std::size_t i) const;

    // Each text the table draws and the box it is drawn in, in window
    // pixels, as wide and high as the font makes the text.
    struct Piece {
        std::wstring text;
        Box box;
        bool marked;
    };
    std::vector<Piece> pieces() const;

    static constexpr const wchar_t *emptyLine = L"no scores yet";
    static constexpr const wchar_t *ellipsis = L"...";

  private:
    struct Row {
        std::wstring rank, name, score;
        bool marked;
    };
    const wchar_t *caption_;
    std::vector<Row> rows_;
    bool emptyTable_ = true;
    irr::s32 lineHeight_ = 16;
    irr::s32 captionGap_ = 4;
    irr::s32 gap_ = 4;
    irr::s32 rankWidth_ = 0;
};
