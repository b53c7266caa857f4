#include "assets/textures.h"

#include "assets/assets.h"
#include "shell/globals.h"

#include <string>
#include <unordered_map>
#include <vector>

// getTexture resolves the file name with realpath on every call, a string of
// system calls that cost more than the rest of a frame's update. The name a
// loaded texture is kept under is remembered per working directory and file
// name and looked up directly; whatever is not found that way (a new device,
// a file not loaded yet) goes through getTexture, and is smoothed
// then. A missing or damaged file never reaches the engine (assets.h).
irr::video::ITexture *gameTexture(const char *file, bool mipMaps)
{
    static std::unordered_map<std::string, irr::io::path> loadedAs;

    const std::string key = assetKey(file);

    const auto known = loadedAs.find(key);
    if (known != loadedAs.end())
        if (irr::video::ITexture *texture = driver->findTexture(known->second))
            return texture;

    if (!assetUsable(file))
        return nullptr;
    const bool mipMapsBefore = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    irr::video::ITexture *texture = driver->getTexture(assetPath(file).c_str());
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMapsBefore);
    if (!texture) {
        assetUnloadable(file);
    } else {
        loadedAs[key] = texture->getName().getPath();
        // The GL driver is left to make mip-maps in memory (prepareEngine),
        // which it does by picking every other pixel: fine detail flickers.
        if (driver->getDriverType() == irr::video::EDT_OPENGL)
            smoothMipMaps(texture);
    }
    return texture;
}

namespace
{

// Each pixel of the level below is the rounded mean of the up to 2 x 2 pixels
// it covers, channel by channel (the engine's own box filter divides by a
// power of two and goes wrong on the odd sizes a mip chain reaches).
void halve(const irr::u8 *from, irr::u32 width, irr::u32 height, irr::u8 *to, irr::u32 toWidth,
           irr::u32 toHeight)
{
    for (irr::u32 y = 0; y < toHeight; ++y)
        for (irr::u32 x = 0; x < toWidth; ++x) {
            const irr::u32 x0 = x * 2, y0 = y * 2;
            const irr::u32 x1 = x0 + 1 < width ? x0 + 1 : x0;
            const irr::u32 y1 = y0 + 1 < height ? y0 + 1 : y0;
            const irr::u32 count = (x1 - x0 + 1) * (y1 - y0 + 1);
            for (irr::u32 channel = 0; channel < 4; ++channel) {
                irr::u32 sum = from[(y0 * width + x0) * 4 + channel];
                if (x1 != x0)
                    sum += from[(y0 * width + x1) * 4 + channel];
                if (y1 != y0) {
                    sum += from[(y1 * width + x0) * 4 + channel];
                    if (x1 != x0)
                        sum += from[(y1 * width + x1) * 4 + channel];
                }
                to[(y * toWidth + x) * 4 + channel] = static_cast<irr::u8>((sum + count / 2) / count);
            }
        }
}

} // namespace

void smoothMipMaps(irr::video::ITexture *texture)
{
    // The game's textures are all 32-bit; any other kind keeps the engine's levels.
    if (!texture->hasMipMaps() || texture->getColorFormat() != irr::video::ECF_A8R8G8B8)
        return;
    irr::core::dimension2d<irr::u32> size = texture->getSize();
    if (texture->getPitch() != size.Width * 4)
        return;

    const auto *top = static_cast<const irr::u8 *>(texture->lock(irr::video::ETLM_READ_ONLY));
    if (!top)
        return;
    // Every level below the top, each half the one above and at least one
    // pixel wide and high, one after the other as regenerateMipMapLevels reads them.
    std::size_t total = 0;
    for (irr::core::dimension2d<irr::u32> s = size; s.Width > 1 || s.Height > 1;) {
        s.Width = s.Width > 1 ? s.Width / 2 : 1;
        s.Height = s.Height > 1 ? s.Height / 2 : 1;
        total += std::size_t(s.Width) * s.Height * 4;
    }
    std::vector<irr::u8> levels(total);
    const irr::u8 *from = top;
    irr::u8 *to = levels.data();
    while (size.Width > 1 || size.Height > 1) {
        const irr::u32 width = size.Width > 1 ? size.Width / 2 : 1;
        const irr::u32 height = size.Height > 1 ? size.Height / 2 : 1;
        halve(from, size.Width, size.Height, to, width, height);
        from = to;
        to += std::size_t(width) * height * 4;
        size = irr::core::dimension2d<irr::u32>(width, height);
    }
    texture->unlock();
    if (!levels.empty())
        texture->regenerateMipMapLevels(levels.data());
}
