/*
 * Keeps scores sorted from high to low; one search decides both whether an entry goes in and
 * where.
 */
#include "scores/HighScores.h"

#include <algorithm>

namespace
{

bool drawable(char c)
{
    // Bytes of multi-byte characters fail whether char is signed or not.
    return c >= 32 && c <= 126;
}

} // namespace

bool HighScores::qualifies(int score) const
{
    if (score <= 0)
        return false;
    // The size test comes first, so back() is not called on an empty table.
    return entries_.size() < capacity || score > entries_.back().score;
}

int HighScores::placeFor(int score) const
{
    if (!qualifies(score))
        return -1;
    // Finds the first strictly lower score: 50 against 90, 50, 30 gives place 2.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), score,
                                     [](int s, const HighScore &held) { return s > held.score; });
    return static_cast<int>(at - entries_.begin());
}

int HighScores::add(const HighScore &entry)
{
    const int place = placeFor(entry.score);
    if (place < 0)
        return -1;
    entries_.insert(entries_.begin() + place, entry);
    if (entries_.size() > capacity)
        entries_.pop_back();
    return place;
}

bool HighScores::validName(const std::string &name)
{
    return !name.empty() && name.size() <= nameLength && std::all_of(name.begin(), name.end(), drawable);
}

std::string HighScores::fitName(const std::string &name)
{
    std::string fitted;
    // Skipped characters use up no length.
    for (char c : name)
        if (drawable(c) && fitted.size() < nameLength)
            fitted += c;
    return fitted;
}
