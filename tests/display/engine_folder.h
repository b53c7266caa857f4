#pragma once

// A test's own working folder and an engine device of a renderer, with the
// game's four engine handles set from it; both go at the end of the test.

#include "shell/globals.h"
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class EngineFolder
{
  public:
    // A fresh folder under the system's temporary one, made the working folder.
    void enter(const std::string &stem)
    {
        folder_ = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }

    // The built game's files in `game` linked into the folder, but for its
    // programs, its settings and its table: a test writes what it wants of
    // those, and never through a link into the build.
    void linkGameFiles(const std::filesystem::path &game) const
    {
        for (const auto &entry : std::filesystem::directory_iterator(game)) {
            const std::string name = entry.path().filename().string();
            if (name != "settings.xml" && name != "highscores.xml" && name.rfind("orbivane", 0) != 0)
                std::filesystem::create_symlink(entry.path(), folder_ / name);
        }
    }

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
        if (!previous_.empty())
            std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path &folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};
