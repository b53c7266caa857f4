// The game without one of its files, and without a sound device: it starts,
// a scripted game is played through -- menu, controls picture, shots, a rock
// shot down, three ships lost, game over, a second game ended with Escape --
// and Escape in the menu closes it normally.
#include "harness.h"

#include "assetgen/manifest.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Links the built game's files into folder one by one, all but `missing`.
void linkAssetsBut(const fs::path &folder, const std::string &missing)
{
    const fs::path game(ORBIVANE_GAME_DIR);
    for (const auto &entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = entry.path().lexically_relative(game);
        const std::string top = relative.begin()->string();
        if (relative == missing || top == "settings.xml" || top == "debug.irr" ||
            top.rfind("orbivane", 0) == 0)
            continue;
        fs::create_directories((folder / relative).parent_path());
        fs::create_symlink(entry.path(), folder / relative);
    }
}

std::string testName(const char *file)
{
    std::string name;
    for (const char *c = file; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

} // namespace

class ScriptedGame : public ScriptedGameTest
{
  protected:
    void waitForTheMenu()
    {
        const irr::u32 limit = now + 3000;
        while (game->gameState == 2 && now < limit)
            run(16);
        EXPECT_EQ(game->gameState, 0);
        EXPECT_TRUE(menuUp());
    }

    void playScriptedGame()
    {
        startGame(false);
        run(500);
        ASSERT_EQ(game->gameState, 0);
        EXPECT_TRUE(menuUp());
        clickButton(103);
        run(16);
        EXPECT_TRUE(game->controlsShown);

        // The first game: fire held, one rock shot down, then every ship lost.
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        moveMouse(400, 450);
        run(16);
        keyDown(irr::KEY_KEY_Z);
        const irr::core::vector3df shipAt = game->ship->getPosition();
        game->asteroids.push_back(Asteroid(shipAt + irr::core::vector3df(0.0f, 250.0f, 0.0f), now));
        game->asteroids.back().health = 1;
        run(1000);
        EXPECT_FALSE(game->bullets.empty());
        EXPECT_GT(game->score, 0) << "the rock above the ship was shot down";

        int losses = 0;
        while (game->gameState == 1 && now < 60000) {
            if (game->ship->alive && !game->ship->shieldUp) {
                ram();
                const int before = game->ship->lives;
                run(64);
                losses += before - game->ship->lives;
            } else {
                run(16);
            }
        }
        keyUp(irr::KEY_KEY_Z);
        EXPECT_EQ(losses, 3);
        ASSERT_EQ(game->gameState, 2);
        EXPECT_NE(imageAt(250, 240), nullptr) << "the game-over picture, with or without its texture";
        waitForTheMenu();

        // The second game, ended with Escape.
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        run(1000);
        press(irr::KEY_ESCAPE);
        EXPECT_EQ(game->gameState, 2);
        waitForTheMenu();

        // Escape in the menu ends the program.
        press(irr::KEY_ESCAPE);
        EXPECT_FALSE(device->run()) << "the device was asked to close";
    }
};

class MissingAsset : public ScriptedGame, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(MissingAsset, GameStartsPlaysAndEnds)
{
    const std::string missing = GetParam();
    ASSERT_TRUE(fs::exists(fs::path(ORBIVANE_GAME_DIR) / missing))
        << missing << " is not in the built game folder, so its absence would show nothing";
    linkAssetsBut(dir->path(), missing);
    ASSERT_FALSE(fs::exists(dir->path() / missing));
    for (const char *other : asset::files) {
        if (missing != other) {
            ASSERT_TRUE(fs::exists(dir->path() / other)) << other;
        }
    }

    playScriptedGame();
}

INSTANTIATE_TEST_SUITE_P(EachInTurn, MissingAsset, ::testing::ValuesIn(asset::files),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return testName(info.param);
                         });

// OpenAL Soft reads its driver list once per process, so the game runs in a
// fresh process of its own, started with a driver list that names no driver.
class NoSoundDevice : public ScriptedGame
{
};

TEST_F(NoSoundDevice, GameStartsPlaysAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::setenv("ALSOFT_DRIVERS", "orbivane-no-such-driver", 1);
    for (const char *sound : {asset::music, asset::shipLostSound, asset::explosionSound})
        ASSERT_TRUE(fs::exists(fs::path(ORBIVANE_GAME_DIR) / sound))
            << sound << " is not in the built game folder";
    EXPECT_EXIT(
        {
            dir->linkAssets();
            playScriptedGame();
            ASSERT_NE(game->sfx.manager, nullptr);
            EXPECT_EQ(game->sfx.manager->getAvailableDeviceName(0), "") << "the process has no sound device";
            EXPECT_EQ(game->sfx.musicSource, nullptr);
            EXPECT_EQ(game->sfx.youDieSource, nullptr);
            EXPECT_TRUE(game->sfx.explosionSources.empty());
            TearDown();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("ALSOFT_DRIVERS");
}
