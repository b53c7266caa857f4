// After a game that enters the table the player types a name over the
// game-over picture; the menu then shows the table with the entry marked.
#include "harness.h"

#include "file_size_limit.h"
#include "files/file_lock.h"
#include "scores/HighScoresFile.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Entries at score each, as another game in the folder leaves them.
std::string tableOf(int entries, int score)
{
    // The rows are alike but for nothing, so one number describes the table: tableOf(5, 1000) is
    // five rows of 1000, and a game of 300 points still finds a free place below them.
    std::string table = "<highscores>";
    for (int i = 0; i < entries; ++i)
        table +=
            "<entry name=\"other\" score=\"" + std::to_string(score) + "\" rocks=\"1\" date=\"2026-01-01\"/>";
    return table + "</highscores>";
}

// Ten entries fill a table. Against fullTable(5000) a game of 300 points is refused and the count
// stays at ten, which the tests below rely on.
std::string fullTable(int score)
{
    return tableOf(10, score);
}

// The game's own lines: the sound's writer (a wave file here) may add its own.
int gameLineCount(const std::string &text)
{
    int lines = 0;
    // A match counts when it opens the text or follows a newline; testing at == 0 first keeps
    // text[at - 1] inside the string. The ++at moves past the start of the match, or find would
    // return the same place forever. "orbivane: a\nsee orbivane: b\n" gives 1.
    for (std::size_t at = 0; (at = text.find("orbivane:", at)) != std::string::npos; ++at)
        lines += at == 0 || text[at - 1] == '\n';
    return lines;
}

