/*
 * Checks the settings record from settings.xml to the values the game starts with. Making a
 * Settings object reads the file, so a test puts the file in place first, and write() puts the
 * record back into the same folder. The command line is then laid over the record: answerOptions
 * decides whether the game starts at all, and applyCommandLine changes size, mode and renderer.
 * Last come the repair of an unusable window size and the step from renderer name to video driver.
 * Tests without a work folder set the fields they check by hand, so a settings.xml lying about
 * cannot change their result.
 */
#include "harness.h"
#include "settings_file.h"

#include "shell/info_options.h"
#include "shell/startup.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Indentation, attribute order and the odd quoting inside the XML comment are all part of the
// comparison, so a change to the writer's layout has to be made here too. The volumes 0.25 and
// 0.75 are exact in binary, which keeps rounding out of the six decimals.
const char *const writtenDocument =
    "<?xml version=\"1.0\" ?>\n"
    "<settings>\n"
    "    <resolution width=\"1024\" height=\"768\" windowed=\"true\" />\n"
    "    <!-- display options are 'opengl, 'software' or 'software2'. Maybe 'directx' will be available in "
    "future.-->\n"
    "    <display render=\"software2\" />\n"
    "    <volume sound=\"0.250000\" music=\"0.750000\" />\n"
    "</settings>\n";

} // namespace

// The folder is made before a test body runs and outlives the Settings objects inside it, so both
// their reads and their writes fall within its life.
class SettingsFile : public ::testing::Test
{
  protected:
    WorkFolder dir;
};

TEST_F(SettingsFile, WritesTheDocumentByteForByte)
{
    Settings s;
    s.windowWidth = 1024;
    s.windowHeight = 768;
    s.windowed = 1;
    s.renderer = "software2";
    s.soundVolume = 0.25f;
    s.musicVolume = 0.75f;
    s.write();
    EXPECT_EQ(dir.read("settings.xml"), writtenDocument);
}

TEST_F(SettingsFile, MissingFileGivesDefaultsThatFollowTheDesktop)
{
    // No X screen to ask (whatever the machine running the tests has): the
    // desktop size is unknown, so a window of 800 x 600.
    std::string savedDisplay;
    // The value is copied into a string at once, because the pointer from getenv need not stay
    // valid after the environment changes.
    if (const char *display = std::getenv("DISPLAY"))
        savedDisplay = display;
    ::unsetenv("DISPLAY");
    // The record must be made between unsetenv and setenv, as the desktop is asked during
    // construction. DISPLAY is put back before the checks so that later tests in this process find
    // it again; if it was unset, savedDisplay is empty and it stays unset.
    Settings s;
    if (!savedDisplay.empty())
        ::setenv("DISPLAY", savedDisplay.c_str(), 1);
    EXPECT_EQ(s.renderer, "opengl");
    EXPECT_FLOAT_EQ(s.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.15f);
    EXPECT_EQ(s.windowed, 1);
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
}

// Volumes are written as text with six decimals, so 0.1234567 goes out as 0.123457 and comes back
// as that, not as the original number. The other fields must return unchanged.
TEST_F(SettingsFile, RoundTripKeepsTheRecordWithVolumesToSixDecimals)
{
    Settings s;
    s.windowWidth = 640;
    s.windowHeight = 480;
    s.windowed = 0;
    s.renderer = "software";
    s.soundVolume = 0.1234567f;
    s.musicVolume = 1.0f;
    s.write();
    Settings back;
    EXPECT_EQ(back.windowWidth, 640);
    EXPECT_EQ(back.windowHeight, 480);
    EXPECT_EQ(back.windowed, 0);
    EXPECT_EQ(back.renderer, "software");
    EXPECT_FLOAT_EQ(back.soundVolume, 0.123457f);
    EXPECT_FLOAT_EQ(back.musicVolume, 1.0f);
}

