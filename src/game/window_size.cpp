#include "game/Overlord.h"

#include "shell/globals.h"
#include "ui/layout.h"

// The screens and the HUD follow the window to the places layout.h gives them.

namespace
{

void moveTo(irr::gui::IGUIElement *element, irr::core::position2d<irr::s32> place)
{
    if (element)
        element->setRelativePosition(place);
}

} // namespace

void Overlord::FollowWindowSize()
{
    const irr::core::dimension2d<irr::u32> size = driver->getScreenSize();
    const irr::f32 scaleBefore = windowFit.scale();
    if (!windowFit.takeSize(size))
        return;
    screenWidth = static_cast<irr::s32>(size.Width);
    screenHeight = static_cast<irr::s32>(size.Height);
    const irr::s32 w = screenWidth;
    const irr::s32 h = screenHeight;
    const irr::f32 scale = windowFit.scale();
    scaledFont.use(scale);
    if (scale != scaleBefore)
        RescalePictures();
    // The pointer has not moved, only its share of the window has: the
    // ship follows the mouse's movements, not the window's. A replay's
    // pointer keeps to the window it was recorded in.
    if (!playback.playing()) {
        windowFit.measurePointerIn(w, h);
        lastMouseRel = PointerShare();
    }

    if (irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera()) {
        camera->setAspectRatio(static_cast<irr::f32>(w) / static_cast<irr::f32>(h));
        // A wider view shows stars that came in beyond the narrower one's sides.
        for (Star &star : stars)
            star.reveal();
    }

    // The points of rocks just destroyed stood where the old size put them.
    hitAnswers.clearPoints();
    hud->place(w, scale);
    hud->showPictures(modeState.mode);
    // The controls picture is up over the menu, or over a game started in
    // the frame it was asked for.
    controlsPicture.place(w, h, scale);
    // The menu is up exactly while no game runs or ends; only then do its pointers hold.
    if (gameState == gamestate::menu) {
        titleMenu->place(w, h, scale);
        // The table's rows depend on the room the new size leaves.
        scoreBoard->remove();
        const irr::s32 focused = titleMenu->focus.currentId();
        const bool markShown = titleMenu->focus.markShown();
        MakeScoreBoard();
        scoreBoard->setVisible(!options);
        // The rows' items went with the table: the mark takes the new ones.
        titleMenu->markItems(tableWatch.rows.items(), markShown);
        titleMenu->focus.focusOn(focused);
    }
    if (gameState == gamestate::gameOver) {
        moveTo(gameOverImage, layout::gameOver(w, h, scale));
        gameOverPanel.reset();
        gameOverPanel = std::make_unique<GameOverPanel>(gameResult.panel(), w, h, scale);
        gameOverPanel->setVisible(!Paused());
        if (namePrompt)
            namePrompt->place(w, h, scale);
    }
    if (pauseScreen)
        pauseScreen->place(w, h, scale);
    if (options)
        ReopenOptions();
}
