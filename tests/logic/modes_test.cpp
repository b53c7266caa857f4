// The table of modes walked row by row, for what a new row could get wrong
// that no test of one mode would see: a start key or button another mode
// or a menu already takes, and a table name the high-score file cannot tell
// apart.
#include "harness.h"

#include "scores/HighScoresFile.h"
#include "ui/menu_buttons.h"

#include <set>
#include <string>

TEST(ModeTable, EachModesStartKeysAndButtonAreItsOwn)
{
    // Keys the menu acts on itself: its mark and Enter, the options, and the
    // quit keys, which close the program from the menu.
    std::set<irr::EKEY_CODE> taken{keyOf(titleMenuButtons, optionsButtonId), irr::KEY_ESCAPE, irr::KEY_KEY_Q};
    std::set<irr::s32> buttons;
    for (const GameMode &row : gameModes) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(row.keys[0], irr::KEY_KEY_CODES_COUNT) << "a start key of its own";
        for (const irr::EKEY_CODE key : row.keys) {
            if (key == irr::KEY_KEY_CODES_COUNT)
                continue;
            EXPECT_LT(static_cast<unsigned>(key), MyEventReceiver::keyCount);
            EXPECT_FALSE(MyEventReceiver::isMenuKey(key)) << key;
            EXPECT_TRUE(taken.insert(key).second) << key << " starts another mode or is the menu's";
        }
        EXPECT_TRUE(buttons.insert(row.buttonId).second) << "another mode's button";
        bool inMenu = false;
        for (const MenuButton &button : titleMenuButtons)
            inMenu = inMenu || button.id == row.buttonId;
        EXPECT_TRUE(inMenu) << "its button is one of the title menu's";
    }
}

TEST(ModeTable, EachModesTableComesBackFromTheFileAsItsOwn)
{
    WorkFolder dir;
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    std::set<std::string> names;
    for (std::size_t m = 0; m < gameModes.size(); ++m) {
        EXPECT_TRUE(names.insert(gameModes[m].name).second) << gameModes[m].name;
        ASSERT_EQ(file.enter({"p" + std::to_string(m), 100 + static_cast<int>(m), 1, "2026-05-06"}, m, tables,
                             "replay"),
                  0);
    }
    const HighScoreTables read = HighScoresFile(modeTableNames()).loadAll();
    ASSERT_EQ(read.byMode.size(), gameModes.size());
    for (std::size_t m = 0; m < gameModes.size(); ++m) {
        SCOPED_TRACE(gameModes[m].name);
        ASSERT_EQ(read.of(m).entries().size(), 1u);
        EXPECT_EQ(read.of(m).entries()[0].score, 100 + static_cast<int>(m));
        EXPECT_EQ(read.of(m).entries()[0].replay.rfind(std::string(gameModes[m].name) + "-", 0), 0u)
            << read.of(m).entries()[0].replay;
    }
}

// The file keeps as many tables as it is given names: a mode after the
// game's two needs nothing of the scores.
TEST(HighScoreTableNames, AThirdTableIsWrittenAndReadUnderItsName)
{
    WorkFolder dir;
    const std::vector<std::string> three{"classic", "storm", "third"};
    HighScoresFile file(three);
    HighScoreTables tables;
    ASSERT_EQ(file.enter({"cy", 70, 1, "2026-03-01"}, 2, tables), 0);
    ASSERT_EQ(file.enter({"ann", 50, 1, "2026-03-01"}, 0, tables), 0);
    EXPECT_NE(dir.read("highscores.xml").find("<table mode=\"third\">"), std::string::npos);

    const HighScoreTables read = HighScoresFile(three).loadAll();
    ASSERT_EQ(read.byMode.size(), 3u);
    EXPECT_EQ(read.of(0).entries().size(), 1u);
    EXPECT_TRUE(read.of(1).empty());
    ASSERT_EQ(read.of(2).entries().size(), 1u);
    EXPECT_EQ(read.of(2).entries()[0].name, "cy");
}