// text is the whole document, and the fields after it are the record expected from it. name also
// becomes the test's name, so it has to be unique and made of letters, digits and underscores.
struct ReadCase {
    const char *name;
    std::string text;
    irr::s32 width, height, windowed;
    const char *renderer;
    irr::f32 sound, music;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as ReadCase.
// Without it a failure would not show the case by its name.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class SettingsRead : public SettingsFile, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(SettingsRead, ReadsEachValueByItsRule)
{
    const ReadCase &c = GetParam();
    dir.write("settings.xml", c.text);
    Settings s;
    EXPECT_EQ(s.windowWidth, c.width);
    EXPECT_EQ(s.windowHeight, c.height);
    EXPECT_EQ(s.windowed, c.windowed);
    EXPECT_EQ(s.renderer, c.renderer);
    EXPECT_FLOAT_EQ(s.soundVolume, c.sound);
    EXPECT_FLOAT_EQ(s.musicVolume, c.music);
}

// Only the exact word "true" gives a window; "TRUE" and "1" mean full screen. Numbers are read as
// far as they go, so "1024px" is 1024 and "wide" is 0, and that 0 stays in the record because
// reading does not repair sizes. std::nullopt leaves an attribute out, which gives the default,
// unlike one with unreadable text, which gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsRead,
    ::testing::Values(
        ReadCase{"Plain", settingsDocument({"1280", "720", "true", "opengl", "0.5", "0.15"}), 1280, 720, 1,
                 "opengl", 0.5f, 0.15f},
        ReadCase{"CapitalTrueIsFullScreen", settingsDocument({"1", "2", "TRUE", "opengl", "0.5", "0.15"}), 1,
                 2, 0, "opengl", 0.5f, 0.15f},
        ReadCase{"OneIsFullScreen", settingsDocument({"1", "2", "1", "opengl", "0.5", "0.15"}), 1, 2, 0,
                 "opengl", 0.5f, 0.15f},
        ReadCase{"NumericPrefixes",
                 settingsDocument({"1024px", "wide", "false", "software", "0.3db", "loud"}), 1024, 0, 0,
                 "software", 0.3f, 0.0f},
        ReadCase{"AnyRootName", settingsDocument({"300", "200", "true", "x", "1", "0", "config"}), 300, 200,
                 1, "x", 1.0f, 0.0f},
        ReadCase{"RendererTakenWhole", settingsDocument({"300", "200", "true", " Software ", "0.5", "0.15"}),
                 300, 200, 1, " Software ", 0.5f, 0.15f},
        // Volumes outside 0 to 1 are taken to the nearer end; one that is no
        // number at all (nan) counts as 0, as any text that is not a number.
        ReadCase{"VolumesBeyondTheEndsAreClamped",
                 settingsDocument({"300", "200", "true", "opengl", "1e30", "-2"}), 300, 200, 1, "opengl",
                 1.0f, 0.0f},
        ReadCase{"NotANumberVolumeIsZero", settingsDocument({"300", "200", "true", "opengl", "nan", "inf"}),
                 300, 200, 1, "opengl", 0.0f, 1.0f},
        ReadCase{"NegativeNotANumberIsZero",
                 settingsDocument({"300", "200", "true", "opengl", "-nan", "-inf"}), 300, 200, 1, "opengl",
                 0.0f, 0.0f},
        // A hand-edited file that lost a value: that value alone takes its default.
        ReadCase{
            "MissingRendererDefaults",
            "<settings><resolution width=\"320\" height=\"240\" windowed=\"true\"/><volume sound=\"0.2\" "
            "music=\"0.4\"/></settings>",
            320, 240, 1, "opengl", 0.2f, 0.4f},
        ReadCase{"MissingVolumeAttributeDefaults",
                 settingsDocument({"320", "240", "true", "software", "0.9", std::nullopt}), 320, 240, 1,
                 "software", 0.9f, 0.15f}),
    [](const ::testing::TestParamInfo<ReadCase> &test) { return test.param.name; });

// What was read outside 0 to 1 is written back in it: no "nan", no 31-digit
// number.
TEST_F(SettingsFile, VolumesOutsideTheirRangeAreWrittenBackInIt)
{
    // One value has no place in the range and the other lies far above it: nan becomes 0.000000
    // and 1e30 becomes 1.000000 in the written text.
    writeSettingsFile(dir.path(), {"300", "200", "true", "opengl", "nan", "1e30"});
    Settings s;
    s.write();
    const std::string written = dir.read("settings.xml");
    EXPECT_NE(written.find("<volume sound=\"0.000000\" music=\"1.000000\" />"), std::string::npos) << written;
}

