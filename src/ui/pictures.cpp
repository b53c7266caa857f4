#include "ui/pictures.h"

#include "assets/assets.h"
#include "assets/resample.h"
#include "assets/scaled.h"
#include "shell/globals.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// Screen pictures are drawn in 2D only, where every renderer takes sides
// that are no power of two; Burning's Video would otherwise rescale them.
// Nor do they need mip-maps, which 2D drawing never samples: making them
// cost OpenGL on llvmpipe some 180 ms of the start (as the engine's own
// fonts are made without).
template <typename Make> irr::video::ITexture *asScreenPicture(Make make)
{
    const bool anySides = driver->getTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2);
    const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, true);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture *texture = make();
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, anySides);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    return texture;
}

irr::video::ITexture *loadedPicture(const char *file)
{
    if (!assetUsable(file))
        return nullptr;
    irr::video::ITexture *texture =
        asScreenPicture([file] { return driver->getTexture(assetPath(file).c_str()); });
    if (!texture)
        assetUnloadable(file);
    return texture;
}

// A picture's size as its file has it, read once per file: the drivers'
// textures do not all tell it.
irr::core::dimension2d<irr::u32> fileSize(const char *file)
{
    static std::unordered_map<std::string, irr::core::dimension2d<irr::u32>> known;
    const std::string key = assetKey(file);
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    irr::core::dimension2d<irr::u32> size(0, 0);
    if (assetUsable(file))
        if (irr::video::IImage *image = driver->createImageFromFile(assetPath(file).c_str())) {
            size = image->getDimension();
            image->drop();
        }
    known[key] = size;
    return size;
}

// A picture painted for a step is its 800 x 600 one's sides times the step:
// one of another size (a stray file, a picture of something else) would be
// drawn at that size, a 1 x 1 button invisible, a huge title over
// everything. It is then taken as missing, with one line that names it.
// Where the 800 x 600 one is missing too there is nothing to tell it by.
bool fitsItsStep(const char *file, const std::string &painted, irr::f32 step,
                 const irr::core::dimension2d<irr::u32> &size)
{
    const irr::core::dimension2d<irr::u32> had = fileSize(file);
    if (had.Width == 0 || had.Height == 0)
        return true;
    const auto side = [step](irr::u32 n) {
        return static_cast<irr::u32>(asset::scaledSide(static_cast<int>(n), step));
    };
    // The lettering of the HUD's captions is hinted afresh at each step, so
    // their sides may be a few pixels off the exact multiple.
    const auto near = [](irr::u32 got, irr::u32 wanted) {
        const irr::u32 off = got > wanted ? got - wanted : wanted - got;
        return off <= std::max<irr::u32>(2, wanted / 20);
    };
    if (near(size.Width, side(had.Width)) && near(size.Height, side(had.Height)))
        return true;
    assetNotUsed(painted.c_str(), std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                                      " pixels, not " + std::to_string(side(had.Width)) + " x " +
                                      std::to_string(side(had.Height)));
    return false;
}

// The picture painted for a step, once its size is found right; kept by the
// driver under its file's name, as the driver keeps the files it loads.
irr::video::ITexture *paintedPicture(const char *file, const std::string &painted, irr::f32 step)
{
    if (!assetUsable(painted.c_str()))
        return nullptr;
    const irr::io::path path = device->getFileSystem()->getAbsolutePath(assetPath(painted.c_str()).c_str());
    if (irr::video::ITexture *known = driver->findTexture(path))
        return known;
    irr::video::IImage *image = driver->createImageFromFile(path);
    if (!image) {
        assetUnloadable(painted.c_str());
        return nullptr;
    }
    irr::video::ITexture *texture = nullptr;
    if (fitsItsStep(file, painted, step, image->getDimension())) {
        texture = asScreenPicture([&] { return driver->addTexture(path, image); });
        if (!texture)
            assetUnloadable(painted.c_str());
    }
    image->drop();
    return texture;
}

