// The options screen, driven by keys, by the gamepad and by GUI events: what
// it shows, what it writes to settings.xml and the volumes heard meanwhile.
#include "harness.h"
#include "settings_file.h"

#include "ui/OptionsScreen.h"
#include "ui/layout.h"
#include "ui/menu_ids.h"
#include "ui/options_rows.h"
#include "ui/size_choices.h"

#include <cstdlib>
#include <string>

class Options : public GameTest
{
  protected:
    // The environment belongs to the whole process, so the value of DISPLAY is kept here for
    // TearDown to put back. With none set, savedDisplay stays empty and nothing is restored.
    void SetUp() override
    {
        GameTest::SetUp();
        // The sizes on offer follow the X screen where there is one: none here.
        if (const char *display = std::getenv("DISPLAY"))
            savedDisplay = display;
        ::unsetenv("DISPLAY");
    }
    // The base class winds up first, while DISPLAY is still unset, and the variable comes back
    // after that.
    void TearDown() override
    {
        GameTest::TearDown();
        if (!savedDisplay.empty())
            ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    }

    // The screen's frames come at the test's own times, paused game or not.
    void nextFrame() override { frame(now += 16); }
    bool optionsUp() const { return element(backButtonId) != nullptr; }
    bool menuShown() const { return element(newGameButtonId) && element(newGameButtonId)->isVisible(); }
    std::wstring textOf(irr::s32 id) const { return element(id)->getText(); }
    irr::gui::IGUIScrollBar *slider(irr::s32 id) const
    {
        return static_cast<irr::gui::IGUIScrollBar *>(element(id));
    }
    // A slider dragged with the mouse: the engine moves it and says so.
    void drag(irr::s32 id, irr::s32 pos)
    {
        slider(id)->setPos(pos);
        receiver->OnEvent(guiEvent(element(id), irr::gui::EGET_SCROLL_BAR_CHANGED));
        frame(now += 16);
    }

    std::string savedDisplay;
    // The time handed to frame. It is raised before each use and never set back within a test, so
    // the first frame runs at 16.
    irr::u32 now = 0;
};

