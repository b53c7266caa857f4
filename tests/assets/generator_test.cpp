// The generator itself: same bytes on every run, and clear failures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/manifest.h"
#include "engine.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using assettest::gamePath;

namespace
{

// The generator's outputs as the build read them from the manifest.
std::vector<std::string> buildOutputs(const char *files)
{
    // Splits at commas and keeps the order. An empty list gives no entries, and a comma at the
    // very end adds no empty one.
    std::vector<std::string> out;
    std::stringstream list(files);
    for (std::string f; std::getline(list, f, ',');)
        out.push_back(f);
    return out;
}

std::string readAll(const fs::path &p)
{
    // A missing file gives an empty string, which is why callers check for existence or emptiness
    // separately.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// status is the generator's exit code, or -1 if it did not exit normally.
struct GeneratorRun {
    int status = -1;
    std::string err;
};

GeneratorRun generate(const std::string &out, const std::string &sans, const std::string &bold)
{
    const TempFolder scratch("orbivane-assetgen");
    const std::string errFile = scratch.file("err");
    const std::string cmd = "'" + std::string(ORBIVANE_ASSETGEN) + "' '" + out + "' '" + sans + "' '" + bold +
                            "' >/dev/null 2>'" + errFile + "'";
    GeneratorRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = readAll(errFile);
    return r;
}

class Generator : public ::testing::Test
{
  protected:
    TempFolder scratch_{"orbivane-assets"};
    // Not there yet: the generator makes its output folder.
    const fs::path dir_ = scratch_.path() / "game";
};

TEST_F(Generator, WritesTheSameBytesAsTheBuild)
{
    const GeneratorRun r = generate(dir_.string(), ORBIVANE_FONT_SANS, ORBIVANE_FONT_SANS_BOLD);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files(std::begin(asset::files), std::end(asset::files));
    // The icons are listed apart from the other files, but both lists must be covered for the
    // count at the end to match.
    files.insert(files.end(), std::begin(asset::icons), std::end(asset::icons));
    for (const std::string &f : files) {
        ASSERT_TRUE(fs::exists(dir_ / f)) << f << " not written";
        const std::string fresh = readAll(dir_ / f);
        EXPECT_FALSE(fresh.empty()) << f;
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the binary
        // contents of both copies.
        EXPECT_TRUE(fresh == readAll(gamePath(f))) << f << " differs from the build's copy";
    }
    // Nothing beyond the listed files.
    size_t written = 0;
    // Adds 1 for a regular file and 0 for a folder, so subfolders do not count as extra output.
    for (const auto &e : fs::recursive_directory_iterator(dir_))
        written += e.is_regular_file();
    EXPECT_EQ(written, files.size());
}

// A manifest line the build's reading of it misses would leave that file out
// of the build's outputs: it would not be remade when its maker changes.
TEST(Manifest, TheBuildKnowsEveryFileAsAnOutput)
{
    // Comparing vectors checks the order and any duplicates too, not just which names occur.
    const std::vector<std::string> files(std::begin(asset::files), std::end(asset::files));
    EXPECT_EQ(buildOutputs(ORBIVANE_ASSET_FILES), files);
    const std::vector<std::string> icons(std::begin(asset::icons), std::end(asset::icons));
    EXPECT_EQ(buildOutputs(ORBIVANE_ICON_FILES), icons);
}

TEST_F(Generator, FailsClearlyWithoutItsFontsOrItsFolder)
{
    const GeneratorRun noFont =
        generate(dir_.string(), "/nonexistent/DejaVuSans.ttf", ORBIVANE_FONT_SANS_BOLD);
    EXPECT_NE(noFont.status, 0);
    EXPECT_NE(noFont.err.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << noFont.err;
    // Exactly one newline means a one-line message: neither silence nor a trail of follow-up
    // errors.
    EXPECT_EQ(std::count(noFont.err.begin(), noFont.err.end(), '\n'), 1) << noFont.err;

    // The output folder cannot be made beneath a plain file.
    fs::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so the file exists before the
    // generator runs. Both fonts are valid in the next call, which leaves the folder as the only
    // cause of failure.
    std::ofstream(dir_ / "file") << "x";
    const GeneratorRun noFolder =
        generate((dir_ / "file" / "game").string(), ORBIVANE_FONT_SANS, ORBIVANE_FONT_SANS_BOLD);
    EXPECT_NE(noFolder.status, 0);
    EXPECT_EQ(std::count(noFolder.err.begin(), noFolder.err.end(), '\n'), 1) << noFolder.err;
}

} // namespace
