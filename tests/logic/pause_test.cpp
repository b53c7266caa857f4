// The pause: P, the Pause key or the loss of the window's focus freeze a game
// (the engine's timer included) until P or a click; the game then goes on
// exactly as one that never paused.
#include "harness.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace
{

void put(std::string &out, const char *format, double a = 0, double b = 0, double c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    out += text;
}

void putPoint(std::string &out, const irr::core::vector3df &p)
{
    put(out, " (%.4f %.4f %.4f)", p.X, p.Y, p.Z);
}

template <typename Body> void putBodies(std::string &out, const char *name, std::list<Body> &bodies)
{
    put(out, "\n");
    out += name;
    put(out, " %g:", static_cast<double>(bodies.size()));
    for (Body &b : bodies) {
        put(out, " [%g", b.startTime);
        putPoint(out, b.getPosition());
        put(out, " %g]", static_cast<double>(b.positions.size()));
    }
}

template <typename Body> void putItems(std::string &out, const char *name, std::list<Body> &bodies)
{
    putBodies(out, name, bodies);
    for (Body &b : bodies)
        put(out, " {%g %g}", b.health, b.destroyed);
}

template <typename Effect>
void putEffects(std::string &out, const char *name, const std::list<Effect> &effects)
{
    put(out, "\n");
    out += name;
    for (const Effect &e : effects)
        put(out, " [%g %g]", e.startTime, e.emitterDeleted);
}

void putNodes(std::string &out, irr::scene::ISceneNode *node)
{
    for (irr::scene::ISceneNode *child : node->getChildren()) {
        put(out, "\n  node %g %g", child->getType(), child->isVisible());
        putPoint(out, child->getAbsolutePosition());
        const irr::core::aabbox3df box = child->getBoundingBox();
        putPoint(out, box.MinEdge);
        putPoint(out, box.MaxEdge);
        putNodes(out, child);
    }
}

} // namespace

class PauseTest : public GameTest
{
  protected:
    // Everything the game is made of at this moment, as text.
    std::string snapshot()
    {
        Overlord &g = *game;
        std::string out;
        put(out, "state %g score %g rocks %g", g.gameState, g.score, g.rocksOn);
        put(out, " background %g interval %.4f", g.backgroundOn, g.rockInterval);
        put(out, "\ntimes %g %g %g", g.lastShotTime, g.lastRockTime, g.lastStarTime);
        put(out, " %g %g", g.lastNebulaTime, g.nebulaInterval);
        put(out, "\nlatches %g %g %g", g.rKeyLatch, g.bKeyLatch, g.quitKeyLatch);
        put(out, "\nmouse %.4f %.4f", g.lastMouseRel.X, g.lastMouseRel.Y);
        if (g.ship) {
            put(out, "\nship %g %g %g", g.ship->alive, g.ship->shieldUp, g.ship->lives);
            put(out, " %g", g.ship->eventTime);
            putPoint(out, g.ship->getPosition());
        }
        putItems(out, "shots", g.bullets);
        putItems(out, "rocks", g.asteroids);
        putBodies(out, "stars", g.stars);
        putBodies(out, "nebulae", g.nebulae);
        putEffects(out, "sprays", g.hitSprays);
        putEffects(out, "explosions", g.explosions);
        putNodes(out, smgr->getRootSceneNode());
        return out;
    }

    void click()
    {
        mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
        mouseButton(irr::EMIE_LMOUSE_LEFT_UP);
        frameAfter(16);
    }

    // A game just begun with N.
    void startPlaying()
    {
        startGame();
        frameAfter(16);
        keyDown(irr::KEY_KEY_N);
        frameAfter(16);
        keyUp(irr::KEY_KEY_N);
    }

    bool pausedPictureUp() const { return imageAt(400 - 200, 300 - 60) != nullptr; }

    irr::u32 now() const { return device->getTimer()->getTime(); }
};

