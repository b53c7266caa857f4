#pragma once

#include "scores/HighScores.h"
#include "ui/ScoreBoard.h"

#include <irrlicht.h>

#include <vector>

// The menu table's rows that have a replay, as items of the menu's focus
// after its buttons: the focus frame goes round each, and a click on one
// asks for its game to be watched. Like the table, they take no mouse input
// of their own.
class ReplayRows
{
  public:
    // Items over the rows the board shows whose entries have a replay; as
    // the board's children they go with it.
    void make(ScoreBoard &board, const std::vector<HighScore> &entries);
    // Forgotten as the board goes.
    void clear() { items_.clear(); }
    const std::vector<irr::gui::IGUIElement *> &items() const { return items_; }
    // The place in the table of the row whose item holds the point, or -1.
    int rowAt(const irr::core::position2d<irr::s32> &point) const;

  private:
    std::vector<irr::gui::IGUIElement *> items_;
};
