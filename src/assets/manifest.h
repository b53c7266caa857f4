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
    X(font15,            "fontlucida@1.5x.png")            \
    X(font20,            "fontlucida@2x.png")              \
    X(font25,            "fontlucida@2.5x.png")            \
    X(font30,            "fontlucida@3x.png")              \
    X(font35,            "fontlucida@3.5x.png")            \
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
    X(shipLostSound,     "youdie.wav")                     \
    X(shotSound,         "shot.wav")                       \
    X(hitSound,          "hit.wav")                        \
    X(tickSound,         "tick.wav")                       \
    X(clickSound,        "click.wav")                      \
    ORBIVANE_SCALED_PICTURES(X)

// The interface's pictures painted afresh at each of assets/scaled.h's steps,
// named as scaledAsset names them: step by step, in the order above.
#define ORBIVANE_SCALED_PICTURES(X)                        \
    X(titleX15,            "gui/title1@1.5x.png")          \
    X(newGameButtonX15,    "gui/smallnewgame@1.5x.png")    \
    X(controlsButtonX15,   "gui/smallcontrols@1.5x.png")   \
    X(quitButtonX15,       "gui/smallquit@1.5x.png")       \
    X(stormButtonX15,      "gui/smallstorm@1.5x.png")      \
    X(optionsButtonX15,    "gui/smalloptions@1.5x.png")    \
    X(controlsPictureX15,  "gui/controldiag@1.5x.png")     \
    X(gameOverPictureX15,  "gui/game_over@1.5x.tga")       \
    X(hudShipX15,          "gui/hud_ship@1.5x.png")        \
    X(hudScoreLabelX15,    "gui/hud_score@1.5x.png")       \
    X(hudClassicLabelX15,  "gui/hud_classic@1.5x.png")     \
    X(hudStormLabelX15,    "gui/hud_storm@1.5x.png")       \
    X(pausedPictureX15,    "gui/paused@1.5x.png")          \
    X(resumeButtonX15,     "gui/resume@1.5x.png")          \
    X(quitToMenuButtonX15, "gui/quittomenu@1.5x.png")      \
    X(titleX2,             "gui/title1@2x.png")            \
    X(newGameButtonX2,     "gui/smallnewgame@2x.png")      \
    X(controlsButtonX2,    "gui/smallcontrols@2x.png")     \
    X(quitButtonX2,        "gui/smallquit@2x.png")         \
    X(stormButtonX2,       "gui/smallstorm@2x.png")        \
    X(optionsButtonX2,     "gui/smalloptions@2x.png")      \
    X(controlsPictureX2,   "gui/controldiag@2x.png")       \
    X(gameOverPictureX2,   "gui/game_over@2x.tga")         \
    X(hudShipX2,           "gui/hud_ship@2x.png")          \
    X(hudScoreLabelX2,     "gui/hud_score@2x.png")         \
    X(hudClassicLabelX2,   "gui/hud_classic@2x.png")       \
    X(hudStormLabelX2,     "gui/hud_storm@2x.png")         \
    X(pausedPictureX2,     "gui/paused@2x.png")            \
    X(resumeButtonX2,      "gui/resume@2x.png")            \
    X(quitToMenuButtonX2,  "gui/quittomenu@2x.png")        \
    X(titleX25,            "gui/title1@2.5x.png")          \
    X(newGameButtonX25,    "gui/smallnewgame@2.5x.png")    \
    X(controlsButtonX25,   "gui/smallcontrols@2.5x.png")   \
    X(quitButtonX25,       "gui/smallquit@2.5x.png")       \
    X(stormButtonX25,      "gui/smallstorm@2.5x.png")      \
    X(optionsButtonX25,    "gui/smalloptions@2.5x.png")    \
    X(controlsPictureX25,  "gui/controldiag@2.5x.png")     \
    X(gameOverPictureX25,  "gui/game_over@2.5x.tga")       \
    X(hudShipX25,          "gui/hud_ship@2.5x.png")        \
    X(hudScoreLabelX25,    "gui/hud_score@2.5x.png")       \
    X(hudClassicLabelX25,  "gui/hud_classic@2.5x.png")     \
    X(hudStormLabelX25,    "gui/hud_storm@2.5x.png")       \
    X(pausedPictureX25,    "gui/paused@2.5x.png")          \
    X(resumeButtonX25,     "gui/resume@2.5x.png")          \
    X(quitToMenuButtonX25, "gui/quittomenu@2.5x.png")      \
    X(titleX3,             "gui/title1@3x.png")            \
    X(newGameButtonX3,     "gui/smallnewgame@3x.png")      \
    X(controlsButtonX3,    "gui/smallcontrols@3x.png")     \
    X(quitButtonX3,        "gui/smallquit@3x.png")         \
    X(stormButtonX3,       "gui/smallstorm@3x.png")        \
    X(optionsButtonX3,     "gui/smalloptions@3x.png")      \
    X(controlsPictureX3,   "gui/controldiag@3x.png")       \
    X(gameOverPictureX3,   "gui/game_over@3x.tga")         \
    X(hudShipX3,           "gui/hud_ship@3x.png")          \
    X(hudScoreLabelX3,     "gui/hud_score@3x.png")         \
    X(hudClassicLabelX3,   "gui/hud_classic@3x.png")       \
    X(hudStormLabelX3,     "gui/hud_storm@3x.png")         \
    X(pausedPictureX3,     "gui/paused@3x.png")            \
    X(resumeButtonX3,      "gui/resume@3x.png")            \
    X(quitToMenuButtonX3,  "gui/quittomenu@3x.png")        \
    X(titleX35,            "gui/title1@3.5x.png")          \
    X(newGameButtonX35,    "gui/smallnewgame@3.5x.png")    \
    X(controlsButtonX35,   "gui/smallcontrols@3.5x.png")   \
    X(quitButtonX35,       "gui/smallquit@3.5x.png")       \
    X(stormButtonX35,      "gui/smallstorm@3.5x.png")      \
    X(optionsButtonX35,    "gui/smalloptions@3.5x.png")    \
    X(controlsPictureX35,  "gui/controldiag@3.5x.png")     \
    X(gameOverPictureX35,  "gui/game_over@3.5x.tga")       \
    X(hudShipX35,          "gui/hud_ship@3.5x.png")        \
    X(hudScoreLabelX35,    "gui/hud_score@3.5x.png")       \
    X(hudClassicLabelX35,  "gui/hud_classic@3.5x.png")     \
    X(hudStormLabelX35,    "gui/hud_storm@3.5x.png")       \
    X(pausedPictureX35,    "gui/paused@3.5x.png")          \
    X(resumeButtonX35,     "gui/resume@3.5x.png")          \
    X(quitToMenuButtonX35, "gui/quittomenu@3.5x.png")

