#pragma once

#include "shell/Settings.h"
#include "ui/MenuFocus.h"
#include "ui/options_rows.h"

#include <irrlicht.h>

#include <string>
#include <vector>

// The options screen: the two volumes and, from the title menu, the window's
// mode and size and the renderer. It shows and changes a copy of the
// settings; the controller applies the volumes as they move and writes the
// copy when the screen is left.
class OptionsScreen
{
  public:
    using Size = irr::core::dimension2d<irr::u32>;

    // sizes: the window sizes to offer; none for a screen of the volumes only.
    OptionsScreen(const Settings &settings, const std::vector<Size> &sizes, irr::s32 screenWidth,
                  irr::s32 screenHeight, irr::f32 scale);
    ~OptionsScreen();
    // The GUI went with the device: the elements are gone, nothing is removed.
    void abandon();
    OptionsScreen(const OptionsScreen &) = delete;
    OptionsScreen &operator=(const OptionsScreen &) = delete;

    // A step to the next value (+1) or the one before (-1) of the item with
    // this id: a click is a step forward.
    void change(irr::s32 id, int step);
    // Takes the sliders' places into the settings, and tells which moved.
    void readVolumes(bool &soundMoved, bool &musicMoved);
    // The values this screen changed, put into another record.
    void applyChanges(Settings &to) const;

    // What the screen shows, and what it opened with.
    Settings settings;
    Settings opened;
    MenuFocus focus;
    // The sound volume moved: a sample explosion once it is let go.
    bool sampleExplosionDue = false;

    // What the screen offers, in its order.
    static const char *const rendererNames[3];
    static const wchar_t *const rendererCaptions[3];

  private:
    // A row of optionsRows as the screen shows it: a volume's slider and
    // its value, or a choice's button.
    struct Control {
        const OptionsRow *row;
        irr::gui::IGUIScrollBar *slider = nullptr;
        irr::gui::IGUIStaticText *value = nullptr;
        irr::gui::IGUIButton *button = nullptr;
        // The slider's place last taken into the settings.
        irr::s32 read = 0;
    };
    Control *control(irr::s32 id);
    std::wstring choiceText(irr::s32 id) const;
    void showValues();

    std::vector<Size> sizes_;
    std::size_t sizeAt_ = 0;
    irr::gui::IGUIElement *panel_ = nullptr;
    std::vector<Control> controls_;
};
