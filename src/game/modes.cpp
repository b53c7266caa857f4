/*
 * Walks gameModes in row order, so a name's position in the list equals the place the exact,
 * case-sensitive lookup returns.
 */
#include "game/modes.h"

std::vector<std::string> modeTableNames()
{
    std::vector<std::string> names;
    for (const GameMode &mode : gameModes)
        names.emplace_back(mode.name);
    return names;
}

std::size_t modeNamed(const std::string &name)
{
    std::size_t place = 0;
    while (place < gameModes.size() && name != gameModes[place].name)
        ++place;
    return place;
}
