// The engine's floor under the game's frame rate: a bare Irrlicht program,
// with nothing of the game in it, that draws the frames display_bench timed —
// the same billboards, meshes, lights and particle systems, made with the same
// materials and path animators, coming and going at the same frames — through
// the same renderer and window, on the same clock.
//
// It replays the schedule display_bench wrote: no lists of bodies, no hits,
// no score, no state. Each timed frame is what the engine must do anyway: run(),
// add and remove the nodes of the bodies that come and go, stop the emitters
// that are due, clear, drawAll() of the scene and of the GUI, and present.
// The game's fast-forward is replayed too (nodes made, removed and animated,
// nothing drawn): after 20 s of a stream of bodies the engine's nodes lie
// scattered in memory, which its walks over the scene feel, and a floor that
// began with the timed frames would be drawing a tidier scene than the game.
//
// The scene is made the way the game makes it (its entities and effects); when
// the game changes how it dresses a body, this file follows. The node and
// primitive counts both programs print tell when the two scenes part.
//
// Run from a folder holding the game's assets.
#include "cpu_clock.h"
#include "options.h"
#include "render/looks.h"
#include "schedule.h"
#include "screenshot.h"

#include <irrlicht.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using irr::core::vector3df;

irr::IrrlichtDevice *device = nullptr;
irr::video::IVideoDriver *driver = nullptr;
irr::scene::ISceneManager *smgr = nullptr;

const vector3df origin(0.0f, 0.0f, 0.0f);
const vector3df unit(1.0f, 1.0f, 1.0f);

// A straight path of `offset` units in y, from `from`, over `duration` ms from
// `start`: a lead-in point mirrored about the first lets the spline pass it at
// the start.
void followPath(irr::scene::ISceneNode *node, const vector3df &from, irr::f32 offset, irr::u32 start,
                irr::u32 duration)
{
    const vector3df to(from.X, from.Y + offset, from.Z);
    irr::core::array<vector3df> points;
    points.push_back(from * 2.0f - to);
    points.push_back(from);
    points.push_back(to);
    const irr::f32 speed = static_cast<irr::f32>(1000.0 / duration);
    const irr::s32 animatorStart = static_cast<irr::s32>(static_cast<long long>(start) - duration);
    irr::scene::ISceneNodeAnimator *path =
        smgr->createFollowSplineAnimator(animatorStart, points, speed, 0.95f, false, false);
    node->addAnimator(path);
    path->drop();
}

// A texture made with mip-maps or without, as the game first loads it.
irr::video::ITexture *texture(const char *file, bool mipMaps)
{
    const bool before = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    irr::video::ITexture *loaded = driver->getTexture(file);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, before);
    return loaded;
}

irr::scene::ISceneNode *billboard(irr::video::ITexture *picture, irr::f32 width, irr::f32 height)
{
    const irr::video::SColor white(255, 255, 255, 255);
    irr::scene::IBillboardSceneNode *node = smgr->addBillboardSceneNode(
        nullptr, irr::core::dimension2d<irr::f32>(width, height), origin, -1, white, white);
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    node->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    node->setMaterialTexture(0, picture);
    return node;
}

irr::scene::ISceneNode *rock(const std::string &model, const vector3df &rotation, irr::f32 scale)
{
    irr::scene::ISceneNode *node = nullptr;
    if (model != "-")
        node = smgr->addAnimatedMeshSceneNode(smgr->getMesh(model.c_str()), nullptr, -1, origin, origin, unit,
                                              false);
    if (!node)
        node = smgr->addSphereSceneNode(10.0f, 16, nullptr, -1, origin, origin, unit);
    node->setRotation(rotation);
    node->setScale(vector3df(scale, scale, scale));
    node->setMaterialTexture(0, driver->getTexture("rocks/rock.jpg"));
    node->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    node->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, true);
    node->getMaterial(0).SpecularColor = irr::video::SColor(50, 50, 50, 50);
    looks::glow(node, looks::rockGlow());
    return node;
}

