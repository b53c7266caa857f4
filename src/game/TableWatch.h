#pragma once

#include "game/ReplayFile.h"
#include "scores/HighScores.h"
#include "ui/ReplayLabel.h"
#include "ui/ReplayRows.h"

#include <irrlicht.h>

#include <memory>
#include <string>

// A table's entry watched again: its row chosen in the menu, its replay
// read and checked here, due to be watched until the frame loop plays it
// (shell/watch.h), and watched while it does.
class TableWatch
{
  public:
    // The entry's replay read from path and checked, and due to be watched;
    // or false with the one line that says why not, and nothing changed.
    bool choose(const HighScore &entry, const std::string &path, std::wstring &refusal);
    bool due() const { return due_; }
    bool watching() const { return watching_; }
    // The chosen replay, from choose until letGo.
    const replay::Replay *replay() const { return replay_.get(); }
    void letGo() { replay_.reset(); }
    // The frame loop plays it now: the label names whose game it is.
    void begin(irr::s32 screenWidth, irr::f32 scale);
    void end();

    // The menu's rows that can be watched.
    ReplayRows rows;
    // Up while watching.
    ReplayLabel label;

  private:
    std::unique_ptr<replay::Replay> replay_;
    bool due_ = false;
    bool watching_ = false;
    std::string name_;
};
