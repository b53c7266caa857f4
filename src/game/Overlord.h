#pragma once

#include "entities/Asteroid.h"
#include "entities/Bullet.h"
#include "entities/Nebula.h"
#include "entities/PlayerShip.h"
#include "entities/Star.h"
#include "entities/collision.h"
#include "fx/ParticleFX.h"
#include "fx/SfxHandler.h"
#include "game/GameResult.h"
#include "game/HitAnswers.h"
#include "game/HitScratch.h"
#include "game/ModeState.h"
#include "game/PauseState.h"
#include "game/PendingEntry.h"
#include "game/ReplayFile.h"
#include "game/ReplayPlayback.h"
#include "game/ReplayRecorder.h"
#include "game/TableWatch.h"
#include "game/WindowFit.h"
#include "game/field.h"
#include "game/game_state.h"
#include "game/modes.h"
#include "scores/ScoreTables.h"
#include "shell/MyEventReceiver.h"
#include "shell/Settings.h"
#include "ui/ControlsPicture.h"
#include "ui/GameOverPanel.h"
#include "ui/Hud.h"
#include "ui/MenuFocus.h"
#include "ui/NamePrompt.h"
#include "ui/OptionsScreen.h"
#include "ui/PauseScreen.h"
#include "ui/ScoreBoard.h"
#include "ui/TitleMenu.h"
#include "ui/scaled_font.h"

#include <irrlicht.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

// The game controller: the state machine between menu, play and game over,
// the screens, and the per-frame updates of the player's and the world's side.

class Overlord
{
  public:
    // tables: false for a game that reads and writes no player's file (one
    // re-run to verify a replay): its tables start empty and are never saved.
    Overlord(MyEventReceiver *receiver, Settings settings, SfxHandler sfx, bool tables = true);
    ~Overlord();
    Overlord(const Overlord &) = delete;
    Overlord &operator=(const Overlord &) = delete;

    void UpdateState(unsigned now, float delta);
    void UpdateWorld(unsigned now, float delta);
    void UpdatePlayer(unsigned now, float delta);

    void InitStars();
    // mode: its place in gameModes.
    void BeginGame(unsigned now, std::size_t mode = 0);
    // The row of the mode of the game played now, or of the last one.
    const GameMode &Mode() const { return modeState.row(); }
    // A rock above the field where the mode spawns them.
    void SpawnRock(unsigned now);
    // Whether a rock and the live ship touch in this frame's hit test: their
    // boxes, and then the mode's own test.
    bool ShipContact(Asteroid &rock, const SweptBox &shipBox);
    void MakeGUI();
    // The menu's table, laid out around the menu's title and buttons as they stand.
    void MakeScoreBoard();
    void KillGUI();
    // Every picture up now in its version for a new interface scale.
    void RescalePictures();
    void ShowControls();
    void HideControls();
    void EndGame();
    // Lays the view, the screens and the HUD out again when the window's size changed.
    void FollowWindowSize();
    // The mouse pointer's place as a share of the window's width and height
    // (pointerArea: the window's, or a replay's as recorded).
    irr::core::vector3df PointerShare() const;
    // The pause's screen put up and taken down, and the game-over screen
    // it hides meanwhile.
    void ShowPaused();
    void HidePaused();
    // The pause menu's keys, gamepad and buttons; a click elsewhere plays on.
    void UpdatePauseMenu(unsigned now, bool clicked);
    void SpendResumingClick();
    // Ends the game as Esc does, and goes to the menu without the game-over
    // picture's wait (a score for the table asks for its name first).
    void QuitToMenu(unsigned now);

    // After the frame's other updates, or instead of them while paused.
    void UpdatePause(unsigned now, bool windowActive);
    void Pause();
    void Resume();
    // Whether Esc or Q is held or was tapped in this update; takes their taps.
    bool TakeQuitKeys();
    // What a released Esc or Q does: ends a game, or closes the program.
    void OnQuitKeyReleased(unsigned now);
    // True in the frame an Esc or Q held before is let go, unless a screen
    // that takes them for itself had them; takes their taps and the release.
    bool TakeQuitKeyRelease();
    // From the game-over picture back to the title menu.
    void ReturnToMenu();

    // The title menu's keys and gamepad, its Options button and its table's
    // rows (the receiver answers clicks on the other four of its five buttons).
    void UpdateMenu();
    void ChooseMenuItem(irr::s32 id);
    // The options screen, in place of the title menu or the pause's picture.
    void OpenOptions(const Settings &shown);
    void ReopenOptions();
    void UpdateOptions();
    // The sliders' places taken into the screen's values and the sounds.
    void TakeOptionVolumes();
    // The screen's values taken by the controller and written.
    void KeepOptions();
    void CloseOptions();
    // However the program ends, what the options screen shows is kept.
    void FinishOptions();
    void ShowUnderOptions(bool shown);

    // After a game that entered the table: the name is typed over the
    // game-over picture, then the menu shows the table with it marked.
    void BeginNameEntry();
    // The name typed; once given, the entry is written as soon as the
    // table's lock allows (SaveEntry tries again each frame until then), and
    // the prompt closes; where other games filled the table meanwhile, it
    // says so for two seconds instead.
    void TypeName(unsigned now);
    void SaveEntry(unsigned now);
    // Before the program ends (the window closed, a quit, a signal): a name
    // being typed is entered as it stands.
    void FinishNameEntry();

    // The rocks' flashes ended, and the answers to hits and losses run on.
    void UpdateFeedback(unsigned now);
    HitAnswers hitAnswers;

