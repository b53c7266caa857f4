/*
 * Keeps one pair of folders for the whole program, which configFile() and stateFile() put before a
 * name. Replacing the pair affects later calls only; paths already built stay as they were.
 */
#include "files/player_files.h"

#include <utility>

namespace
{

PlayerFolders &folders()
{
    static PlayerFolders chosen;
    return chosen;
}

std::string inFolder(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    // Both data and data/ give data/name.
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

} // namespace

const PlayerFolders &playerFolders()
{
    return folders();
}

void usePlayerFolders(PlayerFolders chosen)
{
    folders() = std::move(chosen);
}

std::string configFile(const std::string &name)
{
    return inFolder(folders().config, name);
}

std::string stateFile(const std::string &name)
{
    return inFolder(folders().state, name);
}
