#include "game/Overlord.h"

#include "ui/OptionsScreen.h"
#include "ui/menu_buttons.h"
#include "ui/menu_ids.h"

#include "shell/globals.h"

Overlord::Overlord(MyEventReceiver *events, Settings start, SfxHandler sounds, bool tables)
    : scoreTables(modeTableNames(), tables)
{
    this->settings = start;
    this->sfx = sounds;
    this->sfx.setVol(this->settings);

    this->receiver = events;
    screenWidth = this->settings.windowWidth;
    screenHeight = this->settings.windowHeight;
    windowFit = WindowFit(driver->getScreenSize(), screenWidth, screenHeight);
    scaledFont.use(windowFit.scale());
    std::vector<const char *> modeLabels;
    for (const GameMode &row : gameModes)
        modeLabels.push_back(row.hudLabel);
    hud = std::make_unique<Hud>(screenWidth, windowFit.scale(), modeLabels);
    scoreText = hud->scoreText();
    livesText = hud->livesText();

    InitStars();
    // Read without the lock: no wait for another program before the first
    // frame. A broken file is moved aside by the frames.
    scoreTables.readCurrent();
    MakeGUI();
    this->sfx.init();
}

// The device is gone by now: free the ship's memory, touch no engine object.
Overlord::~Overlord()
{
    pauseState.releaseEmitters(false);
    delete ship;
    if (options)
        options->abandon();
    if (gameOverPanel)
        gameOverPanel->abandon();
    if (namePrompt)
        namePrompt->abandon();
    if (pauseScreen)
        pauseScreen->abandon();
}

void Overlord::UpdateState(unsigned now, float /*delta*/)
{
    // The first update after a pause, before any effect stops emitting.
    if (pauseState.holdsEmitters())
        pauseState.releaseEmitters(true);
    FollowWindowSize();
    // Taken in every state, so that a press in a game or in a typed name is
    // none in the menu that follows: this frame's keys are the name's when
    // the prompt is up as it begins, even if they close it.
    const bool typing = pendingEntry.enteringName;
    ModeState::Keys startKeys;
    for (const GameMode &row : gameModes)
        for (const irr::EKEY_CODE key : row.keys)
            if (key < MyEventReceiver::keyCount && receiver->takeKey(key) && !typing)
                startKeys.set(key);
    if (!pendingEntry.entryDue)
        scoreTables.repair(now);
    // Spans are measured as differences so that they survive the timer's wrap.
    if (gameState == gamestate::gameOver) {
        // A name to type comes first; the picture's two seconds may have
        // passed by the time it is entered.
        if (pendingEntry.enteringName) {
            TypeName(now);
            // The Enter that gave the name is not one for the menu it brings back.
            receiver->typedCount = 0;
        }
        const bool refusalShown =
            namePrompt && !pendingEntry.enteringName && now - namePrompt->refusedAt <= 2000u;
        if (!pendingEntry.enteringName && !refusalShown && now - ship->eventTime > 2000u)
            ReturnToMenu();
    }
    if (gameState == gamestate::menu && options)
        UpdateOptions();
    else if (gameState == gamestate::menu)
        UpdateMenu();
    // The options screen takes the menu's place, and its keys.
    if (gameState == gamestate::menu && !options) {
        // The first mode asked for by its button or one of its keys.
        for (std::size_t m = 0; m < gameModes.size(); ++m) {
            const GameMode &row = gameModes[m];
            if (!receiver->buttonRequested(row.buttonId) && !modeState.asks(row, startKeys))
                continue;
            KillGUI();
            BeginGame(now, m);
            modeState.holdStartKey(row, *receiver);
            break;
        }
        modeState.forgetReleased(startKeys);
        // The Controls button (or a key that presses it) shows the picture
        // and takes it down again, and so does a click on the picture.
        if (receiver->controlsRequested) {
            if (controlsPicture.up())
                HideControls();
            else
                ShowControls();
        } else if (receiver->leftButtonClicked &&
                   controlsPicture.contains(receiver->clickX, receiver->clickY)) {
            HideControls();
        }
    }
    receiver->controlsRequested = false;
    receiver->newGameRequested = false;
    receiver->typedCount = 0;
    receiver->clickedCount = 0;
}

void Overlord::ReturnToMenu()
{
    namePrompt.reset();
    rockInterval = 500.0f;
    gameState = gamestate::menu;
    modeState.holdOverStartKeys(*receiver, steersShip);
    MakeGUI();
}

void Overlord::UpdateMenu()
{
    // A button clicked asked for its action before this update.
    bool chosen = receiver->controlsRequested;
    for (const GameMode &row : gameModes)
        chosen = chosen || receiver->buttonRequested(row.buttonId);
    for (unsigned i = 0; i < receiver->typedCount && !options; ++i) {
        if (receiver->typed[i].key == keyOf(titleMenuButtons, optionsButtonId)) {
            chosen = true;
            OpenOptions(settings);
            continue;
        }
        switch (titleMenu->focus.press(receiver->typed[i].key)) {
        case MenuFocus::Key::Moved:
            sfx.menuTick();
            break;
        case MenuFocus::Key::Choose:
            chosen = true;
            ChooseMenuItem(titleMenu->focus.currentId());
            break;
        default:
            break;
        }
    }
    for (unsigned i = 0; i < receiver->clickedCount && !options; ++i)
        if (receiver->clicked[i] == optionsButtonId) {
            chosen = true;
            OpenOptions(settings);
        }
    // A click on a row of the table watches its game.
    if (!options && !chosen && receiver->leftButtonClicked && !controlsPicture.up()) {
        const int row = tableWatch.rows.rowAt({receiver->clickX, receiver->clickY});
        if (row >= 0) {
            chosen = true;
            WatchRow(static_cast<std::size_t>(row));
        }
    }
    if (chosen)
        sfx.menuClick();
}

void Overlord::ChooseMenuItem(irr::s32 id)
{
    for (const GameMode &row : gameModes)
        if (id == row.buttonId) {
            receiver->requestButton(row.buttonId);
            return;
        }
    switch (id) {
    case controlsButtonId:
        receiver->controlsRequested = true;
        break;
    case quitButtonId:
        device->closeDevice();
        break;
    case optionsButtonId:
        OpenOptions(settings);
        break;
    default:
        if (id >= replayRowFirstId && id <= replayRowLastId)
            WatchRow(static_cast<std::size_t>(id - replayRowFirstId));
        break;
    }
}
