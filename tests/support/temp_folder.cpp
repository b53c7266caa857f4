/*
 * Makes a uniquely named scratch folder, fills it with files or symbolic links to the game's
 * files, and removes it on destruction. A WorkFolder also makes it the process's working folder
 * and restores the previous one at the end.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

// What a game started in the folder writes there, and the programs.
bool writtenByTheGame(const std::string &name)
{
    // The rfind from position 0 is a prefix test: "orbivane-recorder" matches, "my-orbivane" does
    // not.
    return name == "settings.xml" || name == "highscores.xml" || name == "highscores.xml.lock" ||
           name == "debug.irr" || name.rfind("orbivane", 0) == 0;
}

} // namespace

TempFolder::TempFolder(const std::string &stem)
{
    const char *base = std::getenv("TMPDIR");
    const std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    dir_ = name.data();
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string TempFolder::write(const std::string &name, const std::string &text) const
{
    std::string path = file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string TempFolder::read(const std::string &name) const
{
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void TempFolder::linkGameFiles(const fs::path &game) const
{
    if (!fs::exists(game))
        return;
    for (const auto &entry : fs::directory_iterator(game)) {
        const std::string name = entry.path().filename().string();
        // Only top-level entries are visited, so a subfolder becomes one link to the whole of it.
        if (!writtenByTheGame(name))
            fs::create_symlink(entry.path(), dir_ / name);
    }
}

void TempFolder::linkGameFilesBut(const std::vector<std::string> &missing) const
{
    const fs::path game(ORBIVANE_GAME_DIR);
    for (const auto &entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = entry.path().lexically_relative(game);
        // The first path component is tested, so a matching top-level folder is left out with its
        // contents.
        if (writtenByTheGame(relative.begin()->string()) ||
            std::find(missing.begin(), missing.end(), relative.generic_string()) != missing.end())
            continue;
        // Parent folders are real ones, so leaving out one file does not affect its neighbours.
        fs::create_directories((dir_ / relative).parent_path());
        fs::create_symlink(entry.path(), dir_ / relative);
    }
}

void TempFolder::linkGameFiles() const
{
    linkGameFiles(ORBIVANE_GAME_DIR);
}

WorkFolder::WorkFolder(const std::string &stem) : TempFolder(stem), previous_(fs::current_path())
{
    fs::current_path(path());
}

// Runs before the base destructor, so the process has left the folder by the time it is removed.
WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}
