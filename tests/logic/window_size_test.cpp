// Window sizes from the command line and settings.xml: what the machine cannot
// show gives way to the default size before anything is stored. Here there is
// no display, so the modes cannot be told and 16384 is the largest side.
#include "harness.h"

#include "shell/startup.h"

#include <climits>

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
    TempDir dir;
};

TEST_F(WindowSize, BeyondWhatTheMachineShowsIsReplacedWithOneWarning)
{
    ASSERT_EQ(largestWindowSize(), irr::core::dimension2d<irr::u32>(16384, 16384)) << "a display after all?";
    for (const SizeCase &c : {
             // 100000 and 32767 crashed every renderer; 99999999999 was read as 1215752191.
             SizeCase{"100000", "100000", false, "100000 x 100000"},
             SizeCase{"32767", "32767", false, "32767 x 32767"},
             SizeCase{"99999999999", "600", false, "2147483647 x 600"},
             SizeCase{"-99999999999", "600", false, "-2147483648 x 600"},
             SizeCase{"16385", "600", false, "16385 x 600"},
             SizeCase{"800", "16385", false, "800 x 16385"},
             SizeCase{"16384", "16384", true, nullptr},
             SizeCase{"1", "1", true, nullptr},
         }) {
        Settings s;
        const char *args[] = {"orbivane", c.width, c.height, "w"};
        applyCommandLine(s, 4, args);
        testing::internal::CaptureStderr();
        repairWindowSize(s);
        const std::string warning = testing::internal::GetCapturedStderr();
        if (c.kept) {
            EXPECT_EQ(warning, "") << c.width << " x " << c.height;
            EXPECT_EQ(std::to_string(s.windowWidth), c.width);
            EXPECT_EQ(std::to_string(s.windowHeight), c.height);
        } else {
            EXPECT_EQ(warning, std::string("orbivane: window size ") + c.warning +
                                   " is not usable, using 800 x 600\n");
            EXPECT_EQ(s.windowWidth, 800);
            EXPECT_EQ(s.windowHeight, 600);
        }
        EXPECT_EQ(s.windowed, 1);
    }
}

TEST_F(WindowSize, FileValuesBeyondTheRangeOfANumberDoNotWrapRound)
{
    dir.write("settings.xml",
              "<settings><resolution width=\"99999999999\" height=\"4294967896\" windowed=\"true\"/>"
              "<display render=\"opengl\"/><volume sound=\"0.5\" music=\"0.1\"/></settings>");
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

TEST(FailedWindow, TheNextStartGetsTheStoredSizeAndMode)
{
    Settings stored;
    stored.windowWidth = 1024;
    stored.windowHeight = 768;
    stored.windowed = 0;
    Settings asked = stored;
    asked.windowWidth = 16000;
    asked.windowHeight = 9000;
    asked.windowed = 1;
    forgetFailedWindow(asked, stored);
    EXPECT_EQ(asked.windowWidth, 1024);
    EXPECT_EQ(asked.windowHeight, 768);
    EXPECT_EQ(asked.windowed, 0);

    // A stored size that is no use either: the repaired one stays.
    Settings unusable = stored;
    unusable.windowWidth = 100000;
    Settings repaired = stored;
    repaired.windowWidth = 800;
    repaired.windowHeight = 600;
    forgetFailedWindow(repaired, unusable);
    EXPECT_EQ(repaired.windowWidth, 800);
    EXPECT_EQ(repaired.windowHeight, 600);
}
