/*
 * Loads an entry's replay and carries it from chosen to watched. choose makes it due, begin turns
 * due into watching and shows the label, and end takes the label down but leaves the replay loaded
 * until letGo.
 */
#include "game/TableWatch.h"

#include "files/read_file.h"
#include "game/modes.h"

namespace
{

std::wstring wide(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

bool TableWatch::choose(const HighScore &entry, const std::string &path, std::wstring &refusal)
{
    std::string bytes, why;
    // Filled apart from replay_, so a refusal below leaves the earlier choice standing.
    auto played = std::make_unique<replay::Replay>();
    // decode runs only on a successful read, and why comes from whichever step failed.
    if (!read_regular_file(path.c_str(), replay::largestFile, bytes, why) ||
        !replay::decode(bytes, *played, why, gameModes.size())) {
        refusal = L"This replay cannot be watched: " + wide(why);
        return false;
    }
    if (played->header.gameVersion != ORBIVANE_VERSION) {
        refusal = L"This replay was recorded by Orbivane " + wide(played->header.gameVersion) +
                  L" and cannot be watched in " + wide(ORBIVANE_VERSION);
        return false;
    }
    replay_ = std::move(played);
    name_ = entry.name;
    due_ = true;
    return true;
}

void TableWatch::begin(irr::s32 screenWidth, irr::f32 scale)
{
    due_ = false;
    watching_ = true;
    label.show(name_, screenWidth, scale);
}

void TableWatch::end()
{
    watching_ = false;
    label.remove();
}
