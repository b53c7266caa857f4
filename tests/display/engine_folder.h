#pragma once

// A test's own working folder and an engine device of a renderer, with the
// game's four engine handles set from it; both go at the end of the test.

#include "shell/globals.h"
#include "shell/startup.h"

#include "temp_folder.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <filesystem>
#include <memory>
#include <string>

class EngineFolder
{
  public:
    // A fresh folder under the system's temporary one, made the working folder.
    void enter(const std::string &stem) { folder_ = std::make_unique<WorkFolder>(stem); }

    // The built game's files in `game` linked into the folder, but for its
    // programs, its settings and its table: a test writes what it wants of
    // those, and never through a link into the build.
    void linkGameFiles(const std::filesystem::path &game) const { folder_->linkGameFiles(game); }

    // The device as the game prepares it; false where the display has no such renderer.
    bool open(irr::video::E_DRIVER_TYPE type, irr::u32 width, irr::u32 height)
    {
        irr::SIrrlichtCreationParameters params;
        params.DriverType = type;
        params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
        params.LoggingLevel = irr::ELL_NONE;
        irr::IrrlichtDevice *created = irr::createDeviceEx(params);
        if (!created)
            return false;
        setEngineHandles(created);
        prepareEngine();
        return true;
    }

    void leave()
    {
        if (device)
            device->drop();
        device = nullptr;
        folder_.reset();
    }

    const std::filesystem::path &folder() const { return folder_->path(); }

  private:
    std::unique_ptr<WorkFolder> folder_;
};