irr::scene::ISceneNode *shot()
{
    irr::scene::IMeshSceneNode *box =
        smgr->addCubeSceneNode(1.0f, nullptr, -1, origin, origin, vector3df(12, 48, 0));
    box->setMaterialTexture(0, driver->getTexture("sprites/blueshot2.png"));
    box->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    box->setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    smgr->addLightSceneNode(box, origin, irr::video::SColorf(0.0f, 0.2f, 0.2f, 1.0f), 50.0f, -1);
    return box;
}

struct Particles {
    bool box;
    irr::core::aabbox3df corners;
    vector3df direction;
    irr::u32 minRate, maxRate, minLife, maxLife;
    irr::s32 maxAngle;
    irr::f32 minSize, maxSize;
    irr::u32 fadeTime;
    const char *texture;
};

const Particles spray = {false, irr::core::aabbox3df(), vector3df(0, -0.3f, 0), 25, 50, 300, 900, 45, 5, 10,
                         100,   "sprites/scatter.png"};
// The fireball picture holds the middle seven eighths of the ball, its
// particles seven eighths of the ball's size.
const Particles fireball = {true,
                            irr::core::aabbox3df(5, -5, 5, -5, 1, 0),
                            vector3df(0, -0.05f, 0),
                            45,
                            60,
                            400,
                            500,
                            360,
                            87.5f,
                            175,
                            500,
                            "sprites/explodeheat.tga"};
const Particles sparks = {true,
                          irr::core::aabbox3df(3, -3, 3, -3, 3, -3),
                          vector3df(0, -0.3f, 0),
                          500,
                          1000,
                          300,
                          900,
                          360,
                          4.375f,
                          8.75f,
                          100,
                          "sprites/explodeheat.tga"};

irr::scene::IParticleSystemSceneNode *particles(const Particles &look, const vector3df &at)
{
    irr::scene::IParticleSystemSceneNode *system =
        smgr->addParticleSystemSceneNode(false, nullptr, -1, origin, origin, unit);
    const irr::video::SColor opaque(255, 255, 255, 255);
    const irr::core::dimension2df minSize(look.minSize, look.minSize), maxSize(look.maxSize, look.maxSize);
    irr::scene::IParticleEmitter *emitter =
        look.box ? static_cast<irr::scene::IParticleEmitter *>(system->createBoxEmitter(
                       look.corners, look.direction, look.minRate, look.maxRate, opaque, opaque, look.minLife,
                       look.maxLife, look.maxAngle, minSize, maxSize))
                 : system->createPointEmitter(look.direction, look.minRate, look.maxRate, opaque, opaque,
                                              look.minLife, look.maxLife, look.maxAngle, minSize, maxSize);
    system->setEmitter(emitter);
    emitter->drop();
    irr::scene::IParticleAffector *fade =
        system->createFadeOutParticleAffector(irr::video::SColor(0, 0, 0, 0), look.fadeTime);
    system->addAffector(fade);
    fade->drop();
    system->setPosition(at);
    system->setScale(vector3df(2, 2, 2));
    system->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    system->setMaterialFlag(irr::video::EMF_ZWRITE_ENABLE, false);
    system->setMaterialTexture(0, texture(look.texture, looks::spriteMipMaps(driver)));
    system->setMaterialType(looks::particleMaterial(driver));
    return system;
}

struct Body {
    int in = 0, out = 0;
    std::string kind;
    irr::u32 start = 0, duration = 0;
    vector3df from;
    irr::f32 width = 0, height = 0;
    std::string model;
    vector3df rotation;
    irr::f32 scale = 1;
    std::vector<int> flashes; // a rock's: the frames each flash began and ended
    irr::scene::ISceneNode *node = nullptr;
};

// A destroyed rock's number rising and fading, as the game draws it: the
// number over its shadow, one pixel down and right.
struct Points {
    int in = 0;
    irr::u32 start = 0;
    irr::core::recti box;
    std::wstring text;
    irr::gui::IGUIStaticText *number = nullptr, *shadow = nullptr;
};

