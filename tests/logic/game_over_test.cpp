// The game-over screen: the lettering and the prompt on a dark panel, the
// game's result with its place in the mode's table, and the way on; and the
// dimmed game behind the pause menu.
#include "harness.h"

#include "ui/GameOverPanel.h"
#include "ui/Shade.h"

#include <string>

namespace
{

// Where an element stands among the window's own, -1 when it is not there:
// those that come later are drawn over it.
int drawnAt(const irr::gui::IGUIElement *e)
{
    // Only the root's direct children are counted, so an element nested deeper gives -1 as well.
    int at = 0;
    for (const irr::gui::IGUIElement *child : env->getRootGUIElement()->getChildren()) {
        // The element is only compared, never dereferenced, so a null or already removed one is
        // harmless here.
        if (child == e)
            return at;
        ++at;
    }
    // As -1 is less than every real position, a missing element on the left of a less-than check
    // would pass; callers first make sure that it is there.
    return -1;
}

} // namespace

// These functions need no window or game. Places are counted from zero, with -1 for a score
// outside the table, while ordinal() takes the number as it is read.
TEST(GameOverTexts, PlacesAndTimesReadAsWords)
{
    // 11, 12, 13 and 111 take "th" despite their last digit, while 21, 22 and 123 follow it; a
    // rule that looked at the last digit alone would fail here.
    const struct {
        int n;
        const wchar_t *text;
    } ordinals[] = {{1, L"1st"},   {2, L"2nd"},   {3, L"3rd"},     {4, L"4th"},
                    {10, L"10th"}, {11, L"11th"}, {12, L"12th"},   {13, L"13th"},
                    {21, L"21st"}, {22, L"22nd"}, {111, L"111th"}, {123, L"123rd"}};
    for (const auto &o : ordinals)
        EXPECT_EQ(gameover::ordinal(o.n), o.text);

    EXPECT_EQ(gameover::placeText(-1), L"Not in the table");
    EXPECT_EQ(gameover::placeText(3), L"4th of 10 in the table");
    EXPECT_EQ(gameover::placeText(9), L"10th of 10 in the table");
    const std::wstring first = gameover::placeText(0);
    // Found at 0 means that the text begins with these words, not merely that it contains them.
    EXPECT_EQ(first.find(L"NEW HIGH SCORE"), 0u);
    EXPECT_NE(first.find(L"1st of 10"), std::wstring::npos);
    for (int place = 1; place < 10; ++place)
        EXPECT_EQ(gameover::placeText(place).find(L"HIGH SCORE"), std::wstring::npos) << place;

    // Started seconds are cut off, not rounded: 9999 ms reads 0:09. Seconds always take two
    // digits, minutes only as many as they need.
    EXPECT_EQ(gameover::survivedText(0), L"0:00");
    EXPECT_EQ(gameover::survivedText(9999), L"0:09");
    EXPECT_EQ(gameover::survivedText(65000), L"1:05");
    EXPECT_EQ(gameover::survivedText(600000), L"10:00");
}

// The order is fixed: tableOf writes the score file first, then playAndEnd starts the game, plays
// and ends it, and the test looks at the screen that follows.
class GameOverScreen : public ScriptedGameTest
{
  protected:
    // A table of `entries` scores of 1000, 900, ...
    void tableOf(int entries)
    {
        fullHighScoreTable = false;
        std::string table = "<highscores>\n";
        // Three entries give 1000, 900 and 800, so a score of 650 comes fourth; ten entries end at
        // 100, so 50 finds no place.
        for (int i = 0; i < entries; ++i)
            table += "<entry name=\"best\" score=\"" + std::to_string(1000 - 100 * i) +
                     "\" rocks=\"90\" date=\"2026-01-01\" />\n";
        dir->write("highscores.xml", table + "</highscores>\n");
    }

    // A game of `points` and 7 rocks ended with Escape after `ms` of play.
    void playAndEnd(irr::s32 points, irr::u32 ms)
    {
        startGame();
        frame(now += 16);
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        // Without rocks nothing can end the game before Escape does.
        game->rocksOn = false;
        // Measured from the game's own start time, so the survived time comes out exact whatever
        // frames the menu took.
        const irr::u32 started = game->gameResult.gameStartTime;
        // Runs whole 16 ms steps while another still ends before the wanted time; the frame after
        // the loop covers the rest, at most 16 ms. `ms` must not be shorter than the time already
        // played, or the clock would run backwards.
        while (now + 16 - started < ms)
            frame(now += 16);
        frame(now = started + ms);
        // Set after the last frame of play and before Escape, so the result is made from these
        // numbers.
        game->score = points;
        game->gameResult.rocksDestroyed = 7;
        keyDown(irr::KEY_ESCAPE);
        // Escape is held for a frame of 1 ms only, so the survived time stays within the same
        // second: 65400 ms still reads 1:05.
        frame(now += 1);
        keyUp(irr::KEY_ESCAPE);
        frame(now += 1);
        ASSERT_EQ(game->gameState, 2);
    }

