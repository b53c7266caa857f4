/*
 * Turns generated pictures, sounds and raw bytes into files, throwing std::runtime_error when a
 * step fails. A picture becomes an engine image, the null device's driver writes it, and a .tga is
 * then read back and replaced by its run-length form. Sounds are scaled to 16-bit samples for
 * libsndfile, while raw bytes go straight to stdio. Only pictures need the device, which lives as
 * long as its PictureWriter.
 */
#include "assetgen/writers.h"

#include "assetgen/tga_rle.h"

#include <irrlicht.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen
{

using namespace irr;

struct PictureWriter::Impl {
    IrrlichtDevice *device = nullptr;
};

PictureWriter::PictureWriter() : impl_(new Impl)
{
    SIrrlichtCreationParameters params;
    params.DriverType = video::EDT_NULL;
    params.LoggingLevel = ELL_NONE;
    impl_->device = createDeviceEx(params);
    if (!impl_->device)
        throw std::runtime_error("cannot create Irrlicht's null device");
}

PictureWriter::~PictureWriter()
{
    if (impl_->device)
        impl_->device->drop();
}

void PictureWriter::write(const Picture &picture, const std::string &path)
{
    video::IVideoDriver *driver = impl_->device->getVideoDriver();
    const core::dimension2d<u32> size(u32(picture.width), u32(picture.height));
    // The image is built from a bare pointer without a length, so the pixel count must match the
    // sides exactly.
    if (picture.argb.size() != size_t(picture.width) * size_t(picture.height) || picture.argb.empty())
        throw std::runtime_error("picture for " + path + " has no pixels");
    // createImageFromData copies, so the const data is never written.
    video::IImage *argb = driver->createImageFromData(
        video::ECF_A8R8G8B8, size, const_cast<uint32_t *>(picture.argb.data()), false, false);
    if (!argb)
        throw std::runtime_error("cannot make an image for " + path);
    // With alpha, out stays an alias of argb, so it is dropped separately only when it is a second
    // image.
    video::IImage *out = argb;
    if (!picture.alpha) {
        out = driver->createImage(video::ECF_R8G8B8, size);
        argb->copyTo(out);
    }
    const bool ok = driver->writeImageToFile(out, io::path(path.c_str()), 95);
    if (out != argb)
        out->drop();
    argb->drop();
    if (!ok)
        throw std::runtime_error("cannot write " + path);
    // The engine writes TGA files uncompressed; its loader reads them
    // run-length encoded too, at a fraction of the size.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".tga") == 0) {
        std::vector<std::uint8_t> plain;
        {
            // This block closes the reader before the same path is opened for truncation; packing
            // happens in between, from memory.
            std::ifstream in(path, std::ios::binary);
            plain.assign(std::istreambuf_iterator<char>(in), {});
            if (!in && !in.eof())
                throw std::runtime_error("cannot read back " + path);
        }
        const std::vector<std::uint8_t> packed = runLengthTga(plain);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(packed.data()),
                   static_cast<std::streamsize>(packed.size()));
        // Flushing here brings a failed write to light, which the stream's destructor would
        // swallow.
        if (!file.flush())
            throw std::runtime_error("cannot write " + path);
    }
}

void writeWav(const Sound &sound, const std::string &path)
{
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    std::vector<short> pcm(sound.samples.size());
    // Clamping keeps the product within a short: 0.5 gives 16383.5, rounded to 16384, and -2.0
    // gives -32767.
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(sound.samples[i], -1.0f, 1.0f) * 32767.0f));
    const sf_count_t written = sf_write_short(f, pcm.data(), sf_count_t(pcm.size()));
    const bool ok = written == sf_count_t(pcm.size());
    // Closing comes first in the condition so that the handle is released even after a short
    // write.
    if (sf_close(f) != 0 || !ok)
        throw std::runtime_error("cannot write " + path);
}

void writeBytes(const Bytes &bytes, const std::string &path)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    const size_t n = std::fwrite(bytes.data.data(), 1, bytes.data.size(), f);
    if (std::fclose(f) != 0 || n != bytes.data.size())
        throw std::runtime_error("cannot write " + path);
}

} // namespace assetgen
