#pragma once

#include "shell/Settings.h"
#include "ui/menu_ids.h"

#include <irrlicht.h>

// The options screen's rows, top to bottom: one per setting it offers. The
// screen makes, places and counts its rows from this table alone.
struct OptionsRow {
    enum class Kind {
        // A slider from 0 to 100 %, its value beside it.
        volume,
        // A button whose caption is the value: a click or Enter steps it on.
        choice,
    };
    irr::s32 id;
    const wchar_t *label;
    Kind kind;
    // A volume's place in the settings; none for a choice.
    irr::f32 Settings::*volume;
    // The window's mode and size and the renderer take effect at the next
    // start: offered from the title menu, not over a paused game.
    bool titleMenuOnly;
};

inline constexpr OptionsRow optionsRows[] = {
    {soundVolumeId, L"Sound volume", OptionsRow::Kind::volume, &Settings::soundVolume, false},
    {musicVolumeId, L"Music volume", OptionsRow::Kind::volume, &Settings::musicVolume, false},
    {windowModeId, L"Display", OptionsRow::Kind::choice, nullptr, true},
    {windowSizeId, L"Window size", OptionsRow::Kind::choice, nullptr, true},
    {rendererId, L"Renderer", OptionsRow::Kind::choice, nullptr, true},
};

// Whether a screen opened from the title menu (titleMenu) or over a paused
// game shows the row.
constexpr bool optionsRowShown(const OptionsRow &row, bool titleMenu)
{
    return titleMenu || !row.titleMenuOnly;
}

// How many rows that screen shows.
constexpr irr::s32 optionsRowCount(bool titleMenu)
{
    irr::s32 count = 0;
    for (const OptionsRow &row : optionsRows)
        if (optionsRowShown(row, titleMenu))
            ++count;
    return count;
}
