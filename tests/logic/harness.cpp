#include "harness.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Sound goes to OpenAL Soft's wave-file writer, so sources really play
// without a sound card. The library reads its configuration once per process.
struct WaveOutput {
    WaveOutput()
    {
        const std::string stem =
            (fs::temp_directory_path() / ("orbivane-logic-" + std::to_string(::getpid()))).string();
        config = stem + ".conf";
        wave = stem + ".wav";
        std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave << "\n";
        ::setenv("ALSOFT_CONF", config.c_str(), 1);
    }
    ~WaveOutput()
    {
        std::error_code ignored;
        fs::remove(config, ignored);
        fs::remove(wave, ignored);
    }
    std::string config, wave;
};

const WaveOutput waveOutput;

} // namespace

TempDir::TempDir() : previous_(fs::current_path())
{
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("orbivane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
}

TempDir::~TempDir()
{
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string keyCaseName(const ::testing::TestParamInfo<irr::EKEY_CODE> &info)
{
    const irr::EKEY_CODE key = info.param;
    if (key == irr::KEY_ESCAPE)
        return "Escape";
    if (key >= irr::KEY_KEY_0 && key <= irr::KEY_KEY_Z)
        return std::string(1, static_cast<char>(key));
    return "Key" + std::to_string(static_cast<int>(key));
}

std::string caseName(const std::string &words)
{
    std::string name;
    bool wordStart = true;
    for (const char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = false;
    }
    return name;
}

void TempDir::linkAssets() const
{
    const fs::path game(ORBIVANE_GAME_DIR);
    if (!fs::exists(game))
        return;
    for (const auto &entry : fs::directory_iterator(game)) {
        const std::string name = entry.path().filename().string();
        if (name == "settings.xml" || name == "debug.irr" || name.rfind("orbivane", 0) == 0)
            continue;
        fs::create_symlink(entry.path(), dir_ / name);
    }
}

void TempDir::write(const std::string &name, const std::string &text) const
{
    std::ofstream(dir_ / name, std::ios::binary) << text;
}

std::string TempDir::read(const std::string &name) const
{
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

irr::IrrlichtDevice *createNullDevice(irr::IEventReceiver *receiver, irr::u32 width, irr::u32 height)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(width, height);
    params.EventReceiver = receiver;
    params.LoggingLevel = irr::ELL_NONE;
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    if (created) {
        setEngineHandles(created);
        created->getTimer()->stop();
        created->getTimer()->setTime(0);
    }
    return created;
}

namespace
{

// How many stops hold the timer: it counts them, and they outlive a device
// (the engine keeps one clock per process).
int stopDepth(irr::ITimer *timer)
{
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
    std::srand(12345);
    dir = std::make_unique<TempDir>();
    receiver = std::make_unique<MyEventReceiver>();
}

void GameTest::TearDown()
{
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
        dir->linkAssets();
    Settings settings;
    settings.windowWidth = width;
    settings.windowHeight = height;
    settings.windowed = 1;
    settings.write();
    if (fullHighScoreTable && !fs::exists(dir->path() / "highscores.xml")) {
        std::string table = "<highscores>\n";
        for (int i = 0; i < 10; ++i)
            table += "<entry name=\"best\" score=\"1000000\" rocks=\"9000\" date=\"2026-01-01\" />\n";
        dir->write("highscores.xml", table + "</highscores>\n");
    }
    irr::IrrlichtDevice *created =
        createNullDevice(receiver.get(), static_cast<irr::u32>(width), static_cast<irr::u32>(height));
    ASSERT_NE(created, nullptr);
    harnessStops = stopDepth(created->getTimer());
    session = std::make_unique<GameSession>(created, receiver.get(), settings, clock);
    game = &session->game();
}

void GameTest::frame(irr::u32 now)
{
    device->getTimer()->setTime(now);
    device->run();
    runFrame(*game, clock);
}

void GameTest::framesUntil(irr::u32 from, irr::u32 to, irr::u32 step)
{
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
    if (!timerHeld())
        timer->setTime(timer->getTime() + ms);
    device->run();
    runFrame(*game, clock);
}

void GameTest::sendKey(irr::EKEY_CODE key, bool pressed)
{
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = pressed;
    receiver->OnEvent(event);
}

void GameTest::moveMouse(irr::s32 x, irr::s32 y)
{
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = irr::EMIE_MOUSE_MOVED;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    receiver->OnEvent(event);
}

void GameTest::mouseButton(irr::EMOUSE_INPUT_EVENT what)
{
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = what;
    receiver->OnEvent(event);
}

void GameTest::clickAt(irr::s32 x, irr::s32 y)
{
    moveMouse(x, y);
    for (const irr::EMOUSE_INPUT_EVENT what : {irr::EMIE_LMOUSE_PRESSED_DOWN, irr::EMIE_LMOUSE_LEFT_UP}) {
        irr::SEvent event{};
        event.EventType = irr::EET_MOUSE_INPUT_EVENT;
        event.MouseInput.Event = what;
        event.MouseInput.X = x;
        event.MouseInput.Y = y;
        receiver->OnEvent(event);
    }
}

void GameTest::clickButton(irr::s32 id)
{
    irr::gui::IGUIElement *caller = env->getRootGUIElement()->getElementFromId(id, true);
    ASSERT_NE(caller, nullptr) << "no GUI element with id " << id;
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    receiver->OnEvent(event);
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
    return env->getRootGUIElement()->getElementFromId(newGameButtonId, true) != nullptr;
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
    moveMouse(300 + 10 * static_cast<irr::s32>(now % 7), 300);
    run(16);
    dropRockOnShip(now);
}
