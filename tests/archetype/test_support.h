// Helpers shared by the archetype tests: a private scratch folder (from the
// tests' support library), a file's bytes and a capture of standard output.
#pragma once

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

inline std::string read_file(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Redirects std::cout into a string for as long as it lives.
class CoutCapture
{
  public:
    CoutCapture() : previous(std::cout.rdbuf(buffer.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }
    CoutCapture(const CoutCapture &) = delete;
    CoutCapture &operator=(const CoutCapture &) = delete;
    std::string text() const { return buffer.str(); }

  private:
    // Must stay declared before previous: members are initialised in this order, and the
    // constructor hands this buffer to std::cout while initialising previous.
    std::ostringstream buffer;
    std::streambuf *previous;
};
