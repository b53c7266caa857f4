#include "ui/scaled_font.h"

#include "assets/assets.h"
#include "assets/manifest.h"
#include "assets/scaled.h"
#include "shell/globals.h"

#include <string>

// Every text of the game is drawn with the skin's font, so one swap here
// sizes the HUD, the table, the name prompt and the options screen alike.
void ScaledFont::use(irr::f32 scale)
{
    irr::gui::IGUISkin *skin = env->getSkin();
    // The environment keeps every font it loaded, so the base one stays
    // valid while a larger one is in the skin.
    if (!base_)
        base_ = skin->getFont();
    irr::gui::IGUIFont *font = base_;
    const std::string file = asset::scaledAsset(asset::font, asset::pictureStep(scale));
    if (file != asset::font) {
        // A larger sheet that is missing or broken leaves the base one, as
        // a missing base sheet leaves the engine's own.
        if (assetUsable(file.c_str())) {
            if (irr::gui::IGUIFont *scaled = env->getFont(assetPath(file.c_str()).c_str()))
                font = scaled;
            else
                assetUnloadable(file.c_str());
        }
    }
    if (font && font != skin->getFont())
        skin->setFont(font);
}
