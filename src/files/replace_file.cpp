/*
 * Replaces a file by writing a temporary beside it and renaming that over the target, and clears
 * out temporaries that interrupted runs left behind. A failure at any step after the temporary is
 * made removes it again. Writing and clean-up share splitPath() and temporarySuffix, so a change
 * to the naming must keep isTemporaryOf() in step.
 */
#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace
{

bool fail(std::string &reason)
{
    reason = std::string("cannot write: ") + std::strerror(errno);
    return false;
}

// lstat does not follow a link, so a symlink at path counts as a new file here.
mode_t modeFor(const std::string &path)
{
    struct stat old;
    if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    // The umask can only be read by setting it, so it is put back at once. With 022 a new file
    // gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string &bytes)
{
    const char *at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t done = write(fd, at, left);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += done;
        left -= static_cast<std::size_t>(done);
    }
    return true;
}

// The folder (with its slash, empty for the working directory) and the name.
std::pair<std::string, std::string> splitPath(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

const char temporarySuffix[] = ".XXXXXX";

// For the name a.xml, .a.xml.Ab12Cd matches, while .a.xml.bak is too short.
bool isTemporaryOf(const std::string &entry, const std::string &name)
{
    const std::string prefix = "." + name + ".";
    // The array's 8 bytes include the dot and the closing zero, which leaves 6.
    const std::size_t random = sizeof temporarySuffix - 2; // the X's
    if (entry.size() != prefix.size() + random || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

} // namespace

bool replace_file(const std::string &path, const std::string &bytes, std::string &reason, FileSync sync)
{
    const auto [folder, name] = splitPath(path);
    // Hidden, and unique: a name that exists already is never opened.
    std::string temporary = folder + "." + name + temporarySuffix;
    // mkostemp fills in the X's in place, so temporary then holds the real name.
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(reason);

    // A full disk may only show at fsync or close, and the file must be whole
    // on disk before it takes the old one's place.
    const bool written =
        fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes) && (sync == FileSync::none || fsync(fd) == 0);
    // close() may change errno, so the cause of a failed write is kept for the reason.
    const int writeError = errno;
    // close() stands first so that it runs even after a failed write; the rename happens only when
    // both succeeded.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        if (!written)
            errno = writeError;
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return fail(reason);
    }
    return true;
}

void remove_stale_replacements(const std::string &path, std::chrono::seconds olderThan)
{
    const auto [folder, name] = splitPath(path);
    DIR *entries = opendir(folder.empty() ? "." : folder.c_str());
    if (!entries)
        return;
    // With 60 seconds, a file changed exactly 60 seconds ago stays and one of 61 goes.
    const time_t before = time(nullptr) - static_cast<time_t>(olderThan.count());
    while (const dirent *entry = readdir(entries)) {
        if (!isTemporaryOf(entry->d_name, name))
            continue;
        const std::string found = folder + entry->d_name;
        struct stat info;
        if (lstat(found.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime < before)
            unlink(found.c_str());
    }
    closedir(entries);
}
