#pragma once

#include <AL/al.h>

#include <map>
#include <memory>
#include <string>

namespace cAudio
{

class SoundFile;

// A short file decoded whole into one OpenAL buffer. Sources opened on the
// same file share it; the buffer goes when the last of them is released.
class Sample
{
  public:
    explicit Sample(ALuint buffer) : buffer_(buffer) {}
    ~Sample();

    Sample(const Sample &) = delete;
    Sample &operator=(const Sample &) = delete;

    ALuint buffer() const { return buffer_; }

  private:
    ALuint buffer_;
};

// The decoded short files by file name, so that opening the same sound again
// (the explosion pool does it often) costs no file access and no decoding.
// Not locked: its owner serialises the calls.
class SampleBank
{
  public:
    std::shared_ptr<Sample> find(const std::string &filename);
    // Decodes the whole file; nullptr when OpenAL refuses the data.
    std::shared_ptr<Sample> load(const std::string &filename, SoundFile &file);
    // Drops the entries whose sources are all gone.
    void prune();

  private:
    std::map<std::string, std::weak_ptr<Sample>> samples_;
};

} // namespace cAudio
