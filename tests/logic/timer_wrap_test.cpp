// The engine timer is 32 bits of milliseconds and wraps after 49.7 days of
// uptime. A game played across the wrap must go exactly as the same game
// played far from it: the same spawns, shots, shields, new ships and
// game-over pause, frame by frame. Each case puts the wrap at another moment
// of one scripted game and compares it with a run that starts at a plain time.
#include "harness.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace
{

// What one frame shows, with every time taken relative to the run's start.
struct Observation {
    irr::u32 t;
    irr::s32 gameState, score, lives;
    bool alive, shieldUp, menu, gameOver;
    irr::u32 sinceLifeEvent, sinceShot, sinceRock;
    std::size_t shots, rocks, stars, nebulae, sprays, explosions, nodes;
    float rockInterval, shipX, shipY, firstShotY, firstRockY;

    bool operator==(const Observation &o) const
    {
        const auto same = [](float a, float b) { return a == b || (std::isinf(a) && std::isinf(b)); };
        return t == o.t && gameState == o.gameState && score == o.score && lives == o.lives &&
               alive == o.alive && shieldUp == o.shieldUp && menu == o.menu && gameOver == o.gameOver &&
               sinceLifeEvent == o.sinceLifeEvent && sinceShot == o.sinceShot && sinceRock == o.sinceRock &&
               shots == o.shots && rocks == o.rocks && stars == o.stars && nebulae == o.nebulae &&
               sprays == o.sprays && explosions == o.explosions && nodes == o.nodes &&
               same(rockInterval, o.rockInterval) && same(shipX, o.shipX) && same(shipY, o.shipY) &&
               same(firstShotY, o.firstShotY) && same(firstRockY, o.firstRockY);
    }
};

void PrintTo(const Observation &o, std::ostream *out)
{
    *out << "t " << o.t << ", state " << o.gameState << ", score " << o.score << ", lives " << o.lives
         << (o.alive ? ", alive" : ", lost") << (o.shieldUp ? ", shield" : "") << (o.menu ? ", menu" : "")
         << (o.gameOver ? ", game over" : "") << ", since life event " << o.sinceLifeEvent << ", since shot "
         << o.sinceShot << ", since rock " << o.sinceRock << ", shots " << o.shots << ", rocks " << o.rocks
         << ", stars " << o.stars << ", nebulae " << o.nebulae << ", sprays " << o.sprays << ", explosions "
         << o.explosions << ", nodes " << o.nodes << ", rock interval " << o.rockInterval << ", ship ("
         << o.shipX << ", " << o.shipY << "), first shot y " << o.firstShotY << ", first rock y "
         << o.firstRockY;
}

struct WrapCase {
    const char *name;
    // Milliseconds of the run that pass before the timer wraps to 0.
    irr::u32 wrapAt;
};

void PrintTo(const WrapCase &c, std::ostream *out)
{
    *out << c.name;
}

// A start far from the wrap.
const irr::u32 plainStart = 1000000;
const irr::u32 frameStep = 16;
const irr::u32 runLength = 24000;
// The script's moments, on the frames: the game starts at 1008; rocks are
// dropped on the ship at these times.
const irr::u32 startKeyAt = 1008;
const irr::u32 ramAt[] = {7008, 14000, 20000};

} // namespace

class TimerWrap : public GameTest, public ::testing::WithParamInterface<WrapCase>
{
  protected:
    // One scripted game from engine time `start`, frame by frame.
    std::vector<Observation> play(irr::u32 start)
    {
        std::vector<Observation> seen;
        startGame();
        clock.previousTime = start - frameStep;
        // The constructor's "last shot at 0" lies long before the start only
        // once the timer has passed 100 ms; in both runs let it lie a minute back.
        game->lastShotTime = start - 60000;
        for (irr::u32 t = frameStep; t <= runLength; t += frameStep) {
            script(t);
            frame(start + t);
            seen.push_back(observe(start, t));
        }
        return seen;
    }

