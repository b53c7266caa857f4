/*
 * Decodes sound files into interleaved 16-bit samples through libsndfile. open checks the file and
 * hands its handle to the object, whose destructor closes it. read, rewind and readAll share the
 * handle's one read position, so after readAll a read without looping needs a rewind first.
 */
#include "audio/SoundFile.h"

namespace cAudio
{

std::unique_ptr<SoundFile> SoundFile::open(const std::string &path)
{
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    if ((info.channels != 1 && info.channels != 2) || info.samplerate <= 0) {
        // No SoundFile owns the handle yet, so it has to be closed here.
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(file, info));
}

SoundFile::~SoundFile()
{
    sf_close(file_);
}

std::size_t SoundFile::read(std::int16_t *out, std::size_t maxFrames, bool loop)
{
    std::size_t done = 0;
    bool rewound = false;
    while (done < maxFrames) {
        const sf_count_t got =
            sf_readf_short(file_, out + done * info_.channels, static_cast<sf_count_t>(maxFrames - done));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            rewound = false;
            continue;
        }
        // At the end: start over when looping, but an empty file (nothing read
        // straight after a rewind) must not spin here.
        if (!loop || rewound || !rewind())
            break;
        rewound = true;
    }
    return done;
}

bool SoundFile::rewind()
{
    return sf_seek(file_, 0, SEEK_SET) == 0;
}

std::vector<std::int16_t> SoundFile::readAll()
{
    std::vector<std::int16_t> samples;
    if (!rewind())
        return samples;
    constexpr std::size_t chunk = 16384;
    std::size_t frames = 0;
    for (;;) {
        samples.resize((frames + chunk) * info_.channels);
        // Not looping, so a short count means the end: 20000 frames come as 16384, then 3616, and
        // the final resize trims the unused room.
        const std::size_t got = read(samples.data() + frames * info_.channels, chunk, false);
        frames += got;
        if (got < chunk)
            break;
    }
    samples.resize(frames * info_.channels);
    return samples;
}

} // namespace cAudio
