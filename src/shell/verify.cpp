/*
 * Plays recorded games again without a window and holds the outcome to what their files claim.
 * Named files and the entries of a score table both go through verifyReplay, which reads and
 * decodes one file, re-runs it and words the result in one line. The re-run replaces the global
 * engine handles, so replays are checked one after another. A bad replay does not stop the rest:
 * each status is merged with std::max, so the worst one is returned.
 */
#include "shell/verify.h"

#include "files/read_file.h"
#include "files/xml_document.h"
#include "game/Overlord.h"
#include "game/modes.h"
#include "scores/HighScoresFile.h"
#include "scores/table_replays.h"
#include "shell/MyEventReceiver.h"
#include "shell/globals.h"
#include "shell/replay_run.h"
#include "shell/startup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <tinyxml.h>

namespace
{

// A replay's header names a mode the file reader accepts.
const char *modeName(std::uint8_t mode)
{
    return mode < gameModes.size() ? gameModes[mode].name : "?";
}

// Minutes, seconds in two digits and tenths, cut and not rounded: 83456 ms gives "1:23.4".
std::string lengthText(std::uint32_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u.%01u", ms / 60000u, ms / 1000u % 60u, ms / 100u % 10u);
    return text;
}

// The game re-run from the menu of a fresh controller on the null device,
// with no sound, no settings written and no table read or written.
// False when not even the null device can be made.
bool rerun(const replay::Replay &played, ReplayRun::Outcome &outcome)
{
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(800, 600);
    params.LoggingLevel = irr::ELL_NONE;
    // Declared before the game and alive until this function returns, because the device holds a
    // pointer to it until it is dropped.
    MyEventReceiver receiver;
    params.EventReceiver = &receiver;
    irr::IrrlichtDevice *created = irr::createDeviceEx(params);
    if (!created)
        return false;
    // The helpers called from here on take no device as argument, so the global handles must point
    // at the new one first.
    setEngineHandles(created);
    prepareEngine();
    // Stopped, the engine's clock no longer follows real time. It is set to the recorded first
    // time before the game is made, so that whatever the game reads while it is built is already
    // the recorded time.
    created->getTimer()->stop();
    created->getTimer()->setTime(played.header.firstTime);
    Settings settings;
    // The same size as the null device's window above; change both together.
    settings.windowWidth = 800;
    settings.windowHeight = 600;
    SfxHandler quiet;
    quiet.silent = true;
    auto game = std::make_unique<Overlord>(&receiver, settings, quiet, false);
    placeCamera();
    {
        // The run refers to the game, so its block ends before the game is destroyed. The outcome
        // is taken once step() returns false, while the run still exists.
        ReplayRun run(*game, played);
        while (run.step()) {
        }
        outcome = run.outcome();
    }
    // This gives back the reference createDeviceEx returned. The global handle is cleared before
    // the game is destroyed, so that teardown finds a null device and not a dangling one.
    created->drop();
    device = nullptr;
    game->sfx.kill();
    game.reset();
    return true;
}

} // namespace

// The line is filled on every path. Whatever keeps the game from being re-run returns 2 before any
// comparison, so 1 is left for a game that was re-run and differs. With no entry, only the file's
// own claims are checked.
int verifyReplay(const std::string &file, std::string &line, const HighScore *entry)
{
    std::string bytes, why;
    replay::Replay played;
    if (!read_regular_file(file.c_str(), replay::largestFile, bytes, why)) {
        line = file + ": " + why;
        return 2;
    }
    if (!replay::decode(bytes, played, why, gameModes.size())) {
        line = file + ": not a replay this game can read: " + why;
        return 2;
    }
    // The version must be the very same string: under other rules a game may end differently
    // though its recording is sound, so this counts as unreadable and not as a mismatch.
    if (played.header.gameVersion != ORBIVANE_VERSION) {
        line = file + ": recorded by orbivane " + played.header.gameVersion + ", this is " +
               ORBIVANE_VERSION + ": its game cannot be re-run";
        return 2;
    }
    ReplayRun::Outcome got;
    if (!rerun(played, got)) {
        line = file + ": the engine's null device cannot be made to re-run it";
        return 2;
    }
    const replay::Result &claimed = played.result;
    // Shows the re-run's figure, and the claimed one only where they differ: "score 120", or
    // "score 120 (file claims 150)".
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
    // The entry is compared with the file's claim, not with the re-run. A file that claims 900 and
    // replays to 900 still fails for an entry of 1200, since it is the record of another game.
    const bool entryHolds = !entry || (entry->score == claimed.score && entry->rocks == claimed.rocks);
    if (got.matches(claimed) && entryHolds) {
        line += ": matches";
        return 0;
    }
    // One reason at most is added, the entry's disagreement first. A negative driftSecond means
    // that no drift was found; where no reason applies, the figures already in the line have to
    // tell the difference.
    line += ": does not match";
    if (!entryHolds)
        line += ", the table's entry says score " + std::to_string(entry->score) + ", rocks " +
                std::to_string(entry->rocks);
    else if (got.driftSecond >= 0)
        line += ", drifts from the recorded game at second " + std::to_string(got.driftSecond);
    else if (got.framesLeft)
        line += ", the game ends before its record";
    return 1;
}

int verifyTableReplays(const std::string &tablePath)
{
    HighScoreTables tables;
    std::string why;
    TiXmlDocument document;
    struct stat info {
    };
    // A failed lstat counts as no table: loading is skipped and the tables stay as constructed. As
    // lstat does not follow links, a link to nothing still counts as a table and goes to the
    // loader.
    const bool none = ::lstat(tablePath.c_str(), &info) != 0;
    if (!none && (!load_xml_document(tablePath.c_str(), document, why) ||
                  !readHighScores(document, modeTableNames(), tables, why))) {
        std::printf("%s: %s\n", tablePath.c_str(), why.c_str());
        std::fflush(stdout);
        return 2;
    }
    int status = 0;
    int replays = 0;
    for (std::size_t mode = 0; mode < gameModes.size(); ++mode) {
        const std::vector<HighScore> &entries = tables.of(mode).entries();
        // Entries without a replay are skipped but keep their place: if the first and third have
        // one, the lines are numbered 1 and 3.
        for (std::size_t place = 0; place < entries.size(); ++place) {
            const HighScore &entry = entries[place];
            if (entry.replay.empty())
                continue;
            ++replays;
            std::string line;
            status = std::max(status, verifyReplay(replayPath(tablePath, entry.replay), line, &entry));
            std::printf("%s %zu. %s: %s\n", gameModes[mode].caption, place + 1, entry.name.c_str(),
                        line.c_str());
        }
    }
    if (replays == 0)
        std::printf("%s: no entry has a replay\n", tablePath.c_str());
    // Output is buffered, so a full disk or closed pipe may show only at this flush. Results that
    // could not be written must not pass as success: 0 becomes 1, while 2 stays.
    if (std::fflush(stdout) != 0)
        status = std::max(status, 1);
    return status;
}

int verifyReplays(const std::vector<std::string> &files)
{
    // The file object is made only to learn the path of the player's table.
    if (files.empty())
        return verifyTableReplays(HighScoresFile(modeTableNames()).path());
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
