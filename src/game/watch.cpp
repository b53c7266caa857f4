#include "game/Overlord.h"

#include "files/read_file.h"
#include "scores/table_replays.h"
#include "shell/globals.h"
#include "ui/menu_ids.h"

// A table's entry watched again: its row chosen in the menu, its replay
// read and checked here, and played by the frame loop (shell/watch.h).

namespace
{

// A row of the table as an item of the menu's focus: the focus frame goes
// round it; like the table, it takes no mouse input of its own.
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

const std::size_t largestReplay = 64u * 1024u * 1024u;

std::wstring wide(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

void Overlord::MakeRowItems()
{
    rowItems.clear();
    const std::vector<HighScore> &entries = highScores.of(mode).entries();
    const std::size_t shown = std::min(scoreBoard->rowsShown(), entries.size());
    for (std::size_t row = 0;
         row < shown && row <= static_cast<std::size_t>(replayRowLastId - replayRowFirstId); ++row) {
        if (entries[row].replay.empty())
            continue;
        // Children of the table: they go with it.
        irr::core::rect<irr::s32> box = scoreBoard->rowBox(row);
        box -= scoreBoard->getAbsolutePosition().UpperLeftCorner;
        auto *item = new RowItem(env, scoreBoard, replayRowFirstId + static_cast<irr::s32>(row), box);
        rowItems.push_back(item);
        item->drop();
    }
}

irr::core::rect<irr::s32> Overlord::RowBox(std::size_t row) const
{
    return scoreBoard ? scoreBoard->rowBox(row) : irr::core::rect<irr::s32>();
}

void Overlord::WatchRow(std::size_t row)
{
    const std::vector<HighScore> &entries = highScores.of(mode).entries();
    if (row >= entries.size() || entries[row].replay.empty())
        return;
    const HighScore &entry = entries[row];
    const std::string path = replayPath(highScoresFile.path(), entry.replay);
    std::string bytes, why;
    auto played = std::make_unique<replay::Replay>();
    if (!read_regular_file(path.c_str(), largestReplay, bytes, why)) {
        titleMenu->showNote(L"This replay cannot be watched: " + wide(why), screenWidth, screenHeight);
        return;
    }
    if (!replay::decode(bytes, *played, why, gameModes.size())) {
        titleMenu->showNote(L"This replay cannot be watched: " + wide(why), screenWidth, screenHeight);
        return;
    }
    if (played->header.gameVersion != ORBIVANE_VERSION) {
        titleMenu->showNote(L"This replay was recorded by Orbivane " + wide(played->header.gameVersion) +
                                L" and cannot be watched in " + wide(ORBIVANE_VERSION),
                            screenWidth, screenHeight);
        return;
    }
    watched = std::move(played);
    watchedName = entry.name;
    watchDue = true;
}

void Overlord::BeginWatching()
{
    watchDue = false;
    watching = true;
    if (titleMenu)
        titleMenu->clearNote();
    const std::wstring text = L"REPLAY   " + wide(watchedName);
    const irr::s32 lineHeight = static_cast<irr::s32>(24 * guiScale);
    replayLabel = env->addStaticText(
        text.c_str(), irr::core::rect<irr::s32>(0, lineHeight / 2, screenWidth, lineHeight / 2 + lineHeight),
        false, false, nullptr, -1, false);
    replayLabel->setOverrideColor(irr::video::SColor(255, 255, 220, 80));
    replayLabel->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
}

void Overlord::EndWatching(unsigned now)
{
    // Ended early: as a quit ends a game, with nothing entered.
    if (gameState == gamestate::playing && playback)
        OnQuitKeyReleased(now);
    StopPlayback();
    watching = false;
    if (replayLabel) {
        replayLabel->remove();
        replayLabel = nullptr;
    }
    // Whatever the watcher pressed meanwhile is none of the menu's: the Esc
    // that ended it, still held, closes nothing when let go.
    quitKeysHeldOver = true;
    receiver->forgetPresses();
    receiver->typedCount = 0;
    receiver->clickedCount = 0;
    receiver->leftButtonClicked = false;
    receiver->newGameRequested = receiver->controlsRequested = false;
    if (gameState == gamestate::gameOver)
        ReturnToMenu();
}
