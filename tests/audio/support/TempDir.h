#pragma once

#include <string>

// A fresh folder of its own under $TMPDIR (or /tmp), removed with its
// contents at destruction, so tests may run side by side.
class TempDir
{
  public:
    explicit TempDir(const std::string &prefix = "orbivane-audio");
    ~TempDir();

    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Changes the working directory for the life of the value.
class WorkingDir
{
  public:
    explicit WorkingDir(const std::string &path);
    ~WorkingDir();

    WorkingDir(const WorkingDir &) = delete;
    WorkingDir &operator=(const WorkingDir &) = delete;

  private:
    std::string previous_;
};