std::string today()
{
    // Local time, not UTC: the date of a saved entry is compared with this text, and the two
    // differ near midnight in most time zones.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // YYYY-MM-DD takes ten characters and the terminator, so sixteen are enough.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

// Drives a game from play through the name prompt to the menu with scripted keys. The using lines
// make keyUp and run public, as the case tables further down hold plain functions that work on a
// NameEntry from outside the class.
class NameEntry : public ScriptedGameTest
{
  public:
    using GameTest::keyUp;
    using ScriptedGameTest::run;

    void SetUp() override
    {
        ScriptedGameTest::SetUp();
        // Set after the base SetUp so that the base cannot overwrite it, and read when a game is
        // started: a test that wants the full table sets it before startGame.
        fullHighScoreTable = false;
    }

    // A press and a release as the engine delivers them from the keyboard,
    // with the character the key types.
    void type(irr::EKEY_CODE key, wchar_t character = 0)
    {
        // Press and release get a frame of 16 ms each, so a typed key costs 32 ms of game time.
        // The lock test subtracts that 32 to find when Enter went down.
        sendKey(key, true, character);
        run(16);
        sendKey(key, false, character);
        run(16);
    }

    // A press alone, as a held key's first press and its repeats come.
    void hold(irr::EKEY_CODE key, wchar_t character) { sendKey(key, true, character); }

    // Upper and lower case share a key code, and the character sent along tells them apart: 'Q'
    // goes out as KEY_KEY_A + 16 with L'Q'. What is neither letter nor digit is sent with the
    // space key's code.
    void typeText(const std::string &text)
    {
        for (char c : text) {
            irr::EKEY_CODE key = irr::KEY_SPACE;
            if (c >= 'a' && c <= 'z')
                key = static_cast<irr::EKEY_CODE>(irr::KEY_KEY_A + (c - 'a'));
            else if (c >= 'A' && c <= 'Z')
                key = static_cast<irr::EKEY_CODE>(irr::KEY_KEY_A + (c - 'A'));
            else if (c >= '0' && c <= '9')
                key = static_cast<irr::EKEY_CODE>(irr::KEY_KEY_0 + (c - '0'));
            type(key, static_cast<wchar_t>(c));
        }
    }

    // The name begun, then its last letter's key held down through Enter.
    void enterHolding(const std::string &begun, irr::EKEY_CODE last, wchar_t character)
    {
        typeText(begun);
        // The letter gets no release here, so it is still down when Enter confirms. The test that
        // uses this lets it go later with keyUp.
        hold(last, character);
        run(16);
        type(irr::KEY_RETURN);
    }

    void erase(std::size_t count)
    {
        // The count may exceed the name's length: erase(20) empties a name of up to twelve
        // characters, and the Backspaces left over must do nothing.
        for (std::size_t i = 0; i < count; ++i)
            type(irr::KEY_BACK);
    }

    // A game that has scored: points and rocks as the world update counts them.
    void playAndScore(irr::s32 points)
    {
        // N starts the game from the menu, so the menu has to be up: call startGame first.
        press(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, 1);
        // No rock of the game's own: a shielded ship would ram it for points.
        game->rocksOn = false;
        run(500);
        // Written after the 500 ms of play, so that nothing the run does can change them. The 7 is
        // what tests look for as the saved entry's rocks.
        game->score = points;
        game->gameResult.rocksDestroyed = 7;
    }

    // A game that scored points, ended with Escape: the prompt comes up for
    // a score the table takes.
    void endWithEscape(irr::s32 points)
    {
        // The game is started in here, so a table file or fullHighScoreTable has to be in place
        // before the call.
        startGame();
        playAndScore(points);
        press(irr::KEY_ESCAPE);
    }

    // A game ended with Escape at points, with a rock that the last frame of
    // play destroyed: the next world update still adds its points.
    void endWithLatePoints(irr::s32 points)
    {
        startGame();
        playAndScore(points);
        // Press and release are sent apart because the release is what ends the game. The rock
        // goes in between them, already marked destroyed, so its points are still owed as play
        // stops.
        keyDown(irr::KEY_ESCAPE);
        run(16);
        game->asteroids.push_back(Asteroid(irr::core::vector3df(100.0f, 300.0f, 0.0f), now));
        game->asteroids.back().destroyed = true;
        keyUp(irr::KEY_ESCAPE);
        run(16);
    }

    void loseEveryShip()
    {
        // Rams whenever a ship is there without its shield, and otherwise lets 64 ms pass until
        // the next one can be lost. The limit on game time turns a ship that cannot be lost into a
        // failed assertion instead of an endless loop.
        while (game->gameState == 1 && now < 120000) {
            if (game->ship->alive && !game->ship->shieldUp)
                ram();
            run(64);
        }
        ASSERT_EQ(game->gameState, 2);
    }

    std::wstring prompt() const
    {
        // A namePrompt that exists is not enough: its text must also still hang in the GUI before
        // it is read, so this tells what the player can see.
        return game->namePrompt && inGui(game->namePrompt->text) ? game->namePrompt->text->getText() : L"";
    }

    bool gameOverUp() const { return imageAt(250, 240) != nullptr; }

    // Reads the file again at each call, so it shows what has reached the disk, while
    // game->scoreTables is what the game holds in memory. It works without a running game too.
    HighScores saved() const { return HighScoresFile(modeTableNames()).loadAll().of(classicMode); }
};

TEST_F(NameEntry, TheGameOverPictureWaitsForTheNameThenTheMenuMarksIt)
{
    startGame();
    playAndScore(1250);
    loseEveryShip();
    // The ship's eventTime holds the moment the last ship was lost, from which the picture's two
    // seconds are counted.
    const irr::u32 lost = game->ship->eventTime;
    EXPECT_TRUE(game->pendingEntry.enteringName);
    // Copied, because namePrompt is null once the name has been given.
    const std::string offered = game->namePrompt->offeredName;
    ASSERT_FALSE(offered.empty());
    EXPECT_LE(offered.size(), 12u);
    EXPECT_NE(prompt().find(std::wstring(offered.begin(), offered.end()) + L"_"), std::wstring::npos);

    // Far past the two seconds after which the picture would otherwise give way to the menu.
    run(5000);
    EXPECT_EQ(game->gameState, 2) << "no menu before the name is given";
    EXPECT_TRUE(gameOverUp());
    EXPECT_FALSE(menuUp());
    EXPECT_GT(now, lost + 2000);

    // Q and Escape's neighbours are letters of the name, not quit keys.
    erase(offered.size() + 2);
    // Nine characters, within the limit of twelve, that mix capitals, small letters, spaces and a
    // digit. The Q in the middle would end a game if play still saw the key.
    typeText("Quinn Q 2");
    EXPECT_NE(prompt().find(L"\nQuinn Q 2_"), std::wstring::npos);
    EXPECT_TRUE(device->run()) << "typing Q does not close the program";
    type(irr::KEY_RETURN);

    // The two seconds are long over, so the menu is back as soon as Enter has been typed, with no
    // further run.
    EXPECT_EQ(game->gameState, 0);
    EXPECT_TRUE(menuUp());
    EXPECT_FALSE(gameOverUp());
    EXPECT_EQ(game->namePrompt, nullptr);
    // marked() is an index into the table, counted from 0 with the best score first; -1 means that
    // no entry is marked.
    EXPECT_EQ(game->scoreTables.marked(), 0);
    ASSERT_NE(game->scoreBoard, nullptr);
    EXPECT_TRUE(inGui(game->scoreBoard));

    const HighScores table = saved();
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_EQ(table.entries()[0].name, "Quinn Q 2");
    EXPECT_EQ(table.entries()[0].score, 1250);
    EXPECT_EQ(table.entries()[0].rocks, 7);
    EXPECT_EQ(table.entries()[0].date, today());

    press(irr::KEY_KEY_N);
    EXPECT_EQ(game->scoreTables.marked(), -1) << "the mark is for the menu after that game only";
}

class NameEntryAfterQuitKey : public NameEntry, public ::testing::WithParamInterface<irr::EKEY_CODE>
{
};

TEST_P(NameEntryAfterQuitKey, AGameEndedWithEscapeOrQEntersToo)
{
    const irr::EKEY_CODE quit = GetParam();
    startGame();
    playAndScore(400);
    press(quit);
    ASSERT_EQ(game->gameState, 2);
    EXPECT_TRUE(game->pendingEntry.enteringName);
    const std::string offered = game->namePrompt->offeredName;
    // Passes the two seconds with no key sent: the prompt has to hold the picture, and the key
    // that ended the game must not act a second time as a quit key.
    run(3000);
    EXPECT_EQ(game->gameState, 2);
    EXPECT_TRUE(device->run()) << "the release that ended the game closes nothing";
    type(irr::KEY_RETURN);
    EXPECT_EQ(game->gameState, 0);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, offered) << "Enter on the offered name keeps it";
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryAfterQuitKey, ::testing::Values(irr::KEY_ESCAPE, irr::KEY_KEY_Q),
                         keyCaseName);

