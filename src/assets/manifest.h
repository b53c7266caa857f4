// Every asset file of the game, relative to the game folder, once: the
// generator makes exactly these (each needs a maker in its main.cpp), the
// build knows them as the generator's outputs, the tests walk them, and the
// game's code loads them by these names.
//
// CMake picks the file names out of the X(name, "file") entries below with a
// regular expression (src/assetgen/CMakeLists.txt): one at the start of a line.
#pragma once

// clang-format off
#define ORBIVANE_ASSETS(X)                                 \
    X(music,             "Tamrik-Connected.ogg")           \
    X(font,              "fontlucida.png")                 \
    X(title,             "gui/title1.png")                 \
    X(newGameButton,     "gui/smallnewgame.png")           \
    X(controlsButton,    "gui/smallcontrols.png")          \
    X(quitButton,        "gui/smallquit.png")              \
    X(stormButton,       "gui/smallstorm.png")             \
    X(optionsButton,     "gui/smalloptions.png")           \
    X(controlsPicture,   "gui/controldiag.png")            \
    X(gameOverPicture,   "gui/game_over.tga")              \
    X(hudShip,           "gui/hud_ship.png")               \
    X(hudScoreLabel,     "gui/hud_score.png")              \
    X(hudClassicLabel,   "gui/hud_classic.png")            \
    X(hudStormLabel,     "gui/hud_storm.png")              \
    X(pausedPicture,     "gui/paused.png")                 \
    X(resumeButton,      "gui/resume.png")                 \
    X(quitToMenuButton,  "gui/quittomenu.png")             \
    X(shipModel,         "models/raptor.3ds")              \
    X(shipTexture,       "models/raptor.tga")              \
    X(shieldTexture,     "models/shield.tga")              \
    X(rockModel1,        "rocks/rock1.3ds")                \
    X(rockModel2,        "rocks/rock2.3ds")                \
    X(rockModel3,        "rocks/rock3.3ds")                \
    X(rockModel4,        "rocks/rock4.3ds")                \
    X(rockTexture,       "rocks/rock.jpg")                 \
    X(shotTexture,       "sprites/blueshot2.png")          \
    X(sparkTexture,      "sprites/scatter.png")            \
    X(fireballTexture,   "sprites/explodeheat.tga")        \
    X(starTexture,       "backgrounds/star.tga")           \
    X(nebulaTexture,     "backgrounds/clouds1.png")        \
    X(explosionSound,    "explo01.wav")                    \
    X(shipLostSound,     "youdie.wav")

// The desktop menus' icons, one per size: made by the generator like the
// assets, installed for the desktop (icons/SIZE/ becomes the icon theme's
// SIZE/apps/), never read by the game. CMake reads these I(...) entries.
#define ORBIVANE_ICONS(I)                                  \
    I(icon48,            "icons/48x48/orbivane.png")       \
    I(icon64,            "icons/64x64/orbivane.png")       \
    I(icon128,           "icons/128x128/orbivane.png")     \
    I(icon256,           "icons/256x256/orbivane.png")
// clang-format on

namespace asset
{

#define ORBIVANE_ASSET_NAME(name, file) inline constexpr char name[] = file;
ORBIVANE_ASSETS(ORBIVANE_ASSET_NAME)
ORBIVANE_ICONS(ORBIVANE_ASSET_NAME)
#undef ORBIVANE_ASSET_NAME

#define ORBIVANE_ASSET_FILE(name, file) file,
inline constexpr const char *files[] = {ORBIVANE_ASSETS(ORBIVANE_ASSET_FILE)};
inline constexpr const char *icons[] = {ORBIVANE_ICONS(ORBIVANE_ASSET_FILE)};
#undef ORBIVANE_ASSET_FILE

} // namespace asset
