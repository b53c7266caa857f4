// Window sizes from the command line and settings.xml: a size that fails (a
// side below 1 or above 16384 pixels, or not a plain number) gives way to the
// default size before anything is stored. Here there is no display, so the
// default is 800 x 600.
#include "harness.h"
#include "settings_file.h"

#include "shell/startup.h"

#include <climits>
#include <cstdlib>
#include <tuple>

namespace
{

struct SizeCase {
    const char *width;
    const char *height;
    bool kept;
    const char *warning; // the size the warning names, when replaced
};

} // namespace

class WindowSize : public ::testing::Test
{
  protected:
    WorkFolder dir;
};

TEST_F(WindowSize, OnlySizesThatFailAreReplacedWithOneWarning)
{
    for (const SizeCase &c : {
             // 100000 and 32767 crashed every renderer; 99999999999 was read as 1215752191.
             SizeCase{"100000", "100000", false, "100000 x 100000"},
             SizeCase{"32767", "32767", false, "32767 x 32767"},
             SizeCase{"99999999999", "600", false, "2147483647 x 600"},
             SizeCase{"-99999999999", "600", false, "-2147483648 x 600"},
             SizeCase{"16385", "600", false, "16385 x 600"},
             SizeCase{"800", "16385", false, "800 x 16385"},
             SizeCase{"0", "600", false, "0 x 600"},
             SizeCase{"-5", "600", false, "-5 x 600"},
             // Read as 1 by atoi: a window one pixel wide, stored without a word.
             SizeCase{"1e3", "600", false, "1e3 x 600"},
             SizeCase{"800", "600px", false, "800 x 600px"},
             SizeCase{"abc", "600", false, "abc x 600"},
             SizeCase{"", "600", false, " x 600"},
             SizeCase{"16384", "16384", true, nullptr},
             SizeCase{"1", "1", true, nullptr},
             // Larger than any screen is no fault: X allows it.
             SizeCase{"8000", "6000", true, nullptr},
             SizeCase{"+640", "480", true, nullptr},
         }) {
        Settings s;
        const char *args[] = {"orbivane", c.width, c.height, "w"};
        testing::internal::CaptureStderr();
        applyCommandLine(s, 4, args);
        repairWindowSize(s);
        const std::string warning = testing::internal::GetCapturedStderr();
        if (c.kept) {
            EXPECT_EQ(warning, "") << c.width << " x " << c.height;
            EXPECT_EQ(s.windowWidth, std::atoi(c.width));
            EXPECT_EQ(s.windowHeight, std::atoi(c.height));
        } else {
            EXPECT_EQ(warning, std::string("orbivane: window size ") + c.warning +
                                   " is not usable, using 800 x 600\n");
            EXPECT_EQ(s.windowWidth, 800);
            EXPECT_EQ(s.windowHeight, 600);
        }
        EXPECT_EQ(s.windowed, 1);
    }
}

TEST(WindowSizeDefault, AnUnusableDesktopGivesWayTo800x600)
{
    // A desktop of several screens side by side can be wider than any window
    // the game draws in: the default must not be the size it replaces.
    for (const auto &[width, height, wanted] :
         std::vector<std::tuple<irr::s32, irr::s32, irr::core::dimension2d<irr::s32>>>{
             {1920, 1080, {1920, 1080}}, {20480, 1440, {800, 600}}, {0, 0, {800, 600}}}) {
        Settings desktop;
        desktop.windowWidth = width;
        desktop.windowHeight = height;
        EXPECT_EQ(usableDefaultSize(desktop), wanted) << width << " x " << height;
    }
}

TEST_F(WindowSize, FileValuesBeyondTheRangeOfANumberDoNotWrapRound)
{
    writeSettingsFile(dir.path(), {"99999999999", "4294967896", "true", "opengl", "0.5", "0.1"});
    Settings s;
    EXPECT_EQ(s.windowWidth, INT_MAX);
    EXPECT_EQ(s.windowHeight, INT_MAX) << "not 600";
    testing::internal::CaptureStderr();
    repairWindowSize(s);
    testing::internal::GetCapturedStderr();
    s.write();
    const Settings next;
    EXPECT_EQ(next.windowWidth, 800);
    EXPECT_EQ(next.windowHeight, 600);
}

TEST(WindowSizeText, ReadsLikeAtoiWithinRange)
{
    for (const auto &[text, value] : std::vector<std::pair<const char *, irr::s32>>{{"1024", 1024},
                                                                                    {"1024px", 1024},
                                                                                    {" 42", 42},
                                                                                    {"abc", 0},
                                                                                    {"", 0},
                                                                                    {"-5", -5},
                                                                                    {"2147483647", INT_MAX},
                                                                                    {"2147483648", INT_MAX},
                                                                                    {"-2147483649", INT_MIN}})
        EXPECT_EQ(windowSizeFromText(text), value) << text;
}