TEST_F(NameEntry, EscapeKeepsTheOfferedNameAndClosesNothing)
{
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    const std::string offered = game->namePrompt->offeredName;
    // The offered name must win over these letters: Escape drops what was typed, where Enter would
    // have saved "xyz".
    typeText("xyz");
    type(irr::KEY_ESCAPE);
    run(3000);
    EXPECT_EQ(game->gameState, 0);
    EXPECT_TRUE(device->run()) << "the Escape that kept the name does not close the menu";
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, offered);

    // The counterpart to the check above: the Escape given to the prompt is used up there, but the
    // menu has not become deaf to the key.
    press(irr::KEY_ESCAPE);
    EXPECT_FALSE(device->run()) << "a new press of Escape in the menu still closes it";
}

TEST_F(NameEntry, PIsALetterOfTheNameNotAPause)
{
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    typeText("Pip");
    // P pauses during play, so a prompt that let its keys through would show up here.
    EXPECT_FALSE(game->Paused());
    type(irr::KEY_RETURN);
    run(3000);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, "Pip");
}

TEST_F(NameEntry, TwelveCharactersAtMostAndOnlyWhatTheFontDraws)
{
    endWithEscape(300);
    // The name is emptied first, so that anything the next two keys managed to add would stand at
    // the front of the saved name.
    erase(20);
    type(irr::KEY_KEY_A, L'\x00e9'); // a character the font lacks
    type(irr::KEY_TAB, L'\t');
    // Sixteen letters for twelve places: a to l are kept and m to p are dropped, not shifted in.
    typeText("abcdefghijklmnop");
    type(irr::KEY_RETURN);
    run(3000);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, "abcdefghijkl");
}

// keys edits the prompt and wanted works out the name to expect. It takes the offered name as an
// argument because that is known only once the prompt is up.
struct EditCase {
    const char *what;
    void (*keys)(NameEntry &);
    std::string (*wanted)(const std::string &offered);
};
const EditCase editCases[] = {
    {"typed", [](NameEntry &t) { t.typeText("Al"); }, [](const std::string &) { return std::string("Al"); }},
    {"edited",
     [](NameEntry &t) {
         // Backspace first turns the offered name into text to edit: "other" becomes "othe", then
         // "othex". A letter first would have replaced it whole.
         t.erase(1);
         t.typeText("x");
     },
     [](const std::string &offered) { return offered.substr(0, offered.size() - 1) + "x"; }},
};
class NameEntryEdit : public NameEntry, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(NameEntryEdit, ACharacterTypedFirstReplacesTheOfferedNameBackspaceEditsIt)
{
    const EditCase &c = GetParam();
    endWithEscape(300);
    // Taken before the keys are sent, as the expected name is built from the offer and not from
    // the edited text.
    const std::string offered = game->namePrompt->offeredName;
    c.keys(*this);
    type(irr::KEY_RETURN);
    run(3000);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, c.wanted(offered));
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryEdit, ::testing::ValuesIn(editCases),
                         [](const ::testing::TestParamInfo<EditCase> &test) {
                             return caseName(test.param.what);
                         });

TEST_F(NameEntry, AnErasedNameGivesTheOfferedOne)
{
    endWithEscape(300);
    const std::string offered = game->namePrompt->offeredName;
    // With nothing left to save, Enter falls back on the offered name instead of entering a blank
    // one.
    erase(20);
    type(irr::KEY_RETURN);
    run(3000);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, offered);
}

TEST_F(NameEntry, AQuickNameStillLeavesThePictureItsTwoSeconds)
{
    endWithEscape(300);
    const irr::u32 ended = game->ship->eventTime;
    // Enter comes within the first frames after the end, so the name is settled while the picture
    // still has most of its time to run.
    type(irr::KEY_RETURN);
    EXPECT_EQ(game->gameState, 2);
    EXPECT_TRUE(gameOverUp());
    // Steps one frame at a time to catch the frame in which the menu returns; the 4000 only keeps
    // a picture that stays up from looping forever.
    while (game->gameState == 2 && now < ended + 4000)
        run(16);
    EXPECT_GT(now, ended + 2000);
    // The wait is checked once a frame, so the menu may come up to 16 ms late: past 2000 and at
    // most 2016.
    EXPECT_LE(now, ended + 2016);
}

