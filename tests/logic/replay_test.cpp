#include "harness.h"

#include "game/ReplayFile.h"
#include "shell/replay_run.h"
#include "shell/verify.h"
#include "shell/watch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace fs = std::filesystem;

// Games recorded as they are played, then re-run from their record alone on
// a fresh controller: they come to the same end, frame for frame, and a
// record that is not its game's is caught.

namespace
{

// A player that holds fire and steps aside from the rock nearest above the
// ship; now and then the mouse takes the ship somewhere else.
class Dodger
{
  public:
    explicit Dodger(std::function<void(irr::EKEY_CODE, bool)> key) : key_(std::move(key)) {}

    void play(Overlord &game, irr::u32 t)
    {
        const irr::core::vector3df at = game.ship->getPosition();
        irr::f32 nearest = 1e9f;
        for (Asteroid &rock : game.asteroids) {
            const irr::core::vector3df p = rock.getPosition();
            if (p.Y > at.Y && p.Y - at.Y < 350.0f && std::fabs(p.X - at.X) < std::fabs(nearest))
                nearest = p.X - at.X;
        }
        const bool left = nearest >= 0.0f && nearest < 140.0f && at.X > game.fieldMinX + 40.0f;
        const bool right = !left && nearest > -140.0f && nearest < 1e8f;
        if (left != left_)
            key_(irr::KEY_KEY_A, left_ = left);
        if (right != right_)
            key_(irr::KEY_KEY_D, right_ = right);
        if (t % 4000 < 16 && !fire_)
            key_(irr::KEY_KEY_Z, fire_ = true);
    }

  private:
    std::function<void(irr::EKEY_CODE, bool)> key_;
    bool left_ = false, right_ = false, fire_ = false;
};

} // namespace

class ReplayTest : public GameTest
{
  protected:
    // A game begun from the menu with the mode's key and played by the
    // dodger until it ends, or, at `longest` ms, ended with Escape; a pause
    // of `pausedFor` frames at 3 s when asked, ended with P or, clickResumes,
    // by a click on the game held for some frames. Returns the record.
    std::string playRecorded(std::size_t mode, irr::u32 longest = 40000, int pausedFor = 0,
                             bool resized = false, bool clickResumes = false)
    {
        startGame();
        irr::u32 now = 1000;
        auto step = [&](irr::u32 ms) {
            now += ms;
            frame(now);
        };
        step(16);
        const irr::EKEY_CODE start = gameModes[mode].keys[0];
        keyDown(start);
        step(16);
        keyUp(start);
        const irr::u32 began = now;
        Dodger dodger([this](irr::EKEY_CODE key, bool down) { sendKey(key, down); });
        bool paused = false;
        while (game->gameState == gamestate::playing) {
            const irr::u32 t = now - began;
            if (t >= longest) {
                keyDown(irr::KEY_ESCAPE);
                step(16);
                keyUp(irr::KEY_ESCAPE);
                step(16);
                break;
            }
            dodger.play(*game, t);
            // The window made larger: the pointer's place is a share of the new size.
            if (resized && t >= 5000 && t < 5017)
                driver->OnResize(irr::core::dimension2d<irr::u32>(1100, 700));
            if (t > 6000 && t < 6200)
                moveMouse(300 + static_cast<irr::s32>(t % 100), 450);
            const bool pausing = pausedFor > 0 && !paused && t >= 3000;
            if (pausing) {
                paused = true;
                keyDown(irr::KEY_KEY_P);
            }
            // Frames of varying length, as a real loop has them.
            step(t % 3 == 0 ? 17 : 16);
            if (pausing) {
                EXPECT_TRUE(game->Paused());
                keyUp(irr::KEY_KEY_P);
                for (int i = 0; i < pausedFor; ++i) {
                    // The timer stands: time passes only for the player, who meddles.
                    sendKey(irr::KEY_KEY_B, i % 2 == 0);
                    frame(now);
                }
                if (clickResumes) {
                    // The pointer brought elsewhere to click, the press held on into the game.
                    moveMouse(120, 80);
                    frame(now);
                    mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
                    frame(now);
                    EXPECT_FALSE(game->Paused());
                    for (int i = 0; i < 10; ++i)
                        step(16);
                    mouseButton(irr::EMIE_LMOUSE_LEFT_UP);
                } else {
                    keyDown(irr::KEY_KEY_P);
                    frame(now);
                    keyUp(irr::KEY_KEY_P);
                }
                EXPECT_FALSE(game->Paused());
            }
        }
        EXPECT_NE(game->gameState, gamestate::playing);
        EXPECT_FALSE(game->recorder.finished().empty());
        finalScore = game->gameResult.finalScore;
        finalRocks = game->gameResult.finalRocks;
        return game->recorder.finished();
    }

