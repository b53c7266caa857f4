// Files that the settings fuzzer found the game could not restart from: start-up
// reads settings.xml and writes it back, and the next start must read the same
// record from what was written.
#include "harness.h"

#include <cmath>
#include <ostream>
#include <string>

namespace
{

struct RewriteCase {
    const char *name;
    std::string file;
    // The record every start after the first must see.
    irr::s32 width, height, windowed;
    irr::f32 sound, music;
    const char *renderer;
};

// A Latin-1 file: the accented renderer name, its last byte read as the lead
// of a UTF-8 sequence, swallowed the closing quote of the rewritten file.
const RewriteCase latin1 = {"Latin1RendererName",
                            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<settings>\n"
                            "<resolution width=\"1024\" height=\"768\" windowed=\"true\" />\n"
                            "<display render=\"opengl-caf\xe9\" />\n"
                            "<volume sound=\"0.3\" music=\"0.2\" />\n</settings>\n",
                            1024,
                            768,
                            1,
                            0.3f,
                            0.2f,
                            "opengl"};

// The fuzzer's own find: no declaration, a broken width and a renderer with
// bytes that are not UTF-8.
const RewriteCase fuzzed = {"FuzzedRendererBytes",
                            std::string("<?xsoftware2ml version=\"1.0\" ?>\n<config>\n]]>"
                                        "\x8c\x90\x93\x8a\x96\x90\x93n width=\"10") +
                                std::string(13, '\x03') +
                                "\n<display render=\"softwar\x8e"
                                "ePPPPPPPP\xd6\" music=\"nan\" />\n</config>\n",
                            -1,
                            -1,
                            -1,
                            NAN,
                            NAN,
                            "opengl"};

void PrintTo(const RewriteCase &c, std::ostream *out)
{
    *out << c.name;
}

} // namespace

class SettingsRewrite : public ::testing::TestWithParam<RewriteCase>
{
  protected:
    WorkFolder dir;
};

TEST_P(SettingsRewrite, NextStartReadsWhatThisStartWrote)
{
    const RewriteCase &c = GetParam();
    dir.write("settings.xml", c.file);
    Settings first;
    first.write();
    const Settings second;

    EXPECT_EQ(second.renderer, c.renderer) << "a name that is not text gives the default";
    EXPECT_EQ(second.renderer, first.renderer);
    EXPECT_EQ(second.windowWidth, first.windowWidth);
    EXPECT_EQ(second.windowHeight, first.windowHeight);
    EXPECT_EQ(second.windowed, first.windowed);
    EXPECT_FLOAT_EQ(second.soundVolume, first.soundVolume);
    if (!std::isnan(first.musicVolume) || !std::isnan(second.musicVolume)) {
        EXPECT_FLOAT_EQ(second.musicVolume, first.musicVolume);
    }

    // Where the case knows the values the user wrote, they are kept.
    if (c.width >= 0) {
        EXPECT_EQ(second.windowWidth, c.width);
        EXPECT_EQ(second.windowHeight, c.height);
        EXPECT_EQ(second.windowed, c.windowed);
        EXPECT_FLOAT_EQ(second.soundVolume, c.sound);
        EXPECT_FLOAT_EQ(second.musicVolume, c.music);
    }
}

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, SettingsRewrite, ::testing::Values(latin1, fuzzed),
                         [](const ::testing::TestParamInfo<RewriteCase> &test) { return test.param.name; });
