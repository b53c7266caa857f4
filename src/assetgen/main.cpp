// orbivane-assetgen OUTPUT_DIR SANS_TTF SANS_BOLD_TTF
//
// Makes every asset file of the game (assets/manifest.h lists them) into OUTPUT_DIR. All content comes from
// code (and the two DejaVu font files), seeded with fixed numbers, so every
// run writes the same bytes. Generators run in parallel; files are written
// afterwards, in a fixed order, from this thread.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "assetgen/asset.h"
#include "assetgen/font_sheet.h"
#include "assetgen/gui_art.h"
#include "assetgen/icon.h"
#include "assetgen/mesh3ds.h"
#include "assetgen/models.h"
#include "assetgen/music.h"
#include "assetgen/sounds.h"
#include "assetgen/textures.h"
#include "assetgen/vorbis_writer.h"
#include "assetgen/writers.h"
#include "assets/manifest.h"
#include "assets/scaled.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace
{

// One output file and the way to make it. The position in the list sets both when the job starts
// and when its file is written.
struct Job {
    std::string path; // relative to the output folder
    // Called by runAll, perhaps on another thread, so the closures hold copies of what they need.
    // A failure is reported by throwing.
    std::function<Content()> make;
};

// Wraps the encoded mesh as Bytes, which main writes out unchanged.
Content model(const Mesh &mesh)
{
    return Bytes{encode3ds(mesh)};
}

// The interface's pictures, each painted at a scale: at 1 and at every
// larger step the window's height can ask for.
struct ScalablePicture {
    // The name of the scale 1 file; the names for larger steps are derived from it by scaledAsset.
    const char *path;
    std::function<Picture(float)> make;
};

// `fonts` is a reference, but capturing it with [=] copies the object itself, so the makers stay
// valid after this function and its caller have returned.
std::vector<ScalablePicture> interfacePictures(const FontFiles &fonts)
{
    // Takes the width at scale 1 and returns a maker that is still waiting for its scale. The
    // inner lambda copies label and width, since both are gone once the outer call ends.
    auto button = [=](const std::u32string &label, int width) {
        return [=](float s) { return makeButton(fonts, label, width, asset::buttonHeight, s); };
    };
    auto hudLabel = [=](const std::u32string &label) {
        return [=](float s) { return makeHudLabel(fonts, label, kHudHeight, s); };
    };
    // An entry added here yields one file at scale 1 and one per step, and the manifest must name
    // them all. The HUD ship differs from the labels: makeHudShip wants its height in final
    // pixels, so the height is scaled before the call, while makeHudLabel gets the height at scale
    // 1 together with the scale.
    return {
        {asset::title, [=](float s) { return makeTitle(fonts, s); }},
        {asset::newGameButton, button(U"New Game", asset::newGameButtonWidth)},
        {asset::controlsButton, button(U"Controls", asset::controlsButtonWidth)},
        {asset::quitButton, button(U"Quit", asset::quitButtonWidth)},
        {asset::stormButton, button(U"Storm", asset::stormButtonWidth)},
        {asset::optionsButton, button(U"Options", asset::optionsButtonWidth)},
        {asset::controlsPicture, [=](float s) { return makeControls(fonts, s); }},
        {asset::gameOverPicture, [=](float s) { return makeGameOver(fonts, s); }},
        {asset::hudShip, [](float s) { return makeHudShip(asset::scaledSide(kHudHeight, s), s); }},
        {asset::hudScoreLabel, hudLabel(U"SCORE")},
        {asset::hudClassicLabel, hudLabel(U"CLASSIC")},
        {asset::hudStormLabel, hudLabel(U"STORM")},
        {asset::pausedPicture, [=](float s) { return makePaused(fonts, s); }},
        {asset::resumeButton, button(U"Resume", asset::resumeButtonWidth)},
        {asset::quitToMenuButton, button(U"Quit to menu", asset::quitToMenuButtonWidth)},
    };
}

// Workers take jobs from the front, so long ones belong early: a long job started last would run
// on alone while the other threads sit idle.
std::vector<Job> jobs(const FontFiles &fonts)
{
    // The music takes longest, so it goes first, then the largest pictures.
    std::vector<Job> list = {{asset::music, [] {
                                  return Content(encodeVorbis(
                                      makeMusic(), 0.45f, {{"TITLE", "Connected"}, {"ARTIST", "Orbivane"}}));
                              }}};
    // This list dies on return, so the job lambdas below copy each `make` and step instead of
    // referring to them.
    const std::vector<ScalablePicture> pictures = interfacePictures(fonts);
    // Runs through the steps from last to first, which puts the largest pictures ahead as long as
    // scaleSteps ascends.
    for (auto step = std::rbegin(asset::scaleSteps); step != std::rend(asset::scaleSteps); ++step)
        for (const ScalablePicture &p : pictures)
            list.push_back(
                {asset::scaledAsset(p.path, *step), [make = p.make, s = *step] { return Content(make(s)); }});
    for (const ScalablePicture &p : pictures)
        list.push_back({p.path, [make = p.make] { return Content(make(1.0f)); }});
    // The font's larger sheets are hinted afresh at each step, like the base one.
    for (float step : asset::scaleSteps)
        list.push_back(
            {asset::scaledAsset(asset::font, step), [=] { return Content(makeFontSheet(fonts, step)); }});
    // Makers whose files come in a single version, or, as with the rocks and icons, in variants
    // chosen by a fixed argument. Meshes pass through model() to be encoded; the other results
    // convert to Content directly.
    const Job others[] = {
        {asset::font, [=] { return Content(makeFontSheet(fonts)); }},
        {asset::shipModel, [] { return model(makeRaptor()); }},
        {asset::shipTexture, [] { return Content(makeRaptorSkin()); }},
        {asset::shieldTexture, [] { return Content(makeShieldTexture()); }},
        {asset::rockModel1, [] { return model(makeRock(0)); }},
        {asset::rockModel2, [] { return model(makeRock(1)); }},
        {asset::rockModel3, [] { return model(makeRock(2)); }},
        {asset::rockModel4, [] { return model(makeRock(3)); }},
        {asset::rockTexture, [] { return Content(makeRockTexture()); }},
        {asset::shotTexture, [] { return Content(makeShotTexture()); }},
        {asset::sparkTexture, [] { return Content(makeSparkTexture()); }},
        {asset::fireballTexture, [] { return Content(makeFireballTexture()); }},
        {asset::starTexture, [] { return Content(makeStarTexture()); }},
        {asset::nebulaTexture, [] { return Content(makeNebulaTexture()); }},
        {asset::explosionSound, [] { return Content(makeExplosionSound()); }},
        {asset::shipLostSound, [] { return Content(makeShipLostSound()); }},
        {asset::shotSound, [] { return Content(makeShotSound()); }},
        {asset::hitSound, [] { return Content(makeHitSound()); }},
        {asset::tickSound, [] { return Content(makeTickSound()); }},
        {asset::clickSound, [] { return Content(makeClickSound()); }},
        {asset::icon48, [] { return Content(makeIcon(48)); }},
        {asset::icon64, [] { return Content(makeIcon(64)); }},
        {asset::icon128, [] { return Content(makeIcon(128)); }},
        {asset::icon256, [] { return Content(makeIcon(256)); }},
    };
    list.insert(list.end(), std::begin(others), std::end(others));
    return list;
}

// One maker for each file of the manifest, and none for a file outside it.
void checkAgainstManifest(const std::vector<Job> &list)
{
    // Starts as the set of all job paths; each manifest entry then strikes out its own, so
    // whatever remains has no entry.
    std::set<std::string> made;
    for (const Job &job : list)
        if (!made.insert(job.path).second)
            throw std::runtime_error(job.path + " has two makers");
    // erase returns 0 when the path is not in the set. That also happens for a file listed twice,
    // because its first mention has already removed it.
    auto needMakers = [&](const auto &files) {
        for (const char *file : files)
            if (!made.erase(file))
                throw std::runtime_error(std::string(file) + " is in the manifest but has no maker");
    };
    needMakers(asset::files);
    needMakers(asset::icons);
    // Both lists must be struck out before this test, or the icons would count as left over. The
    // set is sorted, so the message names the alphabetically first path.
    if (!made.empty())
        throw std::runtime_error(*made.begin() + " has a maker but is not in the manifest");
}

// The outcome of the job at the same index: content if it succeeded, otherwise an empty optional
// and the exception's text.
struct Result {
    std::optional<Content> content;
    std::string error;
};

// `results` must already be as long as `list`. Each thread writes just the elements whose index it
// drew, and the vector never grows here, so no lock is needed.
void runAll(const std::vector<Job> &list, std::vector<Result> &results)
{
    // Hands out each index once. With three jobs and two threads, the indices 0, 1 and 2 are
    // worked on, and the draws of 3 and 4 end the two loops.
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        for (size_t i; (i = nextJob++) < list.size();) {
            // An exception leaving a thread's function would end the whole program, so its text is
            // stored for main to report.
            try {
                results[i].content = list[i].make();
            } catch (const std::exception &e) {
                results[i].error = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; with more
    // cores than jobs, the number of jobs is the limit.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(list.size()));
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: n = 4 starts three threads.
    for (unsigned t = 1; t < n; ++t)
        threads.emplace_back(worker);
    worker();
    // The threads refer to this function's locals and to the caller's vectors, so they must finish
    // before it returns. Joining also makes their results visible to the caller.
    for (std::thread &t : threads)
        t.join();
}

} // namespace

// Checks the arguments, makes everything in memory, then writes it out. Returns 2 for a wrong
// argument count, 1 for a missing font or any reported failure, 0 on success.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SANS_TTF SANS_BOLD_TTF\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const FontFiles fonts{argv[2], argv[3]};
    // Tested before any generator starts, so a mistyped path is reported at once and by name.
    for (const std::string &f : {fonts.sans, fonts.sansBold}) {
        if (!fs::is_regular_file(f)) {
            std::fprintf(stderr, "orbivane-assetgen: font file not found: %s\n", f.c_str());
            return 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const std::vector<Job> list = jobs(fonts);
        // Comes before runAll, so a mismatch with the manifest stops the run before anything is
        // made or written.
        checkAgainstManifest(list);
        std::vector<Result> results(list.size());
        runAll(list, results);

        PictureWriter pictures;
        // The first failed job in list order ends the run: if job 3 failed, files 0 to 2 are
        // already written and stay, and the later ones are not written even if they were made.
        for (size_t i = 0; i < list.size(); ++i) {
            if (!results[i].content)
                throw std::runtime_error(list[i].path + ": " + results[i].error);
            const fs::path target = out / list[i].path;
            // Job paths may contain subfolders; existing ones are left as they are.
            fs::create_directories(target.parent_path());
            const std::string p = target.string();
            std::visit(
                [&](const auto &c) {
                    using T = std::decay_t<decltype(c)>;
                    // `c` is a const reference, so without decay_t neither comparison would match
                    // and pictures and sounds would fall through to writeBytes.
                    if constexpr (std::is_same_v<T, Picture>)
                        pictures.write(c, p);
                    else if constexpr (std::is_same_v<T, Sound>)
                        writeWav(c, p);
                    else
                        writeBytes(c, p);
                },
                *results[i].content);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orbivane-assetgen: %s\n", e.what());
        return 1;
    }
    // Covers building the job list, generating and writing.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("orbivane-assetgen: wrote the game's assets to %s in %.2f s\n", out.string().c_str(),
                seconds);
    return 0;
}