    // The record's line and status from --verify, with the game's session gone.
    int verify(const std::string &bytes, std::string &line)
    {
        session.reset();
        game = nullptr;
        dir->write("game.orbr", bytes);
        return verifyReplay((dir->path() / "game.orbr").string(), line);
    }

    irr::s32 finalScore = 0;
    irr::s32 finalRocks = 0;
};

namespace
{

replay::Replay decoded(const std::string &bytes)
{
    replay::Replay played;
    std::string why;
    EXPECT_TRUE(replay::decode(bytes, played, why, gameModes.size())) << why;
    return played;
}

// The record again, with each frame as change() leaves it.
std::string rewritten(const std::string &bytes,
                      const std::function<void(replay::Frame &, std::uint32_t)> &change,
                      const std::function<void(replay::Header &)> &changeHeader = nullptr)
{
    replay::Replay played = decoded(bytes);
    replay::FrameReader reader(played);
    replay::FrameWriter writer;
    writer.start(played.header.firstTime);
    replay::Frame frame;
    for (std::uint32_t i = 0; reader.next(frame); ++i) {
        change(frame, i);
        writer.add(frame);
    }
    if (changeHeader)
        changeHeader(played.header);
    return replay::encode(played.header, writer, played.result);
}

} // namespace

class RecordedGame : public ReplayTest, public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(RecordedGame, IsVerifiedExactly)
{
    const std::string bytes = playRecorded(GetParam());
    const replay::Replay played = decoded(bytes);
    EXPECT_EQ(played.header.mode, static_cast<std::uint8_t>(GetParam()));
    EXPECT_EQ(played.result.score, finalScore);
    EXPECT_EQ(played.result.rocks, finalRocks);
    EXPECT_GT(played.result.rocks, 0) << "a game with something to check";
    EXPECT_GT(played.result.length, 5000u);

    // The same record read back and written again is the same file.
    EXPECT_EQ(rewritten(bytes, [](replay::Frame &, std::uint32_t) {}), bytes);