namespace
{

// How a case pauses and resumes the game, and when.
struct PauseCase {
    const char *name;
    irr::u32 at;           // the game time of the frame that pauses
    irr::EKEY_CODE key;    // pauses and resumes; KEY_KEY_CODES_COUNT: the focus, then a click
    irr::u32 pausedFrames; // frames drawn while paused, each this long:
    irr::u32 frameLength;
};

const PauseCase pauseCases[] = {
    {"ShieldUpShotsFlying", 800, irr::KEY_KEY_P, 3, 16},
    {"ShipLostWaitingForTheNext", 4800, irr::KEY_PAUSE, 40, 2500},
    {"GameOverPauseByFocus", 7200, irr::KEY_KEY_CODES_COUNT, 5, 60000},
    // A focus loss lets go of every key (the releases go elsewhere), so a
    // key held across a pause is one paused with P.
    {"HeldKeySteeringAcrossIt", 2000, irr::KEY_KEY_P, 1, 16},
};

void PrintTo(const PauseCase &c, std::ostream *os)
{
    *os << c.name;
}

} // namespace

class PausedGame : public PauseTest, public ::testing::WithParamInterface<PauseCase>
{
  protected:
    // The input of the scripted game for the frame at time t: steering,
    // firing, a ship lost, the game ended with Escape, the menu again.
    void scriptFor(irr::u32 t)
    {
        const std::map<irr::u32, std::function<void()>> script = {
            {32, [this] { keyDown(irr::KEY_KEY_N); }},    {48, [this] { keyUp(irr::KEY_KEY_N); }},
            {96, [this] { keyDown(irr::KEY_KEY_Z); }},    {592, [this] { keyDown(irr::KEY_RIGHT); }},
            {1296, [this] { keyUp(irr::KEY_RIGHT); }},    {1504, [this] { keyUp(irr::KEY_KEY_Z); }},
            {1600, [this] { moveMouse(560, 420); }},      {1904, [this] { keyDown(irr::KEY_UP); }},
            {2304, [this] { keyUp(irr::KEY_UP); }},       {4704, [this] { dropRockOnShip(now()); }},
            {6992, [this] { keyDown(irr::KEY_ESCAPE); }}, {7008, [this] { keyUp(irr::KEY_ESCAPE); }},
        };
        const auto it = script.find(t);
        if (it != script.end())
            it->second();
    }

    // Plays the script to the end; with a case, pauses in it. Returns the
    // game as it stood after frames that ran, by game time.
    std::map<irr::u32, std::string> play(const PauseCase *c, irr::u32 pauseAt)
    {
        std::map<irr::u32, std::string> seen;
        startGame();
        while (now() < 9600) {
            const irr::u32 next = now() + 16;
            scriptFor(next);
            if (c && c->key != irr::KEY_KEY_CODES_COUNT && next == c->at)
                keyDown(c->key);
            if (c && c->key != irr::KEY_KEY_CODES_COUNT && next == c->at + 16)
                keyUp(c->key);
            if (c && c->key == irr::KEY_KEY_CODES_COUNT && next == c->at)
                game->UpdatePause(now(), true); // a frame in which the window had the focus
            frameAfter(16);
            EXPECT_EQ(now(), next);
            // Every frame around the pause, every fourth elsewhere.
            const bool around = next + 32 >= pauseAt && next <= pauseAt + 160;
            if (around || next % 64 == 0)
                seen[next] = snapshot();
            if (c && next == c->at)
                whilePaused(*c, seen[next]);
            if (HasFailure())
                break;
        }
        return seen;
    }