TEST_F(Options, OpenedByItsButtonOrOAndLeftByBackOrEscapeIntoTheMenu)
{
    startGame();
    frame(now += 16);
    const irr::core::rect<irr::s32> below = element(quitButtonId)->getAbsolutePosition();
    EXPECT_EQ(
        element(optionsButtonId)->getAbsolutePosition(),
        irr::core::rect<irr::s32>(160, below.UpperLeftCorner.Y + 60, 306, below.LowerRightCorner.Y + 60))
        << "below the column of New Game, Controls and Quit, which keep their places";

    struct Way {
        const char *name;
        std::function<void()> open, leave;
    };
    const Way ways[] = {
        {"button, Back button",
         [this] {
             clickButton(optionsButtonId);
             frame(now += 16);
         },
         [this] {
             clickButton(backButtonId);
             frame(now += 16);
         }},
        {"O, Escape", [this] { tap(irr::KEY_KEY_O); }, [this] { tap(irr::KEY_ESCAPE); }},
        {"O, Enter on Back", [this] { tap(irr::KEY_KEY_O); },
         [this] {
             tap(irr::KEY_UP); // round from the first row to the last
             tap(irr::KEY_RETURN);
         }},
        {"pad down to Options and its first button, second button",
         [this] {
             for (int i = 0; i < 4; ++i) // past Storm, Controls and Quit
                 padTap(0, 18000);
             padTap(1u);
         },
         [this] { padTap(1u << 1); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        way.open();
        ASSERT_TRUE(optionsUp());
        EXPECT_FALSE(menuShown()) << "the screen takes the menu's place";
        EXPECT_EQ(game->gameState, 0);
        way.leave();
        EXPECT_FALSE(optionsUp());
        EXPECT_TRUE(menuShown());
        EXPECT_EQ(game->gameState, 0) << "no game started on the way";
        EXPECT_TRUE(device->run()) << "Escape on the screen never closes the program";
    }

    // An Escape held from the screen into the menu is no quit key there either.
    tap(irr::KEY_KEY_O);
    keyDown(irr::KEY_ESCAPE);
    frame(now += 16);
    EXPECT_FALSE(optionsUp());
    frame(now += 16);
    keyUp(irr::KEY_ESCAPE);
    frame(now += 16);
    EXPECT_TRUE(device->run());
    tap(irr::KEY_ESCAPE);
    EXPECT_FALSE(device->run()) << "the next Escape in the menu closes the program, as always";
}

TEST_F(Options, KeysSetEveryValueAndTheFileHoldsThemInTheUsualLayout)
{
    startGame(true, 1024, 768);
    frame(now += 16);
    const std::string before = dir->read("settings.xml");
    ASSERT_EQ(before, settingsDocument({"1024", "768", "true", "opengl", "0.500000", "0.150000"}));

    tap(irr::KEY_KEY_O);
    ASSERT_TRUE(optionsUp());
    EXPECT_EQ(textOf(windowModeId), L"In a window");
    EXPECT_EQ(textOf(windowSizeId), L"1024 x 768");
    EXPECT_EQ(textOf(rendererId), L"OpenGL");
    EXPECT_EQ(slider(soundVolumeId)->getPos(), 50);
    EXPECT_EQ(slider(musicVolumeId)->getPos(), 15);

    tap(irr::KEY_RIGHT);
    tap(irr::KEY_RIGHT);
    tap(irr::KEY_DOWN);
    for (int i = 0; i < 4; ++i)
        tap(irr::KEY_LEFT); // past the bottom
    tap(irr::KEY_DOWN);
    tap(irr::KEY_RETURN);
    tap(irr::KEY_DOWN);
    tap(irr::KEY_LEFT); // 800 x 600 is always offered
    tap(irr::KEY_DOWN);
    tap(irr::KEY_LEFT);
    EXPECT_EQ(slider(soundVolumeId)->getPos(), 60);
    EXPECT_EQ(slider(musicVolumeId)->getPos(), 0);
    EXPECT_EQ(textOf(windowModeId), L"Full screen");
    EXPECT_EQ(textOf(windowSizeId), L"800 x 600");
    EXPECT_EQ(textOf(rendererId), L"Burning's Video");
    EXPECT_EQ(dir->read("settings.xml"), before) << "written when the screen is left, not before";
    EXPECT_EQ(game->screenWidth, 1024) << "the window waits for the next start";

    tap(irr::KEY_ESCAPE);
    EXPECT_EQ(dir->read("settings.xml"),
              settingsDocument({"800", "600", "false", "software2", "0.600000", "0.000000"}));
    const Settings read;
    EXPECT_EQ(read.windowWidth, 800);
    EXPECT_EQ(read.windowHeight, 600);
    EXPECT_EQ(read.windowed, 0);
    EXPECT_EQ(read.renderer, "software2");
    EXPECT_FLOAT_EQ(read.soundVolume, 0.6f);
    EXPECT_FLOAT_EQ(read.musicVolume, 0.0f);

    // Opened again, it shows what it wrote; left untouched, it writes the same bytes.
    const std::string written = dir->read("settings.xml");
    tap(irr::KEY_KEY_O);
    EXPECT_EQ(textOf(rendererId), L"Burning's Video");
    EXPECT_EQ(textOf(windowSizeId), L"800 x 600");
    tap(irr::KEY_ESCAPE);
    EXPECT_EQ(dir->read("settings.xml"), written);
}

TEST_F(Options, UntouchedValuesKeepTheirExactText)
{
    // Values the screen would not make itself: a volume between its steps, a
    // renderer text that starts OpenGL.
    writeSettingsFile(dir->path(), {"1024", "768", "true", "directx", "0.123457", "0.987000"});
    dir->linkGameFiles();
    Settings settings;
    irr::IrrlichtDevice *created = createNullDevice(receiver.get(), 1024, 768);
    ASSERT_NE(created, nullptr);
    session = std::make_unique<GameSession>(created, receiver.get(), settings, clock);
    game = &session->game();
    frame(now += 16);
    const std::string before = dir->read("settings.xml");
    tap(irr::KEY_KEY_O);
    EXPECT_EQ(textOf(rendererId), L"OpenGL");
    EXPECT_EQ(slider(soundVolumeId)->getPos(), 12);
    tap(irr::KEY_ESCAPE);
    EXPECT_EQ(dir->read("settings.xml"), before);
}

TEST_F(Options, GuiEventsSetTheValuesAndTheVolumesAreHeardAtOnce)
{
    startGame();
    frame(now += 16);
    ASSERT_NE(game->sfx.musicSource, nullptr) << "the sound files and the wave output are there";
    clickButton(optionsButtonId);
    frame(now += 16);
    ASSERT_TRUE(optionsUp());
    EXPECT_FALSE(game->sfx.musicSource->isPlaying()) << "no music before the first game";

    // The music's level follows the slider as it moves.
    drag(musicVolumeId, 40);
    EXPECT_TRUE(game->sfx.musicSource->isPlaying()) << "started, so that the new level is heard";
    EXPECT_FLOAT_EQ(game->sfx.musicSource->getVolume(), 0.4f);
    drag(musicVolumeId, 70);
    EXPECT_FLOAT_EQ(game->sfx.musicSource->getVolume(), 0.7f);

    // The sound's: a sample explosion once the slider is let go.
    mouseButton(irr::EMIE_LMOUSE_PRESSED_DOWN);
    drag(soundVolumeId, 90);
    drag(soundVolumeId, 80);
    EXPECT_TRUE(game->sfx.explosionSources.empty()) << "nothing while the slider is held";
    EXPECT_FLOAT_EQ(game->sfx.youDieSource->getVolume(), 0.24f);
    mouseButton(irr::EMIE_LMOUSE_LEFT_UP);
    frame(now += 16);
    ASSERT_EQ(game->sfx.explosionSources.size(), 1u);
    EXPECT_TRUE(game->sfx.explosionSources.front()->isPlaying());
    EXPECT_FLOAT_EQ(game->sfx.explosionSources.front()->getVolume(), 0.8f);
    frame(now += 16);
    EXPECT_EQ(game->sfx.explosionSources.size(), 1u) << "one sample for one let-go";

    // A key's steps: the sample once the key is up.
    tap(irr::KEY_LEFT);
    EXPECT_FLOAT_EQ(game->sfx.explosionSources.front()->getVolume(), 0.75f);

    // The choices cycle with clicks, round from the last to the first.
    for (int i = 0; i < 4; ++i)
        clickButton(rendererId);
    clickButton(windowModeId);
    frame(now += 16);
    EXPECT_EQ(textOf(rendererId), L"Software (basic)");
    EXPECT_EQ(textOf(windowModeId), L"Full screen");
    clickButton(backButtonId);
    frame(now += 16);
    EXPECT_FALSE(optionsUp());
    EXPECT_EQ(dir->read("settings.xml"),
              settingsDocument({"800", "600", "false", "software", "0.750000", "0.700000"}));
    EXPECT_FLOAT_EQ(game->settings.soundVolume, 0.75f);

    // The next game's sounds keep the levels.
    tap(irr::KEY_KEY_N);
    EXPECT_EQ(game->gameState, 1);
    EXPECT_FLOAT_EQ(game->sfx.musicSource->getVolume(), 0.7f);
}

// Before the first game the music slider plays the music only while the
// options screen is up: it stops when the screen closes, and the first game
// starts it as ever. Once a game has begun it plays on behind every screen.
TEST_F(Options, TheMusicSliderPlaysTheMusicOnlyUntilTheScreenCloses)
{
    startGame();
    frame(now += 16);
    ASSERT_NE(game->sfx.musicSource, nullptr) << "the sound files and the wave output are there";
    cAudio::IAudioSource &music = *game->sfx.musicSource;
    auto heard = [&music] { return music.isPlaying() && !music.isPaused(); };
    for (const irr::EKEY_CODE leave : {irr::KEY_ESCAPE, irr::KEY_KEY_CODES_COUNT}) {
        SCOPED_TRACE(leave == irr::KEY_ESCAPE ? "left with Esc" : "left with Back");
        clickButton(optionsButtonId);
        frame(now += 16);
        ASSERT_TRUE(optionsUp());
        drag(musicVolumeId, leave == irr::KEY_ESCAPE ? 40 : 55);
        EXPECT_TRUE(heard()) << "the slider's level is heard while it moves";
        if (leave == irr::KEY_ESCAPE)
            tap(irr::KEY_ESCAPE);
        else
            clickButton(backButtonId);
        frame(now += 16);
        ASSERT_FALSE(optionsUp());
        EXPECT_FALSE(heard()) << "no music behind the title menu before the first game";
        frame(now += 1000);
        EXPECT_FALSE(heard());
    }

    tap(irr::KEY_KEY_N);
    ASSERT_EQ(game->gameState, 1);
    EXPECT_TRUE(heard()) << "the first game starts the music";
    keyDown(irr::KEY_ESCAPE);
    frame(now += 16);
    keyUp(irr::KEY_ESCAPE);
    framesUntil(now + 16, now + 2400);
    now += 2400;
    ASSERT_EQ(game->gameState, 0);
    clickButton(optionsButtonId);
    frame(now += 16);
    drag(musicVolumeId, 60);
    clickButton(backButtonId);
    frame(now += 16);
    EXPECT_TRUE(heard()) << "after a game the music plays on behind the menu";
}

TEST_F(Options, TheMenuKeysChooseItsButtons)
{
    startGame();
    frame(now += 16);
    // From New Game the first Down reaches Storm and the second Controls. The two Ups further on
    // retrace the same steps.
    tap(irr::KEY_DOWN);
    tap(irr::KEY_DOWN);
    tap(irr::KEY_RETURN);
    EXPECT_TRUE(game->controlsShown) << "Down past Storm, Enter: the controls";
    EXPECT_EQ(game->gameState, 0);
    tap(irr::KEY_UP);
    tap(irr::KEY_UP);
    tap(irr::KEY_RETURN);
    EXPECT_EQ(game->gameState, 1) << "Up to New Game, Enter: a new game";
}

namespace
{

using Size = irr::core::dimension2d<irr::u32>;

// A mode list with contents chosen by the test. The depths are a fixed 24, and the query for a
// size between two bounds ignores them and answers with the desktop's size.
class ListedModes : public irr::video::IVideoModeList
{
  public:
    ListedModes(std::vector<Size> modes, Size desktop) : modes_(std::move(modes)), desktop_(desktop) {}
    irr::s32 getVideoModeCount() const override { return static_cast<irr::s32>(modes_.size()); }
    // No range check: i must lie from 0 to one below getVideoModeCount().
    Size getVideoModeResolution(irr::s32 i) const override { return modes_[static_cast<std::size_t>(i)]; }
    Size getVideoModeResolution(const Size &, const Size &) const override { return desktop_; }
    irr::s32 getVideoModeDepth(irr::s32) const override { return 24; }
    const Size &getDesktopResolution() const override { return desktop_; }
    irr::s32 getDesktopDepth() const override { return 24; }

  private:
    std::vector<Size> modes_;
    Size desktop_;
};

} // namespace

TEST(WindowSizeChoices, ListedModesOrTheCommonSizesThatFit)
{
    struct Case {
        const char *what;
        std::vector<Size> modes;
        // A desktop or screen of 0 by 0 means that its size is unknown.
        Size desktop, current, screen;
        std::vector<Size> offered;
    };
    // The offers are in order of width, which puts 1001 x 333 between 800 x 600 and 1280 x 720. In
    // the fourth case the desktop of 1024 x 768 takes the place of the unknown screen, so 1280 x
    // 720 is left out as too wide.
    const Case cases[] = {
        {"the engine's modes, each once, with 800 x 600 and the desktop",
         {{1920, 1080}, {1280, 720}, {1920, 1080}, {640, 480}},
         {1920, 1080},
         {1280, 720},
         {1920, 1080},
         {{640, 480}, {800, 600}, {1280, 720}, {1920, 1080}}},
        {"a size of the user's own stays on offer",
         {{1280, 720}},
         {1280, 720},
         {1001, 333},
         {1280, 720},
         {{800, 600}, {1001, 333}, {1280, 720}}},
        {"no modes listed: the common sizes no larger than the screen",
         {},
         {1366, 768},
         {800, 600},
         {1366, 768},
         {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1366, 768}}},
        {"no modes and no screen to be told: the desktop's size bounds them",
         {},
         {1024, 768},
         {1024, 768},
         {0, 0},
         {{640, 480}, {800, 600}, {1024, 768}}},
        {"nothing known at all", {}, {0, 0}, {800, 600}, {0, 0}, {{800, 600}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Lives on the stack although the engine's type is reference counted, so the function
        // under test must not drop it.
        ListedModes modes(c.modes, c.desktop);
        // Comparing whole vectors checks the order and the absence of duplicates along with the
        // sizes.
        EXPECT_EQ(windowSizeChoices(&modes, c.current, c.screen), c.offered);
    }
}

// However the program ends with the screen up (its window closed, or a quit
// signal, which ends it the same way), what the screen shows is written as
// leaving it would, over the title menu and over a paused game alike.
class OptionsKept : public Options, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OptionsKept, WhenTheProgramEndsWithTheScreenUp)
{
    const bool overPause = GetParam();
    if (overPause) {
        startPlaying();
        now = 1000;
        frame(now);
        tap(irr::KEY_KEY_P);
        ASSERT_TRUE(game->Paused());
        clickButton(pauseOptionsButtonId);
        frame(now += 16);
    } else {
        startGame();
        frame(now += 16);
        tap(irr::KEY_KEY_O);
    }
    ASSERT_TRUE(optionsUp());
    tap(irr::KEY_RIGHT); // sound 55 %
    tap(irr::KEY_DOWN);
    tap(irr::KEY_LEFT); // music 10 %
    if (!overPause) {
        tap(irr::KEY_DOWN);
        tap(irr::KEY_RETURN); // full screen
    }
    device->closeDevice();
    EXPECT_FALSE(device->run());
    session.reset();
    game = nullptr;
    device = nullptr;
    EXPECT_EQ(dir->read("settings.xml"), settingsDocument({"800", "600", overPause ? "true" : "false",
                                                           "opengl", "0.550000", "0.100000"}));
}

INSTANTIATE_TEST_SUITE_P(Over, OptionsKept, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &test) {
                             return std::string(test.param ? "APausedGame" : "TheTitleMenu");
                         });

// A step or a drag and the screen's leaving in one frame: the new value
// reaches the file, the controller and the sounds all the same.
TEST_F(Options, AChangeInTheFrameThatLeavesIsKept)
{
    struct Way {
        const char *name;
        std::function<void()> change;
        std::function<void()> leave;
        irr::f32 sound;
    };
    const Way ways[] = {
        {"Right, Escape",
         [this] {
             keyDown(irr::KEY_RIGHT);
             keyUp(irr::KEY_RIGHT);
         },
         [this] {
             keyDown(irr::KEY_ESCAPE);
             keyUp(irr::KEY_ESCAPE);
         },
         0.55f},
        {"a drag, Escape",
         [this] {
             slider(soundVolumeId)->setPos(80);
             receiver->OnEvent(guiEvent(element(soundVolumeId), irr::gui::EGET_SCROLL_BAR_CHANGED));
         },
         [this] {
             keyDown(irr::KEY_ESCAPE);
             keyUp(irr::KEY_ESCAPE);
         },
         0.8f},
        {"Left, Back", [this] { keyDown(irr::KEY_LEFT); }, [this] { clickButton(backButtonId); }, 0.45f},
    };
    startGame();
    frame(now += 16);
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        writeSettingsFile(dir->path(), {"800", "600", "true", "opengl", "0.500000", "0.150000"});
        game->settings.soundVolume = 0.5f;
        game->sfx.setVolumes(0.5f, 0.15f);
        tap(irr::KEY_KEY_O);
        ASSERT_TRUE(optionsUp());
        way.change();
        way.leave();
        frame(now += 16);
        receiver->releaseAll();
        frame(now += 16);
        EXPECT_FALSE(optionsUp());
        EXPECT_FLOAT_EQ(game->settings.soundVolume, way.sound);
        EXPECT_FLOAT_EQ(game->sfx.settings.soundVolume, way.sound);
        EXPECT_FLOAT_EQ(game->sfx.youDieSource->getVolume(), 0.3f * way.sound);
        const Settings read;
        EXPECT_FLOAT_EQ(read.soundVolume, way.sound);
    }
}