// The desktop menus' icons, one per size: made by the generator like the
// assets, installed for the desktop (icons/SIZE/ becomes the icon theme's
// SIZE/apps/). The three smaller ones are the window's own icon too, so they
// are installed with the data as well. CMake reads these I(...) entries.
#define ORBIVANE_ICONS(I)                                  \
    I(icon48,            "icons/48x48/orbivane.png")       \
    I(icon64,            "icons/64x64/orbivane.png")       \
    I(icon128,           "icons/128x128/orbivane.png")     \
    I(icon256,           "icons/256x256/orbivane.png")
// clang-format on

namespace asset
{

// Turns each entry into an array of its own: X(font, "fontlucida.png") becomes asset::font, 15
// chars with the closing zero. The macro carries its own semicolon because the lists put nothing
// between entries. inline makes every source file that includes this header share one object per
// name, where a plain constexpr would give each its own copy. Assets and icons are both expanded
// into this namespace, so an entry name used twice, or one called files or icons, does not
// compile; a file name listed twice under different names does.
#define ORBIVANE_ASSET_NAME(name, file) inline constexpr char name[] = file;
// One expansion reaches the scaled pictures too, because ORBIVANE_ASSETS ends by handing the same
// X to ORBIVANE_SCALED_PICTURES. That macro is defined after the one that uses it, which works
// since names inside a macro are looked up where it is expanded, here, with both known. The main
// list has 37 entries of its own and the scaled one 15 pictures at 5 steps, 75 more, so 112 names
// are defined here and the files array below gets 112 elements in the same order. A backslash lost
// from a list's line would end the macro there.
ORBIVANE_ASSETS(ORBIVANE_ASSET_NAME)
ORBIVANE_ICONS(ORBIVANE_ASSET_NAME)
#undef ORBIVANE_ASSET_NAME

#define ORBIVANE_ASSET_FILE(name, file) file,
inline constexpr const char *files[] = {ORBIVANE_ASSETS(ORBIVANE_ASSET_FILE)};
// Icons have their own array so that a loop over files does not meet them, though their names sit
// beside the assets' in this namespace. Each entry leaves a comma behind it, the last one
// included, which a braced list allows; the array takes its length from the entries, 4 here, with
// icons[0] the 48x48 file. The elements point at string literals and not at the named arrays
// above, so icons[0] and asset::icon48 must be compared as text, not as pointers.
inline constexpr const char *icons[] = {ORBIVANE_ICONS(ORBIVANE_ASSET_FILE)};
#undef ORBIVANE_ASSET_FILE

// The fireball picture holds the middle fireballCut of the ball's square,
// where its glow shows; a particle drawn with it is that much smaller than
// the ball it shows.
inline constexpr float fireballCut = 0.875f;

} // namespace asset
