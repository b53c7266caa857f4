#pragma once

#include "shell/Settings.h"
#include "ui/MenuFocus.h"

#include <irrlicht.h>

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

    // What the screen offers, in its order.
    static const char *const rendererNames[3];
    static const wchar_t *const rendererCaptions[3];

  private:
    void showValues();

    std::vector<Size> sizes_;
    std::size_t sizeAt_ = 0;
    irr::gui::IGUIElement *panel_ = nullptr;
    irr::gui::IGUIScrollBar *sound_ = nullptr;
    irr::gui::IGUIScrollBar *music_ = nullptr;
    irr::gui::IGUIStaticText *soundValue_ = nullptr;
    irr::gui::IGUIStaticText *musicValue_ = nullptr;
    irr::gui::IGUIButton *mode_ = nullptr;
    irr::gui::IGUIButton *size_ = nullptr;
    irr::gui::IGUIButton *renderer_ = nullptr;
    // The sliders' places last taken into the settings.
    irr::s32 soundRead_ = 0;
    irr::s32 musicRead_ = 0;
};
