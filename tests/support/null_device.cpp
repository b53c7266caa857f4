/*
 * Creates the device and, only if that succeeds, sets the engine handles and freezes its timer; on
 * failure the earlier handles stay untouched.
 */
#include "null_device.h"

#include "shell/globals.h"

irr::IrrlichtDevice *createNullDevice(irr::IEventReceiver *receiver, irr::u32 width, irr::u32 height,
                                      irr::u32 time)
{
    irr::IrrlichtDevice *created = irr::createDeviceEx(nullDeviceParameters(receiver, width, height));
    if (created) {
        setEngineHandles(created);
        created->getTimer()->stop();
        created->getTimer()->setTime(time);
    }
    return created;
}
