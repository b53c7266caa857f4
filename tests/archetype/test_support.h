// Helpers shared by the archetype tests: a private scratch folder and a
// capture of standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

class ScratchDir
{
  public:
    ScratchDir()
    {
        std::string pattern = testing::TempDir() + "orbivane-archetype-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch folder under " + testing::TempDir());
        dir = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    std::string write(const std::string &name, const std::string &text) const
    {
        std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary);
        out << text;
        return path;
    }
    std::string path(const std::string &name) const { return (dir / name).string(); }

  private:
    std::filesystem::path dir;
};

inline std::string read_file(const std::string &path)
{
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
    std::ostringstream buffer;
    std::streambuf *previous;
};
