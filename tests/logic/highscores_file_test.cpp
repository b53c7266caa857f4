// highscores.xml: what is written comes back, and a file that cannot be read
// is kept aside, never lost, while the game goes on with a fresh table.
#include "harness.h"

#include "file_size_limit.h"
#include "files/file_lock.h"
#include "files/replace_file.h"
#include "scores/HighScoresFile.h"

#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

int lineCount(const std::string &text)
{
    // Counts line ends, so a message without a final newline would not count.
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

std::string entries(int count)
{
    // Scores fall by one from 1000, so the entries are already in table order with p0 on top, and
    // entries(10) ends at 991.
    std::string text = "<highscores>\n";
    for (int i = 0; i < count; ++i)
        text += "  <entry name=\"p" + std::to_string(i) + "\" score=\"" + std::to_string(1000 - i) +
                "\" rocks=\"3\" date=\"2026-05-06\"/>\n";
    return text + "</highscores>\n";
}

// Writes beyond a few bytes fail, as on a full disk: there is room for the
// line on standard error (captured in a file), not for the table.
constexpr rlim_t roomForTheLine = 200;

std::string oneEntry(const std::string &attributes)
{
    return "<highscores><entry " + attributes + "/></highscores>";
}

} // namespace

class HighScoreFile : public ::testing::Test
{
  protected:
    // A new folder for each test. The tests mix dir.write with bare file names, so it has to be
    // the working folder while it lives.
    WorkFolder dir;
};

TEST_F(HighScoreFile, WhatIsSavedComesBackInItsOrder)
{
    HighScoresFile file(modeTableNames());
    HighScoreTables tables;
    // The places show the order: 900 goes above ann's 500, bob's equal 500 goes behind ann at
    // place 2, and 1 comes last at 3. The second name is made of characters that XML must escape,
    // and the last one has 12 letters, one fewer than the name refused as too long further down.
    ASSERT_EQ(file.enter({"ann", 500, 4, "2026-03-01"}, classicMode, tables), 0);
    ASSERT_EQ(file.enter({"<&\"'> x", 900, 8, "2026-03-02"}, classicMode, tables), 0);
    ASSERT_EQ(file.enter({"bob", 500, 5, "2026-03-03"}, classicMode, tables), 2);
    ASSERT_EQ(file.enter({"abcdefghijkl", 1, 0, "2026-03-04"}, classicMode, tables), 3);
    for (const auto &entry : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "highscores.xml" ||
                    entry.path().filename() == "highscores.xml.lock")
            << entry.path() << ": no temporary file is left behind";

    // A second object has none of the first one's state, so what it returns has to come from the
    // file. Reading a good file must also print nothing.
    HighScoresFile again(modeTableNames());
    testing::internal::CaptureStderr();
    const HighScores read = again.loadAll().of(classicMode);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(read.entries().size(), 4u);
    const HighScores &table = tables.of(classicMode);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const HighScore &a = table.entries()[i], &b = read.entries()[i];
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.score, a.score);
        EXPECT_EQ(b.rocks, a.rocks);
        EXPECT_EQ(b.date, a.date);
    }
    EXPECT_EQ(read.entries()[1].name, "ann") << "the older of two equal scores stays first";
}