TEST_F(SettingsFile, UnreadableFilesFallBackToDefaults)
{
    // The last entry needs its length of 3 spelled out: it starts with a zero byte, and without
    // the length it would be an empty string, the same as the first entry.
    const std::vector<std::string> broken = {"", "not xml at all", "<settings><resolution",
                                             "<?xml version=\"1.0\" ?>", std::string("\0\xff\xfe", 3)};
    // Each round replaces settings.xml before a new record reads it. The size is only required to
    // be positive, since the default depends on the desktop of the machine running the test.
    for (const std::string &text : broken) {
        dir.write("settings.xml", text);
        Settings s;
        EXPECT_EQ(s.renderer, "opengl") << "for " << text;
        EXPECT_FLOAT_EQ(s.soundVolume, 0.5f);
        EXPECT_GT(s.windowWidth, 0);
        EXPECT_GT(s.windowHeight, 0);
    }
}

// args starts with the program's name, as argv does, so its size can be passed on as argc.
struct CommandLineCase {
    std::vector<const char *> args;
    irr::s32 width, height, windowed;
};

TEST(CommandLine, OverridesSizeAndModeAsGiven)
{
    // Size counts only as a pair: "800" alone leaves 1024 x 768. A third argument beginning with
    // w, such as "window", gives a window, while "x" leaves full screen.
    const std::vector<CommandLineCase> cases = {
        {{"orbivane"}, 1024, 768, 0},
        {{"orbivane", "800"}, 1024, 768, 0},
        {{"orbivane", "800", "600"}, 800, 600, 0},
        {{"orbivane", "800", "600", "w"}, 800, 600, 1},
        {{"orbivane", "800", "600", "window"}, 800, 600, 1},
        {{"orbivane", "800", "600", "x"}, 800, 600, 0},
        // Not plain numbers: the default size (800 x 600 without a display).
        {{"orbivane", "abc", "600px", "w"}, 800, 600, 1},
    };
    for (const CommandLineCase &c : cases) {
        Settings s;
        s.windowWidth = 1024;
        s.windowHeight = 768;
        s.windowed = 0;
        // Keeps messages about unusable sizes out of the test output; the text is dropped. Every
        // capture must be ended before the next begins, as GoogleTest allows one at a time.
        testing::internal::CaptureStderr();
        applyCommandLine(s, static_cast<int>(c.args.size()), c.args.data());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.windowWidth, c.width) << c.args.size();
        EXPECT_EQ(s.windowHeight, c.height) << c.args.size();
        EXPECT_EQ(s.windowed, c.windowed) << c.args.size();
    }
    // Starts windowed, so that "f" has something to change. In the table above the mode starts at
    // 0, where an ignored letter would look the same as full screen.
    Settings full;
    full.windowed = 1;
    const char *args[] = {"orbivane", "640", "480", "f"};
    applyCommandLine(full, 4, args);
    EXPECT_EQ(full.windowed, 0);
}

struct RunOptionCase {
    std::vector<const char *> args;
    irr::s32 width, height, windowed;
    const char *renderer;
};

