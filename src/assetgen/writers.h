// Writing generated content to disk: pictures through Irrlicht's own image
// writers (a null device, no window), WAV through libsndfile, bytes as they are.
#pragma once

#include <memory>
#include <string>

#include "assetgen/asset.h"

namespace assetgen
{

class PictureWriter
{
  public:
    PictureWriter(); // throws std::runtime_error when no null device can be made
    ~PictureWriter();
    PictureWriter(const PictureWriter &) = delete;
    PictureWriter &operator=(const PictureWriter &) = delete;

    // The file's extension picks the format (.png, .tga, .jpg). Throws on failure.
    void write(const Picture &picture, const std::string &path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// 16-bit PCM WAV. Throws on failure.
void writeWav(const Sound &sound, const std::string &path);
void writeBytes(const Bytes &bytes, const std::string &path);

} // namespace assetgen