TEST_F(HighScoreFile, AMissingFileIsAFreshTableAndNothingElse)
{
    HighScoresFile file(modeTableNames());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(file.loadAll().of(classicMode).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Loading neither moves anything aside nor creates the file; that is left to the first entry.
    EXPECT_FALSE(fs::exists("highscores.xml.bad"));
    EXPECT_FALSE(fs::exists("highscores.xml"));
}

TEST_F(HighScoreFile, BrokenFilesAreKeptAsideAndAFreshTableStarts)
{
    struct Case {
        const char *what;
        std::string text;
    };
    // Each text must be refused as a whole, even where only one attribute is wrong. The binary
    // case gives its length, 12 + 2 + 13 = 27, because without it the string would end at the
    // first zero byte. Several cases sit just past a limit: a score of 0, a name of 13 letters,
    // eleven entries.
    const Case cases[] = {
        {"empty", ""},
        {"broken XML", "<highscores><entry name=\"a\" score=\"5\""},
        {"binary", std::string("<highscores>\0\0</highscores>", 27)},
        {"another root", "<settings/>"},
        {"another element",
         "<highscores><score name=\"a\" score=\"5\" rocks=\"1\" date=\"2026-01-01\"/></highscores>"},
        {"score not a number", oneEntry("name=\"a\" score=\"ten\" rocks=\"1\" date=\"2026-01-01\"")},
        {"score of 0", oneEntry("name=\"a\" score=\"0\" rocks=\"1\" date=\"2026-01-01\"")},
        {"score too large", oneEntry("name=\"a\" score=\"99999999999\" rocks=\"1\" date=\"2026-01-01\"")},
        {"negative rocks", oneEntry("name=\"a\" score=\"5\" rocks=\"-1\" date=\"2026-01-01\"")},
        {"no rocks", oneEntry("name=\"a\" score=\"5\" date=\"2026-01-01\"")},
        {"no date", oneEntry("name=\"a\" score=\"5\" rocks=\"1\"")},
        {"a word for a date", oneEntry("name=\"a\" score=\"5\" rocks=\"1\" date=\"yesterday\"")},
        {"empty name", oneEntry("name=\"\" score=\"5\" rocks=\"1\" date=\"2026-01-01\"")},
        {"name too long", oneEntry("name=\"abcdefghijklm\" score=\"5\" rocks=\"1\" date=\"2026-01-01\"")},
        {"eleven entries", entries(11)},
        {"nested ever deeper", "<highscores>" +
                                   [] {
                                       // Elements opened and never closed, at a depth where a
                                       // reader that calls itself for each level could run out of
                                       // stack.
                                       std::string deep;
                                       for (int i = 0; i < 20000; ++i)
                                           deep += "<a>";
                                       return deep;
                                   }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Frees the name for this case; with the last case's file still there, the broken one
        // would go to another name and the checks below would look at the wrong file.
        fs::remove("highscores.xml.bad");
        dir.write("highscores.xml", c.text);

        HighScoresFile file(modeTableNames());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(file.loadAll().of(classicMode).empty());
        const std::string said = testing::internal::GetCapturedStderr();
        // One line for the player, and it has to name the place where the old file can be found.
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find("highscores.xml.bad"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists("highscores.xml"));
        EXPECT_EQ(dir.read("highscores.xml.bad"), c.text) << "the broken file is kept as it was";

        HighScoreTables tables;
        // Place 0 shows that nothing of the broken file got into the table, and the next check
        // reads the entry back through a new object.
        EXPECT_EQ(file.enter({"new", 10, 1, "2026-01-01"}, classicMode, tables), 0)
            << "the fresh table is written";
        EXPECT_EQ(HighScoresFile(modeTableNames()).loadAll().of(classicMode).entries().size(), 1u);
        fs::remove("highscores.xml");
    }
    // The other side of the eleven-entry case: the limit itself is still allowed.
    dir.write("highscores.xml", entries(10));
    EXPECT_EQ(HighScoresFile(modeTableNames()).loadAll().of(classicMode).entries().size(), 10u)
        << "ten is a full table, not a broken one";
}

TEST_F(HighScoreFile, WhatIsNoFileIsMovedAsideTooWithoutWaitingOnIt)
{
    struct Case {
        // Plain function pointers, so the lambdas capture nothing and work by bare names in the
        // test's folder.
        const char *what;
        void (*make)();
    };
    // Opening a FIFO to read normally blocks until someone opens it to write, so a loader that did
    // so would hang here instead of failing. The directory is not empty, so it cannot be disposed
    // of with a plain remove.
    const Case cases[] = {
        {"a directory", [] { fs::create_directories("highscores.xml/inside"); }},
        {"a FIFO nobody writes to", [] { ASSERT_EQ(::mkfifo("highscores.xml", 0644), 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        HighScoresFile file(modeTableNames());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(file.loadAll().of(classicMode).empty());
        EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
        EXPECT_FALSE(fs::exists("highscores.xml"));
        // symlink_status asks about the entry itself, whatever its type, without following a link.
        EXPECT_TRUE(fs::exists(fs::symlink_status("highscores.xml.bad")));
        HighScoreTables tables;
        EXPECT_EQ(file.enter({"new", 10, 1, "2026-01-01"}, classicMode, tables), 0);
        fs::remove("highscores.xml");
        // The directory case still has "inside" in it, which remove would refuse.
        fs::remove_all("highscores.xml.bad");
    }
}

TEST_F(HighScoreFile, AnUnreadableFileIsMovedAside)
{
    dir.write("highscores.xml", entries(2));
    ::chmod("highscores.xml", 0);
    // Root can read the file in spite of its mode, so for root there would be nothing to test.
    if (::access("highscores.xml", R_OK) == 0)
        GTEST_SKIP() << "this user reads files whatever their mode";
    // Renaming takes rights on the folder, not on the file, so a file with mode 0 can still be
    // moved.
    HighScoresFile file(modeTableNames());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(file.loadAll().of(classicMode).empty());
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
    EXPECT_TRUE(fs::exists("highscores.xml.bad"));
}

TEST_F(HighScoreFile, ABrokenFileThatCannotBeMovedIsNeverWrittenOver)
{
    // No name beside it is free: with ".bad" added, the file's own name is
    // longer than a folder entry can be (and so is its lock's, which is told
    // too).
    const std::string name(252, 'h');
    // Common file systems allow 255 bytes for a name: 252 fits, but ".bad" makes it 256 and
    // ".lock" 257. A directory stands in for the broken file.
    fs::create_directories(name);
    HighScoresFile file(modeTableNames(), name);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(file.loadAll().of(classicMode).empty());
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 2);
    EXPECT_TRUE(fs::is_directory(name));

    testing::internal::CaptureStderr();
    HighScoreTables tables;
    // With the old file still in its place, enter must give up the entry, and -1 says that it got
    // no place.
    EXPECT_EQ(file.enter({"a", 5, 1, "2026-01-01"}, classicMode, tables), -1);
    // Read again for the entry, the file is told again along with the entry
    // it does not take.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not written"), std::string::npos) << said;
    EXPECT_NE(said.find("without the entry for 5"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(name));
}

TEST_F(HighScoreFile, AFailedWriteLeavesTheOldTableAsItWas)
{
    const std::string old = entries(3);
    dir.write("highscores.xml", old);
    HighScoresFile file(modeTableNames());
    HighScoreTables tables = file.loadAll();

    // Starts as a real place, so the -1 checked below can only come from enter.
    int place = 0;
    std::string said;
    {
        // The three old entries alone take 211 bytes, over the 200 allowed, so a table with a
        // fourth does not fit. The block ends the limit before the checks run, and the capture
        // ends inside it.
        const FileSizeLimit fullDisk(roomForTheLine);
        testing::internal::CaptureStderr();
        place = file.enter({"late", 5000, 50, "2026-07-08"}, classicMode, tables);
        said = testing::internal::GetCapturedStderr();
    }

    EXPECT_EQ(place, -1);
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_EQ(dir.read("highscores.xml"), old);
    // The lock file may stay, but a temporary file from the failed write may not.
    for (const auto &entry : fs::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "highscores.xml" ||
                    entry.path().filename() == "highscores.xml.lock")
            << entry.path() << ": no half-written file is left behind";
}

TEST_F(HighScoreFile, ATableKeptAsideIsNeverReplaced)
{
    const std::string kept = entries(4);
    dir.write("highscores.xml.bad", kept);
    // The first round finds ".bad" taken and must use ".bad.1"; the second finds both taken and
    // must use ".bad.2". The files of the first round are left in place for that.
    for (const char *aside : {"highscores.xml.bad.1", "highscores.xml.bad.2"}) {
        SCOPED_TRACE(aside);
        // The text differs from round to round, so reading it back shows which file went where.
        const std::string junk = std::string("junk for ") + aside;
        dir.write("highscores.xml", junk);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(HighScoresFile(modeTableNames()).loadAll().of(classicMode).empty());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find(aside), std::string::npos) << said;
        EXPECT_EQ(dir.read(aside), junk);
        EXPECT_EQ(dir.read("highscores.xml.bad"), kept) << "the table kept aside first is whole";
        EXPECT_FALSE(fs::exists("highscores.xml"));
    }
}

TEST_F(HighScoreFile, AnEntryJoinsTheTableAsTheFileHoldsItNow)
{
    // Two games in one folder, each with the table as it read it at its start.
    HighScoresFile first(modeTableNames()), second(modeTableNames());
    // Both objects read an empty folder, so each holds an empty table when the entries begin.
    HighScoreTables firstTables = first.loadAll(), secondTables = second.loadAll();
    EXPECT_EQ(first.enter({"AAA", 650, 6, "2026-02-01"}, classicMode, firstTables), 0);
    // By its own stale table BBB would be at 0. Place 1 shows that the file was read again and
    // AAA's 650 found there.
    EXPECT_EQ(second.enter({"BBB", 610, 5, "2026-02-01"}, classicMode, secondTables), 1)
        << "the place in the table as merged";
    const HighScores &secondTable = secondTables.of(classicMode);
    const HighScores saved = HighScoresFile(modeTableNames()).loadAll().of(classicMode);
    ASSERT_EQ(saved.entries().size(), 2u);
    EXPECT_EQ(saved.entries()[0].name, "AAA");
    EXPECT_EQ(saved.entries()[1].name, "BBB");
    // The caller's table is replaced by the merged one, not just the file.
    ASSERT_EQ(secondTable.entries().size(), 2u) << "the game goes on with the merged table";
    EXPECT_EQ(secondTable.entries()[0].name, "AAA");

    // A score that the merged table no longer takes is not written.
    dir.write("highscores.xml", entries(10));
    // The file now ends at 991, so 5 finds no room among the ten. The file must stay byte for byte
    // the same, while firstTables still takes over the ten entries read from it.
    EXPECT_EQ(first.enter({"late", 5, 1, "2026-02-02"}, classicMode, firstTables), -1);
    EXPECT_EQ(dir.read("highscores.xml"), entries(10));
    EXPECT_EQ(firstTables.of(classicMode).entries().size(), 10u);
}

TEST_F(HighScoreFile, TheMergeWaitsForAnotherGameHoldingTheLock)
{
    HighScoresFile file(modeTableNames());
    HighScoreTables tables = file.loadAll();
    // Two pipes set the order without sleeping: over ready the child says that it has the lock,
    // over go the parent lets it write.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    // The child has copies of the test's objects. It leaves by _exit, which runs no destructors,
    // so the folder is still there for the parent.
    if (other == 0) {
        // Another game in the middle of its own merge: the lock held, its
        // entry written only when told.
        FileLock lock(file.lockPath(), 1000);
        // An 'n' stops the parent at its assertion, as the rest means nothing unless the lock is
        // held.
        char c = lock.held() ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        // Builds and writes the table directly, since enter would ask for the lock that this
        // process already holds.
        HighScoreTables theirs(gameModes.size());
        theirs.of(classicMode).add({"BBB", 610, 5, "2026-02-01"});
        std::string why;
        ::_exit(replace_file(file.path(), formatHighScores(modeTableNames(), theirs), why) ? 0 : 1);
    }
    char c = 0;
    // Blocks until the child has reported, so the lock is known to be taken before the parent
    // tries it.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // Told to write as soon as this side starts waiting; the lock is let go
    // when the other process ends.
    EXPECT_FALSE(FileLock(file.lockPath(), 0).held()) << "the other game holds the lock";
    (void)!::write(go[1], &c, 1);
    // Has to wait for the child to end and then read its entry: 650 goes above 610, so AAA is at 0
    // and BBB at 1. Without the wait, one write could replace the other and an entry would be
    // lost.
    EXPECT_EQ(file.enter({"AAA", 650, 6, "2026-02-01"}, classicMode, tables), 0);
    const HighScores &table = tables.of(classicMode);
    int status = 0;
    ::waitpid(other, &status, 0);
    // Exit status 0 means the child's own write worked, so a missing BBB would be the merge's
    // doing.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(table.entries().size(), 2u) << "the entry written under the lock is kept";
    EXPECT_EQ(table.entries()[1].name, "BBB");
    EXPECT_EQ(HighScoresFile(modeTableNames()).loadAll().of(classicMode).entries().size(), 2u);
}

TEST_F(HighScoreFile, AnEntryThatCannotBeWrittenIsNotInTheTable)
{
    dir.write("highscores.xml", entries(3));
    HighScoresFile file(modeTableNames());
    HighScoreTables tables = file.loadAll();
    int place = 0;
    std::string said;
    {
        const FileSizeLimit fullDisk(roomForTheLine);
        testing::internal::CaptureStderr();
        place = file.enter({"late", 5000, 50, "2026-07-08"}, classicMode, tables);
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(place, -1) << "no place for an entry that is not on disk";
    // The table in memory has to match the disk: 5000 would have been first, so three entries with
    // p0 on top show that it was not kept.
    EXPECT_EQ(tables.of(classicMode).entries().size(), 3u);
    EXPECT_EQ(tables.of(classicMode).entries()[0].name, "p0");
    EXPECT_EQ(lineCount(said), 1) << said;
    EXPECT_NE(said.find("without the entry for 5000"), std::string::npos) << said;
    EXPECT_EQ(dir.read("highscores.xml"), entries(3));
}

TEST_F(HighScoreFile, ALockFileThatCannotBeUsedIsToldOnceWithItsReason)
{
    struct Case {
        const char *what;
        void (*make)(const std::string &lock);
        const char *reason;
    };
    // Both a link to nothing and a link to an ordinary file are refused, so it is the link itself
    // that counts, not what it leads to.
    const Case cases[] = {
        {"a directory", [](const std::string &lock) { fs::create_directory(lock); }, "is a directory"},
        {"a link", [](const std::string &lock) { fs::create_symlink("elsewhere", lock); },
         "is a symbolic link"},
        {"a link to a file",
         [](const std::string &lock) {
             std::ofstream("target") << "";
             fs::create_symlink("target", lock);
         },
         "is a symbolic link"},
        {"a FIFO", [](const std::string &lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, "is a FIFO"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so the lock entry and scores of one do not meet the
        // next.
        WorkFolder own;
        HighScoresFile file(modeTableNames());
        c.make(file.lockPath());
        HighScoreTables tables;
        testing::internal::CaptureStderr();
        // Both entries meet the unusable lock through the same object, yet only one line may be
        // printed for the two.
        EXPECT_EQ(file.enter({"a", 500, 1, "2026-02-01"}, classicMode, tables), 0);
        EXPECT_EQ(file.enter({"b", 400, 1, "2026-02-01"}, classicMode, tables), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(said), 1) << said;
        EXPECT_NE(said.find(std::string("highscores.xml.lock ") + c.reason), std::string::npos) << said;
        // Without a usable lock the entries are still merged and saved; the second must not push
        // out the first.
        EXPECT_EQ(HighScoresFile(modeTableNames()).loadAll().of(classicMode).entries().size(), 2u)
            << "the entries are written all the same";
    }
}

TEST_F(HighScoreFile, ALockFileWithoutPermissionIsToldOnceWithItsReason)
{
    HighScoresFile file(modeTableNames());
    std::ofstream(file.lockPath()) << "";
    // The file exists but nobody is granted any right to it, so for an ordinary user opening it
    // fails with "Permission denied".
    fs::permissions(file.lockPath(), fs::perms::none);
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t player = ::fork();
    ASSERT_GE(player, 0);
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. Exit status 2 reports that the switch failed, which the parent's check on
    // the status catches.
    if (player == 0) {
        // Root opens any file: the game runs as a player who may not (nobody).
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::dup2(said[1], 2);
        // The places returned are not looked at here: only the message about the lock matters in
        // this test.
        HighScoreTables tables;
        file.enter({"a", 500, 1, "2026-02-01"}, classicMode, tables);
        file.enter({"b", 400, 1, "2026-02-01"}, classicMode, tables);
        ::_exit(0);
    }
    ::close(said[1]);
    std::string text;
    char buffer[256];
    // Reads until the end of the pipe, which comes only when every writing end is closed; that is
    // why the parent closes its own copy first. Reading before waitpid also keeps the child from
    // blocking on a full pipe.
    for (ssize_t n; (n = ::read(said[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(said[0]);
    int status = -1;
    ::waitpid(player, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::size_t told = 0;
    // Moving on by one after each match finds the next one instead of the same one again; two
    // entries must still give a count of 1.
    for (std::size_t at = 0;
         (at = text.find("highscores.xml.lock: Permission denied", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(told, 1u) << text;
}
