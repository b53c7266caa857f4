/*
 * Plays a game session in a temporary folder: input goes in through the event receiver, frames run
 * at chosen times, and the scene and GUI trees are read to see what came of it. SetUp makes the
 * folder and receiver, and startGame then writes the files, creates the device and builds the
 * session on them. Each frame runs the device, then the game. The depth of timer stops noted in
 * startGame is the baseline that timerHeld, and through it frameAfter, compares with.
 */
#include "harness.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Sound goes to OpenAL Soft's wave-file writer, so sources really play
// without a sound card. The library reads its configuration once per process.
struct WaveOutput {
    WaveOutput()
    {
        // The process id keeps test programs running side by side from sharing these two files.
        const std::string stem =
            (fs::temp_directory_path() / ("orbivane-logic-" + std::to_string(::getpid()))).string();
        config = stem + ".conf";
        wave = stem + ".wav";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the variable names it.
        std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave << "\n";
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    ~WaveOutput()
    {
        // With an error code, remove does not throw, which would end the program from a
        // destructor; a wave file that was never made is no error either.
        std::error_code ignored;
        fs::remove(config, ignored);
        fs::remove(wave, ignored);
    }
    std::string config, wave;
};

// A static object, so the variable is set before test bodies run.
const WaveOutput waveOutput;

} // namespace

std::string keyCaseName(const ::testing::TestParamInfo<irr::EKEY_CODE> &info)
{
    const irr::EKEY_CODE key = info.param;
    if (key == irr::KEY_ESCAPE)
        return "Escape";
    // Irrlicht's codes for digits and letters equal their ASCII characters: KEY_KEY_N is 0x4E,
    // which is 'N'.
    if (key >= irr::KEY_KEY_0 && key <= irr::KEY_KEY_Z)
        return std::string(1, static_cast<char>(key));
    return "Key" + std::to_string(static_cast<int>(key));
}

