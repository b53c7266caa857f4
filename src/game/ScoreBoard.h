#pragma once

#include "game/GameMode.h"
#include "game/HighScores.h"

#include <irrlicht.h>

#include <string>
#include <vector>

// The menu's table of high scores, drawn with the skin's font in the strip
// left of the buttons and below the lives text, where neither the title,
// the buttons nor the controls picture come at any window size from
// 640 x 480 up. Rows that do not fit are left out; the element takes no
// mouse input.
class ScoreBoard : public irr::gui::IGUIElement
{
  public:
    // marked: the place of the entry just added, or -1.
    // mode: whose table it is, named in the caption.
    ScoreBoard(irr::gui::IGUIEnvironment *environment, const HighScores &table, GameMode mode, int marked,
               irr::s32 screenWidth, irr::s32 screenHeight, irr::f32 scale);

    void draw() override;
    bool isPointInside(const irr::core::position2d<irr::s32> &) const override { return false; }

    // Name and score side by side, or the score under the name where the
    // strip is too narrow for both.
    bool twoLineRows() const { return twoLines_; }
    std::size_t rowsShown() const { return rows_.size(); }
    // The name as row i shows it: whole, or cut before an ellipsis.
    const std::wstring &nameShown(std::size_t i) const { return rows_[i].name; }
    // Where a row's name begins, from the table's left edge.
    irr::s32 nameLeft() const;

    // The caption fits the strip at the narrowest window, 640 pixels wide.
    static const wchar_t *captionOf(GameMode mode)
    {
        return mode == GameMode::storm ? L"STORM SCORES" : L"CLASSIC SCORES";
    }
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
    bool twoLines_ = false;
    irr::s32 lineHeight_ = 16;
    irr::s32 rankWidth_ = 0;
};
