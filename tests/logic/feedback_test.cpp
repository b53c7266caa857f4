// The game's answers to hits and losses: a rock's flash, a destroyed rock's
// points, the shake of the view and the blink of the ship count after a loss,
// and the menu's mark from the start.
#include "harness.h"

#include "assets/manifest.h"
#include "assets/textures.h"
#include "game/feedback.h"
#include "render/looks.h"
#include "ui/RisingPoints.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Walks the whole GUI tree from the root with its own stack, so texts nested inside other elements
// are found as well. The match is exact, and a number and its shadow, which read the same, both
// come back. An empty result means no such text is up. The pointers are borrowed from the GUI
// environment, so they must not be used once the element is removed.
std::vector<irr::gui::IGUIStaticText *> textsReading(const std::wstring &text)
{
    std::vector<irr::gui::IGUIStaticText *> found;
    std::vector<irr::gui::IGUIElement *> open = {env->getRootGUIElement()};
    while (!open.empty()) {
        irr::gui::IGUIElement *e = open.back();
        open.pop_back();
        for (irr::gui::IGUIElement *child : e->getChildren())
            open.push_back(child);
        // The type is checked first because the cast below is a static one and would not notice an
        // element of another kind.
        if (e->getType() == irr::gui::EGUIET_STATIC_TEXT && e->getText() == text)
            found.push_back(static_cast<irr::gui::IGUIStaticText *>(e));
    }
    return found;
}

// The number's own text, not its shadow: the one drawn in the points' colour.
irr::gui::IGUIStaticText *pointsNumber(const std::wstring &text)
{
    // Only the red part is compared, so the number is still found while its alpha falls during the
    // fade. With no match the result is null, which callers assert against before they use it.
    for (irr::gui::IGUIStaticText *t : textsReading(text))
        if (t->getOverrideColor().getRed() == 255)
            return t;
    return nullptr;
}

struct WindowSize {
    irr::s32 Width, Height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// WindowSize; without it a failing case would print the parameter as raw bytes.
void PrintTo(const WindowSize &size, std::ostream *out)
{
    *out << size.Width << " x " << size.Height;
}

} // namespace

// Each TEST_P of this fixture runs once for every window size listed at the suite's instantiation.
// SetUp leaves a game already running at time `start`; the tests then place their own rocks and
// shots and step the clock with frame().
class Feedback : public GameTest, public ::testing::WithParamInterface<WindowSize>
{
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        startGame(true, GetParam().Width, GetParam().Height);
        frame(16);
        // The key is held down across the frame at `start`, so that frame sees it and begins the
        // game; releasing it afterwards keeps it from counting in later frames.
        keyDown(irr::KEY_KEY_N);
        frame(start);
        keyUp(irr::KEY_KEY_N);
        game->rocksOn = false;
        game->backgroundOn = false;
    }

    // Sets the engine's clock and draws the scene without running a game frame. Drawing updates
    // the nodes' absolute positions, which a node just created does not have yet.
    void settle(irr::u32 now)
    {
        device->getTimer()->setTime(now);
        smgr->drawAll();
    }

    // Adds a square rock that a test can hit in its next frame. The scene is settled before the
    // positions are recorded, and two records are taken at the same moment, so the rock counts as
    // standing still between them. The returned reference points into the game's own list.
    Asteroid &rockAt(const irr::core::vector3df &p, irr::u32 now, irr::s32 health, float side = 60.0f)
    {
        game->asteroids.push_back(Asteroid(p, now));
        Asteroid &rock = game->asteroids.back();
        rock.width = rock.height = side;
        rock.health = health;
        settle(now);
        rock.addPosition();
        rock.addPosition();
        return rock;
    }

    // The counterpart of rockAt for a bullet, with the same order: add, settle, then record twice.
    // Nothing is hit here; the collision is found by the frame() the test runs next.
    void shotAt(const irr::core::vector3df &p, irr::u32 now)
    {
        game->bullets.push_back(Bullet(p, now));
        Bullet &shot = game->bullets.back();
        settle(now);
        shot.addPosition();
        shot.addPosition();
    }

    // Lengths given in pixels are multiplied by this, so one expectation holds for both window
    // sizes.
    irr::f32 scale() const { return game->windowFit.scale(); }

    const irr::u32 start = 1000;
};