// Two games in one folder: leaving the screen changes in the file only what
// this screen changed, and keeps what the other game saved meanwhile.
TEST_F(Options, LeavingChangesOnlyWhatTheScreenChanged)
{
    startGame();
    frame(now += 16);
    tap(irr::KEY_KEY_O);
    tap(irr::KEY_DOWN);
    tap(irr::KEY_RIGHT); // music 20 %
    writeSettingsFile(dir->path(), {"1024", "768", "false", "software", "0.300000", "0.150000"});
    tap(irr::KEY_ESCAPE);
    EXPECT_EQ(dir->read("settings.xml"),
              settingsDocument({"1024", "768", "false", "software", "0.300000", "0.200000"}));

    // The second time round the screen shows this game's values; a renderer
    // chosen here goes over the other game's.
    tap(irr::KEY_KEY_O);
    for (int i = 0; i < 4; ++i)
        tap(irr::KEY_DOWN);
    tap(irr::KEY_LEFT); // from OpenGL back to Burning's Video
    EXPECT_EQ(textOf(rendererId), L"Burning's Video");
    writeSettingsFile(dir->path(), {"1024", "768", "false", "software", "0.400000", "0.150000"});
    tap(irr::KEY_ESCAPE);
    EXPECT_EQ(dir->read("settings.xml"),
              settingsDocument({"1024", "768", "false", "software2", "0.400000", "0.150000"}));
    EXPECT_FLOAT_EQ(game->sfx.settings.soundVolume, 0.5f) << "this game's own sound, never moved here";
}