    // Set once at construction.
    MyEventReceiver *receiver = nullptr;
    Settings settings;
    SfxHandler sfx;
    // The HUD's numbers and pictures; the two texts are its own, never removed.
    std::unique_ptr<Hud> hud;
    irr::gui::IGUIStaticText *scoreText = nullptr;
    irr::gui::IGUIStaticText *livesText = nullptr;
    irr::f32 fieldMaxX = field::maxX;
    irr::f32 fieldMinX = field::minX;
    irr::f32 fieldMaxY = field::maxY;
    irr::f32 fieldMinY = field::minY;
    irr::f32 shipSpeed = 550.0f;

    // The window's size, from construction on, and again whenever it changes.
    irr::s32 screenWidth = 0;
    irr::s32 screenHeight = 0;
    // The interface's scale, the size the screens were laid out for, and
    // the one the pointer's place is measured in.
    WindowFit windowFit;

    // Replays (replay.cpp). What the updates are about to read: the frame
    // loop takes it before them and hands it to RecordFrame after them.
    replay::Frame FrameInput(unsigned now, float delta);
    void RecordFrame(const replay::Frame &frame);
    // After the frame's pause update: a game that ended there is finished.
    void FinishRecording();
    // The checksum of what the game's outcome depends on: the score, the
    // ship, every rock and shot, and the random generator.
    std::uint32_t StateCheck();
    ReplayRecorder recorder;

    // Playing a replay back: the updates read the playback's receiver;
    // BeginGame takes the replay's seed and start.
    void StartPlayback(const replay::Replay *played);
    // Before a frame's updates.
    void PlayFrame(const replay::Frame &frame, bool first);
    // After them: false when the state's checksum is not the one recorded.
    bool FrameMatches(const replay::Frame &frame);
    void StopPlayback();
    ReplayPlayback playback;

    // Watching a table's entry again (watch.cpp). The rows with a replay
    // are items of the menu's focus after its buttons, and take a click.
    // The frame loop plays the chosen one (shell/watch.h) from the menu.
    // A row chosen: its replay read and checked, and due to be watched; or
    // refused with one line on the screen, the menu as it was.
    void WatchRow(std::size_t row);
    void BeginWatching();
    void EndWatching(unsigned now);
    TableWatch tableWatch;

    // Reset by each new game; the updates change them in between.
    irr::s32 gameState = gamestate::menu; // game_state.h
    // The mode of the game played now, or of the last one, its start keys
    // and its pace's carry.
    ModeState modeState;
    irr::s32 score = 0;
    PlayerShip *ship = nullptr;
    // Rocks fly behind the first menu as behind the later ones.
    bool rocksOn = true;
    bool backgroundOn = true;
    irr::f32 rockInterval = 300.0f;
    bool rKeyLatch = false;
    bool bKeyLatch = false;
    bool quitKeyLatch = false;
    bool clearRocks = false;

    // The screens up now: made and removed as the state changes. The title
    // menu's elements are its own; the pointers beside it are set exactly
    // while it is up.
    std::unique_ptr<TitleMenu> titleMenu;
    irr::gui::IGUIImage *titleImage = nullptr;
    irr::gui::IGUIButton *newGameButton = nullptr;
    irr::gui::IGUIButton *controlsButton = nullptr;
    irr::gui::IGUIButton *quitButton = nullptr;
    // Up while its pointer is set.
    std::unique_ptr<OptionsScreen> options;
    // The skin's font, at the interface's scale.
    ScaledFont scaledFont;
    // The controls picture; its pointer beside it is set exactly while it is up.
    ControlsPicture controlsPicture;
    irr::gui::IGUIImage *controlsImage = nullptr;
    bool controlsShown = false;
    irr::gui::IGUIImage *gameOverImage = nullptr;
    bool gameOverShown = false;
    // Under the game-over picture: up exactly while the picture is.
    std::unique_ptr<GameOverPanel> gameOverPanel;

    // Per frame: the bodies in flight and the times of their last spawns.
    irr::u32 lastShotTime = 0;
    irr::u32 lastRockTime = 15000;
    irr::u32 lastStarTime = 0;
    irr::u32 lastNebulaTime = 15000;
    irr::u32 nebulaInterval = 15000;
    std::list<Bullet> bullets;
    std::list<Asteroid> asteroids;
    std::list<Star> stars;
    std::list<Nebula> nebulae;
    std::list<BulletHitSpray> hitSprays;
    std::list<MediumExplosion> explosions;
    irr::core::vector3df lastMouseRel;
    irr::core::vector3df mouseRel;

    // The pause (PauseState.h): the engine's timer stands while it lasts,
    // and the frame runs no update but UpdatePause.
    PauseState pauseState;
    bool Paused() const { return pauseState.on(); }
    // Up exactly while paused.
    std::unique_ptr<PauseScreen> pauseScreen;

    // The hit test's shots with their swept boxes and the rocks that break up.
    HitScratch hitScratch;

    // High scores: the tables and their file (the menu shows the one of the
    // mode last played), this game's rocks and result, and the name being
    // typed after a game that entered its table.
    ScoreTables scoreTables;
    GameResult gameResult;
    PendingEntry pendingEntry;
    // Up while the name is typed, and after an entry that no longer entered
    // the table, from its refusedAt for two seconds.
    std::unique_ptr<NamePrompt> namePrompt;
    ScoreBoard *scoreBoard = nullptr;
};

// Whether the key steers the ship in a game (player.cpp).
bool steersShip(irr::EKEY_CODE key);
