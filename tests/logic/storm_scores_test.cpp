// Each way to play keeps its own ten best in the one highscores.xml; a file
// written before there was Storm reads as Classic's table.
#include "harness.h"

#include "scores/HighScoresFile.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace
{

// Builds entries from the best score down in steps of 10: a count of 3 with a best of 900 gives
// 900, 890 and 880.
std::string entries(const std::string &name, int count, int best)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<entry name=\"" + name + "\" score=\"" + std::to_string(best - 10 * i) +
                "\" rocks=\"3\" date=\"2026-01-01\" />\n";
    return text;
}

// Turns a table into strings such as "bob:900", so that one comparison covers both the order and
// the content; rocks and dates are left out.
std::vector<std::string> names(const HighScores &table)
{
    std::vector<std::string> out;
    for (const HighScore &e : table.entries())
        out.push_back(e.name + ":" + std::to_string(e.score));
    return out;
}

bool exists(const std::string &path)
{
    // The word struct is needed, as a function named stat hides the type. lstat() does not follow
    // links, so a link whose target is gone still counts as existing.
    struct stat info {
    };
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

class StormScores : public ScriptedGameTest
{
  protected:
    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        fullHighScoreTable = false;
    }

    // A game of the mode that ends with Escape at points and has its name
    // confirmed with Enter.
    void playAndEnter(irr::EKEY_CODE start, irr::s32 points)
    {
        press(start);
        ASSERT_EQ(game->gameState, 1);
        run(500);
        // Set after the 500 ms of play, so whatever was scored in that time does not matter.
        game->score = points;
        game->gameResult.rocksDestroyed = 4;
        press(irr::KEY_ESCAPE);
        ASSERT_TRUE(game->pendingEntry.enteringName);
        keyDown(irr::KEY_RETURN);
        run(16);
        keyUp(irr::KEY_RETURN);
        // Longer than the two-second pause after the end, so the menu is back before the next game
        // is started.
        run(2500);
        ASSERT_EQ(game->gameState, 0);
    }
};

TEST_F(StormScores, AStormGamesEntryGoesToStormsTableAndLeavesClassicsAlone)
{
    const std::string classic = entries("ann", 10, 5000);
    // Written before startGame(), because the first menu already shows these rows.
    dir->write("highscores.xml", "<highscores>\n" + classic + "</highscores>\n");
    startGame();
    frame(16);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 10u) << "Classic's table before any game";

    // 300 is below all of Classic's ten, and first in Storm's empty table.
    playAndEnter(irr::KEY_KEY_S, 300);
    // Places count from 0, so this is the top row.
    EXPECT_EQ(game->scoreTables.marked(), 0);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 1u) << "the menu shows the table of the mode last played";
    const HighScoreTables saved = HighScoresFile(modeTableNames()).loadAll();
    EXPECT_EQ(saved.of(stormMode).entries().size(), 1u);
    EXPECT_EQ(saved.of(stormMode).entries().front().score, 300);
    EXPECT_EQ(saved.of(stormMode).entries().front().rocks, 4);
    EXPECT_EQ(names(saved.of(classicMode)),
              names(HighScoresFile(modeTableNames()).loadAll().of(classicMode)));
    EXPECT_EQ(saved.of(classicMode).entries().size(), 10u);
    // Ten entries from 5000 down in steps of 10 end at 5000 - 90 = 4910.
    EXPECT_EQ(saved.of(classicMode).entries().back().score, 4910) << "Classic's ten as they were";

    // A Classic game after it enters Classic's table only.
    playAndEnter(irr::KEY_KEY_N, 6000);
    const HighScoreTables after = HighScoresFile(modeTableNames()).loadAll();
    EXPECT_EQ(names(after.of(stormMode)), names(saved.of(stormMode)));
    EXPECT_EQ(after.of(classicMode).entries().front().score, 6000);
    // 6000 goes in above 5000, and the lowest entry, 4910, drops out to keep the table at ten.
    EXPECT_EQ(after.of(classicMode).entries().size(), 10u);
    EXPECT_EQ(game->scoreBoard->rowsShown(), 10u);
}