struct Effect {
    int in = 0;
    bool explosion = false;
    irr::u32 start = 0;
    vector3df at;
    std::vector<irr::scene::IParticleSystemSceneNode *> systems;
    irr::scene::ILightSceneNode *light = nullptr;
    bool emitting = false;
};

void make(Body &body)
{
    if (body.kind == schedule::starKey) {
        body.node =
            billboard(texture("backgrounds/star.tga", looks::spriteMipMaps(driver)), body.width, body.height);
        followPath(body.node, body.from, -1400.0f, body.start, body.duration);
    } else if (body.kind == schedule::nebulaKey) {
        body.node = billboard(texture("backgrounds/clouds1.png", true), body.width, body.height);
        followPath(body.node, body.from, -2400.0f, body.start, body.duration);
    } else if (body.kind == schedule::rockKey) {
        body.node = rock(body.model, body.rotation, body.scale);
        followPath(body.node, body.from, -1400.0f, body.start, body.duration);
    } else {
        body.node = shot();
        followPath(body.node, body.from, 700.0f, body.start, body.duration);
    }
}

void make(Effect &effect)
{
    if (effect.explosion) {
        effect.light = smgr->addLightSceneNode(nullptr, effect.at,
                                               irr::video::SColorf(0.87f, 0.71f, 0.52f, 1.0f), 100.0f, -1);
        effect.systems = {particles(fireball, effect.at), particles(sparks, effect.at)};
    } else {
        effect.systems = {particles(spray, effect.at)};
    }
    effect.emitting = true;
}

// After 100 ms an effect stops emitting; its particles live out and the engine
// deletes the systems 800 ms later.
void stopEmitting(Effect &effect)
{
    if (effect.light)
        effect.light->remove();
    for (irr::scene::IParticleSystemSceneNode *system : effect.systems) {
        system->setEmitter(nullptr);
        irr::scene::ISceneNodeAnimator *expiry = smgr->createDeleteAnimator(800);
        system->addAnimator(expiry);
        expiry->drop();
    }
    effect.emitting = false;
}

// The rock's picture lifted most of the way to white and a white glow, as
// the game draws a rock that a shot did not break.
void flash(irr::scene::ISceneNode *node, bool on)
{
    static irr::video::ITexture *bright = [] {
        irr::video::IImage *image = driver->createImageFromFile("rocks/rock.jpg");
        if (!image)
            return static_cast<irr::video::ITexture *>(nullptr);
        const irr::core::dimension2d<irr::u32> size = image->getDimension();
        for (irr::u32 y = 0; y < size.Height; ++y)
            for (irr::u32 x = 0; x < size.Width; ++x) {
                irr::video::SColor c = image->getPixel(x, y);
                c.set(c.getAlpha(), looks::flashLift(c.getRed()), looks::flashLift(c.getGreen()),
                      looks::flashLift(c.getBlue()));
                image->setPixel(x, y, c);
            }
        irr::video::ITexture *made = driver->addTexture("flash:rocks/rock.jpg", image);
        image->drop();
        return made;
    }();
    if (on) {
        if (bright)
            node->setMaterialTexture(0, bright);
        looks::glow(node, irr::video::SColor(255, 255, 255, 255));
    } else {
        node->setMaterialTexture(0, driver->getTexture("rocks/rock.jpg"));
        looks::glow(node, looks::rockGlow());
    }
}

irr::gui::IGUIStaticText *line(irr::gui::IGUIEnvironment *env, const std::wstring &text,
                               const irr::core::recti &box, irr::video::SColor colour)
{
    irr::gui::IGUIStaticText *made = env->addStaticText(text.c_str(), box, false, false, nullptr, -1, false);
    made->setOverrideColor(colour);
    made->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_UPPERLEFT);
    made->setNotClipped(true);
    return made;
}

const irr::video::SColor pointsColour(255, 255, 214, 90);

void show(Points &number, irr::gui::IGUIEnvironment *env)
{
    number.shadow =
        line(env, number.text, number.box + irr::core::position2di(1, 1), irr::video::SColor(255, 0, 0, 0));
    number.number = line(env, number.text, number.box, pointsColour);
}

