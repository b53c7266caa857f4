// The bounded reader: whole regular files only, and nothing in a file's
// place (a folder, a FIFO without a writer, a device) can block or flood it.
#include "files/read_file.h"
#include "test_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace
{

// Checks read_regular_file on real files, both what it reads and the reason it gives for a
// refusal. One test reads a file at its exact size limit and then one byte below it; the other
// sends a table of Refusal entries, whose paths are mostly made in a temporary folder, through the
// same call.
struct Refusal {
    const char *label;
    std::string path; // made by the test
    std::string reason;
};

TEST(ReadRegularFile, ReadsTheWholeFileUpToItsLimit)
{
    TempFolder dir;
    // The length is given because the zero byte would otherwise end the string after the a,
    // leaving one byte instead of six.
    const std::string bytes("a\0b\r\n\xf0", 6);
    const std::string path = dir.write("f", bytes);
    std::string text, reason;
    ASSERT_TRUE(read_regular_file(path.c_str(), bytes.size(), text, reason)) << reason;
    EXPECT_EQ(text, bytes);
    // Six bytes against a limit of five: the file is refused as a whole, and text comes back
    // empty, not cut to five bytes.
    EXPECT_FALSE(read_regular_file(path.c_str(), bytes.size() - 1, text, reason));
    EXPECT_EQ(reason, "too large: more than 5 bytes");
    EXPECT_EQ(text, "");
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileAtOnce)
{
    TempFolder dir;
    const std::string folder = dir.file("folder");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string dangling = dir.file("dangling");
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dangling.c_str()), 0);
    for (const Refusal &c :
         {Refusal{"folder", folder, "cannot read: not a regular file"},
          Refusal{"FIFO without a writer", fifo, "cannot read: not a regular file"},
          Refusal{"device", "/dev/zero", "cannot read: not a regular file"},
          Refusal{"missing", dir.file("missing"), "cannot read: No such file or directory"},
          Refusal{"dangling link", dangling, "cannot read: No such file or directory"}}) {
        // Not empty at the start, so the check below proves that a refusal clears it.
        std::string text = "old", reason;
        EXPECT_FALSE(read_regular_file(c.path.c_str(), 1u << 20, text, reason)) << c.label;
        EXPECT_EQ(reason, c.reason) << c.label;
        EXPECT_EQ(text, "") << c.label;
    }
}

} // namespace
