// Where the game reads its data and keeps the player's files: the working
// folder before the data folder, a dangling link passed over; the XDG folders
// for an installed game, and a player folder of the earlier layout (links to
// the installed data beside the player's own files) moved over once.
#include "harness.h"

#include "assets/assets.h"
#include "files/player_files.h"
#include "shell/player_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

void writeFile(const fs::path &path, const std::string &text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> entries(const fs::path &folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

int linesWith(const std::string &text, const std::string &part)
{
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos;
    return count;
}

// The places are process-wide: each test leaves the working folder's.
class Places : public ::testing::Test
{
  protected:
    ~Places() override
    {
        useDataFolder("");
        usePlayerFolders({});
    }
    WorkFolder dir;
};

enum class InWorking { nothing, file, danglingLink, linkToFile };
enum class Found { inWorking, inData };

struct LookupCase {
    const char *name;
    InWorking working;
    bool inData;
    Found found;
};

// By name: the bytes of the record, padding and all, are no way to print it.
void PrintTo(const LookupCase &c, std::ostream *os)
{
    *os << c.name;
}

class AssetLookup : public Places, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(AssetLookup, TheWorkingFolderFirstThenTheDataFolder)
{
    const LookupCase c = GetParam();
    const char *file = "gui/title1.png";
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    if (c.inData)
        writeFile(data / file, "data's own");
    writeFile(dir.path() / "mine.png", "the player's own");
    fs::create_directories(dir.path() / "gui");
    switch (c.working) {
    case InWorking::nothing:
        break;
    case InWorking::file:
        writeFile(dir.path() / file, "the player's own");
        break;
    case InWorking::danglingLink:
        fs::create_symlink("/nonexistent/share/orbivane/gui/title1.png", dir.path() / file);
        break;
    case InWorking::linkToFile:
        fs::create_symlink(dir.path() / "mine.png", dir.path() / file);
        break;
    }
    useDataFolder(data.string());

    const std::string path = assetPath(file);
    switch (c.found) {
    case Found::inWorking:
        EXPECT_EQ(path, file);
        EXPECT_EQ(readFile(path), "the player's own");
        break;
    case Found::inData:
        // Missing from both, the data folder's place is the one named.
        EXPECT_EQ(fs::path(path), data / file);
        if (c.inData) {
            EXPECT_EQ(readFile(path), "data's own");
        }
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLookup,
    ::testing::Values(LookupCase{"only_in_data", InWorking::nothing, true, Found::inData},
                      LookupCase{"own_file_wins", InWorking::file, true, Found::inWorking},
                      LookupCase{"own_link_wins", InWorking::linkToFile, true, Found::inWorking},
                      LookupCase{"dangling_link_passed_over", InWorking::danglingLink, true, Found::inData},
                      LookupCase{"nowhere", InWorking::nothing, false, Found::inData},
                      LookupCase{"own_file_without_data", InWorking::file, false, Found::inWorking}),
    [](const ::testing::TestParamInfo<LookupCase> &test) { return std::string(test.param.name); });

// A working folder full of the earlier launcher's links, all dangling since
// the prefix they led to was removed: every asset comes from the data folder,
// none is reported.
TEST_F(Places, DanglingLinksInTheWorkingFolderAreNotReported)
{
    const fs::path data = dir.path() / "data";
    writeFile(data / "sprites" / "scatter.png", "not looked at");
    fs::create_symlink("/nonexistent/share/orbivane/sprites", dir.path() / "sprites");
    fs::create_symlink("/nonexistent/share/orbivane/youdie.wav", dir.path() / "youdie.wav");
    useDataFolder(data.string());
    EXPECT_EQ(fs::path(assetPath("sprites/scatter.png")), data / "sprites" / "scatter.png");
    EXPECT_EQ(fs::path(assetPath("youdie.wav")), data / "youdie.wav");
}

// The environment of an installed game's player, this test's own.
class PlayerPlaces : public Places
{
  protected:
    PlayerPlaces()
    {
        home = dir.path() / "home";
        fs::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            ::unsetenv(name);
        ::setenv("ORBIVANE_DATA_DIR", (dir.path() / "prefix" / "share" / "orbivane").c_str(), 1);
        fs::create_directories(dir.path() / "prefix" / "share" / "orbivane");
    }

    std::string choose()
    {
        ::testing::internal::CaptureStderr();
        std::string why;
        chosen = choosePlaces(why);
        reason = why;
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path home;
    bool chosen = false;
    std::string reason;
};

TEST_F(PlayerPlaces, SettingsInTheConfigFolderTheRestInTheStateFolder)
{
    EXPECT_EQ(choose(), "");
    ASSERT_TRUE(chosen) << reason;
    EXPECT_EQ(fs::path(configFile("settings.xml")), home / ".config" / "orbivane" / "settings.xml");
    EXPECT_EQ(fs::path(stateFile("highscores.xml")),
              home / ".local" / "state" / "orbivane" / "highscores.xml");
    EXPECT_EQ(fs::path(stateFile("debug.irr")), home / ".local" / "state" / "orbivane" / "debug.irr");
    EXPECT_TRUE(fs::is_directory(home / ".config" / "orbivane"));
    EXPECT_TRUE(fs::is_directory(home / ".local" / "state" / "orbivane"));
    EXPECT_EQ(dataFolder(), (dir.path() / "prefix" / "share" / "orbivane").string());
}

TEST_F(PlayerPlaces, AbsoluteXdgFoldersAreUsedRelativeOnesAreNot)
{
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    choose();
    ASSERT_TRUE(chosen) << reason;
    EXPECT_EQ(fs::path(playerFolders().config), dir.path() / "config" / "orbivane");
    EXPECT_EQ(fs::path(playerFolders().state), home / ".local" / "state" / "orbivane");
    EXPECT_FALSE(fs::exists(dir.path() / "relative"));
}

TEST_F(PlayerPlaces, WithoutHomeOrXdgFoldersTheGameCannotGoOn)
{
    ::unsetenv("HOME");
    EXPECT_EQ(choose(), "");
    EXPECT_FALSE(chosen);
    EXPECT_NE(reason.find("XDG_CONFIG_HOME nor HOME"), std::string::npos) << reason;
}

// The earlier layout: the launcher's links to an installed data folder (one
// of them to a prefix removed since), beside the player's own files and links.
class EarlierLayout : public PlayerPlaces
{
  protected:
    EarlierLayout()
    {
        earlier = home / ".local" / "share" / "orbivane";
        const fs::path data = dir.path() / "prefix" / "share" / "orbivane";
        writeFile(data / "fontlucida.png", "font");
        fs::create_directories(earlier);
        fs::create_symlink(data / "fontlucida.png", earlier / "fontlucida.png");
        fs::create_symlink("/usr/local/share/orbivane/gui", earlier / "gui");
        writeFile(earlier / "settings.xml", settings);
        writeFile(earlier / "highscores.xml", scores);
        writeFile(earlier / "highscores.xml.lock", "");
        writeFile(earlier / "notes.txt", "the player's");
        writeFile(dir.path() / "own.ogg", "OggS");
        fs::create_symlink(dir.path() / "own.ogg", earlier / "Tamrik-Connected.ogg");
        fs::create_symlink("/media/disk/orbivane/shots.png", earlier / "title.png");
        // Shaped like the launcher's links, but under a name the data never had.
        fs::create_symlink("/media/disk/orbivane/disk.xml", earlier / "disk.xml");
    }

    fs::path config() const { return home / ".config" / "orbivane"; }
    fs::path state() const { return home / ".local" / "state" / "orbivane"; }

    fs::path earlier;
    const std::string settings =
        "<settings><resolution width=\"700\" height=\"500\" windowed=\"true\"/></settings>\n";
    const std::string scores = "<highscores><entry name=\"Ann\" score=\"1200\"/></highscores>\n";
};

TEST_F(EarlierLayout, SettingsAndScoresMoveOnceAndTheLauncherLinksGo)
{
    const std::string said = choose();
    ASSERT_TRUE(chosen) << reason;
    EXPECT_EQ(linesWith(said, ""), 1) << said;
    EXPECT_EQ(linesWith(said, "moved"), 1) << said;
    EXPECT_NE(said.find((earlier / "settings.xml").string()), std::string::npos) << said;
    EXPECT_NE(said.find((state() / "highscores.xml").string()), std::string::npos) << said;
    EXPECT_EQ(readFile(config() / "settings.xml"), settings);
    EXPECT_EQ(readFile(state() / "highscores.xml"), scores);
    // The player's own link whose name is an asset's stays, as does the one
    // into another folder named orbivane under a name of its own.
    EXPECT_EQ(entries(earlier),
              (std::set<std::string>{"Tamrik-Connected.ogg", "disk.xml", "notes.txt", "title.png"}));
    EXPECT_EQ(fs::read_symlink(earlier / "Tamrik-Connected.ogg"), dir.path() / "own.ogg");

    // Once: the next start finds nothing to move and says nothing.
    EXPECT_EQ(choose(), "");
    EXPECT_EQ(readFile(config() / "settings.xml"), settings);
    EXPECT_EQ(entries(earlier).size(), 4u);
}

TEST_F(EarlierLayout, AFileInTheNewPlaceIsNeverOverwritten)
{
    writeFile(config() / "settings.xml", "newer");
    const std::string said = choose();
    EXPECT_EQ(readFile(config() / "settings.xml"), "newer");
    EXPECT_EQ(readFile(earlier / "settings.xml"), settings);
    EXPECT_EQ(readFile(state() / "highscores.xml"), scores);
    EXPECT_EQ(linesWith(said, "moved"), 1) << said;
    EXPECT_EQ(said.find((earlier / "settings.xml").string()), std::string::npos) << said;
}

TEST_F(EarlierLayout, LinksNamedSettingsOrScoresAreThePlayersAndStay)
{
    fs::remove(earlier / "highscores.xml");
    fs::create_symlink("/media/disk/highscores.xml", earlier / "highscores.xml");
    choose();
    EXPECT_TRUE(fs::is_symlink(earlier / "highscores.xml"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(state() / "highscores.xml")));
    EXPECT_EQ(readFile(config() / "settings.xml"), settings);
}

TEST_F(EarlierLayout, AFolderLeftEmptyGoes)
{
    for (const char *own : {"notes.txt", "Tamrik-Connected.ogg", "title.png", "disk.xml"})
        fs::remove(earlier / own);
    choose();
    EXPECT_FALSE(fs::exists(fs::symlink_status(earlier)));
    EXPECT_TRUE(fs::exists(home / ".local" / "share"));
}

} // namespace