    std::string line;
    EXPECT_EQ(verify(bytes, line), 0) << line;
    EXPECT_NE(line.find("matches"), std::string::npos) << line;
    EXPECT_NE(line.find("score " + std::to_string(finalScore) + ","), std::string::npos) << line;
    EXPECT_NE(line.find("rocks " + std::to_string(finalRocks) + ","), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordedGame, ::testing::Range<std::size_t>(0, gameModes.size()),
                         [](const auto &test) { return std::string(gameModes[test.param].caption); });

// Verified on a device of 800 x 600, a game whose window grew as it was
// played steers by the pointer in the window it was recorded in.
TEST_F(ReplayTest, AGameInAResizedWindowIsVerifiedExactly)
{
    const std::string bytes = playRecorded(classicMode, 12000, 0, true);
    EXPECT_EQ(game->windowFit.pointerWidth(), 1100);
    std::string line;
    EXPECT_EQ(verify(bytes, line), 0) << line;
}

// The click that resumed a pause neither fired nor placed the ship: nor does
// the game played back from its record.
TEST_F(ReplayTest, APauseResumedByAClickIsVerifiedExactly)
{
    const std::string bytes = playRecorded(classicMode, 8000, 5, false, true);
    std::string line;
    EXPECT_EQ(verify(bytes, line), 0) << line;
}

TEST_F(ReplayTest, APauseLeavesNoTraceInTheRecord)
{
    const std::string straight = playRecorded(classicMode, 8000);
    TearDown();
    SetUp();
    const std::string paused = playRecorded(classicMode, 8000, 30);
    EXPECT_EQ(paused, straight);
}

// How a record is spoiled, and the status and words --verify answers with.
struct Spoiling {
    const char *name;
    std::function<std::string(const std::string &)> spoil;
    int status;
    const char *says;
};

// By name: gtest would otherwise print the record's bytes, padding and all,
// which valgrind rightly calls a read of uninitialised memory.
void PrintTo(const Spoiling &s, std::ostream *os)
{
    *os << s.name;
}

class SpoiledRecord : public ReplayTest, public ::testing::WithParamInterface<Spoiling>
{
};

TEST_P(SpoiledRecord, FailsVerification)
{
    const std::string bytes = playRecorded(classicMode, 12000);
    std::string line;
    EXPECT_EQ(verify(GetParam().spoil(bytes), line), GetParam().status) << line;
    EXPECT_NE(line.find(GetParam().says), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

const Spoiling spoilings[] = {
    {"OneInputChanged",
     [](const std::string &bytes) {
         // B held for one frame at 4 s: the background stops, and with it the
         // stars' draws from the game's random numbers.
         return rewritten(bytes, [](replay::Frame &frame, std::uint32_t i) {
             if (i == 240)
                 frame.input.keysDown.set(irr::KEY_KEY_B);
         });
     },
     1, "drifts from the recorded game at second 4"},
    {"ScoreClaimedHigher",
     [](const std::string &bytes) {
         replay::Replay played = decoded(bytes);
         replay::FrameReader reader(played);
         replay::FrameWriter writer;
         writer.start(played.header.firstTime);
         replay::Frame frame;
         while (reader.next(frame))
             writer.add(frame);
         played.result.score += 10;
         return replay::encode(played.header, writer, played.result);
     },
     1, "(file claims"},
    {"OneByteFlipped",
     [](const std::string &bytes) {
         std::string spoilt = bytes;
         spoilt[spoilt.size() / 2] = static_cast<char>(spoilt[spoilt.size() / 2] ^ 0x10);
         return spoilt;
     },
     2, "checksum"},
    {"CutShort", [](const std::string &bytes) { return bytes.substr(0, bytes.size() * 2 / 3); }, 2,
     "checksum"},
    {"AnotherVersion",
     [](const std::string &bytes) {
         return rewritten(
             bytes, [](replay::Frame &, std::uint32_t) {},
             [](replay::Header &header) { header.gameVersion = "0.9.0"; });
     },
     2, "recorded by orbivane 0.9.0"},
    {"NotAReplay", [](const std::string &) { return std::string("<highscores/>\n"); }, 2, "not a replay"},
};

INSTANTIATE_TEST_SUITE_P(Ways, SpoiledRecord, ::testing::ValuesIn(spoilings),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(ReplayTest, AMissingFileCannotBeRead)
{
    std::string line;
    EXPECT_EQ(verifyReplay((dir->path() / "none.orbr").string(), line), 2);
    EXPECT_NE(line.find("none.orbr"), std::string::npos) << line;
}

TEST_F(ReplayTest, AnEntryNamesItsGamesReplayAndVerifiesFromTheTable)
{
    fullHighScoreTable = false;
    const std::string bytes = playRecorded(classicMode, 12000);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    ASSERT_GT(finalScore, 0);
    keyDown(irr::KEY_RETURN);
    frame(device->getTimer()->getTime() + 16);
    keyUp(irr::KEY_RETURN);
    ASSERT_FALSE(game->pendingEntry.enteringName);
    const std::vector<HighScore> &entries = game->scoreTables.of(classicMode).entries();
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_FALSE(entries[0].replay.empty());
    EXPECT_EQ(dir->read("replays/" + entries[0].replay), bytes);
    const std::string replay = entries[0].replay;
    session.reset();
    game = nullptr;

    // Everything in the folder, with its content, before verifying.
    auto folder = [this] {
        std::map<std::string, std::string> files;
        for (const auto &entry : fs::recursive_directory_iterator(dir->path()))
            if (entry.is_regular_file() && !entry.is_symlink())
                files[entry.path().string()] = dir->read(fs::relative(entry.path(), dir->path()).string());
        return files;
    };
    const auto before = folder();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(verifyTableReplays("highscores.xml"), 0);
    std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Classic 1. "), std::string::npos) << said;
    EXPECT_NE(said.find("matches"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(folder(), before) << "verifying touches no file";

    // A table whose entry claims more than its game made is not proved by it.
    std::string table = dir->read("highscores.xml");
    const std::string claim = "score=\"" + std::to_string(finalScore) + "\"";
    ASSERT_NE(table.find(claim), std::string::npos) << table;
    table.replace(table.find(claim), claim.size(), "score=\"" + std::to_string(finalScore + 10) + "\"");
    dir->write("highscores.xml", table);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(verifyTableReplays("highscores.xml"), 1);
    said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("the table's entry says score " + std::to_string(finalScore + 10)), std::string::npos)
        << said;
    EXPECT_TRUE(fs::exists(dir->path() / "replays" / replay)) << "verifying touches no file";
}

// The menu's row of an entry with a replay is chosen with the keys after the
// buttons; the game it holds plays on the menu's own controller, whatever
// that went through before, to the end the entry claims.
TEST_F(ReplayTest, AChosenRowPlaysItsGameOnTheMenusController)
{
    fullHighScoreTable = false;
    playRecorded(classicMode, 10000);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    irr::u32 now = device->getTimer()->getTime();
    keyDown(irr::KEY_RETURN);
    frame(now += 16);
    keyUp(irr::KEY_RETURN);
    for (int i = 0; i < 200 && !menuUp(); ++i)
        frame(now += 16);
    ASSERT_TRUE(menuUp());
    ASSERT_EQ(game->tableWatch.rows.items().size(), 1u);
    // Down past the five buttons to the row, and Enter.
    for (int i = 0; i < 5; ++i) {
        keyDown(irr::KEY_DOWN);
        keyUp(irr::KEY_DOWN);
        frame(now += 16);
    }
    EXPECT_EQ(game->titleMenu->focus.currentId(), replayRowFirstId);
    keyDown(irr::KEY_RETURN);
    keyUp(irr::KEY_RETURN);
    frame(now += 16);
    ASSERT_TRUE(game->tableWatch.due());
    ASSERT_TRUE(game->tableWatch.replay());

    game->BeginWatching();
    ASSERT_NE(game->tableWatch.label.text(), nullptr);
    const std::wstring label = game->tableWatch.label.text()->getText();
    const std::string name = game->scoreTables.of(classicMode).entries()[0].name;
    EXPECT_EQ(label.find(L"REPLAY"), 0u);
    EXPECT_NE(label.find(std::wstring(name.begin(), name.end())), std::wstring::npos);
    ReplayRun::Outcome outcome;
    {
        ReplayRun run(*game, *game->tableWatch.replay());
        while (run.step()) {
        }
        outcome = run.outcome();
    }
    EXPECT_TRUE(outcome.matches(game->tableWatch.replay()->result))
        << "score " << outcome.score << " rocks " << outcome.rocks << " drift " << outcome.driftSecond;
    EXPECT_EQ(outcome.score, finalScore);
    game->EndWatching(device->getTimer()->getTime());
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(game->tableWatch.label.text(), nullptr);
    EXPECT_EQ(game->receiver, receiver.get()) << "the live input again";
    EXPECT_EQ(game->scoreTables.of(classicMode).entries().size(), 1u) << "watching enters nothing";
}

TEST_F(ReplayTest, AReplayOfAnotherVersionIsRefusedWithOneLine)
{
    fullHighScoreTable = false;
    const std::string bytes = playRecorded(classicMode, 10000);
    irr::u32 now = device->getTimer()->getTime();
    keyDown(irr::KEY_RETURN);
    frame(now += 16);
    keyUp(irr::KEY_RETURN);
    for (int i = 0; i < 200 && !menuUp(); ++i)
        frame(now += 16);
    ASSERT_EQ(game->tableWatch.rows.items().size(), 1u);
    const std::string name = game->scoreTables.of(classicMode).entries()[0].replay;
    dir->write("replays/" + name, rewritten(
                                      bytes, [](replay::Frame &, std::uint32_t) {},
                                      [](replay::Header &header) { header.gameVersion = "0.9.0"; }));
    const irr::core::rect<irr::s32> row = game->scoreBoard->rowBox(0);
    clickAt(row.getCenter().X, row.getCenter().Y);
    frame(now += 16);
    EXPECT_FALSE(game->tableWatch.due());
    ASSERT_NE(game->titleMenu->note(), nullptr);
    const std::wstring note = game->titleMenu->note()->getText();
    EXPECT_NE(note.find(L"0.9.0"), std::wstring::npos);
    EXPECT_EQ(note.find(L'\n'), std::wstring::npos);
    EXPECT_TRUE(menuUp()) << "nothing else changes";
}

// Watched in the window: the recorded game's time follows the wall clock,
// four times as fast while F is held; Esc ends it, the menu comes back, and
// the live game's time goes on from where it stood by the time watched.
TEST_F(ReplayTest, AWatchedGameKeepsItsPaceAndFQuickensIt)
{
    fullHighScoreTable = false;
    playRecorded(classicMode, 12000);
    irr::u32 now = device->getTimer()->getTime();
    keyDown(irr::KEY_RETURN);
    frame(now += 16);
    keyUp(irr::KEY_RETURN);
    for (int i = 0; i < 200 && !menuUp(); ++i)
        frame(now += 16);
    ASSERT_EQ(game->tableWatch.rows.items().size(), 1u);
    game->WatchRow(0);
    ASSERT_TRUE(game->tableWatch.due());
    const irr::u32 liveTime = device->getTimer()->getTime();
    {
        ReplayWatch watch(*game, *receiver);
        EXPECT_TRUE(game->tableWatch.watching());
        EXPECT_TRUE(watch.step(1000.0));
        EXPECT_DOUBLE_EQ(watch.playedMs(), 1000.0);
        EXPECT_GT(watch.reachedMs(), 1000u);
        EXPECT_LE(watch.reachedMs(), 1017u);
        EXPECT_EQ(game->gameState, gamestate::playing);
        keyDown(irr::KEY_KEY_F);
        EXPECT_TRUE(watch.step(1000.0));
        EXPECT_DOUBLE_EQ(watch.playedMs(), 5000.0);
        // A long step is caught up over the next ones, no frame left out.
        for (int i = 0; i < 10; ++i)
            watch.step(0.0);
        EXPECT_GT(watch.reachedMs(), 5000u);
        EXPECT_LE(watch.reachedMs(), 5017u);
        keyUp(irr::KEY_KEY_F);
        EXPECT_TRUE(watch.step(500.0));
        EXPECT_DOUBLE_EQ(watch.playedMs(), 5500.0);
        keyDown(irr::KEY_ESCAPE);
        EXPECT_FALSE(watch.step(16.0)) << "Esc ends it";
    }
    keyUp(irr::KEY_ESCAPE);
    EXPECT_FALSE(game->tableWatch.watching());
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(game->receiver, receiver.get());
    EXPECT_EQ(device->getTimer()->getTime(), liveTime + 2516u);
    frame(device->getTimer()->getTime() + 16);
    EXPECT_TRUE(device->run()) << "the Esc that ended it closes nothing";
    EXPECT_EQ(game->scoreTables.of(classicMode).entries().size(), 1u);
}

// The pad works the table's rows as the keys do: down past the buttons, the
// first button chooses the row.
TEST_F(ReplayTest, ThePadChoosesARow)
{
    fullHighScoreTable = false;
    playRecorded(classicMode, 10000);
    irr::u32 now = device->getTimer()->getTime();
    keyDown(irr::KEY_RETURN);
    frame(now += 16);
    keyUp(irr::KEY_RETURN);
    for (int i = 0; i < 200 && !menuUp(); ++i)
        frame(now += 16);
    ASSERT_EQ(game->tableWatch.rows.items().size(), 1u);
    for (int i = 0; i < 5; ++i) {
        pad({0, 32767});
        frame(now += 16);
        pad({0, 0});
        frame(now += 16);
    }
    EXPECT_EQ(game->titleMenu->focus.currentId(), replayRowFirstId);
    pad({0, 0}, 1u);
    frame(now += 16);
    EXPECT_TRUE(game->tableWatch.due());
    EXPECT_EQ(game->gameState, gamestate::menu) << "no game of the player's own begun";
}
