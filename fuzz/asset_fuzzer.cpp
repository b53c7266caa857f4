// libFuzzer entry for the asset checks: the first byte picks the kind of
// file, the rest is the file. Whatever the checks let through goes on to the
// engine's own loader on the null device, which must come back with a result:
// a hang, a crash or an allocation beyond the fuzzer's memory limit there is
// a fault the checks missed. Sounds have no check of their own; they go
// straight to libsndfile through the audio layer's reader, as in the game.
#include "assets/asset_check.h"
#include "audio/SoundFile.h"
#include "null_device.h"

#include <irrlicht.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

const char *const kinds[] = {"fuzz.tga", "fuzz.png", "fuzz.jpg", "fuzz.3ds", "fuzz.wav"};

void load(const std::string &name, const std::uint8_t *data, std::size_t size)
{
    irr::IrrlichtDevice *device = quietNullDevice();
    irr::io::IReadFile *file = device->getFileSystem()->createMemoryReadFile(
        const_cast<std::uint8_t *>(data), static_cast<irr::s32>(size), name.c_str(), false);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".3ds") == 0) {
        irr::scene::ISceneManager *smgr = device->getSceneManager();
        if (irr::scene::IAnimatedMesh *mesh = smgr->getMesh(file))
            smgr->getMeshCache()->removeMesh(mesh);
    } else if (irr::video::IImage *image = device->getVideoDriver()->createImageFromFile(file)) {
        image->drop();
    }
    file->drop();
}

void play(const std::uint8_t *data, std::size_t size)
{
    // The fuzzer runs in an empty folder of its own.
    if (std::FILE *out = std::fopen("fuzz.wav", "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    if (auto sound = cAudio::SoundFile::open("fuzz.wav"))
        sound->readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || !quietNullDevice())
        return 0;
    const std::string name = kinds[data[0] % (sizeof kinds / sizeof *kinds)];
    ++data;
    --size;
    if (name == "fuzz.wav") {
        play(data, size);
        return 0;
    }
    std::vector<assetcheck::NamedTexture> textures;
    if (assetcheck::fault(name, data, size, &textures).empty())
        load(name, data, size);
    return 0;
}
