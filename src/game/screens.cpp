#include "game/Overlord.h"

#include "assets/manifest.h"
#include "shell/globals.h"
#include "ui/layout.h"
#include "ui/menu_ids.h"
#include "ui/pictures.h"

#include <vector>

void Overlord::MakeGUI()
{
    if (gameOverShown)
        gameOverImage->remove();
    gameOverPanel.reset();
    // A controls click in the frame a game started put the picture over that
    // game; it goes with the game, or nothing would ever take it down again.
    controlsPicture.hide();
    controlsImage = nullptr;
    controlsShown = false;

    titleMenu = std::make_unique<TitleMenu>(screenWidth, screenHeight, windowFit.scale());
    titleImage = titleMenu->title();
    newGameButton = titleMenu->button(newGameButtonId);
    controlsButton = titleMenu->button(controlsButtonId);
    quitButton = titleMenu->button(quitButtonId);

    MakeScoreBoard();
    // Marked from the start, so that a newcomer sees the keys have a place
    // in the menu before pressing one.
    titleMenu->markItems(tableWatch.rows.items(), true);
}

void Overlord::MakeScoreBoard()
{
    // Kept clear of the title and the buttons where they are drawn.
    std::vector<const wchar_t *> captions;
    for (const GameMode &row : gameModes)
        captions.push_back(row.tableCaption);
    scoreBoard = new ScoreBoard(env, scoreTables.of(modeState.mode), captions, modeState.mode,
                                scoreTables.marked(), screenWidth, screenHeight, windowFit.scale(),
                                titleMenu->titleBox(), titleMenu->buttonBoxes());
    tableWatch.rows.make(*scoreBoard, scoreTables.of(modeState.mode).entries());
}

void Overlord::KillGUI()
{
    // controlsShown stays set until the menu is built again; only the
    // picture's pointer tells whether it is still up.
    controlsPicture.hide();
    controlsImage = nullptr;
    titleMenu->remove();
    titleMenu.reset();
    titleImage = nullptr;
    newGameButton = controlsButton = quitButton = nullptr;
    scoreBoard->remove();
    tableWatch.rows.clear();
    scoreTables.unmark();
}

void Overlord::ShowControls()
{
    if (controlsShown)
        return;
    controlsPicture.show(screenWidth, screenHeight, windowFit.scale());
    controlsImage = controlsPicture.image();
    controlsShown = true;
}

void Overlord::HideControls()
{
    controlsPicture.hide();
    controlsImage = nullptr;
    controlsShown = false;
}

void Overlord::ShowPaused()
{
    // The game-over picture would lie under it; it comes back with the game.
    if (gameState == gamestate::gameOver) {
        gameOverImage->setVisible(false);
        if (gameOverPanel)
            gameOverPanel->setVisible(false);
    }
    if (namePrompt)
        namePrompt->setVisible(false);
    pauseScreen = std::make_unique<PauseScreen>(screenWidth, screenHeight, windowFit.scale());
}

void Overlord::HidePaused()
{
    pauseScreen.reset();
    if (gameState == gamestate::gameOver) {
        gameOverImage->setVisible(true);
        if (gameOverPanel)
            gameOverPanel->setVisible(true);
    }
    if (namePrompt)
        namePrompt->setVisible(true);
}

void Overlord::EndGame()
{
    device->getCursorControl()->setVisible(true);
    gameOverImage =
        pictures::add(asset::gameOverPicture, layout::gameOver(screenWidth, screenHeight, windowFit.scale()),
                      windowFit.scale());
    gameOverShown = true;
    gameState = gamestate::gameOver;
    recorder.end();
    // Other games in this folder may have filled the table since this one
    // read it: the file as it stands now decides. The last loss, or the
    // quit, took the ship away just now.
    scoreTables.readCurrent();
    gameResult.end(score, ship->eventTime, scoreTables.of(modeState.mode));
    gameOverPanel =
        std::make_unique<GameOverPanel>(gameResult.panel(), screenWidth, screenHeight, windowFit.scale());
    // A game played back was entered when it was played.
    if (!playback.playing() && scoreTables.kept() && gameResult.entersTable())
        BeginNameEntry();
}

void Overlord::RescalePictures()
{
    const irr::f32 scale = windowFit.scale();
    // The menu's, the game over's and the pause's pointers hold exactly while
    // they are up (as FollowWindowSize moves them); their places come after.
    if (titleMenu)
        titleMenu->rescale(scale);
    controlsPicture.rescale(scale);
    if (gameState == gamestate::gameOver)
        pictures::rescale(gameOverImage, asset::gameOverPicture, scale);
    if (pauseScreen)
        pauseScreen->rescale(scale);
    hud->rescale(scale);
    // Everything up holds the new scale's pictures now (an element keeps the
    // one it draws until it is given another).
    pictures::forgetOtherScales(scale);
}
