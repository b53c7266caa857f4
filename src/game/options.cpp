#include "game/Overlord.h"

#include "shell/globals.h"
#include "ui/OptionsScreen.h"
#include "ui/layout.h"
#include "ui/menu_ids.h"
#include "ui/size_choices.h"

// The options screen stands in for the title menu, or for the pause menu of
// a paused game; the screen below waits hidden. Only the volumes can change
// over a paused game: the rest needs a new start anyway.

void Overlord::OpenOptions(const Settings &shown)
{
    std::vector<OptionsScreen::Size> sizes;
    if (!Paused()) {
        const OptionsScreen::Size current(static_cast<irr::u32>(shown.windowWidth),
                                          static_cast<irr::u32>(shown.windowHeight));
        sizes = windowSizeChoices(device->getVideoModeList(), current, xScreenSize());
    }
    options = std::make_unique<OptionsScreen>(shown, sizes, screenWidth, screenHeight, windowFit.scale());
    ShowUnderOptions(false);
}

void Overlord::ReopenOptions()
{
    TakeOptionVolumes();
    const Settings shown = options->settings;
    const Settings opened = options->opened;
    const irr::s32 focused = options->focus.currentId();
    const bool sampleDue = options->sampleExplosionDue;
    options.reset();
    OpenOptions(shown);
    // What the player changed is still told from what the screen first showed.
    options->opened = opened;
    options->focus.focusOn(focused);
    options->sampleExplosionDue = sampleDue;
}

void Overlord::ShowUnderOptions(bool shown)
{
    if (Paused()) {
        pauseScreen->showMenu(shown);
        return;
    }
    if (titleMenu)
        titleMenu->setVisible(shown);
    if (scoreBoard)
        scoreBoard->setVisible(shown);
    controlsPicture.setVisible(shown);
}

void Overlord::UpdateOptions()
{
    for (unsigned i = 0; i < receiver->typedCount && options; ++i) {
        const irr::s32 id = options->focus.currentId();
        switch (options->focus.press(receiver->typed[i].key)) {
        case MenuFocus::Key::Moved:
            sfx.menuTick();
            break;
        case MenuFocus::Key::Choose:
            // Enter steps a choice on; a volume moves only left and right.
            sfx.menuClick();
            if (id == backButtonId)
                CloseOptions();
            else if (id != soundVolumeId && id != musicVolumeId)
                options->change(id, 1);
            break;
        case MenuFocus::Key::Less:
            sfx.menuTick();
            options->change(id, -1);
            break;
        case MenuFocus::Key::More:
            sfx.menuTick();
            options->change(id, 1);
            break;
        case MenuFocus::Key::Escape:
        case MenuFocus::Key::PadBack:
            CloseOptions();
            break;
        case MenuFocus::Key::None:
            break;
        }
    }
    for (unsigned i = 0; i < receiver->clickedCount && options; ++i) {
        const irr::s32 id = receiver->clicked[i];
        sfx.menuClick();
        if (id == backButtonId)
            CloseOptions();
        else
            options->change(id, 1);
    }
    if (!options)
        return;

    TakeOptionVolumes();
    // The sound's level is heard once the slider is let go, not at every step of it.
    const bool holding = receiver->leftButtonDown || receiver->IsKeyDown(irr::KEY_LEFT) ||
                         receiver->IsKeyDown(irr::KEY_RIGHT) || receiver->gamepad.left ||
                         receiver->gamepad.right;
    if (options->sampleExplosionDue && !holding) {
        options->sampleExplosionDue = false;
        sfx.mediumExplo();
    }
}

void Overlord::TakeOptionVolumes()
{
    bool soundMoved = false, musicMoved = false;
    options->readVolumes(soundMoved, musicMoved);
    if (soundMoved || musicMoved)
        sfx.setVolumes(options->settings.soundVolume, options->settings.musicVolume);
    // Before the first game nothing plays: the music starts so that its new
    // level can be heard, until the screen closes.
    if (musicMoved)
        sfx.previewMusic();
}

void Overlord::KeepOptions()
{
    // A step or a drag in the frame that leaves the screen counts too.
    TakeOptionVolumes();
    settings = options->settings;
    // Another game in this folder may have saved its settings since this one
    // read them: the file keeps those but for what this screen changed.
    Settings filed = settings;
    filed.readFile();
    options->applyChanges(filed);
    filed.write();
}

void Overlord::FinishOptions()
{
    if (options)
        KeepOptions();
}

void Overlord::CloseOptions()
{
    KeepOptions();
    options.reset();
    sfx.endMusicPreview();
    ShowUnderOptions(true);
    // The Esc that left the screen must not go on to close the program or end the game.
    pendingEntry.quitKeysHeldOver = true;
}