    // A null pointer or an element no longer in the GUI gives an empty text, so an expectation
    // fails instead of reading a removed element.
    std::wstring text(const irr::gui::IGUIElement *e) const { return e && inGui(e) ? e->getText() : L""; }

    // A failed ASSERT here leaves only this helper, as GoogleTest's do; the test that called it
    // goes on.
    void expectPanelUnderTheScreen()
    {
        ASSERT_NE(game->gameOverPanel, nullptr);
        const Shade *shade = game->gameOverPanel->panel;
        ASSERT_TRUE(inGui(shade));
        const irr::core::rect<irr::s32> panel = shade->getAbsolutePosition();
        for (const irr::gui::IGUIElement *on :
             {static_cast<irr::gui::IGUIElement *>(game->gameOverImage),
              static_cast<irr::gui::IGUIElement *>(game->gameOverPanel->result),
              static_cast<irr::gui::IGUIElement *>(game->gameOverPanel->next)}) {
            // Both rectangles are upright, so two opposite corners inside the panel mean that the
            // whole element is.
            const irr::core::rect<irr::s32> box = on->getAbsolutePosition();
            EXPECT_TRUE(panel.isPointInside(box.UpperLeftCorner) &&
                        panel.isPointInside(box.LowerRightCorner));
        }
        EXPECT_GE(shade->colour().getAlpha(), 180u) << "dark enough to read over rocks";
        EXPECT_LE(shade->colour().getRed() + shade->colour().getGreen() + shade->colour().getBlue(), 60u);
        // Drawn first: under the lettering and the prompt.
        EXPECT_LT(drawnAt(shade), drawnAt(game->gameOverImage));
        // The prompt exists only when the score has earned a name entry, so its order is checked
        // only then.
        if (game->namePrompt) {
            EXPECT_LT(drawnAt(shade), drawnAt(game->namePrompt->text));
        }
    }
};

// 650 falls below 1000, 900 and 800, which makes it the fourth, and 65400 ms reads 1:05.
TEST_F(GameOverScreen, AFourthPlaceSaysSoAndHowToGoOn)
{
    tableOf(3);
    playAndEnd(650, 65400);
    EXPECT_TRUE(game->pendingEntry.enteringName);
    expectPanelUnderTheScreen();
    EXPECT_EQ(text(game->gameOverPanel->result), L"SCORE 650     ROCKS 7     TIME 1:05");
    EXPECT_EQ(text(game->gameOverPanel->place), L"4th of 10 in the table");
    EXPECT_NE(text(game->gameOverPanel->next).find(L"N or S"), std::wstring::npos);
    ASSERT_NE(game->namePrompt, nullptr);
    EXPECT_EQ(text(game->namePrompt->text).find(L"HIGH SCORE"), std::wstring::npos);
    EXPECT_NE(text(game->namePrompt->text).find(L"Enter"), std::wstring::npos);

    // Enter confirms the offered name; the menu marks the entry, and the
    // panel goes with the picture.
    keyDown(irr::KEY_RETURN);
    // The key is held for one step so that the game sees it; the longer run after its release
    // gives the menu time to come back.
    run(16);
    keyUp(irr::KEY_RETURN);
    run(2100);
    ASSERT_EQ(game->gameState, 0);
    // Counted from zero, so 3 is the fourth entry, the one just made.
    EXPECT_EQ(game->scoreTables.marked(), 3);
    EXPECT_EQ(game->gameOverPanel, nullptr);
}

// 1500 beats the table's best of 1000, so this is the one result that may carry the headline.
TEST_F(GameOverScreen, OnlyAFirstPlaceIsANewHighScore)
{
    tableOf(3);
    playAndEnd(1500, 2000);
    expectPanelUnderTheScreen();
    EXPECT_EQ(text(game->gameOverPanel->place).find(L"NEW HIGH SCORE"), 0u);
    EXPECT_NE(text(game->gameOverPanel->place).find(L"1st of 10"), std::wstring::npos);
    EXPECT_EQ(text(game->gameOverPanel->result), L"SCORE 1500     ROCKS 7     TIME 0:02");
}

// The lowest of ten entries is 100, so 50 earns no name entry, and the menu has to return without
// any key.
TEST_F(GameOverScreen, AScoreOutsideTheTableSaysSoAndTheMenuFollows)
{
    tableOf(10);
    playAndEnd(50, 3000);
    EXPECT_FALSE(game->pendingEntry.enteringName);
    expectPanelUnderTheScreen();
    EXPECT_EQ(text(game->gameOverPanel->place), L"Not in the table");
    EXPECT_NE(text(game->gameOverPanel->next).find(L"N or S"), std::wstring::npos);
    run(2100);
    ASSERT_EQ(game->gameState, 0);
    EXPECT_EQ(game->gameOverPanel, nullptr);
    EXPECT_TRUE(menuUp());
}

