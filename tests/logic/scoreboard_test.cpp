// The menu's table of high scores keeps clear of the title, the buttons, the
// controls picture and the HUD at every window size, and shows all ten.
#include "harness.h"

#include "assets/manifest.h"
#include "assets/scaled.h"
#include "ui/layout.h"

#include <string>
#include <tuple>
#include <vector>

namespace
{

// Turns a corner and a size into the corner pair that the overlap checks work on.
irr::core::rect<irr::s32> placed(irr::core::position2d<irr::s32> at, irr::s32 w, irr::s32 h)
{
    return {at.X, at.Y, at.X + w, at.Y + h};
}

// Builds a score file of count entries that share one name. The scores fall by one from 2000000,
// so ten entries run down to 1999991 with no ties, already in descending order.
std::string tableOf(const std::string &name, int count)
{
    std::string text = "<highscores>";
    for (int i = 0; i < count; ++i)
        text += "<entry name=\"" + name + "\" score=\"" + std::to_string(2000000 - i) +
                "\" rocks=\"1\" date=\"2026-01-01\"/>";
    return text + "</highscores>";
}

// Each entry's rank, name and score on one line, one line below the other.
void expectOneLinePerEntry(const ScoreBoard &table)
{
    // The pieces come as one flat list: the caption at index 0, then rank, name and score for each
    // row.
    const std::vector<ScoreBoard::Piece> pieces = table.pieces();
    // The indexing below relies on this count, so a mismatch stops here: ten rows make 31 pieces.
    // The assertion returns only from this helper; the calling test goes on.
    ASSERT_EQ(pieces.size(), 1 + 3 * table.rowsShown());
    for (std::size_t row = 0; row < table.rowsShown(); ++row) {
        // Row 0 takes pieces 1, 2 and 3; row 2 takes 7, 8 and 9.
        const irr::core::rect<irr::s32> &rank = pieces[1 + 3 * row].box, &name = pieces[2 + 3 * row].box,
                                        &score = pieces[3 + 3 * row].box;
        EXPECT_EQ(name.UpperLeftCorner.Y, rank.UpperLeftCorner.Y) << "row " << row;
        EXPECT_EQ(score.UpperLeftCorner.Y, rank.UpperLeftCorner.Y) << "row " << row;
        // Touching edges pass, since the boxes may share a border but not run into each other.
        EXPECT_LE(rank.LowerRightCorner.X, name.UpperLeftCorner.X) << "row " << row;
        EXPECT_LE(name.LowerRightCorner.X, score.UpperLeftCorner.X) << "row " << row;
        if (row > 0) {
            // Index 3 * row - 2 is the rank of the row before: piece 1 for row 1, piece 4 for row
            // 2. Equality asks for rows stacked with neither gap nor overlap. Row 0 has no row
            // above it, and the index would wrap below zero.
            EXPECT_EQ(rank.UpperLeftCorner.Y, pieces[3 * row - 2].box.LowerRightCorner.Y) << "row " << row;
        }
    }
}

} // namespace

