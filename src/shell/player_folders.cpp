#include "shell/player_folders.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "files/player_files.h"
#include "files/read_file.h"
#include "files/replace_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#ifndef ORBIVANE_DATA_FROM_PROGRAM
#error "the build names the installed data folder, as seen from the installed program"
#endif

namespace fs = std::filesystem;

const char *const buildFolderMark = ".orbivane-build-folder";

namespace
{

// The settings and the table are a few kilobytes; anything this large is not
// one the game wrote.
constexpr std::size_t largestMovedFile = std::size_t(64) << 20;

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// An XDG variable that is unset, empty or relative counts as unset: the
// folder under HOME stands in.
bool xdgFolder(const char *variable, const char *underHome, fs::path &folder, std::string &why)
{
    const std::string set = environment(variable);
    if (!set.empty() && set[0] == '/') {
        folder = fs::path(set) / "orbivane";
        return true;
    }
    const std::string home = environment("HOME");
    if (home.empty() || home[0] != '/') {
        why = std::string("neither ") + variable +
              " nor HOME is set, so there is no folder for the player's files";
        return false;
    }
    folder = fs::path(home) / underHome / "orbivane";
    return true;
}

// mkdir -p, the folders made for the player alone as XDG asks.
bool makeFolder(const fs::path &folder, std::string &why)
{
    fs::path made;
    for (const fs::path &part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            why = "cannot make the folder " + made.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        why = "cannot make the folder " + folder.string() + ": a file of that name is in the way";
        return false;
    }
    return true;
}

bool isLink(const fs::path &path)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(path, error));
}

bool isRegularFile(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(path, error));
}

bool lexists(const fs::path &path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// The entries of the data folder, which the earlier launcher linked.
bool dataEntry(const fs::path &name)
{
    if (name == "archetypes.xml")
        return true;
    auto among = [&name](const auto &files) {
        return std::any_of(std::begin(files), std::end(files),
                           [&name](const char *file) { return *fs::path(file).begin() == name; });
    };
    return among(asset::files) || among(asset::icons);
}

// A link the earlier launcher made: named as an entry of the data folder, to
// the entry of that name in an installed data folder (".../orbivane/NAME"),
// by its absolute path.
bool launcherLink(const fs::path &link)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    return !error && dataEntry(link.filename()) && target.is_absolute() &&
           target.filename() == link.filename() && target.parent_path().filename() == "orbivane";
}

// Moves a regular file to a place where nothing is yet: a rename, or across
// file systems a copy put in place whole and then the old one removed.
bool moveFile(const fs::path &from, const fs::path &to, std::string &why)
{
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno != EXDEV) {
        why = std::strerror(errno);
        return false;
    }
    std::string bytes;
    if (!read_regular_file(from.c_str(), largestMovedFile, bytes, why) ||
        !replace_file(to.string(), bytes, why))
        return false;
    std::error_code error;
    fs::remove(from, error);
    return true;
}

void moveEarlierLayout(const fs::path &config, const fs::path &state)
{
    fs::path earlier;
    std::string why;
    if (!xdgFolder("XDG_DATA_HOME", ".local/share", earlier, why))
        return;
    std::error_code error;
    if (isLink(earlier) || !fs::is_directory(earlier, error))
        return;

    // The player's own links (music of their own, a table on another disk)
    // are theirs: only regular files move, and only where the new folder
    // holds none yet.
    std::string moved;
    for (const auto &[name, folder] :
         {std::pair{"settings.xml", config}, std::pair{"highscores.xml", state}}) {
        const fs::path from = earlier / name, to = folder / name;
        if (!isRegularFile(from) || lexists(to))
            continue;
        std::string reason;
        if (!moveFile(from, to, reason)) {
            std::fprintf(stderr, "orbivane: cannot move %s to %s: %s\n", from.c_str(), to.c_str(),
                         reason.c_str());
            continue;
        }
        moved += (moved.empty() ? "" : ", ") + from.string() + " to " + to.string();
    }
    // The earlier game's empty lock, now that the table is gone from here.
    const fs::path lock = earlier / "highscores.xml.lock";
    if (!lexists(earlier / "highscores.xml") && isRegularFile(lock) && fs::file_size(lock, error) == 0)
        fs::remove(lock, error);

    std::vector<fs::path> links;
    for (fs::directory_iterator entry(earlier, error), end; !error && entry != end; entry.increment(error))
        if (isLink(entry->path()) && launcherLink(entry->path()))
            links.push_back(entry->path());
    for (const fs::path &link : links)
        fs::remove(link, error);
    // Left empty, the folder goes too; the data folder of a ~/.local install,
    // which is this folder, never is.
    if (fs::is_empty(earlier, error) && !error)
        fs::remove(earlier, error);

    if (!moved.empty())
        std::fprintf(stderr, "orbivane: moved the player's files to their new folders: %s\n", moved.c_str());
}

} // namespace

bool choosePlaces(std::string &why, bool makeFolders)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path programFolder = error ? fs::path() : program.parent_path();
    const bool buildFolder = !programFolder.empty() && lexists(programFolder / buildFolderMark);

    fs::path data = environment("ORBIVANE_DATA_DIR");
    if (data.empty() && !programFolder.empty()) {
        const fs::path compiled = ORBIVANE_DATA_FROM_PROGRAM;
        data = buildFolder ? programFolder : (programFolder / compiled).lexically_normal();
    }
    if (!data.empty() && !fs::is_directory(data, error))
        std::fprintf(stderr, "orbivane: the game's data folder is missing: %s\n", data.c_str());
    useDataFolder(data.string());

    if (buildFolder)
        return true;
    fs::path config, state;
    if (!xdgFolder("XDG_CONFIG_HOME", ".config", config, why) ||
        !xdgFolder("XDG_STATE_HOME", ".local/state", state, why))
        return false;
    if (makeFolders && (!makeFolder(config, why) || !makeFolder(state, why)))
        return false;
    if (makeFolders)
        moveEarlierLayout(config, state);
    usePlayerFolders({config.string(), state.string()});
    return true;
}
