/*
 * Decodes short files into OpenAL buffers and remembers them by name through weak pointers, so the
 * map never keeps a buffer alive. find answers from the map, load adds to it, and prune clears the
 * expired entries.
 */
#include "audio/SampleBank.h"

#include "audio/SoundFile.h"

#include <vector>

namespace cAudio
{

Sample::~Sample()
{
    alDeleteBuffers(1, &buffer_);
}

std::shared_ptr<Sample> SampleBank::find(const std::string &filename)
{
    const auto it = samples_.find(filename);
    // An expired entry gives nullptr too, just like a name never loaded.
    return it == samples_.end() ? nullptr : it->second.lock();
}

std::shared_ptr<Sample> SampleBank::load(const std::string &filename, SoundFile &file)
{
    const std::vector<std::int16_t> pcm = file.readAll();
    if (pcm.empty())
        return nullptr;
    // alGetError is shared with the refill thread, so success is judged by
    // the names and sizes OpenAL hands back instead.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (buffer == 0 || !alIsBuffer(buffer))
        return nullptr;
    // The Sample owns the buffer from here, so the early return below deletes it.
    auto sample = std::make_shared<Sample>(buffer);
    const auto bytes = static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t));
    alBufferData(buffer, file.alFormat(), pcm.data(), bytes, file.sampleRate());
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    if (size != bytes)
        return nullptr;
    samples_[filename] = sample;
    return sample;
}

void SampleBank::prune()
{
    for (auto it = samples_.begin(); it != samples_.end();) {
        if (it->second.expired())
            it = samples_.erase(it);
        else
            ++it;
    }
}

} // namespace cAudio