// The hit is found in the frame at 1501, so with a flash of 80 ms the rock is still bright at 1581
// and plain again at 1582.
TEST_P(Feedback, AHitRockIsDrawnBrightForEightyMilliseconds)
{
    const irr::u32 now = start + 500;
    Asteroid &rock = rockAt(irr::core::vector3df(0, 300, 0), now, 20);
    irr::scene::ISceneNode *node = rock.nodes->front();
    irr::video::ITexture *plain = gameTexture(asset::rockTexture);
    ASSERT_NE(plain, nullptr);
    // Checked before the shot, so that the changed picture below can only come from the hit.
    ASSERT_EQ(node->getMaterial(0).getTexture(0), plain);
    ASSERT_FALSE(rock.flashing);

    // Five units off the centre is well inside a rock 60 units wide. One shot takes 2 from the
    // health, hence 20 to 18.
    shotAt(irr::core::vector3df(5, 300, 0), now);
    frame(now + 1);
    ASSERT_EQ(rock.health, 18);
    EXPECT_TRUE(rock.flashing);
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
        const irr::video::SMaterial &m = node->getMaterial(i);
        EXPECT_EQ(m.EmissiveColor, irr::video::SColor(255, 255, 255, 255)) << "lit renderers";
        ASSERT_NE(m.getTexture(0), nullptr);
        EXPECT_NE(m.getTexture(0), plain) << "the software renderer draws the picture unlit";
    }
    // The brighter picture is the rock's own, lifted.
    irr::video::ITexture *bright = node->getMaterial(0).getTexture(0);
    EXPECT_EQ(bright->getOriginalSize(), plain->getOriginalSize());

    frame(now + 41);
    frame(now + 1 + feedback::flashLength);
    EXPECT_TRUE(rock.flashing) << "80 ms after the hit it still shows";
    frame(now + 2 + feedback::flashLength);
    EXPECT_FALSE(rock.flashing);
    // Both changes have to be undone on every material: the glow as well as the picture.
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
        EXPECT_EQ(node->getMaterial(i).EmissiveColor, looks::rockGlow());
        EXPECT_EQ(node->getMaterial(i).getTexture(0), plain);
    }
}

// The first hit at 1501 alone would end the flash after 1581. The second at 1550 carries it to
// 1630, so the rock is bright at 1600 and plain at 1631.
TEST_P(Feedback, ANewHitOnAFlashingRockLengthensTheFlash)
{
    const irr::u32 now = start + 500;
    Asteroid &rock = rockAt(irr::core::vector3df(0, 300, 0), now, 20);
    shotAt(irr::core::vector3df(5, 300, 0), now);
    frame(now + 1);
    ASSERT_TRUE(rock.flashing);
    // The rock's record starts afresh where it stands now, so the second shot meets it under the
    // same conditions as the first.
    rock.positions.clear();
    rock.addPosition();
    rock.addPosition();
    shotAt(irr::core::vector3df(5, 300, 0), now + 50);
    frame(now + 50);
    ASSERT_EQ(rock.health, 16);
    frame(now + 100);
    EXPECT_TRUE(rock.flashing) << "80 ms from the second hit";
    frame(now + 131);
    EXPECT_FALSE(rock.flashing);
}

// A health of 2 is just what one shot takes, so the first hit destroys the rock.
TEST_P(Feedback, ARockDestroyedAtOnceDoesNotFlash)
{
    const irr::u32 now = start + 500;
    Asteroid &rock = rockAt(irr::core::vector3df(0, 300, 0), now, 2);
    shotAt(irr::core::vector3df(5, 300, 0), now);
    frame(now + 1);
    ASSERT_TRUE(rock.destroyed);
    EXPECT_FALSE(rock.flashing);
}

