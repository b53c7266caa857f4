#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cAudio
{

// One sound file opened for reading through libsndfile (Ogg Vorbis, WAV and
// whatever else it reads), delivered as interleaved 16-bit frames. Mono and
// stereo files only: that is what OpenAL takes without extensions.
class SoundFile
{
  public:
    // nullptr when the file is missing, unreadable or has another channel count.
    static std::unique_ptr<SoundFile> open(const std::string &path);
    ~SoundFile();

    SoundFile(const SoundFile &) = delete;
    SoundFile &operator=(const SoundFile &) = delete;

    int channels() const { return info_.channels; }
    int sampleRate() const { return info_.samplerate; }
    // Length in frames as the file header tells it.
    long long frames() const { return static_cast<long long>(info_.frames); }
    ALenum alFormat() const { return info_.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

    // Reads up to maxFrames frames into out (room for maxFrames * channels()).
    // With loop set the data wraps to the file's start at its end, so a looping
    // stream runs on without a gap; without it fewer frames come back at the
    // end. Returns the number of frames written.
    std::size_t read(std::int16_t *out, std::size_t maxFrames, bool loop);
    bool rewind();
    // The whole file from its start, interleaved.
    std::vector<std::int16_t> readAll();

  private:
    SoundFile(SNDFILE *file, const SF_INFO &info) : file_(file), info_(info) {}

    SNDFILE *file_;
    SF_INFO info_;
};

} // namespace cAudio
