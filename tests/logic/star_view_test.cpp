#include "harness.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// Whether a star's square, at any point of its way down, lies on the
// screen, widened by `slack` pixels on every side, as the game's camera
// last drew it.
bool onScreenOnItsWay(const Star &star, irr::s32 slack)
{
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    const irr::core::dimension2d<irr::u32> screen = driver->getScreenSize();
    irr::scene::ISceneCollisionManager *view = smgr->getSceneCollisionManager();
    const irr::f32 half = star.side * 0.5f;
    for (int step = 0; step <= 140; ++step) {
        const irr::core::vector3df at =
            star.startPosition - irr::core::vector3df(0.0f, 10.0f * static_cast<irr::f32>(step), 0.0f);
        // The square faces the camera: its corners lie about as far right and
        // left of its centre on the screen as they lie in the world.
        const irr::core::position2di left = view->getScreenCoordinatesFrom3DPosition(
            at - irr::core::vector3df(half, half, 0.0f), camera, false);
        const irr::core::position2di right = view->getScreenCoordinatesFrom3DPosition(
            at + irr::core::vector3df(half, half, 0.0f), camera, false);
        if (right.X >= -slack && left.X < static_cast<irr::s32>(screen.Width) + slack &&
            std::max(left.Y, right.Y) >= -slack &&
            std::min(left.Y, right.Y) < static_cast<irr::s32>(screen.Height) + slack)
            return true;
    }
    return false;
}

} // namespace

class StarsOutOfView : public GameTest
{
  protected:
    // Stars streaming in for five seconds of the menu.
    void stream(irr::u32 from, irr::u32 to) { framesUntil(from, to, 16); }

    // Every star that the screen shows on its way has a node; every star with
    // a node comes within `slack` pixels of the screen, but for the first
    // field's, laid before the camera is there to ask. Returns how many have none.
    std::size_t checkNodes(irr::s32 slack)
    {
        std::size_t without = 0;
        for (const Star &star : game->stars) {
            if (star.nodes->empty()) {
                ++without;
                EXPECT_FALSE(onScreenOnItsWay(star, 0))
                    << "a star the screen shows has no node, from " << star.startPosition.X << ", "
                    << star.startPosition.Y;
            } else if (star.startTime != 0) {
                EXPECT_TRUE(onScreenOnItsWay(star, slack))
                    << "a star no view shows has a node, from " << star.startPosition.X << ", "
                    << star.startPosition.Y;
            }
        }
        return without;
    }
};

TEST_F(StarsOutOfView, OnlyStarsTheScreenCanShowHaveNodes)
{
    startGame();
    stream(16, 5000);
    const std::size_t without = checkNodes(30);
    // Those streaming in beyond the sides: one in three comes in anywhere up
    // to 1,050 right of the middle, the others up to 700 either side, where
    // the view at their depth reaches some 640 at 4:3.
    std::size_t streaming = 0;
    for (const Star &star : game->stars)
        streaming += star.startTime != 0 ? 1 : 0;
    EXPECT_GT(without, streaming / 10);
    EXPECT_LT(without, streaming / 5);
}

TEST_F(StarsOutOfView, AWiderWindowGivesNodesToTheStarsItBringsIntoView)
{
    startGame();
    stream(16, 5000);
    std::vector<const Star *> hidden;
    for (const Star &star : game->stars)
        if (star.nodes->empty())
            hidden.push_back(&star);
    driver->OnResize(irr::core::dimension2d<irr::u32>(1600, 600));
    frame(5008);
    const std::size_t wide = checkNodes(30);
    EXPECT_LT(wide, hidden.size() / 2) << "the wider view shows most of those beyond the narrow one's sides";

    // A star given its node late stands where the stars that came with it
    // and had theirs all along stand.
    frame(5024);
    std::size_t compared = 0;
    for (const Star *late : hidden) {
        if (late->nodes->empty())
            continue;
        for (const Star &star : game->stars)
            if (star.startTime == late->startTime && !star.nodes->empty() &&
                std::find(hidden.begin(), hidden.end(), &star) == hidden.end()) {
                const irr::core::vector3df at = late->nodes->back()->getAbsolutePosition();
                EXPECT_NEAR(at.X, late->startPosition.X, 0.01f);
                EXPECT_NEAR(at.Y, star.nodes->back()->getAbsolutePosition().Y, 0.01f);
                EXPECT_NEAR(at.Z, star.nodes->back()->getAbsolutePosition().Z, 0.01f);
                ++compared;
                break;
            }
    }
    EXPECT_GT(compared, 20u);
}

TEST_F(StarsOutOfView, DrawTheirNumbersAsEveryOtherStarDoes)
{
    startGame();
    frame(16);
    // Nothing else draws a number in the next update: no rock, no nebula.
    game->rocksOn = false;
    game->nebulaInterval = 1000000;
    // A seed whose first star of the next three comes in far right, beyond the view.
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        if (std::rand() % 1750 > 1650)
            break;
    }
    std::srand(seed);
    std::vector<int> draws;
    draws.reserve(7);
    for (int i = 0; i < 7; ++i)
        draws.push_back(std::rand());
    std::srand(seed);
    frame(32);
    ASSERT_EQ(game->stars.size(), 756u);
    auto star = game->stars.end();
    std::advance(star, -3);
    for (std::size_t i = 0; i < 3; ++i, ++star) {
        EXPECT_EQ(star->startPosition.X, static_cast<irr::f32>(-700 + draws[2 * i] % (i == 0 ? 1750 : 1400)));
        EXPECT_EQ(star->side, static_cast<irr::f32>(draws[2 * i + 1] % 5 + 2));
        if (i == 0) {
            EXPECT_TRUE(star->nodes->empty()) << "beyond the view's right side";
        }
    }
    EXPECT_EQ(std::rand(), draws[6]) << "what comes after draws as before";
}