TEST_P(Feedback, ADestroyedRockShowsItsPointsWhereItDiedRisingAndFading)
{
    const irr::u32 now = start + 500;
    Asteroid &rock = rockAt(irr::core::vector3df(100, 250, 0), now, 2);
    rock.pointValue = 120;
    // Copied before the shot, since the rock is not to be relied on once it is destroyed.
    const irr::core::vector3df diedAt = rock.getPosition();
    shotAt(irr::core::vector3df(105, 250, 0), now);
    frame(now + 1);
    ASSERT_TRUE(rock.destroyed);
    // Projects the place of death to window pixels, the unit in which GUI rectangles are measured.
    const irr::core::position2d<irr::s32> there =
        smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(diedAt, smgr->getActiveCamera());
    // The hit falls in the frame before; the score and the number are looked for after this one,
    // and the number's age is counted from here.
    frame(now + 2);
    const irr::u32 shown = now + 2;
    ASSERT_EQ(game->score, 120);
    irr::gui::IGUIStaticText *number = pointsNumber(L"+120");
    ASSERT_NE(number, nullptr);
    const irr::core::rect<irr::s32> first = number->getAbsolutePosition();
    EXPECT_NEAR(first.getCenter().X, there.X, 2);
    EXPECT_NEAR(first.LowerRightCorner.Y, there.Y, 2) << "its foot where the rock was";
    // In the interface's font at its scale: the skin's, as large as the text.
    EXPECT_EQ(number->getActiveFont(), env->getSkin()->getFont());
    const irr::core::dimension2d<irr::u32> size = env->getSkin()->getFont()->getDimension(L"+120");
    EXPECT_EQ(first.getHeight(), static_cast<irr::s32>(size.Height));
    EXPECT_GE(first.getWidth(), static_cast<irr::s32>(size.Width));
    EXPECT_EQ(number->getOverrideColor().getAlpha(), 255u);

    // 450 of 600 ms is three quarters of the way, so three quarters of the rise is expected. The
    // fade runs from 300 to 600 ms and is half done, which leaves an alpha of about 127 out of
    // 255.
    frame(shown + 450);
    ASSERT_EQ(pointsNumber(L"+120"), number);
    // Screen Y grows downwards, so the starting edge minus the present one is positive for a
    // number that has risen.
    const irr::s32 rose = first.UpperLeftCorner.Y - number->getAbsolutePosition().UpperLeftCorner.Y;
    EXPECT_NEAR(rose, 0.75f * RisingPoints::rise * scale(), 1.0f);
    EXPECT_NEAR(number->getOverrideColor().getAlpha(), 127u, 2u) << "fading in the second half";

    frame(shown + RisingPoints::length);
    EXPECT_EQ(pointsNumber(L"+120"), number) << "up for 600 ms";
    EXPECT_NEAR(first.UpperLeftCorner.Y - number->getAbsolutePosition().UpperLeftCorner.Y,
                RisingPoints::rise * scale(), 1.0f);
    frame(shown + RisingPoints::length + 1);
    EXPECT_TRUE(textsReading(L"+120").empty()) << "the number and its shadow are gone";
    EXPECT_TRUE(game->hitAnswers.points().numbers().empty());
}

// The rocks stand at X 0, 4 and 8 and are 60 wide, so their numbers would land almost on one spot
// if nothing moved them apart. The values 100, 110 and 120 make each text unique, so each can be
// looked up.
TEST_P(Feedback, NumbersOfRocksThatDieTogetherDoNotCoverEachOther)
{
    const irr::u32 now = start + 500;
    for (int i = 0; i < 3; ++i) {
        Asteroid &rock = rockAt(irr::core::vector3df(static_cast<irr::f32>(4 * i), 250, 0), now, 2);
        rock.pointValue = 100 + 10 * i;
    }
    // One shot at the middle rock has to destroy all three in the same frame; the test needs all
    // three numbers up at once.
    shotAt(irr::core::vector3df(4, 250, 0), now);
    frame(now + 1);
    frame(now + 2);
    std::vector<irr::core::rect<irr::s32>> boxes;
    for (const wchar_t *text : {L"+100", L"+110", L"+120"}) {
        irr::gui::IGUIStaticText *number = pointsNumber(text);
        ASSERT_NE(number, nullptr) << text;
        boxes.push_back(number->getAbsolutePosition());
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].isRectCollided(boxes[b])) << a << " and " << b;
    // And they stay apart as they rise together.
    frame(now + 300);
    EXPECT_FALSE(pointsNumber(L"+100")->getAbsolutePosition().isRectCollided(
        pointsNumber(L"+110")->getAbsolutePosition()));
}