// Base of the table's layout tests. It starts no game itself, so a test can first set up the
// scores it needs; expectClear needs a started game.
class ScoreBoardLayout : public GameTest
{
  protected:
    // controlsToo: also clear of where the controls picture comes up; at
    // 500 x 400 that picture lies over the title and the buttons themselves.
    void expectClear(irr::s32 w, irr::s32 h, bool controlsToo = true)
    {
        const irr::core::rect<irr::s32> board = game->scoreBoard->getAbsolutePosition();
        EXPECT_GT(board.getArea(), 0);
        // Colliding with the window only means that some part of the table shows; the two checks
        // after it hold the left and bottom edges.
        EXPECT_TRUE(irr::core::rect<irr::s32>(0, 0, w, h).isRectCollided(board));
        EXPECT_GE(board.UpperLeftCorner.X, 0);
        EXPECT_LE(board.LowerRightCorner.Y, h);
        // Gathers each box with a name for the failure message. The score and lives boxes are
        // computed from the window size and scale, not read from the elements on screen.
        std::vector<std::pair<const char *, irr::core::rect<irr::s32>>> others = {
            {"title", game->titleImage->getAbsolutePosition()},
            {"new game", game->newGameButton->getAbsolutePosition()},
            {"controls button", game->controlsButton->getAbsolutePosition()},
            {"quit", game->quitButton->getAbsolutePosition()},
            {"storm", game->titleMenu->button(stormButtonId)->getAbsolutePosition()},
            {"options", game->titleMenu->button(optionsButtonId)->getAbsolutePosition()},
            {"score", layout::scoreText(w, layout::scale(w, h))},
            {"lives", layout::livesText(layout::scale(w, h))},
        };
        // Where the controls picture comes up, whether it is up or not.
        if (controlsToo)
            others.emplace_back("controls place", game->controlsImage
                                                      ? game->controlsImage->getAbsolutePosition()
                                                      : placed(layout::controls(w, h, layout::scale(w, h)),
                                                               asset::scaledSide(304, layout::scale(w, h)),
                                                               asset::scaledSide(340, layout::scale(w, h))));
        // The HUD's pictures may be absent, so a null one is left out of the comparison.
        for (const auto &[what, picture] :
             {std::pair<const char *, irr::gui::IGUIElement *>{"ship icon", game->hud->livesIcon()},
              {"score label", game->hud->scoreLabel()}})
            if (picture)
                others.emplace_back(what, picture->getAbsolutePosition());
        for (const auto &[what, box] : others) {
            // Clipping a copy of the table to the other box leaves their common part. Boxes that
            // merely touch leave an area of zero and pass; isValid rules out an inverted
            // rectangle, whose area could still come out positive.
            irr::core::rect<irr::s32> overlap = board;
            overlap.clipAgainst(box);
            EXPECT_FALSE(overlap.isValid() && overlap.getArea() > 0) << "the table covers the " << what;
        }
    }
};

struct BoardSize {
    irr::s32 w, h;
};

// A window size and the names of a full table.
class ScoreBoardAtSize : public ScoreBoardLayout,
                         public ::testing::WithParamInterface<std::tuple<BoardSize, const char *>>
{
  protected:
    // The base SetUp runs first, because dir is used right after it. The score file is written
    // before the game starts, so the game comes up with a full table.
    void SetUp() override
    {
        ScoreBoardLayout::SetUp();
        const auto &[size, name] = GetParam();
        w = size.w;
        h = size.h;
        dir->write("highscores.xml", tableOf(name, 10));
        startGame(true, w, h);
    }
    // Copies of the size parameter for the test bodies, zero until SetUp has run.
    irr::s32 w = 0, h = 0;
};

// Makes test names such as 640x480_ann. GoogleTest wants them unique within a suite and made of
// letters, digits and underscores, so a new player name in the lists must keep to those.
std::string boardCaseName(const ::testing::TestParamInfo<std::tuple<BoardSize, const char *>> &info)
{
    const auto &[size, name] = info.param;
    return std::to_string(size.w) + "x" + std::to_string(size.h) + "_" + name;
}

// A class of its own, so that this test gets its own list of sizes while sharing the set-up.
class ScoreBoardClearOfTheMenu : public ScoreBoardAtSize
{
};

TEST_P(ScoreBoardClearOfTheMenu, AtEveryWindowSize)
{
    clickButton(controlsButtonId);
    frame(16);
    // With the controls up, expectClear measures the real picture; otherwise it could fall back on
    // the computed place and the test would prove less.
    ASSERT_TRUE(game->controlsShown);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 10u);
    expectClear(w, h);
}

// Four sizes times two names, a short and a wide one, make eight runs.
INSTANTIATE_TEST_SUITE_P(ScoreBoardLayout, ScoreBoardClearOfTheMenu,
                         ::testing::Combine(::testing::Values(BoardSize{640, 480}, BoardSize{800, 600},
                                                              BoardSize{1023, 767}, BoardSize{1920, 1080}),
                                            ::testing::Values("ann", "WWWWWWWWWWWW")),
                         boardCaseName);

TEST_F(ScoreBoardLayout, AnEmptyTableAndAResizedWindow)
{
    // Has to be set before startGame, so that the game starts without a filled table.
    fullHighScoreTable = false;
    startGame();
    frame(16);
    // Even with no rows, expectClear still asks for a table with an area above zero.
    EXPECT_EQ(game->scoreBoard->rowsShown(), 0u);
    expectClear(800, 600);

    driver->OnResize(irr::core::dimension2d<irr::u32>(640, 480));
    frame(32);
    expectClear(640, 480);
}

