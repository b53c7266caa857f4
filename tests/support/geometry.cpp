// orbivane-geometry WIDTH HEIGHT: where the game puts its screens, its HUD
// and its field in a window of that size, and how its camera sees the field,
// as one JSON object on standard output. The window tests ask it instead of
// keeping copies of the layout and the camera. Runs on the null device.

#include "assets/manifest.h"
#include "assets/scaled.h"
#include "game/field.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "ui/layout.h"
#include "ui/menu_buttons.h"
#include "ui/options_rows.h"

#include "null_device.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Writes a point as a JSON array, X first.
std::string place(irr::core::position2d<irr::s32> at)
{
    return "[" + std::to_string(at.X) + ", " + std::to_string(at.Y) + "]";
}

// Gives the two corners as left, top, right, bottom; the last two are coordinates, not a width and
// height.
std::string place(const irr::core::rect<irr::s32> &box)
{
    return "[" + std::to_string(box.UpperLeftCorner.X) + ", " + std::to_string(box.UpperLeftCorner.Y) + ", " +
           std::to_string(box.LowerRightCorner.X) + ", " + std::to_string(box.LowerRightCorner.Y) + "]";
}

// Nine significant digits are enough to tell any two 32-bit floats apart, so a reader can recover
// the exact value: 0.1f becomes 0.100000001. The longest result fits easily in the 32 characters.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Reads count values from the pointer, so the caller must supply at least that many. The separator
// goes before every value but the first.
std::string numbers(const irr::f32 *values, int count)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? ", " : "") + number(values[i]);
    return out + "]";
}

std::string numbers(const irr::core::vector3df &v)
{
    const irr::f32 values[] = {v.X, v.Y, v.Z};
    return numbers(values, 3);
}

} // namespace

int main(int argc, char **argv)
{
    const long width = argc == 3 ? std::strtol(argv[1], nullptr, 10) : 0;
    const long height = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        std::fprintf(stderr, "usage: orbivane-geometry WIDTH HEIGHT (1 to 16384 pixels each)\n");
        return 2;
    }
    const irr::s32 w = static_cast<irr::s32>(width);
    const irr::s32 h = static_cast<irr::s32>(height);

    irr::IrrlichtDevice *created =
        createNullDevice(nullptr, static_cast<irr::u32>(w), static_cast<irr::u32>(h));
    if (!created) {
        std::fprintf(stderr, "orbivane-geometry: the null device could not be made\n");
        return 1;
    }
    placeCamera();
    irr::scene::ICameraSceneNode *camera = smgr->getActiveCamera();
    camera->setAspectRatio(static_cast<irr::f32>(w) / static_cast<irr::f32>(h));
    // Drawing the empty scene brings the camera's matrices up to date.
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    smgr->drawAll();
    driver->endScene();

    // The interface's scale for the window, as the game lays its screens out.
    const irr::f32 s = layout::scale(w, h);
    std::string out = "{\n";
    out += "  \"window\": [" + std::to_string(w) + ", " + std::to_string(h) + "],\n";
    out += "  \"scale\": " + number(s) + ",\n";
    out += "  \"font\": \"" + asset::scaledAsset(asset::font, asset::pictureStep(s)) + "\",\n";
    // Each screen picture's file at the scale: the one painted for it (a
    // scale past the last step draws the largest enlarged).
    out += "  \"pictures\": {";
    bool first = true;
    for (const std::string file : asset::files)
        if (file.rfind("gui/", 0) == 0 && file.find('@') == std::string::npos) {
            out += std::string(first ? "" : ", ") + "\"" + file + "\": \"" +
                   asset::scaledAsset(file, asset::pictureStep(s)) + "\"";
            first = false;
        }
    out += "},\n";
    out += "  \"layout\": {\n";
    out += "    \"title\": " + place(layout::title(w, h, s)) + ",\n";
    out += "    \"newGameButton\": " + place(layout::newGameButton(w, h, s)) + ",\n";
    out += "    \"controlsButton\": " + place(layout::controlsButton(w, h, s)) + ",\n";
    out += "    \"quitButton\": " + place(layout::quitButton(w, h, s)) + ",\n";
    out += "    \"stormButton\": " + place(layout::stormButton(w, h, s)) + ",\n";
    out += "    \"optionsButton\": " + place(layout::optionsButton(w, h, s)) + ",\n";
    // The options screen from the title menu and over a paused game: its
    // panel, and its rows as the screen takes them from its table, each
    // with its label and its line in the panel.
    out += "    \"optionsScreens\": {";
    for (const bool titleMenu : {true, false}) {
        const irr::s32 rows = optionsRowCount(titleMenu);
        out += std::string(titleMenu ? "\"menu\"" : ", \"pause\"") + ": {\"rows\": " + std::to_string(rows) +
               ", \"panel\": " + place(layout::optionsPanel(w, h, rows, 1.0f)) + ", \"lines\": [";
        irr::s32 line = 0;
        for (const OptionsRow &row : optionsRows)
            if (optionsRowShown(row, titleMenu)) {
                const std::wstring label = row.label;
                out += std::string(line ? ", " : "") + "{\"label\": \"" +
                       std::string(label.begin(), label.end()) +
                       "\", \"box\": " + place(layout::optionsRow(line, 1.0f)) + "}";
                ++line;
            }
        out += "]}";
    }
    out += "},\n";
    out += "    \"pauseButtons\": [";
    for (const MenuButton &button : pauseMenuButtons)
        out += (button.id == pauseMenuButtons[0].id ? "" : ", ") + place(button.place(w, h, s));
    out += "],\n";
    out += "    \"controls\": " + place(layout::controls(w, h, s)) + ",\n";
    out += "    \"gameOver\": " + place(layout::gameOver(w, h, s)) + ",\n";
    out += "    \"paused\": " + place(layout::paused(w, h, s)) + ",\n";
    out += "    \"scoreText\": " + place(layout::scoreText(w, s)) + ",\n";
    out += "    \"livesText\": " + place(layout::livesText(s)) + ",\n";
    out += "    \"namePrompt\": " + place(layout::namePrompt(w, h, s)) + "\n";
    out += "  },\n";
    out += "  \"field\": {\"minX\": " + number(field::minX) + ", \"maxX\": " + number(field::maxX) +
           ", \"minY\": " + number(field::minY) + ", \"maxY\": " + number(field::maxY) + "},\n";
    out += "  \"camera\": {\n";
    out += "    \"position\": " + numbers(camera->getAbsolutePosition()) + ",\n";
    out += "    \"target\": " + numbers(camera->getTarget()) + ",\n";
    out += "    \"fov\": " + number(camera->getFOV()) + ",\n";
    out += "    \"aspect\": " + number(camera->getAspectRatio()) + ",\n";
    out += "    \"view\": " + numbers(camera->getViewMatrix().pointer(), 16) + ",\n";
    out += "    \"projection\": " + numbers(camera->getProjectionMatrix().pointer(), 16) + "\n";
    out += "  }\n}\n";
    std::fputs(out.c_str(), stdout);
    created->drop();
    return 0;
}