// Enter, Space and the pad's first button change a choice; on a volume's row
// they do nothing, only Left and Right move it.
TEST_F(Options, ChooseKeysLeaveTheVolumesAlone)
{
    startGame();
    frame(now += 16);
    struct Way {
        const char *name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"Enter", [this] { tap(irr::KEY_RETURN); }},
        {"Space", [this] { tap(irr::KEY_SPACE); }},
        {"the pad's first button", [this] { padTap(1u); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        tap(irr::KEY_KEY_O);
        ASSERT_TRUE(optionsUp());
        way.press();
        EXPECT_EQ(slider(soundVolumeId)->getPos(), 50);
        tap(irr::KEY_DOWN);
        way.press();
        EXPECT_EQ(slider(musicVolumeId)->getPos(), 15);
        tap(irr::KEY_DOWN);
        way.press();
        EXPECT_EQ(textOf(windowModeId), L"Full screen") << "a choice still steps on";
        way.press();
        EXPECT_EQ(textOf(windowModeId), L"In a window");
        tap(irr::KEY_ESCAPE);
        EXPECT_FLOAT_EQ(game->settings.soundVolume, 0.5f);
        EXPECT_FLOAT_EQ(game->settings.musicVolume, 0.15f);
    }
}

// The rows come from their table: the panel as high as the rows the screen
// shows, each shown row's control on its line beside its label, in the
// table's order, and the keys' focus through them down to Back. Over a
// paused game the rows for the next start are left out.
TEST_F(Options, EachScreenShowsItsRowsFromTheTableInOrder)
{
    startGame();
    frame(now += 16);
    auto check = [this](bool titleMenu) {
        ASSERT_TRUE(optionsUp());
        irr::gui::IGUIElement *panel = element(backButtonId)->getParent();
        const irr::core::position2d<irr::s32> corner = panel->getAbsolutePosition().UpperLeftCorner;
        EXPECT_EQ(panel->getAbsolutePosition(),
                  layout::optionsPanel(800, 600, optionsRowCount(titleMenu), 1.0f));
        std::vector<irr::s32> order;
        irr::s32 line = 0;
        for (const OptionsRow &row : optionsRows) {
            SCOPED_TRACE(row.id);
            if (!optionsRowShown(row, titleMenu)) {
                EXPECT_EQ(element(row.id), nullptr);
                continue;
            }
            ASSERT_NE(element(row.id), nullptr);
            const irr::core::rect<irr::s32> box = layout::optionsRow(line++, 1.0f);
            const irr::core::rect<irr::s32> control = element(row.id)->getAbsolutePosition() - corner;
            EXPECT_EQ(control.UpperLeftCorner.Y, box.UpperLeftCorner.Y);
            EXPECT_EQ(control.LowerRightCorner.Y, box.LowerRightCorner.Y);
            EXPECT_EQ(element(row.id)->getType(), row.kind == OptionsRow::Kind::volume
                                                      ? irr::gui::EGUIET_SCROLL_BAR
                                                      : irr::gui::EGUIET_BUTTON);
            bool labelled = false;
            for (irr::gui::IGUIElement *child : panel->getChildren())
                labelled = labelled ||
                           (child->getType() == irr::gui::EGUIET_STATIC_TEXT &&
                            std::wstring(child->getText()) == row.label &&
                            child->getAbsolutePosition().UpperLeftCorner - corner == box.UpperLeftCorner);
            EXPECT_TRUE(labelled) << "its label at the start of its line";
            order.push_back(row.id);
        }
        order.push_back(backButtonId);
        for (const irr::s32 id : order) {
            EXPECT_EQ(game->options->focus.currentId(), id);
            tap(irr::KEY_DOWN);
        }
        EXPECT_EQ(game->options->focus.currentId(), order.front()) << "round from Back to the first row";
        tap(irr::KEY_ESCAPE);
        EXPECT_FALSE(optionsUp());
    };
    {
        SCOPED_TRACE("from the title menu");
        tap(irr::KEY_KEY_O);
        check(true);
    }
    {
        SCOPED_TRACE("over a paused game");
        tap(irr::KEY_KEY_N);
        ASSERT_EQ(game->gameState, gamestate::playing);
        tap(irr::KEY_KEY_P);
        ASSERT_TRUE(game->Paused());
        tap(irr::KEY_DOWN);
        tap(irr::KEY_RETURN);
        check(false);
    }
}