// The pictures resampled for a scale, by the names the driver keeps them
// under: dropped once the window has left that scale.
std::vector<std::pair<std::string, irr::f32>> &resampledPictures()
{
    static std::vector<std::pair<std::string, irr::f32>> made;
    return made;
}

} // namespace

namespace pictures
{

// The picture at the interface's scale: the one painted for it, drawn as it
// is. Past the last painted scale, or where its file is missing, the largest
// painted one there is, resampled to the size the scale gives it (once, kept
// by the driver under a name of its own).
irr::video::ITexture *load(const char *file, irr::f32 scale)
{
    const irr::f32 step = asset::pictureStep(scale);
    const std::string painted = asset::scaledAsset(file, step);
    if (step == scale)
        if (irr::video::ITexture *texture =
                step == 1.0f ? loadedPicture(file) : paintedPicture(file, painted, step))
            return texture;
    const std::string name = "resampled:" + asset::scaledAsset(file, scale);
    if (irr::video::ITexture *made = driver->findTexture(name.c_str()))
        return made;
    const bool fromPainted = step > 1.0f && assetUsable(painted.c_str());
    const char *from = fromPainted ? painted.c_str() : file;
    if (!assetUsable(from))
        return nullptr;
    irr::video::IImage *source = driver->createImageFromFile(assetPath(from).c_str());
    if (!source) {
        assetUnloadable(from);
        return nullptr;
    }
    if (fromPainted && !fitsItsStep(file, painted, step, source->getDimension())) {
        source->drop();
        return load(file, scale);
    }
    const irr::f32 fromScale = fromPainted ? step : 1.0f;
    const irr::core::dimension2d<irr::u32> had = source->getDimension();
    auto side = [&](irr::u32 n) {
        return static_cast<irr::u32>(asset::rescaledSide(static_cast<int>(n), fromScale, scale));
    };
    irr::video::IImage *larger = resampled(driver, source, {side(had.Width), side(had.Height)});
    source->drop();
    irr::video::ITexture *texture =
        larger ? asScreenPicture([&] { return driver->addTexture(name.c_str(), larger); }) : nullptr;
    if (texture)
        resampledPictures().emplace_back(name, scale);
    if (larger)
        larger->drop();
    return texture;
}

irr::gui::IGUIImage *add(const char *file, irr::core::position2d<irr::s32> place, irr::f32 scale,
                         irr::gui::IGUIElement *parent)
{
    return env->addImage(load(file, scale), place, true, parent, -1, nullptr);
}

void rescale(irr::gui::IGUIImage *image, const char *file, irr::f32 scale)
{
    if (!image)
        return;
    irr::video::ITexture *texture = load(file, scale);
    image->setImage(texture);
    const irr::core::position2d<irr::s32> place = image->getRelativePosition().UpperLeftCorner;
    const irr::core::dimension2d<irr::u32> size =
        texture ? texture->getOriginalSize() : irr::core::dimension2d<irr::u32>(0, 0);
    image->setRelativePosition(irr::core::rect<irr::s32>(place, irr::core::dimension2d<irr::s32>(size)));
}

void dress(irr::gui::IGUIButton *button, const char *file, irr::f32 scale)
{
    button->setImage(load(file, scale));
    button->setUseAlphaChannel(true);
    button->setDrawBorder(false);
}

// A picture made for another scale waits for a window of that scale again.
// Past the painted steps they are large: at a 16384-pixel window's scale the
// title alone is some 9720 x 3240 pixels, and the menu's together some 300 MB
// that would stay with the game once the window is small again.
void forgetOtherScales(irr::f32 keptScale)
{
    auto &made = resampledPictures();
    for (auto it = made.begin(); it != made.end();) {
        if (it->second == keptScale) {
            ++it;
            continue;
        }
        if (irr::video::ITexture *texture = driver->findTexture(it->first.c_str()))
            driver->removeTexture(texture);
        it = made.erase(it);
    }
}

} // namespace pictures