TEST_F(GameOverScreen, TheResultFollowsANewWindowSize)
{
    tableOf(10);
    playAndEnd(50, 3000);
    // The driver is told of the new size directly; the game takes it up in the next frame.
    device->getVideoDriver()->OnResize(irr::core::dimension2d<irr::u32>(1600, 1200));
    frame(now += 16);
    ASSERT_NE(game->gameOverPanel, nullptr);
    // 800 is the middle of the new width, and 610 lies 10 pixels below the middle of the new
    // height.
    EXPECT_EQ(game->gameOverPanel->panel->getAbsolutePosition().getCenter(),
              irr::core::position2d<irr::s32>(800, 610));
    EXPECT_EQ(text(game->gameOverPanel->place), L"Not in the table");
}

// A pause over the game-over screen takes all of it out of sight, the panel
// made again for a new window size too, and gives it back as it resumes.
TEST_F(GameOverScreen, APauseHidesTheWholeScreenThroughANewWindowSize)
{
    // A score outside the table opens no name entry, so P is free to act as the pause key.
    tableOf(10);
    playAndEnd(50, 3000);
    keyDown(irr::KEY_KEY_P);
    frame(now += 16);
    keyUp(irr::KEY_KEY_P);
    frame(now += 16);
    ASSERT_TRUE(game->Paused());
    ASSERT_NE(game->gameOverPanel, nullptr);
    EXPECT_FALSE(game->gameOverImage->isVisible());
    EXPECT_FALSE(game->gameOverPanel->panel->isVisible());

    device->getVideoDriver()->OnResize(irr::core::dimension2d<irr::u32>(1600, 1200));
    frame(now += 16);
    // The panel is fetched from the game again, since a resize replaces it and a pointer kept from
    // before would be stale.
    ASSERT_NE(game->gameOverPanel, nullptr);
    EXPECT_FALSE(game->gameOverPanel->panel->isVisible()) << "made again, still under the pause";
    EXPECT_TRUE(game->pauseScreen->picture->isVisible());

    keyDown(irr::KEY_KEY_P);
    frame(now += 16);
    keyUp(irr::KEY_KEY_P);
    frame(now += 16);
    ASSERT_FALSE(game->Paused());
    EXPECT_EQ(game->pauseScreen, nullptr);
    EXPECT_TRUE(game->gameOverImage->isVisible());
    ASSERT_NE(game->gameOverPanel, nullptr);
    EXPECT_TRUE(game->gameOverPanel->panel->isVisible());
    EXPECT_EQ(game->gameOverPanel->panel->getAbsolutePosition().getCenter(),
              irr::core::position2d<irr::s32>(800, 610));
    // The place must survive both the rebuilding and the pause.
    EXPECT_EQ(text(game->gameOverPanel->place), L"Not in the table");
}

class PauseDim : public GameTest
{
};

TEST_F(PauseDim, TheGameBehindThePauseMenuIsDimmed)
{
    startPlaying();
    frame(48);
    keyDown(irr::KEY_KEY_P);
    frame(64);
    keyUp(irr::KEY_KEY_P);
    frame(80);
    ASSERT_TRUE(game->Paused());
    ASSERT_NE(game->pauseScreen, nullptr);
    const Shade *shade = game->pauseScreen->shade;
    // The shade covers the whole window, 800 by 600 here, with no border left bright.
    EXPECT_EQ(shade->getAbsolutePosition(), irr::core::rect<irr::s32>(0, 0, 800, 600));
    const irr::video::SColor dim = shade->colour();
    EXPECT_GT(dim.getAlpha(), 80u) << "dimmed";
    EXPECT_LT(dim.getAlpha(), 220u) << "the game still seen";
    // A sum of zero means pure black, so the shade darkens the game without tinting it.
    EXPECT_EQ(dim.getRed() + dim.getGreen() + dim.getBlue(), 0u);
    // Under the pause's picture and buttons, over the HUD.
    EXPECT_LT(drawnAt(game->livesText), drawnAt(shade));
    // The check before this one already puts the shade above the HUD's count, so its position here
    // cannot be -1.
    EXPECT_LT(drawnAt(shade), drawnAt(game->pauseScreen->picture));
    // Irrlicht looks for the element under the mouse with this call. By answering false even at
    // the window's centre, the shade catches no clicks although it covers everything.
    EXPECT_FALSE(shade->isPointInside({400, 300})) << "clicks go on to the game and the buttons";

    keyDown(irr::KEY_KEY_P);
    frameAfter(16);
    keyUp(irr::KEY_KEY_P);
    frameAfter(16);
    ASSERT_FALSE(game->Paused());
    EXPECT_EQ(game->pauseScreen, nullptr);
}