// score is what the game ends with and fullTable whether the table is full beforehand, which also
// settles the count expected on disk: ten entries still, or none.
struct NotAskedCase {
    const char *what;
    irr::s32 score;
    bool fullTable;
};

class NameEntryNotAsked : public NameEntry, public ::testing::WithParamInterface<NotAskedCase>
{
};

TEST_P(NameEntryNotAsked, NoNameIsAskedForAScoreThatDoesNotEnter)
{
    const NotAskedCase &c = GetParam();
    // Has to come before startGame, which is why this test does not use endWithEscape with the
    // flag set afterwards.
    fullHighScoreTable = c.fullTable;
    startGame();
    playAndScore(c.score);
    press(irr::KEY_ESCAPE);
    ASSERT_EQ(game->gameState, 2);
    EXPECT_FALSE(game->pendingEntry.enteringName);
    EXPECT_EQ(prompt(), L"");
    const irr::u32 ended = game->ship->eventTime;
    // With no name to wait for, the picture must last its two seconds and no longer, give or take
    // the one frame.
    while (game->gameState == 2 && now < ended + 4000)
        run(16);
    EXPECT_LE(now, ended + 2016) << "the plain pause";
    EXPECT_EQ(saved().entries().size(), c.fullTable ? 10u : 0u);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryNotAsked,
                         ::testing::Values(NotAskedCase{"nothing scored", 0, false},
                                           NotAskedCase{"below a full table", 5000, true}),
                         [](const ::testing::TestParamInfo<NotAskedCase> &test) {
                             return caseName(test.param.what);
                         });

TEST_F(NameEntry, TheScoreShownAsTheGameEndsIsTheOneAskedAboutAndEntered)
{
    endWithLatePoints(1000);
    ASSERT_EQ(game->gameState, 2);
    // Proves that the late points did arrive. Without them the checks on 1000 below would pass
    // whatever the game did.
    ASSERT_GT(game->score, 1000);
    EXPECT_EQ(std::wstring(game->scoreText->getText()), L"1000") << "the HUD keeps the score it showed";
    // The game-over screen's result names it; the prompt asks for the name.
    const std::wstring result = game->gameOverPanel ? game->gameOverPanel->result->getText() : L"";
    // Found at 0 means that the result begins with it, and the blank after the number keeps 10005
    // from passing for 1000. If there is no panel the text stays blank and the check fails instead
    // of reading through null.
    EXPECT_EQ(result.find(L"SCORE 1000 "), 0u) << std::string(result.begin(), result.end());
    type(irr::KEY_RETURN);
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].score, 1000);
    // The rock count belongs to the same moment as the score, so it stays at the 7 set before the
    // end.
    EXPECT_EQ(saved().entries()[0].rocks, 7);
}

// The test for a place in the table takes the score shown as the game ends:
// one that only the late points would lift above the tenth entry is not asked for.
TEST_F(NameEntry, AScoreOnlyTheLatePointsWouldLiftIntoTheTableIsNotAskedFor)
{
    // Scores from 1050 to 1059: 1000 falls short of the lowest, while the score with the late
    // points would beat it.
    std::string table = "<highscores>";
    for (int i = 0; i < 10; ++i)
        table +=
            "<entry name=\"x\" score=\"" + std::to_string(1050 + i) + "\" rocks=\"1\" date=\"2026-01-01\"/>";
    dir->write("highscores.xml", table + "</highscores>");
    endWithLatePoints(1000);
    // Makes sure that the late points alone would have been enough, or the refusal below would
    // prove nothing.
    ASSERT_GT(game->score, 1050);
    EXPECT_FALSE(game->pendingEntry.enteringName);
    run(3000);
    EXPECT_EQ(game->gameState, 0);
    // The file lists 1050 first, but loaded tables run from best to worst, so back() is the lowest
    // entry. Had the game entered its score, 1050 would have been pushed out.
    EXPECT_EQ(saved().entries().back().score, 1050);
}

TEST_F(NameEntry, AKeyHeldAsTheGameEndsTypesNothingUntilPressedAgain)
{
    startGame();
    playAndScore(300);
    hold(irr::KEY_KEY_Z, L'z'); // fire held, as the game is played
    run(64);
    press(irr::KEY_ESCAPE);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    const std::wstring offered(game->namePrompt->offeredName.begin(), game->namePrompt->offeredName.end());
    // Presses with no release between them are what a held key sends. Twelve would be enough to
    // fill the whole name with z.
    for (int i = 0; i < 12; ++i) {
        hold(irr::KEY_KEY_Z, L'z'); // its repeats
        run(16);
    }
    // The newline before the name and the cursor after it pin both ends, so one z added or put in
    // its place is noticed.
    EXPECT_NE(prompt().find(L"\n" + offered + L"_"), std::wstring::npos)
        << std::string(prompt().begin(), prompt().end());
    keyUp(irr::KEY_KEY_Z);
    run(16);
    type(irr::KEY_KEY_Z, L'z');
    type(irr::KEY_RETURN);
    // No run is needed before this: the entry goes to the file when Enter is given, even though
    // the picture still has time left.
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, "z") << "pressed again, it is a letter";
}

