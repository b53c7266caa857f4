// What stands in settings.xml's place, and what happens to the file when it
// is written: junk of every kind reads as defaults without harm, and a write
// replaces the file whole or leaves it as it was.
#include "file_size_limit.h"
#include "harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

const std::string userSettings = "<?xml version=\"1.0\" ?>\n<settings>\n"
                                 "<resolution width=\"1024\" height=\"768\" windowed=\"false\" />\n"
                                 "<display render=\"software\" />\n<volume sound=\"0.3\" music=\"0.2\" />\n";

std::string nestedInside(int depth)
{
    std::string text = userSettings;
    for (int i = 0; i < depth; ++i)
        text += "<x>";
    for (int i = 0; i < depth; ++i)
        text += "</x>";
    return text + "</settings>\n";
}

struct BadFile {
    const char *name;
    std::function<void()> make; // in the test's folder
};

void PrintTo(const BadFile &c, std::ostream *out)
{
    *out << c.name;
}

void writeFile(const std::string &text)
{
    std::ofstream("settings.xml", std::ios::binary) << text;
}

} // namespace

class BadSettingsFile : public ::testing::TestWithParam<BadFile>
{
  protected:
    WorkFolder dir;
};

TEST_P(BadSettingsFile, ReadsAsDefaults)
{
    GetParam().make();
    const Settings s;
    EXPECT_EQ(s.renderer, "opengl");
    EXPECT_FLOAT_EQ(s.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.15f);
    EXPECT_NE(s.windowWidth, 1024) << "nothing of the file was read";
    EXPECT_GT(s.windowWidth, 0);
    EXPECT_GT(s.windowHeight, 0);
}

INSTANTIATE_TEST_SUITE_P(
    InItsPlace, BadSettingsFile,
    ::testing::Values(
        // The folder made TinyXML ask for an 8 EiB buffer; the FIFO hung the start.
        BadFile{"Folder", [] { ASSERT_EQ(mkdir("settings.xml", 0755), 0); }},
        BadFile{"FifoWithoutWriter", [] { ASSERT_EQ(mkfifo("settings.xml", 0644), 0); }},
        BadFile{"LinkToADevice", [] { ASSERT_EQ(symlink("/dev/zero", "settings.xml"), 0); }},
        // 40,000 levels overflowed the stack; 20,000 were read, 18 s later.
        BadFile{"Nested40000Deep", [] { writeFile(nestedInside(40000)); }},
        BadFile{"Nested20000Deep", [] { writeFile(nestedInside(20000)); }},
        BadFile{"EndsInsideAUtf8Character", [] { writeFile(userSettings + "<x a=\"\xf0"); }},
        BadFile{"EndsInsideAUtf8CharacterOfText", [] { writeFile(userSettings + "<x>\xe2\x82"); }}),
    [](const ::testing::TestParamInfo<BadFile> &test) { return test.param.name; });

class SettingsWrite : public ::testing::Test
{
  protected:
    WorkFolder dir;

    static Settings chosen()
    {
        Settings s;
        s.windowWidth = 640;
        s.windowHeight = 480;
        s.windowed = 1;
        return s;
    }
};

TEST_F(SettingsWrite, ALinkNamedSettingsIsReplacedNotFollowed)
{
    dir.write("passwd", "root:x:0:0:root:/root:/bin/sh\n");
    ASSERT_EQ(symlink("passwd", "settings.xml"), 0);
    testing::internal::CaptureStderr();
    chosen().write();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(dir.read("passwd"), "root:x:0:0:root:/root:/bin/sh\n");
    EXPECT_FALSE(std::filesystem::is_symlink("settings.xml"));
    EXPECT_EQ(Settings().windowWidth, 640);
}

// A full disk cut a grown file at what fitted, and the next start lost every
// setting; here files may not grow past 100 bytes.
TEST_F(SettingsWrite, AWriteThatFailsKeepsTheOldFileAndSaysSo)
{
    dir.write("settings.xml", userSettings + "</settings>\n");
    std::string said;
    {
        const FileSizeLimit fullDisk(100);
        testing::internal::CaptureStderr();
        chosen().write();
        said = testing::internal::GetCapturedStderr();
    }

    EXPECT_EQ(said, "orbivane: settings.xml: cannot write: File too large\n");
    EXPECT_EQ(dir.read("settings.xml"), userSettings + "</settings>\n");
    EXPECT_EQ(Settings().windowWidth, 1024);
}

TEST_F(SettingsWrite, AFolderInTheWayIsLeftAndReported)
{
    ASSERT_EQ(mkdir("settings.xml", 0755), 0);
    testing::internal::CaptureStderr();
    chosen().write();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "orbivane: settings.xml: cannot write: Is a directory\n");
    EXPECT_TRUE(std::filesystem::is_directory("settings.xml"));
}
