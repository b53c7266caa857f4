/*
 * Writes, names and removes the replay files beside a table's file. A new replay gets the first
 * free name built from its entry, and that name is what the entry then carries. For removal, the
 * names in the tables before and after a change are collected as sets, and those found only in the
 * first are unlinked. Nothing here takes the lock: the caller must hold it, since looking for a
 * free name and writing it are two steps.
 */
#include "scores/table_replays.h"

#include "files/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char *const folderName = "replays";
const char *const suffix = ".orbr";

} // namespace

std::set<std::string> replayNames(const HighScoreTables &tables)
{
    std::set<std::string> names;
    for (const HighScores &table : tables.byMode)
        for (const HighScore &entry : table.entries())
            if (!entry.replay.empty())
                names.insert(entry.replay);
    return names;
}

namespace
{

bool exists(const std::string &path)
{
    struct stat info {
    };
    // lstat sees a dangling link as a file too. An error other than ENOENT counts as taken, so a
    // name that cannot be checked is passed over rather than overwritten.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace

std::string replaysFolder(const std::string &tablePath)
{
    // "/a/scores.xml" gives "/a/replays"; a bare "scores.xml" gives "replays", relative to the
    // working directory.
    const std::size_t slash = tablePath.rfind('/');
    return slash == std::string::npos ? folderName : tablePath.substr(0, slash + 1) + folderName;
}

std::string replayPath(const std::string &tablePath, const std::string &name)
{
    return replaysFolder(tablePath) + "/" + name;
}

bool validReplayName(const std::string &name)
{
    // With no slash allowed below, refusing a leading dot also rules out "." and "..", so a name
    // cannot lead out of the folder.
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-' || c == '_'))
            return false;
    return true;
}

std::string writeReplay(const std::string &tablePath, const HighScore &entry, const std::string &tableName,
                        const std::string &bytes, std::string &why)
{
    const std::string kept = " (the score is kept without its replay)";
    const std::string folder = replaysFolder(tablePath);
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        why = "orbivane: " + folder + ": cannot make the folder: " + std::strerror(errno) + kept;
        return std::string();
    }
    const std::string stem = tableName + "-" + entry.date + "-" + std::to_string(entry.score);
    for (int n = 1; n < 1000; ++n) {
        // For a stem "t-d-500" the names tried are "t-d-500.orbr", then "t-d-500-2.orbr", up to
        // "-999".
        std::string name = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + suffix;
        const std::string path = folder + "/" + name;
        if (exists(path))
            continue;
        std::string reason;
        // A failed write ends the search: only a taken name moves on to the next number.
        if (replace_file(path, bytes, reason))
            return name;
        why = "orbivane: " + path + ": " + reason + kept;
        return std::string();
    }
    why = "orbivane: " + folder + ": no free name for " + stem + kept;
    return std::string();
}

void removeReplay(const std::string &tablePath, const std::string &name)
{
    // The name comes from a table's entry, so it is checked before it becomes a path to unlink.
    if (!validReplayName(name))
        return;
    const std::string path = replayPath(tablePath, name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        std::fprintf(stderr, "orbivane: %s: cannot remove it: %s\n", path.c_str(), std::strerror(errno));
}

void removeReplaysLeft(const std::string &tablePath, const std::set<std::string> &before,
                       const std::set<std::string> &after)
{
    // From {a, b} to {b, c} only a is removed; a name that any table still holds stays.
    for (const std::string &name : before)
        if (!after.count(name))
            removeReplay(tablePath, name);
}