    void script(irr::u32 t)
    {
        if (t == startKeyAt)
            keyDown(irr::KEY_KEY_N);
        if (t == startKeyAt + frameStep) {
            keyUp(irr::KEY_KEY_N);
            keyDown(irr::KEY_KEY_Z);
        }
        if (t == startKeyAt + 2 * frameStep)
            moveMouse(500, 450);
        for (irr::u32 at : ramAt) {
            if (t == at && game->gameState == 1 && game->ship->alive && !game->ship->shieldUp) {
                game->asteroids.push_back(Asteroid(game->ship->getPosition(), device->getTimer()->getTime()));
                game->asteroids.back().width = game->asteroids.back().height = 200.0f;
                game->asteroids.back().health = 1000;
            }
        }
    }

    Observation observe(irr::u32 start, irr::u32 t)
    {
        const PlayerShip *ship = game->ship;
        Observation o{};
        o.t = t;
        o.gameState = game->gameState;
        o.score = game->score;
        o.menu = menuUp();
        o.gameOver = imageAt(250, 240) != nullptr;
        if (ship) {
            o.lives = ship->lives;
            o.alive = ship->alive;
            o.shieldUp = ship->shieldUp;
            o.sinceLifeEvent = start + t - ship->eventTime;
            o.shipX = game->ship->getPosition().X;
            o.shipY = game->ship->getPosition().Y;
        }
        o.sinceShot = start + t - game->lastShotTime;
        o.sinceRock = start + t - game->lastRockTime;
        o.shots = game->bullets.size();
        o.rocks = game->asteroids.size();
        o.stars = game->stars.size();
        o.nebulae = game->nebulae.size();
        o.sprays = game->hitSprays.size();
        o.explosions = game->explosions.size();
        o.nodes = sceneNodeCount() - particleSystems();
        o.rockInterval = game->rockInterval;
        o.firstShotY = game->bullets.empty() ? 0.0f : game->bullets.front().getPosition().Y;
        o.firstRockY = game->asteroids.empty() ? 0.0f : game->asteroids.front().getPosition().Y;
        return o;
    }

    // The engine's delete animator, which ends an effect's particle systems,
    // compares absolute times: within 800 ms of the wrap it deletes them at
    // once. Their count is left out.
    std::size_t particleSystems() const
    {
        std::size_t count = 0;
        for (const irr::scene::ISceneNode *node : smgr->getRootSceneNode()->getChildren())
            count += node->getType() == irr::scene::ESNT_PARTICLE_SYSTEM;
        return count;
    }

    // A second run in the same test: a fresh device, folder and random sequence.
    void restart()
    {
        TearDown();
        SetUp();
    }
};

TEST_P(TimerWrap, GameGoesAsFarFromTheWrap)
{
    const std::vector<Observation> plain = play(plainStart);
    restart();
    const irr::u32 start = 0u - GetParam().wrapAt;
    const std::vector<Observation> wrapped = play(start);

    ASSERT_EQ(wrapped.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(wrapped[i], plain[i]) << "first difference at frame " << i + 1;
}

// The script's game: started at 1008, its first shield down at 5520; ships
// lost at 7024 and 14016, each back at the first frame 1500 ms later with a
// shield for 3000 ms more; the last lost at 20016, the menu back at 22032.
INSTANTIATE_TEST_SUITE_P(
    Script, TimerWrap,
    ::testing::Values(WrapCase{"InTheMenu", 500}, WrapCase{"AtTheFrameThatStartsTheGame", startKeyAt},
                      WrapCase{"DuringTheFirstShield", 3000}, WrapCase{"AsTheFirstShieldEnds", 5520},
                      WrapCase{"WhileTheShipIsLost", 7800}, WrapCase{"DuringTheSecondShield", 10000},
                      WrapCase{"DuringTheGameOverPause", 21000}, WrapCase{"AtTheReturnToTheMenu", 22032}),
    [](const ::testing::TestParamInfo<WrapCase> &test) { return test.param.name; });