// The number 36 pixels up over 600 ms, at full strength for the first half;
// false once it is gone.
bool rise(Points &number, irr::u32 now)
{
    const irr::u32 since = now - number.start;
    if (since > 600) {
        number.number->remove();
        number.shadow->remove();
        return false;
    }
    const irr::f32 done = std::min(1.0f, static_cast<irr::f32>(since) / 600.0f);
    const irr::core::position2di up(0, -static_cast<irr::s32>(std::lround(36.0f * done)));
    number.number->setRelativePosition(number.box + up);
    number.shadow->setRelativePosition(number.box + up + irr::core::position2di(1, 1));
    const irr::u32 alpha = static_cast<irr::u32>(255.0f * std::clamp(2.0f * (1.0f - done), 0.0f, 1.0f));
    number.number->setOverrideColor(
        irr::video::SColor(alpha, pointsColour.getRed(), pointsColour.getGreen(), pointsColour.getBlue()));
    number.shadow->setOverrideColor(irr::video::SColor(alpha * 3 / 4, 0, 0, 0));
    return true;
}

bool readSchedule(const std::string &file, irr::u32 &clockStart, double &periodMs, int &frames, int &undrawn,
                  std::vector<Body> &bodies, std::vector<Effect> &effects, std::vector<Points> &points)
{
    std::ifstream in(file);
    std::string line;
    bool clocked = false;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == schedule::clockKey) {
            clocked = static_cast<bool>(fields >> clockStart >> periodMs >> frames >> undrawn) &&
                      periodMs > 0.0 && frames > 0 && undrawn >= 0 && undrawn < frames;
            continue;
        }
        if (kind == schedule::pointsKey) {
            Points number;
            std::string text;
            if (!(fields >> number.in >> number.start >> number.box.UpperLeftCorner.X >>
                  number.box.UpperLeftCorner.Y >> number.box.LowerRightCorner.X >>
                  number.box.LowerRightCorner.Y >> text))
                return false;
            number.text.assign(text.begin(), text.end());
            points.push_back(number);
            continue;
        }
        if (kind == schedule::sprayKey || kind == schedule::explosionKey) {
            Effect effect;
            effect.explosion = kind == schedule::explosionKey;
            if (!(fields >> effect.in >> effect.start >> effect.at.X >> effect.at.Y >> effect.at.Z))
                return false;
            effects.push_back(effect);
            continue;
        }
        Body body;
        body.kind = kind;
        if (!(fields >> body.in >> body.out >> body.start >> body.duration >> body.from.X >> body.from.Y >>
              body.from.Z))
            return false;
        if (kind == schedule::starKey || kind == schedule::nebulaKey) {
            if (!(fields >> body.width >> body.height))
                return false;
        } else if (kind == schedule::rockKey) {
            if (!(fields >> body.model >> body.rotation.X >> body.rotation.Y >> body.rotation.Z >>
                  body.scale))
                return false;
            for (int at; fields >> at;)
                body.flashes.push_back(at);
        } else if (kind != schedule::shotKey) {
            return false;
        }
        bodies.push_back(body);
    }
    return clocked;
}

