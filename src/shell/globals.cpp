/*
 * Holds the engine handles, null until setEngineHandles() fills them from a device that must not
 * be null.
 */
#include "shell/globals.h"

irr::IrrlichtDevice *device = nullptr;
irr::video::IVideoDriver *driver = nullptr;
irr::scene::ISceneManager *smgr = nullptr;
irr::gui::IGUIEnvironment *env = nullptr;

void setEngineHandles(irr::IrrlichtDevice *created)
{
    device = created;
    driver = created->getVideoDriver();
    smgr = created->getSceneManager();
    env = created->getGUIEnvironment();
}
