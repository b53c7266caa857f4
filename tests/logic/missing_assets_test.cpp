// The game without one of its files, with a damaged one, and without a sound
// device: it starts, a scripted game is played through -- menu, controls
// picture, shots, a rock shot down, three ships lost, game over, a second game
// ended with Escape -- and Escape in the menu closes it normally. A missing or
// damaged file is named once on standard error and never reaches the engine.
#include "harness.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "assets/textures.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int linesNaming(const std::string &text, const std::string &file)
{
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(file) != std::string::npos;
    return count;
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
        // As the game runs the engine: its errors are printed.
        device->getLogger()->setLogLevel(irr::ELL_ERROR);
        run(500);
        ASSERT_EQ(game->gameState, 0);
        EXPECT_TRUE(menuUp());
        clickButton(controlsButtonId);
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

    // Plays the scripted game, asks for `file` again the way the game loads
    // its kind, and expects one line naming it on standard error, and none of
    // the engine's on standard output.
    void playWithout(const std::string &file)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        playScriptedGame();
        const std::string ext = fs::path(file).extension().string();
        if (ext == ".3ds") {
            EXPECT_EQ(gameMesh(file.c_str()), nullptr);
        } else if (ext == ".wav" || ext == ".ogg") {
            EXPECT_FALSE(assetUsable(file.c_str()));
        } else {
            EXPECT_EQ(gameTexture(file.c_str()), nullptr);
        }
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(linesNaming(err, file), 1) << err;
        EXPECT_EQ(err.rfind("orbivane: ", 0), 0u) << err;
        EXPECT_EQ(linesNaming(out, file), 0) << out.substr(0, 2000);
        for (const char *other : asset::files) {
            if (file != other) {
                EXPECT_TRUE(assetUsable(other)) << other << " is whole";
            }
        }
        if (file != asset::shipModel) {
            EXPECT_NE(gameMesh(asset::shipModel), nullptr) << "the ship keeps its model";
        }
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
    dir->linkGameFilesBut({missing});
    ASSERT_FALSE(fs::exists(dir->path() / missing));
    for (const char *other : asset::files) {
        if (missing != other) {
            ASSERT_TRUE(fs::exists(dir->path() / other)) << other;
        }
    }

    playWithout(missing);
}

INSTANTIATE_TEST_SUITE_P(EachInTurn, MissingAsset, ::testing::ValuesIn(asset::files),
                         [](const ::testing::TestParamInfo<const char *> &test) {
                             return testName(test.param);
                         });

// Files damaged in ways the engine's loaders cannot take: each counts as
// missing, and the game goes on.
struct Damage {
    const char *name;
    const char *file;
    std::function<std::string(std::string)> change; // the built file's bytes to the damaged ones
};

void PrintTo(const Damage &damage, std::ostream *out)
{
    *out << damage.name;
}

std::string overwrite(std::string bytes, std::size_t at, const std::string &with)
{
    return bytes.replace(at, with.size(), with);
}

// 118 bytes whose header claims 65535 x 65535 pixels of 32 bits.
std::string hugeTga(const std::string &)
{
    std::string tga(118, '\x7f');
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 8};
    return tga.replace(0, 18, reinterpret_cast<const char *>(header), 18);
}

// The built JPEG with its frame header claiming 65500 x 65500 pixels.
std::string hugeJpeg(std::string jpeg)
{
    const std::size_t frame = jpeg.find("\xFF\xC0");
    return frame == std::string::npos ? "" : overwrite(jpeg, frame + 5, "\xFF\xDC\xFF\xDC");
}

const Damage damages[] = {
    // A chunk length of zero in a material: the engine's reader went round for ever.
    {"RockModelChunkOfNoLength", asset::rockModel1,
     [](std::string b) { return overwrite(b, 170, std::string(4, '\0')); }},
    // A face number beyond the model's faces: the reader read past its buffer.
    // Here the first face of the last shading step's group, the last of the file's names.
    {"RockModelFaceBeyondTheFaces", asset::rockModel1,
     [](std::string b) {
         const std::size_t name = b.rfind("RockSurface");
         const std::size_t end = name == std::string::npos ? name : b.find('\0', name);
         return end == std::string::npos ? "" : overwrite(b, end + 4, "\xFF");
     }},
    {"RockModelCut", asset::rockModel2, [](std::string b) { return b.substr(0, b.size() / 2); }},
    // The engine aborted on the picture's size.
    {"GameOverPictureOfHugeSize", asset::gameOverPicture, hugeTga},
    // Loaded both by the ship's model and for the ship.
    {"ShipTextureOfHugeSize", asset::shipTexture, hugeTga},
    // Gigabytes and most of a minute before the window appeared.
    {"RockTextureOfHugeSize", asset::rockTexture, hugeJpeg},
    {"StarTextureCut", asset::starTexture, [](std::string b) { return b.substr(0, 100); }},
    {"FontPictureCut", asset::font, [](std::string b) { return b.substr(0, b.size() / 2); }},
    {"ExplosionSoundOfText", asset::explosionSound, [](std::string) { return std::string("not a sound\n"); }},
    {"ShotSoundCut", asset::shotSound, [](std::string b) { return b.substr(0, 30); }},
    {"TickSoundOfText", asset::tickSound, [](std::string) { return std::string("not a sound\n"); }},
    {"MusicCut", asset::music, [](std::string b) { return b.substr(0, 40); }},
};

class DamagedAsset : public ScriptedGame, public ::testing::WithParamInterface<Damage>
{
};

TEST_P(DamagedAsset, CountsAsMissing)
{
    const Damage &damage = GetParam();
    const std::string whole = readFile(fs::path(ORBIVANE_GAME_DIR) / damage.file);
    ASSERT_FALSE(whole.empty()) << damage.file << " is not in the built game folder";
    const std::string damaged = damage.change(whole);
    ASSERT_FALSE(damaged.empty());
    ASSERT_NE(damaged, whole);
    dir->linkGameFilesBut({damage.file});
    std::ofstream(dir->path() / damage.file, std::ios::binary) << damaged;

    playWithout(damage.file);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedAsset, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage> &test) {
                             return std::string(test.param.name);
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
            dir->linkGameFiles();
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
