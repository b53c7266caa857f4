#pragma once

#include <irrlicht.h>

// The engine handles, set once at start-up and read everywhere.
extern irr::IrrlichtDevice *device;
extern irr::video::IVideoDriver *driver;
extern irr::scene::ISceneManager *smgr;
extern irr::gui::IGUIEnvironment *env;

// Sets the four handles from a freshly created device.
void setEngineHandles(irr::IrrlichtDevice *created);