    // Every sort of input while paused moves nothing; then the resume.
    void whilePaused(const PauseCase &c, const std::string &frozen)
    {
        ASSERT_TRUE(game->Paused());
        EXPECT_TRUE(timerHeld());
        EXPECT_TRUE(pausedPictureUp());
        const irr::s32 mouseX = receiver->mouseX, mouseY = receiver->mouseY;
        const irr::EKEY_CODE meddling[] = {irr::KEY_LEFT,  irr::KEY_KEY_W, irr::KEY_KEY_R,
                                           irr::KEY_KEY_B, irr::KEY_KEY_N, irr::KEY_KEY_C};
        for (irr::u32 i = 0; i < c.pausedFrames; ++i) {
            if (i % 2 == 0) {
                for (irr::EKEY_CODE key : meddling)
                    keyDown(key);
                moveMouse(10 + static_cast<irr::s32>(i), 590);
            } else {
                for (irr::EKEY_CODE key : meddling)
                    keyUp(key);
            }
            frameAfter(c.frameLength);
            ASSERT_TRUE(game->Paused());
            ASSERT_EQ(snapshot(), frozen) << "paused frame " << i;
        }
        for (irr::EKEY_CODE key : meddling)
            keyUp(key);
        moveMouse(mouseX, mouseY);
        if (c.key == irr::KEY_KEY_CODES_COUNT) {
            frameAfter(c.frameLength); // the focus back: still paused
            EXPECT_TRUE(game->Paused());
            click();
        } else {
            keyUp(c.key);
            keyDown(c.key);
            frameAfter(c.frameLength);
        }
        EXPECT_FALSE(game->Paused());
        EXPECT_FALSE(timerHeld());
        EXPECT_FALSE(pausedPictureUp());
        EXPECT_EQ(snapshot(), frozen) << "the frame that resumes runs no update";
    }
};