// keys leaves the prompt in some state, and offered tells which name that state should save.
struct ClosedCase {
    const char *what;
    void (*keys)(NameEntry &);
    bool offered; // else "Al"
};
const ClosedCase closedCases[] = {
    {"nothing typed", [](NameEntry &) {}, true},
    {"a name typed", [](NameEntry &t) { t.typeText("Al"); }, false},
    {"the name erased", [](NameEntry &t) { t.erase(20); }, true},
};
class NameEntryClosed : public NameEntry, public ::testing::WithParamInterface<ClosedCase>
{
};

TEST_P(NameEntryClosed, ClosingTheProgramAtThePromptEntersTheNameAsItStands)
{
    const ClosedCase &c = GetParam();
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    c.keys(*this);
    // Has to be read before session.reset(), which takes the game and its prompt away.
    const std::string offered = game->namePrompt->offeredName;
    // The window's close button, or any other way the device is closed.
    device->closeDevice();
    EXPECT_FALSE(device->run());
    // The game goes with its session, so the pointer is cleared as well. The file is looked at
    // after that, when shutting down has had its chance to save.
    session.reset();
    game = nullptr;
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, c.offered ? offered : "Al");
    EXPECT_EQ(saved().entries()[0].score, 300);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryClosed, ::testing::ValuesIn(closedCases),
                         [](const ::testing::TestParamInfo<ClosedCase> &test) {
                             return caseName(test.param.what);
                         });

class NameEntryTwoGames : public NameEntry, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NameEntryTwoGames, TwoGamesInOneFolderKeepBothScores)
{
    const bool otherFirst = GetParam();
    dir->linkGameFiles();
    // ready carries one byte from the other game to this one, go one byte back. Both sides close
    // the ends they do not use: a read then returns 0 if the partner dies, instead of waiting
    // forever.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    // Forked before either game is started, so that each process builds its own and they share
    // nothing but the folder and the pipes.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other game, a process of its own in the same folder: to its
        // prompt, then its name when told.
        ::close(ready[0]);
        ::close(go[1]);
        startGame(false);
        playAndScore(610);
        press(irr::KEY_ESCAPE);
        // Reports whether the prompt came up, then blocks until this test says that the name may
        // be given.
        char c = game->pendingEntry.enteringName ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(go[0], &c, 1);
        erase(20);
        typeText("BBB");
        type(irr::KEY_RETURN);
        bool entered = false;
        const HighScores table = saved();
        // Searches by name and score, since the entry's place depends on whether the 650 is
        // already in the file. The result leaves through _exit, which ends the child without
        // running the rest of the tests or the parent's exit handlers.
        for (const HighScore &e : table.entries())
            entered = entered || (e.name == "BBB" && e.score == 610);
        ::_exit(entered ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    startGame(false);
    playAndScore(650);
    press(irr::KEY_ESCAPE);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    char c = 0;
    // Waits for the other game to reach its prompt. From here on both hold a table read before
    // either score was saved, so a game that wrote back its own copy would lose the other's entry.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y') << "both games have read the table and ask for a name";
    int status = -1;
    // Waiting for the child to end, not just telling it to go on, is what fixes the order of the
    // two saves.
    if (otherFirst) {
        (void)!::write(go[1], &c, 1);
        ::waitpid(other, &status, 0);
    }
    erase(20);
    typeText("AAA");
    type(irr::KEY_RETURN);
    if (!otherFirst) {
        (void)!::write(go[1], &c, 1);
        ::waitpid(other, &status, 0);
    }
    ::close(ready[0]);
    ::close(go[1]);
    // status starts at -1 and is filled by waitpid; a child killed by a signal fails the first
    // half of the test.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game entered its score";
    const HighScores table = saved();
    // Best score first, whichever game saved first.
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[0].name, "AAA");
    EXPECT_EQ(table.entries()[0].score, 650);
    EXPECT_EQ(table.entries()[1].name, "BBB");
    EXPECT_EQ(table.entries()[1].score, 610);
    run(3000);
    ASSERT_TRUE(menuUp());
    // The game merges with the file as it saves. Entering second it finds 610 there and shows two
    // rows; entering first it has its own row, and what the other adds later is on disk only.
    EXPECT_EQ(game->scoreBoard->rowsShown(), otherFirst ? 2u : 1u) << "the menu shows the table as merged";
    EXPECT_EQ(game->scoreTables.marked(), 0);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryTwoGames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &test) {
                             return test.param ? "TheOtherGamesNameFirst" : "ThisGamesNameFirst";
                         });

