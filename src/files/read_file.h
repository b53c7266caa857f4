#pragma once

#include <cstddef>
#include <string>

// Reads a whole regular file of at most maxBytes into text. The file is opened
// without blocking, so a FIFO or a device in its place is refused at once
// instead of hanging the reader. Returns false, with a one-line reason ("cannot
// read: ...", "too large: ..."), when it cannot be read whole.
bool read_regular_file(const char *path, std::size_t maxBytes, std::string &text, std::string &reason);
