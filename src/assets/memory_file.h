#pragma once

#include <irrlicht.h>

#include <string>

// A write file that keeps what the engine writes in memory, under the name
// the engine asks for (it makes the paths inside a scene file relative to
// that name), so that the bytes can then replace the real file whole.
class MemoryWriteFile : public irr::io::IWriteFile
{
  public:
    explicit MemoryWriteFile(const irr::io::path &fileName) : name_(fileName) {}

    irr::s32 write(const void *buffer, irr::u32 sizeToWrite) override;
    bool seek(long finalPos, bool relativeMovement = false) override;
    long getPos() const override { return static_cast<long>(position_); }
    const irr::io::path &getFileName() const override { return name_; }

    const std::string &bytes() const { return content_; }

  private:
    irr::io::path name_;
    std::string content_;
    std::size_t position_ = 0;
};
