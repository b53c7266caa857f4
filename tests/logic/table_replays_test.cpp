// The replays beside highscores.xml: each entry that enters names its game's
// replay, and the folder holds exactly the replays the tables' entries name.
#include "harness.h"

#include "scores/HighScoresFile.h"
#include "scores/table_replays.h"

#include <set>

namespace fs = std::filesystem;

namespace
{

// A missing folder gives an empty set, where the iterator alone would throw, so a test can compare
// the names before any replay has been written.
std::set<std::string> filesIn(const fs::path &folder)
{
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    return names;
}

} // namespace

class TableReplays : public ::testing::Test
{
  protected:
    // The working folder for as long as the test lasts, so the relative paths of the tables and
    // replays lead into it.
    WorkFolder dir;
};

TEST_F(TableReplays, TheFolderKeepsExactlyTheReplaysOfTheEntries)
{
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    // Scores that rise and fall, in both modes: later ones push earlier out.
    for (int game = 0; game < 30; ++game) {
        // Games 0, 3, 6 and so on go to Storm, ten of them, and the other twenty to Classic, which
        // holds fewer.
        const std::size_t mode = game % 3 == 0 ? stormMode : classicMode;
        // Climbs by 37 and drops back at 500: game 13 scores 581, game 14 only 118. No two of the
        // thirty scores are equal.
        const int score = 100 + (game * 37) % 500;
        const std::string bytes = "the game of " + std::to_string(game);
        const int place =
            file.enter({"p" + std::to_string(game), score, 1, "2026-05-06"}, mode, tables, bytes);

        // What a fresh reader finds in the file, against the folder.
        const HighScoreTables read = HighScoresFile(modeTableNames()).loadAll();
        std::set<std::string> named;
        for (const HighScores &table : read.byMode)
            for (const HighScore &entry : table.entries()) {
                ASSERT_FALSE(entry.replay.empty()) << "every entry came with a replay";
                // The second value is false when the name is already in the set, so two entries
                // sharing a file would fail here.
                EXPECT_TRUE(named.insert(entry.replay).second) << "one replay per entry";
            }
        // Equal sets rule out both faults: a file left by an entry pushed out, and an entry whose
        // file is gone.
        ASSERT_EQ(filesIn(dir.path() / "replays"), named) << "after game " << game;
        // The place is an index into the mode's table, or -1 for a score that did not enter and so
        // has no replay to read.
        if (place >= 0) {
            EXPECT_EQ(dir.read("replays/" + read.of(mode).entries()[static_cast<std::size_t>(place)].replay),
                      bytes);
        }
    }
    EXPECT_EQ(tables.of(classicMode).entries().size(), HighScores::capacity);
    EXPECT_EQ(tables.of(stormMode).entries().size(), HighScores::capacity);
}

TEST_F(TableReplays, ASameDayScoreTwiceHasTwoReplays)
{
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    file.enter({"a", 300, 1, "2026-05-06"}, classicMode, tables, "first");
    file.enter({"b", 300, 1, "2026-05-06"}, classicMode, tables, "second");
    ASSERT_EQ(tables.of(classicMode).entries().size(), 2u);
    // Score and date are the same, so the file name cannot rest on those two alone.
    EXPECT_NE(tables.of(classicMode).entries()[0].replay, tables.of(classicMode).entries()[1].replay);
    // On a tie the earlier entry keeps the higher place.
    EXPECT_EQ(dir.read("replays/" + tables.of(classicMode).entries()[0].replay), "first");
    EXPECT_EQ(dir.read("replays/" + tables.of(classicMode).entries()[1].replay), "second");
}

TEST_F(TableReplays, AReplayThatCannotBeWrittenLosesOnlyItself)
{
    // A plain file with the folder's name keeps the folder from being made, so writing the replay
    // must fail.
    dir.write("replays", "a file where the folder goes");
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    ::testing::internal::CaptureStderr();
    const int place = file.enter({"ann", 500, 4, "2026-03-01"}, classicMode, tables, "bytes");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(place, 0);
    const HighScoreTables read = HighScoresFile(modeTableNames()).loadAll();
    // The score is saved all the same, with an empty replay name, so the table never points to a
    // file that was not written.
    ASSERT_EQ(read.of(classicMode).entries().size(), 1u);
    EXPECT_EQ(read.of(classicMode).entries()[0].score, 500);
    EXPECT_TRUE(read.of(classicMode).entries()[0].replay.empty());
    EXPECT_NE(said.find("replays"), std::string::npos) << said;
    // One line break means a single message for the one failure.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(dir.read("replays"), "a file where the folder goes");
}

TEST_F(TableReplays, AnEntryThatDoesNotEnterWritesNoReplay)
{
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    // Ten equal scores fill the table, each with a file of its own although the bytes are the
    // same. The score of 10 is then too low to enter, and no eleventh file may appear.
    for (int i = 0; i < 10; ++i)
        file.enter({"p", 1000, 1, "2026-03-01"}, classicMode, tables, "kept");
    EXPECT_EQ(file.enter({"q", 10, 1, "2026-03-01"}, classicMode, tables, "not kept"), -1);
    EXPECT_EQ(filesIn(dir.path() / "replays").size(), 10u);
}

// The replay's name is one more attribute: the entries read as before, and a
// name that is no plain file of the folder names no replay.
TEST_F(TableReplays, TheTableReadsWithAndWithoutReplays)
{
    // Three kinds of entry: a plain file name, a path leading out of the folder, and no replay at
    // all. Entries directly under the root belong to Classic.
    dir.write("highscores.xml",
              "<highscores>"
              "<entry name=\"a\" score=\"30\" rocks=\"1\" date=\"2026-01-01\" replay=\"x.orbr\"/>"
              "<entry name=\"b\" score=\"20\" rocks=\"1\" date=\"2026-01-01\" replay=\"../x\"/>"
              "<entry name=\"c\" score=\"10\" rocks=\"1\" date=\"2026-01-01\"/>"
              "</highscores>");
    const HighScoreTables read = HighScoresFile(modeTableNames()).loadAll();
    ASSERT_EQ(read.of(classicMode).entries().size(), 3u);
    EXPECT_EQ(read.of(classicMode).entries()[0].replay, "x.orbr");
    // The bad name is dropped but its entry stays, in its place and with the others.
    EXPECT_EQ(read.of(classicMode).entries()[1].replay, "");
    EXPECT_EQ(read.of(classicMode).entries()[2].replay, "");
    EXPECT_TRUE(fs::exists(dir.path() / "highscores.xml")) << "not moved aside";
}