INSTANTIATE_TEST_SUITE_P(Moments, PausedGame, ::testing::ValuesIn(pauseCases),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_P(PausedGame, GoesOnFrameForFrameAsIfItNeverPaused)
{
    const std::map<irr::u32, std::string> paused = play(&GetParam(), GetParam().at);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(paused.at(GetParam().at).find("state 0"), std::string::npos) << "paused in a game";
    TearDown();
    SetUp();
    const std::map<irr::u32, std::string> straight = play(nullptr, GetParam().at);
    ASSERT_EQ(paused.size(), straight.size());
    for (const auto &[time, scene] : straight) {
        ASSERT_EQ(paused.at(time), scene) << "at game time " << time;
    }
}

TEST_F(PauseTest, NothingPausesInTheMenu)
{
    startGame();
    frameAfter(16);
    tap(irr::KEY_KEY_P);
    tap(irr::KEY_PAUSE);
    game->UpdatePause(now(), true);
    frameAfter(16); // the focus lost
    EXPECT_FALSE(game->Paused());
    EXPECT_FALSE(timerHeld());
    EXPECT_FALSE(pausedPictureUp());
    EXPECT_TRUE(menuUp());
}

TEST_F(PauseTest, QuitKeyReleasedWhilePausedEndsTheGameThenTheProgram)
{
    startPlaying();
    for (int i = 0; i < 20; ++i)
        frameAfter(16);
    ASSERT_EQ(game->gameState, 1);
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    const irr::u32 pausedAt = now();

    keyDown(irr::KEY_KEY_Q);
    frameAfter(5000);
    EXPECT_TRUE(game->Paused()) << "a held quit key does nothing";
    keyUp(irr::KEY_KEY_Q);
    frameAfter(5000);
    EXPECT_FALSE(game->Paused());
    EXPECT_FALSE(timerHeld());
    EXPECT_FALSE(pausedPictureUp());
    EXPECT_EQ(game->gameState, 2);
    EXPECT_FALSE(game->ship->alive);
    EXPECT_EQ(game->ship->lives, 1);
    EXPECT_EQ(game->ship->eventTime, pausedAt);
    EXPECT_NE(imageAt(400 - 150, 300 - 60), nullptr) << "the game-over picture";

    // Paused again in the game-over pause, whose picture makes way for the pause's.
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    EXPECT_TRUE(pausedPictureUp());
    EXPECT_FALSE(game->gameOverImage->isVisible());
    frameAfter(60000);
    EXPECT_EQ(game->gameState, 2) << "the game-over pause stands too";
    click();
    EXPECT_TRUE(game->gameOverImage->isVisible());
    tap(irr::KEY_KEY_P);
    keyDown(irr::KEY_ESCAPE);
    frameAfter(16);
    keyUp(irr::KEY_ESCAPE);
    frameAfter(16);
    EXPECT_FALSE(device->run()) << "Escape on the game-over picture closes the program, paused or not";
}

TEST_F(PauseTest, EveryFreshPressTogglesEvenBetweenTwoFrames)
{
    startPlaying();
    frameAfter(16);
    ASSERT_EQ(game->gameState, 1);

    keyDown(irr::KEY_KEY_P);
    keyUp(irr::KEY_KEY_P);
    frameAfter(16);
    EXPECT_TRUE(game->Paused()) << "a tap between two frames";

    keyDown(irr::KEY_PAUSE);
    frameAfter(16);
    EXPECT_FALSE(game->Paused());
    for (int i = 0; i < 5; ++i) {
        keyDown(irr::KEY_PAUSE); // the key's repeats while held
        frameAfter(16);
    }
    EXPECT_FALSE(game->Paused()) << "a held key toggles once";
    keyUp(irr::KEY_PAUSE);
    frameAfter(16);
    EXPECT_FALSE(game->Paused()) << "nor does its release";
}

TEST_F(PauseTest, KeysAndTheButtonHeldWhenTheFocusGoesAreLetGo)
{
    startPlaying();
    for (int i = 0; i < 20; ++i)
        frameAfter(16);
    game->rocksOn = false;
    frameAfter(300); // past the shield's first shots
    keyDown(irr::KEY_RIGHT);
    keyDown(irr::KEY_KEY_Z);
    mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
    game->UpdatePause(now(), true);
    frameAfter(16); // the focus lost; the releases go to another window
    ASSERT_TRUE(game->Paused());
    EXPECT_FALSE(receiver->IsKeyDown(irr::KEY_RIGHT));
    EXPECT_FALSE(receiver->IsKeyDown(irr::KEY_KEY_Z));
    EXPECT_FALSE(receiver->leftButtonDown);

    tap(irr::KEY_KEY_P);
    ASSERT_FALSE(game->Paused());
    const irr::core::vector3df at = game->ship->getPosition();
    const std::size_t shots = game->bullets.size();
    for (int i = 0; i < 30; ++i)
        frameAfter(16);
    EXPECT_FLOAT_EQ(game->ship->getPosition().X, at.X) << "the ship stays put";
    EXPECT_EQ(game->bullets.size(), shots) << "and fires no more";

    keyDown(irr::KEY_RIGHT); // pressed again, as a held key repeats
    frameAfter(16);
    EXPECT_GT(game->ship->getPosition().X, at.X);
}

// The click that resumes is spent on resuming: the pointer brought there
// places no ship, and the press held on fires nothing until let go.
class PauseResumeClick : public PauseTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PauseResumeClick, TheClickThatResumesNeitherFiresNorPlacesTheShip)
{
    const bool onResumeButton = GetParam();
    startPlaying();
    for (int i = 0; i < 20; ++i)
        frameAfter(16);
    game->rocksOn = false;
    frameAfter(300);
    tap(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    const irr::core::vector3df at = game->ship->getPosition();
    const std::size_t shots = game->bullets.size();

    if (onResumeButton) {
        const irr::core::rect<irr::s32> box =
            game->pauseScreen->buttons.button(resumeButtonId)->getAbsolutePosition();
        moveMouse(box.getCenter().X, box.getCenter().Y);
        frameAfter(16);
        clickButton(resumeButtonId);
    } else {
        moveMouse(100, 100);
        frameAfter(16);
        mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
    }
    frameAfter(16);
    ASSERT_FALSE(game->Paused());
    for (int i = 0; i < 10; ++i)
        frameAfter(16);
    EXPECT_FLOAT_EQ(game->ship->getPosition().X, at.X) << "the ship stays where it was";
    EXPECT_FLOAT_EQ(game->ship->getPosition().Y, at.Y);
    EXPECT_EQ(game->bullets.size(), shots) << "no shot";

    // The next press fires, and a moved pointer steers again.
    mouseButton(irr::EMIE_LMOUSE_LEFT_UP);
    frameAfter(16);
    mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
    frameAfter(16);
    EXPECT_GT(game->bullets.size(), shots);
    mouseButton(irr::EMIE_LMOUSE_LEFT_UP);
    moveMouse(600, 200);
    frameAfter(16);
    EXPECT_GT(game->ship->getPosition().X, at.X);
}

INSTANTIATE_TEST_SUITE_P(PauseTest, PauseResumeClick, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &test) {
                             return test.param ? "OnTheResumeButton" : "OnTheGame";
                         });
