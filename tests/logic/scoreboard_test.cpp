// The menu's table of high scores keeps clear of the title, the buttons, the
// controls picture and the HUD at every window size, and shows all ten.
#include "harness.h"

#include "game/layout.h"

#include <vector>

namespace
{

irr::core::rect<irr::s32> placed(irr::core::position2d<irr::s32> at, irr::s32 w, irr::s32 h)
{
    return {at.X, at.Y, at.X + w, at.Y + h};
}

std::string tableOf(const std::string &name, int count)
{
    std::string text = "<highscores>";
    for (int i = 0; i < count; ++i)
        text += "<entry name=\"" + name + "\" score=\"" + std::to_string(2000000 - i) +
                "\" rocks=\"1\" date=\"2026-01-01\"/>";
    return text + "</highscores>";
}

} // namespace

class ScoreBoardLayout : public GameTest
{
  protected:
    void expectClear(irr::s32 w, irr::s32 h)
    {
        const irr::core::rect<irr::s32> board = game->scoreBoard->getAbsolutePosition();
        EXPECT_GT(board.getArea(), 0);
        EXPECT_TRUE(irr::core::rect<irr::s32>(0, 0, w, h).isRectCollided(board));
        EXPECT_GE(board.UpperLeftCorner.X, 0);
        EXPECT_LE(board.LowerRightCorner.Y, h);
        std::vector<std::pair<const char *, irr::core::rect<irr::s32>>> others = {
            {"title", placed(layout::title(w, h), 360, 120)},
            {"new game", layout::newGameButton(w, h)},
            {"controls button", layout::controlsButton(w, h)},
            {"quit", layout::quitButton(w, h)},
            {"controls picture", placed(layout::controls(w, h), 304, 340)},
            {"score", layout::scoreText(w, layout::scale(h))},
            {"lives", layout::livesText(layout::scale(h))},
        };
        for (const auto &[what, picture] :
             {std::pair<const char *, irr::gui::IGUIElement *>{"ship icon", game->livesIcon},
              {"score label", game->scoreLabel}})
            if (picture)
                others.emplace_back(what, picture->getAbsolutePosition());
        for (const auto &[what, box] : others) {
            irr::core::rect<irr::s32> overlap = board;
            overlap.clipAgainst(box);
            EXPECT_FALSE(overlap.isValid() && overlap.getArea() > 0) << "the table covers the " << what;
        }
    }
};

TEST_F(ScoreBoardLayout, ClearOfTheMenuAtEveryWindowSize)
{
    struct Size {
        irr::s32 w, h;
    };
    for (const Size s : {Size{640, 480}, Size{800, 600}, Size{1023, 767}, Size{1920, 1080}}) {
        for (const char *name : {"ann", "WWWWWWWWWWWW"}) {
            SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h) + ", names like " + name);
            TearDown();
            SetUp();
            dir->write("highscores.xml", tableOf(name, 10));
            startGame(true, s.w, s.h);
            clickButton(controlsButtonId);
            frame(16);
            ASSERT_TRUE(game->controlsShown);
            EXPECT_EQ(game->scoreBoard->rowsShown(), 10u);
            expectClear(s.w, s.h);
        }
    }
}

TEST_F(ScoreBoardLayout, AnEmptyTableAndAResizedWindow)
{
    fullHighScoreTable = false;
    startGame();
    frame(16);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 0u);
    expectClear(800, 600);

    driver->OnResize(irr::core::dimension2d<irr::u32>(640, 480));
    frame(32);
    expectClear(640, 480);
}

TEST_F(ScoreBoardLayout, EveryNameShowsWholeOrVisiblyCut)
{
    struct Size {
        irr::s32 w, h;
        bool whole;
    };
    for (const Size s : {Size{640, 480, false}, Size{800, 600, false}, Size{1920, 1080, true}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        TearDown();
        SetUp();
        dir->write("highscores.xml", tableOf("WWWWWWWWWWWW", 10));
        startGame(true, s.w, s.h);
        frame(16);
        irr::gui::IGUIFont *font = env->getSkin()->getFont();
        const irr::core::rect<irr::s32> board = game->scoreBoard->getAbsolutePosition();
        ASSERT_EQ(game->scoreBoard->rowsShown(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            const std::wstring name = game->scoreBoard->nameShown(i);
            const irr::s32 right = board.UpperLeftCorner.X + game->scoreBoard->nameLeft() +
                                   static_cast<irr::s32>(font->getDimension(name.c_str()).Width);
            EXPECT_LE(right, board.LowerRightCorner.X) << "the name ends inside the table";
            if (s.whole)
                EXPECT_EQ(name, L"WWWWWWWWWWWW");
            else
                EXPECT_TRUE(name.size() > 3 && name.compare(name.size() - 3, 3, L"...") == 0 &&
                            name.compare(0, name.size() - 3, std::wstring(name.size() - 3, L'W')) == 0)
                    << std::string(name.begin(), name.end());
        }
        expectClear(s.w, s.h);
    }
}