// The prompt is up past the picture's two seconds, so the name brings
// the menu back in the frame it is given.
struct KeysTypedCase {
    // key is the menu key under test, the last letter typed. N and C are to start a classic game
    // on a fresh press, S a storm game.
    const char *what;
    irr::EKEY_CODE key;
    void (*keys)(NameEntry &);
};
const KeysTypedCase keysTypedCases[] = {
    {"Jon, Enter with N still down", irr::KEY_KEY_N,
     [](NameEntry &t) { t.enterHolding("Jo", irr::KEY_KEY_N, L'n'); }},
    {"Jon, N and Enter in one frame", irr::KEY_KEY_N,
     [](NameEntry &t) {
         // Press and release of both keys are queued with no frame between them, so the single
         // run(16) handles them together. The menu then opens in a frame that has also seen N go
         // down.
         t.typeText("Jo");
         t.hold(irr::KEY_KEY_N, L'n');
         t.keyUp(irr::KEY_KEY_N);
         t.hold(irr::KEY_RETURN, L'\r');
         t.keyUp(irr::KEY_RETURN);
         t.run(16);
     }},
    {"Mac, Enter with C still down", irr::KEY_KEY_C,
     [](NameEntry &t) { t.enterHolding("Ma", irr::KEY_KEY_C, L'c'); }},
    {"Gus, Enter with S still down", irr::KEY_KEY_S,
     [](NameEntry &t) { t.enterHolding("Gu", irr::KEY_KEY_S, L's'); }},
    {"N typed after Escape in one frame", irr::KEY_KEY_N,
     [](NameEntry &t) {
         // Escape settles the name, so the N behind it is no longer a letter for the prompt, and
         // it must not reach the menu as a command either.
         t.hold(irr::KEY_ESCAPE, 27);
         t.keyUp(irr::KEY_ESCAPE);
         t.hold(irr::KEY_KEY_N, L'n');
         t.run(16);
     }},
    {"S typed after Escape, held", irr::KEY_KEY_S,
     [](NameEntry &t) {
         t.hold(irr::KEY_ESCAPE, 27);
         t.keyUp(irr::KEY_ESCAPE);
         t.hold(irr::KEY_KEY_S, L's');
         t.keyUp(irr::KEY_KEY_S);
         // Pressed a second time before the frame runs, and left down: even this newer press
         // belongs to the time before the menu.
         t.hold(irr::KEY_KEY_S, L's');
         t.run(16);
     }},
};
class NameEntryKeysTyped : public NameEntry, public ::testing::WithParamInterface<KeysTypedCase>
{
};

TEST_P(NameEntryKeysTyped, KeysTypedIntoTheNameStartNothingUntilPressedAgain)
{
    const KeysTypedCase &c = GetParam();
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    // Takes the game past the picture's two seconds, so that the menu comes back at once and could
    // still see the key that is down.
    run(2500);
    c.keys(*this);
    run(500);
    EXPECT_EQ(game->gameState, 0) << "the name starts no game";
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(game->scoreTables.marked(), 0) << "the menu shows the entry marked";
    ASSERT_EQ(saved().entries().size(), 1u);
    // In some cases the key is still held and in others it is up already; either way it is up for
    // certain before the fresh press below.
    keyUp(c.key);
    run(100);
    EXPECT_EQ(game->gameState, 0) << "letting go of it starts none either";
    press(c.key);
    EXPECT_EQ(game->gameState, 1) << "pressed again, it starts a game";
    // Also shows that the key kept its own meaning: S leads to storm mode, N and C to classic.
    EXPECT_EQ(game->modeState.mode, c.key == irr::KEY_KEY_S ? stormMode : classicMode);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryKeysTyped, ::testing::ValuesIn(keysTypedCases),
                         [](const ::testing::TestParamInfo<KeysTypedCase> &test) {
                             return caseName(test.param.what);
                         });

TEST_F(NameEntry, ACharacterTheFontCannotShowIsIgnoredWhateverKeyBringsIt)
{
    // The engine names a key it has no code for by the X key code that
    // brought it: "é" typed through a spare key code comes as Backspace's
    // code with its own character.
    endWithEscape(300);
    // Trace: the first Backspace carries é and is ignored, the second carries its own character
    // and takes the t, which leaves "roo". If the key code alone counted, two letters would go and
    // "ro" be saved.
    typeText("root");
    type(irr::KEY_BACK, L'\x00e9');
    type(irr::KEY_RETURN, L'\x00e9');
    EXPECT_TRUE(game->pendingEntry.enteringName) << "nor is it Enter";
    type(irr::KEY_BACK, L'\b');
    type(irr::KEY_RETURN, L'\r');
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, "roo") << "the keys themselves still erase and confirm";
}

