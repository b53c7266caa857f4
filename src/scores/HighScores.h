#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One line of the table: who, how many points, when, and how many rocks.
struct HighScore {
    HighScore(std::string who = std::string(), int points = 0, int rockCount = 0,
              std::string when = std::string(), std::string replayFile = std::string())
        : name(std::move(who)), score(points), rocks(rockCount), date(std::move(when)),
          replay(std::move(replayFile))
    {
    }
    std::string name;
    int score = 0;
    int rocks = 0;
    std::string date; // YYYY-MM-DD, the day the game ended
    // The file of the game's replay in the replays folder beside the table
    // (scores/table_replays.h), or empty: scores from before replays have none.
    std::string replay;
};

// The machine's best scores, best first. Only the rules live here; the file
// is read and written elsewhere.
class HighScores
{
  public:
    static constexpr std::size_t capacity = 10;
    static constexpr std::size_t nameLength = 12;

    // A score enters when it is above nothing (0 never does) and the table
    // has room or its last entry is lower: equalling the last is not enough,
    // as the older entry keeps its place.
    bool qualifies(int score) const;
    // The place (0 for the best) that add would give a score, or -1 where
    // it does not qualify.
    int placeFor(int score) const;

    // Places the entry below every entry with the same or a higher score, so
    // that among equal scores the older stays first; drops the eleventh.
    // Returns the entry's place (0 for the best), or -1 when it did not enter.
    int add(const HighScore &entry);

    const std::vector<HighScore> &entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // A name the table can hold and the game's font can draw: 1 to 12
    // printable ASCII characters.
    static bool validName(const std::string &name);
    // name cut to what validName accepts (characters the font lacks left
    // out); may be empty.
    static std::string fitName(const std::string &name);

  private:
    std::vector<HighScore> entries_;
};

// The tables of the ways to play, one each, by the place of their mode
// among the game's modes (the file names them, HighScoresFile.h).
struct HighScoreTables {
    HighScoreTables() = default;
    explicit HighScoreTables(std::size_t count) : byMode(count) {}
    std::vector<HighScores> byMode;

    HighScores &of(std::size_t mode) { return byMode[mode]; }
    const HighScores &of(std::size_t mode) const { return byMode[mode]; }
};