// The scene's fixed part: camera, light, the ship at the origin and the HUD.
void makeStage()
{
    irr::gui::IGUIEnvironment *env = device->getGUIEnvironment();
    if (irr::gui::IGUIFont *font = env->getFont("fontlucida.png"))
        env->getSkin()->setFont(font, irr::gui::EGDF_DEFAULT);
    smgr->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f, 1.0f));
    const wchar_t *texts[] = {L"0", L"2"};
    const irr::core::recti places[] = {irr::core::recti(600, 50, 750, 100),
                                       irr::core::recti(50, 50, 100, 100)};
    for (int i = 0; i < 2; ++i) {
        irr::gui::IGUIStaticText *text =
            env->addStaticText(texts[i], places[i], true, true, nullptr, -1, false);
        text->setOverrideColor(irr::video::SColor(255, 255, 255, 255));
        text->setTextAlignment(i == 0 ? irr::gui::EGUIA_LOWERRIGHT : irr::gui::EGUIA_UPPERLEFT,
                               irr::gui::EGUIA_UPPERLEFT);
        text->setDrawBorder(false);
    }
    // The HUD's pictures beside the numbers, as the game places them: 6
    // pixels apart, made without mip-maps and at their own sizes, drawn in 2D only.
    const bool anySides = driver->getTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2);
    const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, true);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    irr::video::ITexture *hudShip = driver->getTexture("gui/hud_ship.png");
    irr::video::ITexture *scoreLabel = driver->getTexture("gui/hud_score.png");
    irr::video::ITexture *modeLabel = driver->getTexture("gui/hud_classic.png");
    driver->setTextureCreationFlag(irr::video::ETCF_ALLOW_NON_POWER_2, anySides);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
    irr::gui::IGUIFont *font = env->getSkin()->getFont();
    if (hudShip)
        env->addImage(hudShip, irr::core::position2di(
                                   50 - 6 - static_cast<irr::s32>(hudShip->getOriginalSize().Width), 50));
    if (scoreLabel && font)
        env->addImage(scoreLabel, irr::core::position2di(
                                      800 - 50 - static_cast<irr::s32>(font->getDimension(L"0").Width) - 6 -
                                          static_cast<irr::s32>(scoreLabel->getOriginalSize().Width),
                                      50));
    // The way to play, named under the score: right-aligned with it, 4 pixels below the picture's own height.
    if (modeLabel) {
        const irr::core::dimension2du size = modeLabel->getOriginalSize();
        env->addImage(modeLabel, irr::core::position2di(800 - 50 - static_cast<irr::s32>(size.Width),
                                                        50 + static_cast<irr::s32>(size.Height) + 4));
    }

    smgr->addSphereSceneNode(1e-7f, 16, nullptr, -1, origin, origin, unit);
    if (irr::scene::IAnimatedMeshSceneNode *ship = smgr->addAnimatedMeshSceneNode(
            smgr->getMesh("models/raptor.3ds"), nullptr, -1, origin, origin, unit, false)) {
        ship->setRotation(vector3df(0, 180, 0));
        ship->setMaterialTexture(0, driver->getTexture("models/raptor.tga"));
        ship->setMaterialFlag(irr::video::EMF_LIGHTING, true);
        ship->getMaterial(0).SpecularColor = irr::video::SColor(100, 100, 100, 255);
        looks::glow(ship, looks::shipGlow());
    }

    irr::scene::ICameraSceneNode *camera = smgr->addCameraSceneNode();
    camera->setPosition(vector3df(0, 70, -800));
    camera->setTarget(vector3df(0, 270, 0));
    camera->setFOV(irr::core::PI / 4.0f);
    smgr->setShadowColor(irr::video::SColor(150, 0, 0, 0));
}

} // namespace