TEST_P(Feedback, ALostShipShakesTheViewBrieflyAndTheCameraComesBackExactly)
{
    // The resting view is kept from before the loss; every offset below is measured against it.
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    const irr::core::vector3df position = camera->getPosition();
    const irr::core::vector3df target = camera->getTarget();
    // The size of a pixel at the field's depth.
    const irr::f32 unitsPerPixel = 2.0f * std::fabs(position.Z) * std::tan(camera->getFOV() / 2.0f) /
                                   static_cast<irr::f32>(GetParam().Height);

    const irr::u32 lost = start + 5000;
    frame(lost - 16);
    // With the shield up the rock would not cost a ship, so the loss is set five seconds into the
    // game and this is checked first.
    ASSERT_FALSE(game->ship->shieldUp);
    game->ship->setPosition(irr::core::vector3df(50, 200, 0));
    rockAt(irr::core::vector3df(50, 200, 0), lost - 10, 80.0f).health = 100;
    frame(lost);
    ASSERT_FALSE(game->ship->alive);
    ASSERT_EQ(game->ship->lives, 1);

    irr::f32 furthest = 0.0f;
    // Steps of 7 ms sample the shake more closely than normal frames would, so its largest swing
    // is less likely to be missed.
    for (irr::u32 t = lost + 1; t <= lost + feedback::shakeLength; t += 7) {
        frame(t);
        EXPECT_TRUE(game->hitAnswers.shaking()) << t - lost;
        const irr::core::vector3df off = camera->getPosition() - position;
        // The shake stays in the plane of the field; a move in depth would change the size of
        // everything seen.
        EXPECT_FLOAT_EQ(off.Z, 0.0f);
        // The view moves as a whole: the target with the camera.
        EXPECT_NEAR((camera->getTarget() - target - off).getLength(), 0.0f, 1e-3f);
        furthest = std::max(furthest, std::hypot(off.X, off.Y) / unitsPerPixel);
    }
    EXPECT_GT(furthest, 1.0f * scale()) << "a shake one can see";
    // Each axis may reach shakePixels by itself, so the furthest diagonal is that times the square
    // root of two; the 0.01 allows for rounding.
    EXPECT_LE(furthest, feedback::shakePixels * scale() * std::sqrt(2.0f) + 0.01f) << "a few pixels at most";

    // The loop's steps of 7 ms may stop short of the shake's end, so its last moment is run here,
    // and the frame 1 ms later must find the view at rest.
    frame(lost + feedback::shakeLength);
    frame(lost + feedback::shakeLength + 1);
    EXPECT_FALSE(game->hitAnswers.shaking());
    // Exactly, not nearly: the next loss must not start from a drifted view.
    EXPECT_EQ(camera->getPosition().X, position.X);
    EXPECT_EQ(camera->getPosition().Y, position.Y);
    EXPECT_EQ(camera->getPosition().Z, position.Z);
    EXPECT_EQ(camera->getTarget().X, target.X);
    EXPECT_EQ(camera->getTarget().Y, target.Y);
    EXPECT_EQ(camera->getTarget().Z, target.Z);
}

TEST_P(Feedback, TheShipCountBlinksAfterALossAndEndsShown)
{
    const irr::u32 lost = start + 5000;
    frame(lost - 16);
    game->ship->setPosition(irr::core::vector3df(50, 200, 0));
    rockAt(irr::core::vector3df(50, 200, 0), lost - 10, 80.0f).health = 100;
    frame(lost);
    ASSERT_FALSE(game->ship->alive);
    int hidden = 0, shown = 0;
    // The comma runs the frame first and only then counts whether the text is visible.
    for (irr::u32 t = lost + 16; t <= lost + feedback::blinkLength; t += 16)
        (frame(t), game->livesText->isVisible() ? ++shown : ++hidden);
    // More than ten frames of 16 ms each way rules out a single flicker or a count that merely
    // vanishes.
    EXPECT_GT(hidden, 10);
    EXPECT_GT(shown, 10);
    EXPECT_EQ(std::wstring(game->livesText->getText()), L"1");
    // Whatever phase the blink was in, the count must be visible once the time is over, and must
    // stay so.
    frame(lost + feedback::blinkLength + 1);
    EXPECT_TRUE(game->livesText->isVisible());
    frame(lost + feedback::blinkLength + 500);
    EXPECT_TRUE(game->livesText->isVisible());
}

// The second window is exactly twice the first in both directions, so the proportions stay and
// only the scale differs.
INSTANTIATE_TEST_SUITE_P(AtScale, Feedback, ::testing::Values(WindowSize{800, 600}, WindowSize{1600, 1200}),
                         [](const ::testing::TestParamInfo<WindowSize> &test) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text PrintTo writes, with its spaces, could not be
                             // used.
                             return std::to_string(test.param.Width) + "x" +
                                    std::to_string(test.param.Height);
                         });

// Separate from Feedback, whose SetUp already leaves the menu by starting a game.
class MenuMark : public GameTest
{
};

// No key is pressed before the check: one frame after the start the mark must already be there, on
// the new-game button.
TEST_F(MenuMark, IsShownOnNewGameFromTheStart)
{
    startGame();
    frame(16);
    EXPECT_TRUE(game->titleMenu->focus.markShown());
    EXPECT_EQ(game->titleMenu->focus.currentId(), newGameButtonId);
}