// meanwhile replaces highscores.xml during play, after the game has started with another state of
// the table. asked tells whether 300 points enter the table as it then stands.
struct TableOnDiskCase {
    const char *what;
    std::string atStart, meanwhile;
    bool asked;
};
const TableOnDiskCase tableOnDiskCases[] = {
    {"another game filled the table", "", fullTable(5000), false},
    {"the table emptied", fullTable(5000), "<highscores/>", true},
};
class NameEntryTableOnDisk : public NameEntry, public ::testing::WithParamInterface<TableOnDiskCase>
{
};

TEST_P(NameEntryTableOnDisk, TheTableAsTheFileHoldsItWhenTheGameEndsDecides)
{
    const TableOnDiskCase &c = GetParam();
    if (!c.atStart.empty())
        dir->write("highscores.xml", c.atStart);
    startGame();
    playAndScore(300);
    // Written between the start and the end of the game, so a decision made from the table in
    // memory would come out the wrong way round in both cases.
    dir->write("highscores.xml", c.meanwhile);
    press(irr::KEY_ESCAPE);
    ASSERT_EQ(game->gameState, 2);
    EXPECT_EQ(game->pendingEntry.enteringName, c.asked);
    if (c.asked)
        type(irr::KEY_RETURN);
    run(2500);
    ASSERT_TRUE(menuUp());
    EXPECT_EQ(game->scoreTables.marked(), c.asked ? 0 : -1);
    EXPECT_EQ(saved().entries().size(), c.asked ? 1u : 10u);
    // The copy in memory must follow the file as well, also when no name was asked for and nothing
    // was saved.
    EXPECT_EQ(game->scoreTables.of(classicMode).entries().size(), c.asked ? 1u : 10u)
        << "the menu shows the table as the file holds it";
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryTableOnDisk, ::testing::ValuesIn(tableOnDiskCases),
                         [](const ::testing::TestParamInfo<TableOnDiskCase> &test) {
                             return caseName(test.param.what);
                         });

TEST_F(NameEntry, AnEntryTheTableNoLongerTakesIsSaidSoOnThePrompt)
{
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    // Past the picture's two seconds, so the time the notice stays up below is counted from Enter
    // and not from the end of the game.
    run(3000);
    // Another game fills the table while the name is typed.
    dir->write("highscores.xml", fullTable(5000));
    typeText("Al");
    type(irr::KEY_RETURN);
    EXPECT_FALSE(game->pendingEntry.enteringName);
    EXPECT_NE(prompt().find(L"NO LONGER A HIGH SCORE: 300"), std::wstring::npos)
        << std::string(prompt().begin(), prompt().end());
    // Compared as text, so even a rewrite with the same entries would show.
    EXPECT_EQ(dir->read("highscores.xml"), fullTable(5000)) << "nothing written";
    // Enter took 32 ms, so this reaches about 1932 ms after it, just short of two seconds; the 200
    // below go past them.
    run(1900);
    EXPECT_EQ(game->gameState, 2) << "the reason stands two seconds";
    EXPECT_NE(prompt().find(L"NO LONGER"), std::wstring::npos);
    run(200);
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(prompt(), L"");
    EXPECT_EQ(game->scoreTables.marked(), -1);
}

TEST_F(NameEntry, AFailedSaveIsToldAndNotMarked)
{
    // Five entries leave room, so the prompt comes up for 300. As written here they take 335
    // bytes, which is already more than the 200 allowed further down.
    const std::string five = tableOf(5, 1000);
    dir->write("highscores.xml", five);
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    run(3000);
    std::string said;
    {
        // Writes beyond a few bytes fail, as on a full disk: room for the
        // line on standard error (captured in a file), not for the table.
        const FileSizeLimit fullDisk(200);
        testing::internal::CaptureStderr();
        type(irr::KEY_RETURN);
        said = testing::internal::GetCapturedStderr();
    }

    // The failed write must leave the old table whole, not cut short.
    EXPECT_EQ(dir->read("highscores.xml"), five);
    EXPECT_EQ(gameLineCount(said), 1) << said;
    EXPECT_NE(said.find("without the entry for 300"), std::string::npos) << said;
    run(100);
    ASSERT_TRUE(menuUp());
    EXPECT_EQ(game->scoreTables.marked(), -1) << "no entry marked that is not on disk";
    EXPECT_EQ(game->scoreTables.of(classicMode).entries().size(), 5u)
        << "the menu shows the table as it is on disk";
}

// heldFor is how long the loop lets the lock stand, and toldBusy whether that outlasts the game's
// own patience of five seconds and brings a line on standard error.
struct OtherLockCase {
    const char *what;
    irr::u32 heldFor; // game time after Enter
    bool toldBusy;
};

class NameEntryOtherLock : public NameEntry, public ::testing::WithParamInterface<OtherLockCase>
{
};

