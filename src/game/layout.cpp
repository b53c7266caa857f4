#include "game/layout.h"

#include "game/Overlord.h"
#include "shell/globals.h"

namespace layout
{

irr::core::position2d<irr::s32> title(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 180, h / 7};
}

namespace
{

// The menu's buttons stand one above the other, 60 pixels apart.
irr::core::rect<irr::s32> button(irr::s32 w, irr::s32 h, irr::s32 row, irr::s32 width)
{
    const irr::s32 left = w / 5;
    const irr::s32 top = (4 * h) / 7 + 60 * row;
    return {left, top, left + width, top + 34};
}

} // namespace

irr::core::rect<irr::s32> newGameButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 0, 168);
}

irr::core::rect<irr::s32> controlsButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 1, 159);
}

irr::core::rect<irr::s32> quitButton(irr::s32 w, irr::s32 h)
{
    return button(w, h, 2, 76);
}

irr::core::position2d<irr::s32> controls(irr::s32 w, irr::s32 h)
{
    return {(9 * w) / 10 - 304, h - h / 11 - 340};
}

irr::core::position2d<irr::s32> gameOver(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 150, h / 2 - 60};
}

irr::core::position2d<irr::s32> paused(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 200, h / 2 - 60};
}

irr::core::rect<irr::s32> scoreText(irr::s32 w)
{
    return {w - 200, 50, w - 50, 100};
}

irr::core::rect<irr::s32> livesText()
{
    return {50, 50, 100, 100};
}

namespace
{

const irr::s32 hudGap = 6;

} // namespace

irr::core::position2d<irr::s32> livesIcon(irr::s32 iconWidth)
{
    return {50 - hudGap - iconWidth, 50};
}

irr::core::position2d<irr::s32> scoreLabel(irr::s32 w, irr::s32 digitsWidth, irr::s32 labelWidth)
{
    return {w - 50 - digitsWidth - hudGap - labelWidth, 50};
}

irr::core::rect<irr::s32> namePrompt(irr::s32 w, irr::s32 h)
{
    return {w / 2 - 220, h / 2 + 62, w / 2 + 220, h / 2 + 110};
}

} // namespace layout

namespace
{

void moveTo(irr::gui::IGUIElement *element, irr::core::position2d<irr::s32> place)
{
    if (element)
        element->setRelativePosition(place);
}

void moveTo(irr::gui::IGUIElement *element, const irr::core::rect<irr::s32> &box)
{
    if (element)
        element->setRelativePosition(box);
}

// Places a child at a window position, whatever its parent's place.
void moveChildTo(irr::gui::IGUIElement *element, irr::core::position2d<irr::s32> place)
{
    const irr::gui::IGUIElement *parent = element->getParent();
    moveTo(element, parent ? place - parent->getAbsolutePosition().UpperLeftCorner : place);
}

} // namespace

void Overlord::FollowWindowSize()
{
    const irr::core::dimension2d<irr::u32> size = driver->getScreenSize();
    // A minimised window can report no size at all; keep the last layout.
    if (size == laidOutFor || size.Width == 0 || size.Height == 0)
        return;
    laidOutFor = size;
    screenWidth = static_cast<irr::s32>(size.Width);
    screenHeight = static_cast<irr::s32>(size.Height);
    const irr::s32 w = screenWidth;
    const irr::s32 h = screenHeight;

    if (irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera())
        camera->setAspectRatio(static_cast<irr::f32>(w) / static_cast<irr::f32>(h));

    moveTo(scoreText, layout::scoreText(w));
    moveTo(livesText, layout::livesText());
    scoreLabelFor = -1;
    PlaceHudPictures();
    // The controls picture's pointer is set exactly while it is up, over the
    // menu or over a game started in the frame it was asked for.
    moveTo(controlsImage, layout::controls(w, h));
    // The menu is up exactly while no game runs or ends; only then do its pointers hold.
    if (gameState == 0) {
        moveTo(titleImage, layout::title(w, h));
        moveTo(newGameButton, layout::newGameButton(w, h));
        moveTo(controlsButton, layout::controlsButton(w, h));
        moveTo(quitButton, layout::quitButton(w, h));
        // The table's rows depend on the room the new size leaves.
        scoreBoard->remove();
        scoreBoard = new ScoreBoard(env, highScores, markedScore, w, h);
    }
    if (gameState == 2) {
        moveTo(gameOverImage, layout::gameOver(w, h));
        if (enteringName)
            moveTo(namePrompt, layout::namePrompt(w, h));
    }
    moveTo(pausedImage, layout::paused(w, h));
}

void Overlord::PlaceHudPictures()
{
    // Before the first game the numbers are blank, and so stay their pictures.
    if (!livesIcon || !scoreLabel || scoreText->getText()[0] == L' ')
        return;
    livesIcon->setVisible(true);
    scoreLabel->setVisible(true);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    const irr::s32 digits = font ? static_cast<irr::s32>(font->getDimension(scoreText->getText()).Width) : 0;
    if (digits == scoreLabelFor)
        return;
    scoreLabelFor = digits;
    moveChildTo(livesIcon, layout::livesIcon(livesIcon->getRelativePosition().getWidth()));
    moveChildTo(scoreLabel,
                layout::scoreLabel(screenWidth, digits, scoreLabel->getRelativePosition().getWidth()));
}
