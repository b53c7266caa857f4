#pragma once

#include <irrlicht.h>

#include <cstddef>
#include <string>
#include <vector>

class Asteroid;
class Overlord;
struct SweptBox;

// A rock that a shot destroyed, as the world update found it: where its
// mode may break it up once the walk over the rocks is done.
struct BrokenRock {
    int size;
    irr::core::vector3df at;
    irr::f32 speed; // units per ms as it was destroyed
};

// One way to play: what the menu, the HUD and the player's files call it,
// how the menu starts it, and the rules the controller asks it for. A game
// keeps its mode as its row's place in gameModes: the high-score tables and
// the replays' headers count the same way.
struct GameMode {
    // Its name in the player's files: its high-score table's in
    // highscores.xml and the start of its replays' names. Stored files
    // carry it, so it never changes.
    const char *name;
    // As the player reads it: "Storm".
    const char *caption;
    // Over its table in the menu; it fits the strip at the narrowest window.
    const wchar_t *tableCaption;
    // Under the score in a game.
    const char *hudLabel;
    // Its button in the title menu (ui/menu_buttons.h).
    irr::s32 buttonId;
    // The keys that start it in the menu, KEY_KEY_CODES_COUNT where there are
    // fewer. One that also steers the ship, held as the menu comes back,
    // starts nothing until pressed again; held from the start, it steers
    // nothing until let go.
    irr::EKEY_CODE keys[2];

    // The rules. A new rock above the field where it starts its rocks.
    void (*spawn)(Overlord &game, unsigned now);
    // Rocks come pace times further apart than the game's rising rate gives.
    irr::f32 (*pace)(const Overlord &game);
    // Each rock is due an interval after the last one was due, not after
    // the frame that found it due: the same pace at any frame rate.
    bool steadyPace;
    // Whether a rock destroyed at `at` breaks up, and its pieces.
    bool (*splits)(const Overlord &game, const Asteroid &rock, const irr::core::vector3df &at);
    void (*breakUp)(Overlord &game, const BrokenRock &broken, unsigned now);
    // Whether a rock whose box touches the ship's in this frame's hit test
    // hits it.
    bool (*hits)(const Overlord &game, Asteroid &rock);
    // How long before a new ship's shield ends it blinks, in ms.
    irr::u32 shieldWarning;
};

// Every mode, in the order the player's files count them. The first is the
// default one, its table stands at the top of highscores.xml, and the
// menu's rocks fall as its do.
class ModeTable
{
  public:
    constexpr ModeTable(const GameMode *rows, std::size_t count) : rows_(rows), count_(count) {}
    const GameMode *begin() const { return rows_; }
    const GameMode *end() const { return rows_ + count_; }
    std::size_t size() const { return count_; }
    const GameMode &operator[](std::size_t mode) const { return rows_[mode]; }

  private:
    const GameMode *rows_;
    std::size_t count_;
};
extern const ModeTable gameModes;

// The modes' names in their order: the high-score file's tables.
std::vector<std::string> modeTableNames();
// The place of the mode of that name; gameModes.size() for none.
std::size_t modeNamed(const std::string &name);