std::string caseName(const std::string &words)
{
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        // The cast matters: isalnum is undefined for a negative char. "a d-pad" becomes "ADPad",
        // since the space and the hyphen both start a new word.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

Settings windowedSettings(irr::s32 width, irr::s32 height)
{
    Settings settings;
    settings.windowWidth = width;
    settings.windowHeight = height;
    settings.windowed = 1;
    settings.write();
    return settings;
}

namespace
{

// How many stops hold the timer: it counts them, and they outlive a device
// (the engine keeps one clock per process).
int stopDepth(irr::ITimer *timer)
{
    // Starts the timer until it runs, then stops it as many times: held by two stops, it takes two
    // starts, gets two stops back and gives 2. The limit of 1000 ends the loop if it never runs.
    int depth = 0;
    for (; timer->isStopped() && depth < 1000; ++depth)
        timer->start();
    for (int i = 0; i < depth; ++i)
        timer->stop();
    return depth;
}

} // namespace

void GameTest::SetUp()
{
    // A fixed seed makes whatever draws on rand repeat from run to run.
    std::srand(12345);
    dir = std::make_unique<WorkFolder>();
    receiver = std::make_unique<MyEventReceiver>();
}

void GameTest::TearDown()
{
    // The session goes first, while the receiver it was given still exists; game points into it
    // and is cleared with it.
    if (session) {
        session.reset();
        game = nullptr;
        device = nullptr;
    }
    receiver.reset();
    dir.reset();
}

void GameTest::startPlaying(bool withAssets)
{
    startGame(withAssets);
    frame(16);
    keyDown(irr::KEY_KEY_N);
    frame(32);
    keyUp(irr::KEY_KEY_N);
}

void GameTest::startGame(bool withAssets, irr::s32 width, irr::s32 height)
{
    if (withAssets)
        dir->linkGameFiles();
    const Settings settings = windowedSettings(width, height);
    // A table the test wrote itself is left alone.
    if (fullHighScoreTable && !fs::exists(dir->path() / "highscores.xml")) {
        std::string table = "<highscores>\n";
        for (int i = 0; i < 10; ++i)
            table += "<entry name=\"best\" score=\"1000000\" rocks=\"9000\" date=\"2026-01-01\" />\n";
        dir->write("highscores.xml", table + "</highscores>\n");
    }
    irr::IrrlichtDevice *created =
        createNullDevice(receiver.get(), static_cast<irr::u32>(width), static_cast<irr::u32>(height));
    ASSERT_NE(created, nullptr);
    // Measured before the session exists, so stops made by the game count on top: with 1 here, one
    // more stop gives 2 and timerHeld is true.
    harnessStops = stopDepth(created->getTimer());
    session = std::make_unique<GameSession>(created, receiver.get(), settings, clock);
    game = &session->game();
}

void GameTest::frame(irr::u32 now)
{
    // Sets the time even while the game holds the timer, unlike frameAfter.
    device->getTimer()->setTime(now);
    device->run();
    runFrame(*game, clock);
}

void GameTest::framesUntil(irr::u32 from, irr::u32 to, irr::u32 step)
{
    // The step must be above 0. From 0 to 40 by 16 runs 0, 16 and 32, not 40.
    for (irr::u32 t = from; t <= to; t += step)
        frame(t);
}

bool GameTest::timerHeld() const
{
    return stopDepth(device->getTimer()) > harnessStops;
}

void GameTest::frameAfter(irr::u32 ms)
{
    irr::ITimer *timer = device->getTimer();
    // While the timer is held the frame still runs, so a paused game goes on receiving input.
    if (!timerHeld())
        timer->setTime(timer->getTime() + ms);
    device->run();
    runFrame(*game, clock);
}

void GameTest::tap(irr::EKEY_CODE key)
{
    keyDown(key);
    nextFrame();
    keyUp(key);
    nextFrame();
}

void GameTest::padTap(irr::u32 buttons, irr::u16 pov)
{
    pad({}, buttons, pov);
    nextFrame();
    pad({});
    nextFrame();
}

void GameTest::clickButton(irr::s32 id)
{
    irr::gui::IGUIElement *caller = element(id);
    ASSERT_NE(caller, nullptr) << "no GUI element with id " << id;
    receiver->OnEvent(guiEvent(caller, irr::gui::EGET_BUTTON_CLICKED));
}

irr::gui::IGUIElement *GameTest::element(irr::s32 id) const
{
    return env->getRootGUIElement()->getElementFromId(id, true);
}

namespace
{

std::size_t countBelow(const irr::scene::ISceneNode *node)
{
    std::size_t count = 0;
    for (const irr::scene::ISceneNode *child : node->getChildren())
        count += 1 + countBelow(child);
    return count;
}

bool containsNode(const irr::scene::ISceneNode *root, const irr::scene::ISceneNode *wanted)
{
    // Compares addresses only and never reads through wanted; the root itself does not count as
    // found.
    for (const irr::scene::ISceneNode *child : root->getChildren())
        if (child == wanted || containsNode(child, wanted))
            return true;
    return false;
}

bool containsElement(const irr::gui::IGUIElement *root, const irr::gui::IGUIElement *wanted)
{
    for (const irr::gui::IGUIElement *child : root->getChildren())
        if (child == wanted || containsElement(child, wanted))
            return true;
    return false;
}

} // namespace

irr::gui::IGUIElement *GameTest::imageAt(irr::s32 left, irr::s32 top) const
{
    // Looks only at direct children of the root, and the corner must match exactly.
    for (irr::gui::IGUIElement *child : env->getRootGUIElement()->getChildren()) {
        const irr::core::rect<irr::s32> box = child->getAbsolutePosition();
        if (child->getType() == irr::gui::EGUIET_IMAGE && box.UpperLeftCorner.X == left &&
            box.UpperLeftCorner.Y == top)
            return child;
    }
    return nullptr;
}

bool GameTest::menuUp() const
{
    return element(newGameButtonId) != nullptr;
}

std::size_t GameTest::guiElementCount() const
{
    return env->getRootGUIElement()->getChildren().size();
}

std::size_t GameTest::sceneNodeCount() const
{
    return countBelow(smgr->getRootSceneNode());
}

std::size_t GameTest::fixedNodeCount() const
{
    std::size_t effects = 0;
    for (const irr::scene::ISceneNode *child : smgr->getRootSceneNode()->getChildren())
        if (child->getType() == irr::scene::ESNT_PARTICLE_SYSTEM ||
            child->getType() == irr::scene::ESNT_LIGHT)
            ++effects;
    // Only the stars that the view can show have a node.
    std::size_t stars = 0;
    for (const Star &star : game->stars)
        stars += star.nodes->size();
    // Each shot counts as two nodes: 30 nodes less 2 effects, 10 star nodes, 3 nebulae, 4 rocks
    // and 2 shots leave 7.
    return sceneNodeCount() - effects - stars - game->nebulae.size() - game->asteroids.size() -
           2 * game->bullets.size();
}

bool GameTest::inScene(const irr::scene::ISceneNode *node) const
{
    return containsNode(smgr->getRootSceneNode(), node);
}

bool GameTest::inGui(const irr::gui::IGUIElement *element) const
{
    return containsElement(env->getRootGUIElement(), element);
}

void GameTest::dropRockOnShip(irr::u32 now)
{
    game->asteroids.push_back(Asteroid(game->ship->getPosition(), now));
    Asteroid &rock = game->asteroids.back();
    rock.width = rock.height = 200.0f;
    rock.health = 1000;
}

void ScriptedGameTest::run(irr::u32 ms)
{
    const irr::u32 end = now + ms;
    // Time moves on before each frame and may pass the end: run(40) from 0 plays 16, 32 and 48,
    // and now stays at 48.
    while (now < end)
        frame(now += 16);
}

void ScriptedGameTest::press(irr::EKEY_CODE key)
{
    keyDown(key);
    run(16);
    keyUp(key);
    run(16);
}

void ScriptedGameTest::ram()
{
    // The place shifts with the time: at 16, 16 % 7 is 2 and x is 320. The frame after it lets the
    // ship respond before the rock is put where it is.
    moveMouse(300 + 10 * static_cast<irr::s32>(now % 7), 300);
    run(16);
    dropRockOnShip(now);
}