TEST_F(StormScores, TodaysFileReadsAsClassicsTableAndIsWrittenAsItWasWithoutStormEntries)
{
    const std::string today =
        "<?xml version=\"1.0\" ?>\n<highscores>\n" + entries("bob", 3, 900) + "</highscores>\n";
    dir->write("highscores.xml", today);
    HighScoresFile file(modeTableNames());
    const HighScoreTables tables = file.loadAll();
    EXPECT_EQ(names(tables.of(classicMode)), (std::vector<std::string>{"bob:900", "bob:890", "bob:880"}));
    EXPECT_TRUE(tables.of(stormMode).empty());
    EXPECT_FALSE(exists("highscores.xml.bad"));

    // Written again, a file without Storm entries keeps today's layout.
    HighScoreTables written;
    // enter() returns the place taken, counted from 0: 10 points come after 900, 890 and 880, so
    // the place is 3. The tables as they stand after the entry come back in the last argument.
    ASSERT_EQ(file.enter(HighScore{"dee", 10, 1, "2026-03-01"}, classicMode, written), 3);
    EXPECT_EQ(dir->read("highscores.xml").find("<table"), std::string::npos);

    // Storm's entries join in a table of their own; Classic's stay at the top.
    HighScoreTables merged;
    EXPECT_EQ(file.enter(HighScore{"cy", 70, 1, "2026-03-01"}, stormMode, merged), 0);
    const std::string text = dir->read("highscores.xml");
    EXPECT_NE(text.find("<table mode=\"storm\">"), std::string::npos);
    // Classic's entries must stay directly under the root, ahead of the first table element, since
    // that is where a file without modes has them.
    EXPECT_LT(text.find("name=\"bob\""), text.find("<table"));
    const HighScoreTables again = HighScoresFile(modeTableNames()).loadAll();
    // Entering a Storm score rewrites the whole file, so Classic's four entries have to come
    // through unchanged.
    EXPECT_EQ(names(again.of(classicMode)), names(written.of(classicMode)));
    EXPECT_EQ(names(again.of(stormMode)), (std::vector<std::string>{"cy:70"}));
}

TEST_F(StormScores, ABrokenStormTableMovesTheFileAside)
{
    struct Case {
        const char *what;
        std::string body;
    };
    const std::string storm = "<table mode=\"storm\">" + entries("dee", 2, 100) + "</table>";
    // Each body follows two good Classic entries and breaks one rule of the format; eleven
    // entries, for instance, are one more than a table may hold.
    const std::vector<Case> cases = {
        {"another mode's table", "<table mode=\"blizzard\">" + entries("dee", 1, 100) + "</table>"},
        {"a table without its mode", "<table>" + entries("dee", 1, 100) + "</table>"},
        {"two Storm tables", storm + storm},
        {"eleven Storm entries", "<table mode=\"storm\">" + entries("dee", 11, 1000) + "</table>"},
        {"a bad Storm entry",
         "<table mode=\"storm\"><entry name=\"\" score=\"5\" rocks=\"1\" date=\"2026-01-01\"/></table>"},
        {"something else inside it", "<table mode=\"storm\"><score/></table>"},
        {"a table inside Storm's", "<table mode=\"storm\"><table mode=\"storm\"/></table>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, since a highscores.xml.bad left by the case before would
        // make the check below pass by itself.
        WorkFolder folder;
        folder.write("highscores.xml", "<highscores>" + entries("ann", 2, 500) + c.body + "</highscores>");
        const HighScoreTables tables = HighScoresFile(modeTableNames()).loadAll();
        // One fault in Storm's part rejects the whole file: the two good Classic entries are not
        // loaded either, but remain in the file set aside.
        EXPECT_TRUE(tables.of(classicMode).empty());
        EXPECT_TRUE(tables.of(stormMode).empty());
        EXPECT_TRUE(exists("highscores.xml.bad")) << "kept aside, not overwritten unseen";
        EXPECT_FALSE(exists("highscores.xml"));
    }
}
