/*
 * Checks the high-score table held in memory: ranking, the limit of ten, the refusal of scores
 * that are not positive, and the fitting of names. Each test builds its own table. add answers
 * with the zero-based place taken, or -1 for a refusal, and qualifies has to agree with it.
 */
#include "scores/HighScores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

HighScore entry(const std::string &name, int score)
{
    return HighScore{name, score, score / 100, "2026-01-02"};
}

std::vector<std::string> names(const HighScores &table)
{
    std::vector<std::string> out;
    for (const HighScore &e : table.entries())
        out.push_back(e.name);
    return out;
}

} // namespace

TEST(HighScoreRules, BestFirstAndEqualScoresInTheOrderTheyCame)
{
    HighScores table;
    EXPECT_EQ(table.add(entry("mid", 500)), 0);
    EXPECT_EQ(table.add(entry("top", 900)), 0);
    EXPECT_EQ(table.add(entry("low", 100)), 2);
    EXPECT_EQ(table.add(entry("mid2", 500)), 2) << "below the older 500";
    EXPECT_EQ(table.add(entry("mid3", 500)), 3);
    EXPECT_EQ(names(table), (std::vector<std::string>{"top", "mid", "mid2", "mid3", "low"}));
}

TEST(HighScoreRules, TenAreKeptAndTheEleventhBestIsDropped)
{
    HighScores table;
    // Scores rise from 100 to 1000, so each entry goes in at place 0 and p1 ends up last.
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(table.add(entry("p" + std::to_string(i), i * 100)), 0);
    ASSERT_EQ(table.entries().size(), 10u);

    struct Case {
        int score;
        bool enters;
    };
    // The last entry holds 100.
    for (const Case c : {Case{99, false}, Case{100, false}, Case{101, true}}) {
        SCOPED_TRACE(c.score);
        HighScores copy = table;
        EXPECT_EQ(copy.qualifies(c.score), c.enters);
        // 100 ties with p1 and would stand below it, in eleventh place, so it is refused; 101
        // takes place 9 and pushes p1 out.
        EXPECT_EQ(copy.add(entry("new", c.score)), c.enters ? 9 : -1);
        EXPECT_EQ(copy.entries().size(), 10u);
        EXPECT_EQ(copy.entries().back().name, c.enters ? "new" : "p1");
    }

    // The cases worked on copies, so p1 is still here to be dropped, leaving p2 last.
    EXPECT_EQ(table.add(entry("best", 5000)), 0);
    EXPECT_EQ(table.entries().size(), 10u);
    EXPECT_EQ(table.entries().front().name, "best");
    EXPECT_EQ(table.entries().back().name, "p2") << "the lowest was dropped";
}

TEST(HighScoreRules, NothingAboveZeroNeverEnters)
{
    HighScores table;
    for (int score : {0, -30}) {
        EXPECT_FALSE(table.qualifies(score));
        EXPECT_EQ(table.add(entry("none", score)), -1);
    }
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.qualifies(1));
}

TEST(HighScoreRules, NamesTheFontCanDrawUpToTwelve)
{
    struct Case {
        const char *given, *fitted;
        bool valid;
    };
    // The two bytes of the non-ASCII letter are both dropped, and thirteen letters are cut to
    // twelve; an empty name stays empty and is invalid.
    const Case cases[] = {
        {"ann", "ann", true},
        {"abcdefghijkl", "abcdefghijkl", true},
        {"abcdefghijklm", "abcdefghijkl", false},
        {"", "", false},
        {"j\xc3\xb6rg", "jrg", false},
        {"tab\there", "tabhere", false},
        {"~ !", "~ !", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(HighScores::validName(c.given), c.valid);
        EXPECT_EQ(HighScores::fitName(c.given), c.fitted);
    }
}