// The renderer and the mode from options, anywhere on the line: the size
// and its letter are read from the other arguments, and the last mode named
// counts.
TEST(CommandLine, RendererAndModeOptionsAnywhereOnTheLine)
{
    // An option's value is taken off the line before the size is read: "800 --renderer software
    // 600" still gives 800 x 600. A mode option beats the letter wherever it stands, so
    // "--fullscreen 800 600 w" is full screen, and among several mode options the last one wins.
    const std::vector<RunOptionCase> cases = {
        {{"orbivane", "--renderer", "software"}, 1024, 768, 0, "software"},
        {{"orbivane", "--renderer=software2"}, 1024, 768, 0, "software2"},
        {{"orbivane", "--windowed"}, 1024, 768, 1, "opengl"},
        {{"orbivane", "800", "--renderer", "software", "600"}, 800, 600, 0, "software"},
        {{"orbivane", "--fullscreen", "800", "600", "w"}, 800, 600, 0, "opengl"},
        {{"orbivane", "800", "600", "--windowed", "f"}, 800, 600, 1, "opengl"},
        {{"orbivane", "--windowed", "--fullscreen", "--renderer", "opengl", "--renderer", "software"},
         1024,
         768,
         0,
         "software"},
    };
    for (const RunOptionCase &c : cases) {
        SCOPED_TRACE(c.args.size());
        Settings s;
        s.windowWidth = 1024;
        s.windowHeight = 768;
        s.windowed = 0;
        s.renderer = "opengl";
        // -1 means that nothing on the line ends the program, so the same arguments go on to
        // applyCommandLine. A refused line returns 2 instead.
        EXPECT_EQ(answerOptions(static_cast<int>(c.args.size()), c.args.data()), -1) << "the game starts";
        applyCommandLine(s, static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(s.windowWidth, c.width);
        EXPECT_EQ(s.windowHeight, c.height);
        EXPECT_EQ(s.windowed, c.windowed);
        EXPECT_EQ(s.renderer, c.renderer);
    }
}

TEST(CommandLine, ARendererNameMissingOrUnknownIsRefused)
{
    struct Case {
        std::vector<const char *> args;
        const char *line;
    };
    // The word after --renderer is taken as its name whatever it looks like, so "--help" there is
    // an unknown renderer and not a call for help. Names are matched with their case, and an
    // option cannot be shortened: "--window" is not "--windowed".
    const Case cases[] = {
        {{"orbivane", "--renderer"}, "orbivane: --renderer needs a name: opengl, software or software2\n"},
        {{"orbivane", "--renderer="}, "orbivane: --renderer needs a name: opengl, software or software2\n"},
        {{"orbivane", "--renderer", "Software"},
         "orbivane: unknown renderer: Software (opengl, software or "
         "software2)\n"},
        {{"orbivane", "--renderer", "--help"},
         "orbivane: unknown renderer: --help (opengl, software or "
         "software2)\n"},
        {{"orbivane", "--windowed", "--window"}, "orbivane: unknown option: --window\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        testing::internal::CaptureStderr();
        EXPECT_EQ(answerOptions(static_cast<int>(c.args.size()), c.args.data()), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        // Compares the first line with its newline. If there is no newline, find gives npos,
        // adding 1 wraps to 0, and the empty result fails the check.
        EXPECT_EQ(err.substr(0, err.find('\n') + 1), c.line);
        EXPECT_NE(err.find("usage: orbivane"), std::string::npos);
    }
}

TEST_F(SettingsFile, UnusableSizeIsReplacedBeforeItIsWritten)
{
    // One bad side is enough to have the size replaced. The new size is not fixed here, only that
    // both sides are at least 1, and the warning must name the size as it was before the repair.
    Settings s;
    s.windowWidth = 0;
    s.windowHeight = 600;
    testing::internal::CaptureStderr();
    repairWindowSize(s);
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_GE(s.windowWidth, 1);
    EXPECT_GE(s.windowHeight, 1);
    EXPECT_NE(warning.find("window size 0 x 600"), std::string::npos) << warning;

    // A tiny but positive size is usable: 3 x 2 passes without a message and its width is kept.
    Settings fine;
    fine.windowWidth = 3;
    fine.windowHeight = 2;
    testing::internal::CaptureStderr();
    repairWindowSize(fine);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(fine.windowWidth, 3);
}

// Anything but the two exact software names falls back to OpenGL, including other capitals or a
// trailing space. Such names can come from settings.xml, where the reader keeps the text as it
// stands, while the command line refuses them.
TEST(Renderer, NameMapsToDriverExactly)
{
    EXPECT_EQ(driverTypeFor("software"), irr::video::EDT_SOFTWARE);
    EXPECT_EQ(driverTypeFor("software2"), irr::video::EDT_BURNINGSVIDEO);
    for (const char *other : {"opengl", "", "directx", "Software", "SOFTWARE2", "software "})
        EXPECT_EQ(driverTypeFor(other), irr::video::EDT_OPENGL) << other;
}
