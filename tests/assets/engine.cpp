#include "engine.h"

namespace assettest
{

std::string gamePath(const std::string &relative)
{
    return std::string(ORBIVANE_GAME_DIR) + "/" + relative;
}

irr::IrrlichtDevice *engine()
{
    static irr::IrrlichtDevice *device = [] {
        irr::SIrrlichtCreationParameters params;
        params.DriverType = irr::video::EDT_NULL;
        params.LoggingLevel = irr::ELL_NONE;
        return irr::createDeviceEx(params);
    }();
    return device;
}

} // namespace assettest
