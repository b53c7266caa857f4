/*
 * Lays an element that draws nothing of its own over the shown rows that have a replay, and finds
 * the row under a point from those elements' boxes. The row's place travels in the element's id.
 */
#include "ui/ReplayRows.h"

#include "shell/globals.h"
#include "ui/menu_ids.h"

#include <algorithm>

namespace
{

// A row of the table as an item of the menu's focus.
class RowItem : public irr::gui::IGUIElement
{
  public:
    RowItem(irr::gui::IGUIEnvironment *environment, irr::gui::IGUIElement *parent, irr::s32 id,
            const irr::core::rect<irr::s32> &box)
        : IGUIElement(irr::gui::EGUIET_ELEMENT, environment, parent, id, box)
    {
    }
    bool isPointInside(const irr::core::position2d<irr::s32> &) const override { return false; }
};

} // namespace

void ReplayRows::make(ScoreBoard &board, const std::vector<HighScore> &entries)
{
    items_.clear();
    const std::size_t shown = std::min(board.rowsShown(), entries.size());
    for (std::size_t row = 0;
         row < shown && row <= static_cast<std::size_t>(replayRowLastId - replayRowFirstId); ++row) {
        // Skipped rows leave gaps in the ids: with replays in rows 0 and 2 only, rowAt gives 0 or
        // 2, not 1.
        if (entries[row].replay.empty())
            continue;
        irr::core::rect<irr::s32> box = board.rowBox(row);
        // A child's box is relative to its parent, while rowBox gives window pixels.
        box -= board.getAbsolutePosition().UpperLeftCorner;
        auto *item = new RowItem(env, &board, replayRowFirstId + static_cast<irr::s32>(row), box);
        items_.push_back(item);
        // The board keeps its own reference, so items_ holds bare pointers, good only while the
        // board lives.
        item->drop();
    }
}

int ReplayRows::rowAt(const irr::core::position2d<irr::s32> &point) const
{
    for (irr::gui::IGUIElement *item : items_)
        if (item->getAbsolutePosition().isPointInside(point))
            return item->getID() - replayRowFirstId;
    return -1;
}
