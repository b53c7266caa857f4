// The tests' scratch folders: the built game's files linked in, never those a
// game started there writes, so that no test writes through a link into the
// build; and nothing left behind.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(TempFolder, LinksTheGamesFilesButNotThoseAGameWrites)
{
    const TempFolder game("orbivane-game");
    for (const char *name : {"settings.xml", "highscores.xml", "highscores.xml.lock", "debug.irr", "orbivane",
                             "orbivane-archetypes", "shot.wav", "archetypes.xml"})
        game.write(name, "built");
    fs::create_directory(game.path() / "gui");
    game.write("gui/title1.png", "built");

    const TempFolder whole("orbivane-linked");
    whole.linkGameFiles(game.path());
    for (const char *name : {"shot.wav", "archetypes.xml", "gui/title1.png"})
        EXPECT_EQ(whole.read(name), "built") << name;
    EXPECT_TRUE(fs::is_symlink(whole.path() / "gui"));
    for (const char *name : {"settings.xml", "highscores.xml", "highscores.xml.lock", "debug.irr", "orbivane",
                             "orbivane-archetypes"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(whole.path() / name))) << name << " linked";
}

TEST(TempFolder, WorkFolderIsTheWorkingFolderForItsLifeAndGoesWithAllItHolds)
{
    const fs::path before = fs::current_path();
    fs::path made;
    {
        const WorkFolder work;
        made = work.path();
        EXPECT_EQ(fs::current_path(), fs::canonical(made));
        work.write("settings.xml", "<settings/>");
        fs::create_directory("replays");
        work.write("replays/a.orbr", "x");
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fs::exists(made));
}