int main(int argc, char **argv)
{
    BenchOptions options;
    if (!parseBenchOptions(argc, argv, options, false) || options.warmup < 0 || options.schedule.empty()) {
        std::fprintf(stderr, "usage: display_floor --schedule file [--renderer opengl|software|software2] "
                             "[--warmup n] [--screenshot file] [--turns r,w]\n");
        return 2;
    }
    irr::u32 clockStart = 0;
    double periodMs = 0.0;
    int frames = 0, undrawn = 0;
    std::vector<Body> bodies;
    std::vector<Effect> effects;
    std::vector<Points> points;
    if (!readSchedule(options.schedule, clockStart, periodMs, frames, undrawn, bodies, effects, points) ||
        frames <= undrawn + options.warmup) {
        std::fprintf(stderr, "display_floor: %s is no schedule with more than %d frames to draw\n",
                     options.schedule.c_str(), options.warmup);
        return 1;
    }
    std::vector<std::vector<Body *>> comingAt(frames + 1), goingAt(frames + 1);
    std::vector<std::vector<Effect *>> effectsAt(frames + 1);
    for (Body &body : bodies) {
        if (body.in < 0 || body.in > body.out || body.out > frames)
            continue;
        comingAt[body.in].push_back(&body);
        goingAt[body.out].push_back(&body);
    }
    for (Effect &effect : effects)
        if (effect.in >= 0 && effect.in < frames)
            effectsAt[effect.in].push_back(&effect);
    std::vector<std::vector<std::pair<Body *, bool>>> flashesAt(frames + 1);
    for (Body &body : bodies)
        for (std::size_t k = 0; k < body.flashes.size(); ++k)
            if (body.flashes[k] >= 0 && body.flashes[k] <= frames)
                flashesAt[body.flashes[k]].push_back({&body, k % 2 == 0});
    std::vector<std::vector<Points *>> pointsAt(frames + 1);
    for (Points &number : points)
        if (number.in >= 0 && number.in < frames)
            pointsAt[number.in].push_back(&number);

    device = irr::createDeviceEx(benchDeviceParameters(options.renderer));
    if (!device) {
        std::fprintf(stderr, "display_floor: cannot open the \"%s\" renderer at 800 x 600\n",
                     options.renderer.c_str());
        return 1;
    }
    driver = device->getVideoDriver();
    smgr = device->getSceneManager();
    irr::gui::IGUIEnvironment *env = device->getGUIEnvironment();
    makeStage();
    device->getTimer()->stop();

    std::vector<Effect *> live;
    std::vector<Points *> rising;
    double total = 0.0, cpu = 0.0, primitives = 0.0, nodes = 0.0;
    for (int i = 0; i < frames; ++i) {
        const irr::u32 now = schedule::clockAt(clockStart, periodMs, i + 1);
        if (i >= undrawn)
            options.turns.wait();
        device->getTimer()->setTime(now);
        const Clock::time_point begin = Clock::now();
        const double cpuBegin = processCpuSeconds();
        device->run();
        for (Body *body : goingAt[i])
            if (body->node) {
                body->node->remove();
                body->node = nullptr;
            }
        for (Body *body : comingAt[i])
            if (body->out > i)
                make(*body);
        for (Effect *effect : effectsAt[i]) {
            make(*effect);
            live.push_back(effect);
        }
        for (auto effect = live.begin(); effect != live.end();) {
            if (now - (*effect)->start > 100) {
                stopEmitting(**effect);
                effect = live.erase(effect);
            } else {
                ++effect;
            }
        }
        for (const auto &[body, on] : flashesAt[i])
            if (body->node)
                flash(body->node, on);
        for (Points *number : pointsAt[i]) {
            show(*number, env);
            rising.push_back(number);
        }
        for (auto number = rising.begin(); number != rising.end();)
            number = rise(**number, now) ? number + 1 : rising.erase(number);
        // The game's fast-forward only animated its scene.
        if (i < undrawn) {
            smgr->getRootSceneNode()->OnAnimate(now);
            continue;
        }
        driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        smgr->drawAll();
        env->drawAll();
        // The last warm-up frame, as display_bench saves it, before it is presented.
        if (i == undrawn + (options.warmup > 0 ? options.warmup - 1 : 0) && !options.screenshot.empty())
            saveFrame(driver, options.screenshot.c_str());
        driver->endScene();
        const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        const double cpuSeconds = processCpuSeconds() - cpuBegin;
        options.turns.done();
        if (i < undrawn + options.warmup)
            continue;
        total += seconds;
        cpu += cpuSeconds;
        primitives += static_cast<double>(driver->getPrimitiveCountDrawn());
        nodes += static_cast<double>(smgr->getRootSceneNode()->getChildren().size());
    }
    const double n = frames - undrawn - options.warmup;
    std::printf(
        "driver=\"%ls\" frames=%.0f seconds=%.4f fps=%.2f ms_per_frame=%.3f cpu_ms_per_frame=%.3f nodes=%.0f "
        "primitives=%.0f\n",
        driver->getName(), n, total, n / total, 1000.0 * total / n, 1000.0 * cpu / n, nodes / n,
        primitives / n);
    device->drop();
    return 0;
}
