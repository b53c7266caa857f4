#include "shell/verify.h"

#include "files/read_file.h"
#include "game/Overlord.h"
#include "shell/MyEventReceiver.h"
#include "shell/globals.h"
#include "shell/replay_run.h"
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

// A five-minute game takes some tens of kilobytes; no game's record comes near.
const std::size_t largestReplay = 64u * 1024u * 1024u;

const char *modeName(std::uint8_t mode)
{
    return mode == static_cast<std::uint8_t>(GameMode::storm) ? "storm" : "classic";
}

std::string lengthText(std::uint32_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u.%01u", ms / 60000u, ms / 1000u % 60u, ms / 100u % 10u);
    return text;
}

// The game re-run from the menu of a fresh controller on the null device,
// with no sound, no settings written and no table read or written.
ReplayRun::Outcome rerun(const replay::Replay &played)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(800, 600);
    params.LoggingLevel = irr::ELL_NONE;
    MyEventReceiver receiver;
    params.EventReceiver = &receiver;
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    if (!created)
        return ReplayRun::Outcome{};
    setEngineHandles(created);
    prepareEngine();
    created->getTimer()->stop();
    created->getTimer()->setTime(played.header.firstTime);
    Settings settings;
    settings.windowWidth = 800;
    settings.windowHeight = 600;
    SfxHandler quiet;
    quiet.silent = true;
    auto game = std::make_unique<Overlord>(&receiver, settings, quiet, false);
    placeCamera();
    ReplayRun::Outcome outcome;
    {
        ReplayRun run(*game, played);
        while (run.step()) {
        }
        outcome = run.outcome();
    }
    created->drop();
    device = nullptr;
    game->sfx.kill();
    game.reset();
    return outcome;
}

} // namespace

int verifyReplay(const std::string &file, std::string &line)
{
    std::string bytes, why;
    replay::Replay played;
    if (!read_regular_file(file.c_str(), largestReplay, bytes, why)) {
        line = file + ": " + why;
        return 2;
    }
    if (!replay::decode(bytes, played, why)) {
        line = file + ": not a replay this game can read: " + why;
        return 2;
    }
    if (played.header.gameVersion != ORBIVANE_VERSION) {
        line = file + ": recorded by orbivane " + played.header.gameVersion + ", this is " +
               ORBIVANE_VERSION + ": its game cannot be re-run";
        return 2;
    }
    const ReplayRun::Outcome got = rerun(played);
    const replay::Result &claimed = played.result;
    auto figure = [](const std::string &name, long long is, long long was, const std::string &shown,
                     const std::string &claimedShown) {
        return name + " " + shown + (is == was ? "" : " (file claims " + claimedShown + ")");
    };
    line =
        file + ": " + modeName(played.header.mode) + ", " +
        figure("score", got.score, claimed.score, std::to_string(got.score), std::to_string(claimed.score)) +
        ", " +
        figure("rocks", got.rocks, claimed.rocks, std::to_string(got.rocks), std::to_string(claimed.rocks)) +
        ", " +
        figure("length", got.length, claimed.length, lengthText(got.length), lengthText(claimed.length));
    if (got.matches(claimed)) {
        line += ": matches";
        return 0;
    }
    line += ": does not match";
    if (got.driftSecond >= 0)
        line += ", drifts from the recorded game at second " + std::to_string(got.driftSecond);
    else if (got.framesLeft)
        line += ", the game ends before its record";
    return 1;
}

int verifyReplays(const std::vector<std::string> &files)
{
    int status = 0;
    for (const std::string &file : files) {
        std::string line;
        status = std::max(status, verifyReplay(file, line));
        std::printf("%s\n", line.c_str());
    }
    if (std::fflush(stdout) != 0)
        status = std::max(status, 1);
    return status;
}