TEST_P(NameEntryOtherLock, ALockAnotherProgramKeepsDoesNotStopTheFrames)
{
    const OtherLockCase &c = GetParam();
    endWithEscape(300);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    run(3000);
    // Held through a pointer so that the test can let go in the middle with reset().
    auto other = std::make_unique<FileLock>(HighScoresFile(modeTableNames()).lockPath(), 0);
    ASSERT_TRUE(other->held());
    testing::internal::CaptureStderr();
    typeText("Al");
    type(irr::KEY_RETURN);
    // Enter was typed as two frames of 16 ms, so this is the moment it went down.
    const irr::u32 given = now - 32;
    EXPECT_FALSE(std::filesystem::exists("highscores.xml")) << "nothing waited for before the next frame";
    EXPECT_TRUE(game->pendingEntry.enteringName);
    EXPECT_NE(prompt().find(L"Waiting for another game"), std::wstring::npos)
        << std::string(prompt().begin(), prompt().end());
    // No table has been written before in this test, so the file appearing is the sign of the
    // save. The short case runs out at 1000 ms without it, the long one stops near 5000, well
    // before its 6000.
    while (now < given + c.heldFor && !std::filesystem::exists("highscores.xml"))
        run(16);
    if (c.toldBusy) {
        EXPECT_TRUE(std::filesystem::exists("highscores.xml")) << "written without the lock after its wait";
        EXPECT_GE(now, given + 5000);
        EXPECT_LE(now, given + 5100);
    } else {
        EXPECT_FALSE(std::filesystem::exists("highscores.xml"));
        EXPECT_TRUE(game->pendingEntry.enteringName) << "the prompt stays while the entry waits";
        other.reset();
        // One frame after the lock is free is enough: the waiting entry is tried again from frame
        // to frame.
        run(16);
    }
    other.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameLineCount(said), c.toldBusy ? 1 : 0) << said;
    ASSERT_EQ(saved().entries().size(), 1u);
    EXPECT_EQ(saved().entries()[0].name, "Al");
    EXPECT_FALSE(game->pendingEntry.enteringName);
    run(100);
    EXPECT_TRUE(menuUp());
    EXPECT_EQ(game->scoreTables.marked(), 0);
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryOtherLock,
                         ::testing::Values(OtherLockCase{"let go after a second", 1000, false},
                                           OtherLockCase{"kept past the limit", 6000, true}),
                         [](const ::testing::TestParamInfo<OtherLockCase> &test) {
                             return caseName(test.param.what);
                         });

// heldFor is how long the lock is kept, and lines how many messages are expected: one when it is
// let go in time, two when the wait runs out.
struct BrokenTableCase {
    const char *what;
    irr::u32 heldFor;
    int lines; // the table kept aside, and the busy lock
};

class NameEntryBrokenTable : public NameEntry, public ::testing::WithParamInterface<BrokenTableCase>
{
};

TEST_P(NameEntryBrokenTable, ABrokenTableWaitsForTheLockOverFramesNotBeforeTheFirst)
{
    const BrokenTableCase &c = GetParam();
    dir->write("highscores.xml", "not a table");
    auto other = std::make_unique<FileLock>(HighScoresFile(modeTableNames()).lockPath(), 0);
    ASSERT_TRUE(other->held());
    testing::internal::CaptureStderr();
    startGame();
    const irr::u32 start = now;
    // The first frame must come with the lock still taken, with the menu up and the broken file
    // left where it is.
    run(16);
    EXPECT_FALSE(std::filesystem::exists("highscores.xml.bad")) << "not moved aside without the lock";
    EXPECT_TRUE(menuUp());
    while (now < start + c.heldFor && !std::filesystem::exists("highscores.xml.bad"))
        run(16);
    // Two lines stand for the case in which the lock outlasts the wait: the file is then moved
    // aside without it, after five seconds and a little for the frames.
    if (c.lines == 2) {
        EXPECT_TRUE(std::filesystem::exists("highscores.xml.bad"));
        EXPECT_GE(now, start + 5000);
        EXPECT_LE(now, start + 5100);
    } else {
        EXPECT_FALSE(std::filesystem::exists("highscores.xml.bad"));
        other.reset();
        run(16);
    }
    other.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(gameLineCount(said), c.lines) << said;
    // The broken file is kept word for word under its new name, so what was in it is not lost, and
    // the game goes on with an empty table.
    EXPECT_EQ(dir->read("highscores.xml.bad"), "not a table");
    EXPECT_TRUE(game->scoreTables.of(classicMode).empty());
}

INSTANTIATE_TEST_SUITE_P(NameEntry, NameEntryBrokenTable,
                         ::testing::Values(BrokenTableCase{"let go after a second", 1000, 1},
                                           BrokenTableCase{"kept past the limit", 6000, 2}),
                         [](const ::testing::TestParamInfo<BrokenTableCase> &test) {
                             return caseName(test.param.what);
                         });
