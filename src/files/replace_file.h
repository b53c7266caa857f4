#pragma once

#include <chrono>
#include <string>

// Writes bytes as the whole new content of path: they go to a fresh file in
// the same folder, which is then renamed over path. A symlink named path is
// replaced, never followed; until the rename, path keeps its old content
// whole, and a write that fails leaves it untouched. An existing regular
// file's permissions carry over; a new file gets 0666 less the umask.
// Returns false, with a one-line reason ("cannot write: ..."), on failure.
//
// A file that must survive a crash of the machine is on disk (fsync) before
// it takes the old one's place; a debugging file written every frame is not
// worth the stall (FileSync::none): a crash may leave it empty, never a
// reader with half of it.
enum class FileSync { toDisk, none };
bool replace_file(const std::string &path, const std::string &bytes, std::string &reason,
                  FileSync sync = FileSync::toDisk);

// Removes what replace_file(path) left behind when it was killed in the middle
// of a write: regular files in path's folder named as its temporaries are (a
// dot, path's name, a dot and six letters or digits) and last changed longer
// than olderThan ago, which no write still under way can be. Links and
// anything else so named are left alone; nothing is followed.
void remove_stale_replacements(const std::string &path, std::chrono::seconds olderThan);