// A window size, and whether a name of twelve W's fits there uncut.
struct CutCase {
    irr::s32 w, h;
    bool whole;
};

class ScoreBoardLongNames : public ScoreBoardLayout, public ::testing::WithParamInterface<CutCase>
{
  protected:
    void SetUp() override
    {
        ScoreBoardLayout::SetUp();
        dir->write("highscores.xml", tableOf("WWWWWWWWWWWW", 10));
        startGame(true, GetParam().w, GetParam().h);
    }
};

TEST_P(ScoreBoardLongNames, EveryNameShowsWholeOrVisiblyCut)
{
    const CutCase &s = GetParam();
    frame(16);
    // Fetched after the frame, so that the widths below are measured with the font in use at this
    // size.
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    const irr::core::rect<irr::s32> board = game->scoreBoard->getAbsolutePosition();
    ASSERT_EQ(game->scoreBoard->rowsShown(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const std::wstring name = game->scoreBoard->nameShown(i);
        // nameLeft counts from the table's left edge, so the board's own position is added before
        // the text's measured width.
        const irr::s32 right = board.UpperLeftCorner.X + game->scoreBoard->nameLeft() +
                               static_cast<irr::s32>(font->getDimension(name.c_str()).Width);
        EXPECT_LE(right, board.LowerRightCorner.X) << "the name ends inside the table";
        // A cut name is at least one W followed by three dots: "WWWW..." has seven characters, of
        // which the first four must be W. The size check comes first because size() - 3 would wrap
        // around for a shorter name.
        if (s.whole)
            EXPECT_EQ(name, L"WWWWWWWWWWWW");
        else
            EXPECT_TRUE(name.size() > 3 && name.compare(name.size() - 3, 3, L"...") == 0 &&
                        name.compare(0, name.size() - 3, std::wstring(name.size() - 3, L'W')) == 0)
                << std::string(name.begin(), name.end());
    }
    expectClear(s.w, s.h);
}

// On one line beside rank and score, twelve W's show whole from 2560 x 1440 on.
INSTANTIATE_TEST_SUITE_P(ScoreBoardLayout, ScoreBoardLongNames,
                         ::testing::Values(CutCase{640, 480, false}, CutCase{800, 600, false},
                                           CutCase{1920, 1080, false}, CutCase{2560, 1440, true}),
                         [](const ::testing::TestParamInfo<CutCase> &test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

// Laid out by what the font in use measures: every text of the table lies
// inside it and clear of every other, the table clear of the title and the
// buttons; where they leave too little room, fewer rows, never a row on two lines.
struct MeasuredCase {
    irr::s32 w, h;
    // Whether all ten entries are expected to show; false only for 500 x 400.
    bool allRows;
    bool roomy; // room for the table left of the buttons
};

class ScoreBoardMeasured : public ScoreBoardLayout, public ::testing::WithParamInterface<MeasuredCase>
{
};

TEST_P(ScoreBoardMeasured, TextsKeepToTheTableAndTheTableToItsRoom)
{
    const MeasuredCase &c = GetParam();
    dir->write("highscores.xml", tableOf("WWWWWWWWWWWW", 10));
    startGame(true, c.w, c.h);
    frame(16);
    const ScoreBoard &table = *game->scoreBoard;
    // Compared as two truth values, so the test also fails if all ten rows show where fewer are
    // expected.
    EXPECT_EQ(table.rowsShown() == 10u, c.allRows) << table.rowsShown() << " rows";
    EXPECT_GE(table.rowsShown(), 3u);
    expectOneLinePerEntry(table);
    // Without room beside the buttons, the place of the controls picture is left out of the
    // comparison.
    expectClear(c.w, c.h, c.roomy);

    const irr::core::rect<irr::s32> board = table.getAbsolutePosition();
    const std::vector<ScoreBoard::Piece> pieces = table.pieces();
    // Checked again here, since the helper's own assertion does not end this test.
    ASSERT_EQ(pieces.size(), 1 + 3 * table.rowsShown());
    EXPECT_EQ(pieces[0].text, L"CLASSIC SCORES") << "the caption whole";
    // The caption's box serves as the measure of one text line.
    const irr::s32 line = pieces[0].box.getHeight();
    EXPECT_EQ(static_cast<irr::u32>(line), env->getSkin()->getFont()->getDimension(L"Ag").Height);
    // The table's lines grow with the interface, as its font does: at 800 x
    // 600 they are the base sheet's.
    irr::gui::IGUIFont *base = env->getFont(asset::font);
    ASSERT_NE(base, nullptr);
    // One pixel of tolerance allows for rounding to whole pixels: at scale 1.5, a base height of
    // 20 would accept 29 to 31.
    EXPECT_NEAR(line, base->getDimension(L"Ag").Height * layout::scale(c.w, c.h), 1.0);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const irr::core::rect<irr::s32> &box = pieces[i].box;
        // Colliding alone would accept a text that sticks out, so all four edges are compared too.
        EXPECT_TRUE(board.isRectCollided(box) && box.UpperLeftCorner.X >= board.UpperLeftCorner.X &&
                    box.LowerRightCorner.X <= board.LowerRightCorner.X &&
                    box.UpperLeftCorner.Y >= board.UpperLeftCorner.Y &&
                    box.LowerRightCorner.Y <= board.LowerRightCorner.Y)
            << std::string(pieces[i].text.begin(), pieces[i].text.end()) << " outside the table";
        // Starting at i + 1 compares each pair once and never a box with itself; 31 pieces make
        // 465 pairs.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            irr::core::rect<irr::s32> overlap = box;
            overlap.clipAgainst(pieces[j].box);
            EXPECT_FALSE(overlap.isValid() && overlap.getArea() > 0)
                << std::string(pieces[i].text.begin(), pieces[i].text.end()) << " runs into "
                << std::string(pieces[j].text.begin(), pieces[j].text.end());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AtSize, ScoreBoardMeasured,
                         ::testing::Values(MeasuredCase{800, 600, true, true},
                                           MeasuredCase{500, 400, false, false},
                                           MeasuredCase{640, 480, true, true},
                                           MeasuredCase{1920, 1080, true, true},
                                           MeasuredCase{2560, 1440, true, true}),
                         [](const ::testing::TestParamInfo<MeasuredCase> &test) {
                             return std::to_string(test.param.w) + "x" + std::to_string(test.param.h);
                         });

// A window resized down to 500 x 400 and back lays the table out afresh each time.
TEST_F(ScoreBoardLayout, FollowsTheWindowDownAndBack)
{
    dir->write("highscores.xml", tableOf("ann", 10));
    startGame();
    frame(16);
    // Kept from before the first resize, to compare with the table after the way back.
    const irr::core::rect<irr::s32> at800 = game->scoreBoard->getAbsolutePosition();
    driver->OnResize(irr::core::dimension2d<irr::u32>(500, 400));
    frame(32);
    expectOneLinePerEntry(*game->scoreBoard);
    EXPECT_LT(game->scoreBoard->rowsShown(), 10u);
    expectClear(500, 400, false);
    driver->OnResize(irr::core::dimension2d<irr::u32>(800, 600));
    frame(48);
    // The exact rectangle must return, so nothing of the smaller layout may carry over.
    EXPECT_EQ(game->scoreBoard->getAbsolutePosition(), at800);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 10u);
}

// At 1000 x 1000 each entry took two lines; at no size the window allows
// does one now, names long or short, the table full.
class ScoreBoardOneLinePerEntry : public ScoreBoardAtSize
{
};

TEST_P(ScoreBoardOneLinePerEntry, AtEverySize)
{
    frame(16);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 10u);
    expectOneLinePerEntry(*game->scoreBoard);
    // The controls are not opened in this test, but their place must be clear all the same.
    expectClear(w, h);
}

// Ten sizes times two names make twenty runs, among them square and upright windows.
INSTANTIATE_TEST_SUITE_P(ScoreBoardLayout, ScoreBoardOneLinePerEntry,
                         ::testing::Combine(::testing::Values(BoardSize{640, 480}, BoardSize{800, 600},
                                                              BoardSize{1000, 1000}, BoardSize{1024, 1280},
                                                              BoardSize{1280, 1024}, BoardSize{1023, 767},
                                                              BoardSize{1600, 1200}, BoardSize{1920, 1080},
                                                              BoardSize{2560, 1440}, BoardSize{3840, 2160}),
                                            ::testing::Values("ann", "WWWWWWWWWWWW")),
                         boardCaseName);
