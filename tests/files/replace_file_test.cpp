// Files are replaced whole: a link in the way is replaced, never followed; the
// old file is never cut or rewritten in place; a failed write leaves it.
#include "file_size_limit.h"
#include "files/replace_file.h"
#include "test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <utility>

namespace
{

// Exercises replace_file and remove_stale_replacements on real folders, looking at the file system
// afterwards and not just at the returned result. The replace_file tests compare content,
// permissions, file type and the reason for a failure, and several list the folder through entries
// to show that no temporary file stays behind. The last test fills a folder with names that match
// or narrowly miss the temporary pattern, ages most of them, runs the clean-up once and checks
// which are left.
std::vector<std::string> entries(const TempFolder &dir)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to compare equal to a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplaceFile, WritesANewFileWithTheUsualPermissions)
{
    TempFolder dir;
    const std::string path = dir.file("settings.xml");
    std::string reason;
    // The umask belongs to the whole process and takes bits away from a new file's mode, so it is
    // pinned for the call and then put back: 0666 less 022 is the 0644 expected below, whatever
    // the shell had set.
    const mode_t mask = umask(022);
    ASSERT_TRUE(replace_file(path, "new", reason)) << reason;
    umask(mask);
    EXPECT_EQ(read_file(path), "new");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.xml"}) << "no temporary file is left";
}

TEST(ReplaceFile, ALinkIsReplacedAndItsTargetKept)
{
    TempFolder dir;
    const std::string target = dir.write("passwd", "root:x:0:0\n");
    const std::string path = dir.file("settings.xml");
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    std::string reason;
    ASSERT_TRUE(replace_file(path, "<settings/>", reason)) << reason;
    EXPECT_EQ(read_file(target), "root:x:0:0\n");
    struct stat info;
    // lstat looks at the name itself; stat would follow a link still in place and report its
    // regular target, and the check would pass wrongly.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(read_file(path), "<settings/>");
}

TEST(ReplaceFile, TheOldFileIsNeverRewrittenInPlace)
{
    TempFolder dir;
    const std::string path = dir.write("settings.xml", "old content");
    // Differs from the 0644 a new file gets under a umask of 022, so the last check can tell
    // carried-over permissions from default ones.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // An open descriptor stays with the file it was opened on, even after its name is given to
    // another file. Had the content been rewritten in place, the read below would see the new
    // text.
    const int old = open(path.c_str(), O_RDONLY);
    ASSERT_GE(old, 0);
    std::string reason;
    ASSERT_TRUE(replace_file(path, "new", reason)) << reason;
    // Whoever had the old file open still reads it whole.
    char buffer[64] = {};
    // Eleven bytes is the full length of the old content; the zeroed buffer ends the string for
    // the comparison that follows.
    EXPECT_EQ(pread(old, buffer, sizeof buffer, 0), 11);
    EXPECT_STREQ(buffer, "old content");
    close(old);
    EXPECT_EQ(read_file(path), "new");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "the old file's permissions carry over";
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileWhole)
{
    TempFolder dir;
    const std::string path = dir.write("settings.xml", "old content");
    std::string reason;
    bool written = false;
    {
        // The new text has 19 bytes, so a write fails past the fourth. The limit holds for the
        // whole process, so the block ends it before the checks report or read anything; the
        // result is carried out in written.
        const FileSizeLimit fullDisk(4);
        written = replace_file(path, "new content, longer", reason);
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "cannot write: File too large");
    EXPECT_EQ(read_file(path), "old content");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.xml"}) << "no temporary file is left";
}

TEST(ReplaceFile, WhatCannotBeReplacedIsLeftAsItIs)
{
    TempFolder dir;
    const std::string folder = dir.file("settings.xml");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    std::string reason;
    EXPECT_FALSE(replace_file(folder, "x", reason));
    EXPECT_EQ(reason, "cannot write: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Here the parent folder is missing, so there is no place for a new file either. The listing
    // below shows that neither failed call left anything behind.
    EXPECT_FALSE(replace_file(dir.file("missing/settings.xml"), "x", reason));
    EXPECT_EQ(reason, "cannot write: No such file or directory");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"settings.xml"});
}

} // namespace

TEST(StaleReplacements, OnlyOldRegularFilesOfThePatternGo)
{
    TempFolder dir;
    const std::string target = dir.write("target", "kept\n");
    // (name, what it is, kept)
    const std::vector<std::tuple<std::string, char, bool>> entriesMade = {
        {".settings.xml.AbC123", 'f', false},                                       // left by a killed write
        {".settings.xml.zz9ZZ9", 'f', false},  {".settings.xml.Fresh1", 'n', true}, // a write still under way
        {".settings.xml.AbC12", 'f', true},                                         // five letters: not ours
        {".settings.xml.AbC1234", 'f', true},                                       // seven
        {".settings.xml.AbC-23", 'f', true},                                        // not a letter or digit
        {"settings.xml.AbC123", 'f', true},                                         // not hidden
        {".highscores.xml.AbC123", 'f', true}, // another file's (removed with its own name)
        {".settings.xml.Link12", 'l', true},   // never followed, never removed
        {".settings.xml.Dir123", 'd', true},   {"settings.xml", 'f', true},
    };
    // The kinds are f for an old regular file, n for a fresh one, l for a link and d for a folder.
    // Fresh1, Link12 and Dir123 all have six letters or digits, so their names match and only
    // their age or type keeps them.
    for (const auto &[name, kind, kept] : entriesMade) {
        const std::string path = dir.file(name);
        if (kind == 'l')
            ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
        else if (kind == 'd')
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        else
            dir.write(name, "<settings>");
        // A fresh file keeps the time of its writing, well inside the one minute allowed below;
        // the others are put at 120 seconds, well past it.
        if (kind != 'n') {
            // Two minutes old (the link itself, not its target).
            const struct timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << name;
        }
    }
    remove_stale_replacements(dir.file("settings.xml"), std::chrono::minutes(1));
    for (const auto &[name, kind, kept] : entriesMade) {
        // lstat again, so that the link counts as present by itself, whatever became of its
        // target.
        struct stat info;
        EXPECT_EQ(lstat(dir.file(name).c_str(), &info) == 0, kept) << name;
    }
    EXPECT_EQ(read_file(target), "kept\n");
}
