#include "shell/textures.h"

#include "shell/globals.h"

#include <climits>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// getTexture resolves the file name with realpath on every call, a string of
// system calls that cost more than the rest of a frame's update. The name a
// loaded texture is kept under is remembered per working directory and file
// name and looked up directly; whatever is not found that way (a new device,
// a missing file) goes through getTexture as before, and is smoothed then.
irr::video::ITexture *gameTexture(const char *file)
{
    static std::unordered_map<std::string, irr::io::path> loadedAs;

    char folder[PATH_MAX];
    std::string key = ::getcwd(folder, sizeof folder) ? folder : "";
    key += '\n';
    key += file;

    const auto known = loadedAs.find(key);
    if (known != loadedAs.end())
        if (irr::video::ITexture *texture = driver->findTexture(known->second))
            return texture;

    irr::video::ITexture *texture = driver->getTexture(file);
    if (texture) {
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

// Each pixel of `to` is the rounded mean of the up to 2 x 2 pixels of `from`
// it covers (the engine's own box filter divides by a power of two and
// overflows on the odd sizes a mip chain reaches, 5 to 2 for instance).
void halve(irr::video::IImage *from, irr::video::IImage *to)
{
    const irr::core::dimension2d<irr::u32> source = from->getDimension();
    const irr::core::dimension2d<irr::u32> target = to->getDimension();
    for (irr::u32 y = 0; y < target.Height; ++y)
        for (irr::u32 x = 0; x < target.Width; ++x) {
            const irr::u32 x0 = x * 2, y0 = y * 2;
            const irr::u32 x1 = x0 + 1 < source.Width ? x0 + 1 : x0;
            const irr::u32 y1 = y0 + 1 < source.Height ? y0 + 1 : y0;
            const irr::u32 count = (x1 - x0 + 1) * (y1 - y0 + 1);
            irr::u32 a = 0, r = 0, g = 0, b = 0;
            for (irr::u32 sy = y0; sy <= y1; ++sy)
                for (irr::u32 sx = x0; sx <= x1; ++sx) {
                    const irr::video::SColor c = from->getPixel(sx, sy);
                    a += c.getAlpha();
                    r += c.getRed();
                    g += c.getGreen();
                    b += c.getBlue();
                }
            const irr::u32 half = count / 2;
            to->setPixel(x, y,
                         irr::video::SColor((a + half) / count, (r + half) / count, (g + half) / count,
                                            (b + half) / count));
        }
}

} // namespace

void smoothMipMaps(irr::video::ITexture *texture)
{
    if (!texture->hasMipMaps())
        return;
    const irr::video::ECOLOR_FORMAT format = texture->getColorFormat();
    irr::core::dimension2d<irr::u32> size = texture->getSize();

    void *top = texture->lock(irr::video::ETLM_READ_ONLY);
    if (!top)
        return;
    irr::video::IImage *level = driver->createImageFromData(format, size, top, false, true);
    texture->unlock();

    // Every level below the top, each half the one above and at least one
    // pixel wide and high, one after the other as regenerateMipMapLevels reads them.
    std::vector<irr::u8> levels;
    while (level && (size.Width > 1 || size.Height > 1)) {
        size.Width = size.Width > 1 ? size.Width / 2 : 1;
        size.Height = size.Height > 1 ? size.Height / 2 : 1;
        irr::video::IImage *next = driver->createImage(format, size);
        halve(level, next);
        const auto *pixels = static_cast<const irr::u8 *>(next->lock());
        levels.insert(levels.end(), pixels, pixels + next->getImageDataSizeInBytes());
        next->unlock();
        level->drop();
        level = next;
    }
    if (level)
        level->drop();
    if (!levels.empty())
        texture->regenerateMipMapLevels(levels.data());
}
