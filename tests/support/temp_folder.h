// Scratch folders for tests and benchmarks: each run, and each test in it,
// gets a folder of its own, so they may run side by side.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary one ($TMPDIR or /tmp), named
// from `stem`, removed with all it holds at the end of its life.
class TempFolder
{
  public:
    explicit TempFolder(const std::string &stem = "orbivane-test");
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return dir_; }
    // The full name of an entry in the folder.
    std::string file(const std::string &name) const { return (dir_ / name).string(); }
    // Writes the text byte for byte and returns the file's full name.
    std::string write(const std::string &name, const std::string &text) const;
    // The file's bytes; empty when it cannot be read.
    std::string read(const std::string &name) const;
    // The built game's files linked into the folder, but for its programs and
    // the files a game writes (settings, table, lock, scene dump): a test
    // writes what it wants of those, never through a link into the build.
    void linkGameFiles(const std::filesystem::path &game) const;
    // The same from the game this tree builds.
    void linkGameFiles() const;
    // The built game's files linked one by one, in folders of their own, but
    // for these (names below the game's folder, "gui/title1.png").
    void linkGameFilesBut(const std::vector<std::string> &missing) const;

  private:
    std::filesystem::path dir_;
};

// A temporary folder that is the working folder for its life, as the game
// keeps its files in the folder it is started in.
class WorkFolder : public TempFolder
{
  public:
    explicit WorkFolder(const std::string &stem = "orbivane-test");
    ~WorkFolder();

  private:
    std::filesystem::path previous_;
};
