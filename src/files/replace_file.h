#pragma once

#include <string>

// Writes bytes as the whole new content of path: they go to a fresh file in
// the same folder, which is then renamed over path. A symlink named path is
// replaced, never followed; until the rename, path keeps its old content
// whole, and a write that fails leaves it untouched. An existing regular
// file's permissions carry over; a new file gets 0666 less the umask.
// Returns false, with a one-line reason ("cannot write: ..."), on failure.
bool replace_file(const std::string &path, const std::string &bytes, std::string &reason);
