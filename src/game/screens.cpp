#include "game/Overlord.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "game/layout.h"
#include "game/menu_ids.h"
#include "shell/globals.h"

namespace
{

// Screen pictures are drawn in 2D only, where every renderer takes sides
// that are no power of two; Burning's Video would otherwise rescale them.
// Nor do they need mip-maps, which 2D drawing never samples: making them
// cost OpenGL on llvmpipe some 180 ms of the start (as the engine's own
// fonts are made without).
irr::video::ITexture *screenPicture(const char *file)
{
    if (!assetUsable(file))
        return nullptr;
    const bool anySides = driver->getTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2);
    const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, true);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture *texture = driver->getTexture(file);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, anySides);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    if (!texture)
        assetUnloadable(file);
    return texture;
}

irr::gui::IGUIImage *addPicture(const char *file, irr::core::position2d<irr::s32> place)
{
    return env->addImage(screenPicture(file), place, true, nullptr, -1, nullptr);
}

void dressButton(irr::gui::IGUIButton *button, const char *file)
{
    button->setImage(screenPicture(file));
    button->setUseAlphaChannel(true);
    button->setDrawBorder(false);
}

} // namespace

void Overlord::MakeGUI()
{
    if (gameOverShown)
        gameOverImage->remove();
    // A controls click in the frame a game started put the picture over that
    // game; it goes with the game, or nothing would ever take it down again.
    if (controlsImage) {
        controlsImage->remove();
        controlsImage = nullptr;
    }
    controlsShown = false;

    const irr::s32 w = screenWidth;
    const irr::s32 h = screenHeight;
    titleImage = addPicture(asset::title, layout::title(w, h));

    newGameButton = env->addButton(layout::newGameButton(w, h), nullptr, newGameButtonId, nullptr, nullptr);
    controlsButton =
        env->addButton(layout::controlsButton(w, h), nullptr, controlsButtonId, nullptr, nullptr);
    quitButton = env->addButton(layout::quitButton(w, h), nullptr, quitButtonId, nullptr, nullptr);
    stormButton = env->addButton(layout::stormButton(w, h), nullptr, stormButtonId, nullptr, nullptr);
    optionsButton = env->addButton(layout::optionsButton(w, h), nullptr, optionsButtonId, nullptr, nullptr);

    dressButton(newGameButton, asset::newGameButton);
    dressButton(controlsButton, asset::controlsButton);
    dressButton(quitButton, asset::quitButton);
    dressButton(stormButton, asset::stormButton);
    dressButton(optionsButton, asset::optionsButton);

    MakeScoreBoard();
    menuFocus.reset({newGameButton, stormButton, controlsButton, quitButton, optionsButton}, guiScale, false);
}

void Overlord::MakeScoreBoard()
{
    // Kept clear of the title and the buttons where they are drawn.
    auto at = [](irr::gui::IGUIElement *element) {
        return element ? element->getAbsolutePosition() : irr::core::rect<irr::s32>();
    };
    scoreBoard = new ScoreBoard(
        env, highScores.of(mode), mode, markedScore, screenWidth, screenHeight, guiScale, at(titleImage),
        {at(newGameButton), at(stormButton), at(controlsButton), at(quitButton), at(optionsButton)});
}

void Overlord::KillGUI()
{
    // controlsShown stays set until the menu is built again; only the pointer
    // tells whether the picture is still up.
    if (controlsImage) {
        controlsImage->remove();
        controlsImage = nullptr;
    }
    menuFocus.clear();
    titleImage->remove();
    newGameButton->remove();
    controlsButton->remove();
    quitButton->remove();
    stormButton->remove();
    optionsButton->remove();
    scoreBoard->remove();
    markedScore = -1;
}

void Overlord::ShowControls()
{
    if (controlsShown)
        return;
    controlsImage = addPicture(asset::controlsPicture, layout::controls(screenWidth, screenHeight));
    controlsShown = true;
}

void Overlord::HideControls()
{
    controlsImage->remove();
    controlsImage = nullptr;
    controlsShown = false;
}

void Overlord::ShowPaused()
{
    // The game-over picture would lie under it; it comes back with the game.
    if (gameState == gamestate::gameOver)
        gameOverImage->setVisible(false);
    pausedImage = addPicture(asset::pausedPicture, layout::paused(screenWidth, screenHeight));
    const struct {
        irr::s32 id;
        const char *picture;
    } items[] = {{resumeButtonId, asset::resumeButton},
                 {pauseOptionsButtonId, asset::optionsButton},
                 {quitToMenuButtonId, asset::quitToMenuButton}};
    for (irr::s32 row = 0; row < 3; ++row) {
        pauseButtons[row] = env->addButton(layout::pauseButton(screenWidth, screenHeight, row), nullptr,
                                           items[row].id, nullptr, nullptr);
        dressButton(pauseButtons[row], items[row].picture);
    }
    pauseFocus.reset({pauseButtons[0], pauseButtons[1], pauseButtons[2]}, guiScale, true);
}

void Overlord::ShowPauseMenu(bool shown)
{
    pausedImage->setVisible(shown);
    for (irr::gui::IGUIButton *button : pauseButtons)
        button->setVisible(shown);
    pauseFocus.setVisible(shown);
}

void Overlord::HidePaused()
{
    pauseFocus.clear();
    for (irr::gui::IGUIButton *&button : pauseButtons) {
        button->remove();
        button = nullptr;
    }
    pausedImage->remove();
    pausedImage = nullptr;
    if (gameState == gamestate::gameOver)
        gameOverImage->setVisible(true);
}

void Overlord::EndGame()
{
    device->getCursorControl()->setVisible(true);
    gameOverImage = addPicture(asset::gameOverPicture, layout::gameOver(screenWidth, screenHeight));
    gameOverShown = true;
    gameState = gamestate::gameOver;
    finalScore = score;
    finalRocks = rocksDestroyed;
    if (highScores.of(mode).qualifies(finalScore))
        BeginNameEntry();
}

// Each picture belongs to its number's text, so it comes and goes with the
// HUD; it stands outside the text's box and so is drawn unclipped.
void Overlord::MakeHudPictures()
{
    livesIcon = env->addImage(screenPicture(asset::hudShip), irr::core::position2d<irr::s32>(0, 0), true,
                              livesText, -1, nullptr);
    scoreLabel = env->addImage(screenPicture(asset::hudScoreLabel), irr::core::position2d<irr::s32>(0, 0),
                               true, scoreText, -1, nullptr);
    modeLabels[static_cast<int>(GameMode::classic)] =
        env->addImage(screenPicture(asset::hudClassicLabel), irr::core::position2d<irr::s32>(0, 0), true,
                      scoreText, -1, nullptr);
    modeLabels[static_cast<int>(GameMode::storm)] =
        env->addImage(screenPicture(asset::hudStormLabel), irr::core::position2d<irr::s32>(0, 0), true,
                      scoreText, -1, nullptr);
    for (irr::gui::IGUIImage *picture : {livesIcon, scoreLabel, modeLabels[0], modeLabels[1]}) {
        picture->setNotClipped(true);
        picture->setVisible(false);
    }
    scoreLabelFor = -1;
}
