/*
 * Builds paths beneath the compiled-in game folder and hands out the shared null device.
 */
#include "engine.h"

#include "null_device.h"

namespace assettest
{

std::string gamePath(const std::string &relative)
{
    return std::string(ORBIVANE_GAME_DIR) + "/" + relative;
}

irr::IrrlichtDevice *engine()
{
    return quietNullDevice();
}

} // namespace assettest
