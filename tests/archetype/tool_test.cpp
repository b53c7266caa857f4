// Runs the built orbivane-archetypes and checks its output and exit code.
#include "archetype/parse_factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

// Starts the command-line tool as a child process and compares what its caller sees with exact
// text. Tests put their input into a TempFolder of their own, pass the path to runTool and examine
// the ToolRun it returns. The expected dump of a good file comes from calling parse_factory in
// this process, so the tool and the parser are held to the same output. Refused input has to give
// exit code 1 and a single line on standard error.
extern char **environ;

namespace
{

struct ToolRun {
    // Stays -1 if the tool did not start or was ended by a signal. A normal exit gives 0 to 255,
    // so no expected code can match it by accident.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Blocks until the child ends. Output goes to files rather than pipes, so a long dump cannot fill
// a pipe and stall the child. The files have fixed names in dir and are truncated on opening, so a
// second run in the same folder replaces the first one's output. args leaves out the program name.
ToolRun runTool(const std::vector<std::string> &args, const TempFolder &dir,
                const std::string &stdoutPath = "")
{
    const std::string outPath = stdoutPath.empty() ? dir.file("tool.out") : stdoutPath;
    const std::string errPath = dir.file("tool.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argv{ORBIVANE_ARCHETYPES_TOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> pointers;
    // These pointers refer to the strings inside argv, so argv must not change from here until the
    // spawn.
    pointers.reserve(argv.size() + 1);
    for (std::string &a : argv)
        pointers.push_back(a.data());
    // The argument array carries no count; the null pointer marks its end.
    pointers.push_back(nullptr);

    ToolRun run;
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success, and takes the path as given
    // without searching PATH.
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return run;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    // A path chosen by the caller is not read back: /dev/full, for one, yields zero bytes without
    // end.
    if (stdoutPath.empty())
        run.out = read_file(outPath);
    run.err = read_file(errPath);
    return run;
}

// Serves both the successful run and the failed write, so in the latter only the output can be at
// fault.
const char *const validFile = R"(<archetypes damagetypes="1">
  <archetype name="a" duration="5">
    <data size="1,2" health="3" pointvalue="4" damagenumber="1"><damage num="1" strength="6"/></data>
    <structure><mesh pos="1,2,3" file="m.3ds" texture="t.png"/></structure>
    <path smoothness="0.5"><point pos="0,0,0"/></path>
  </archetype>
</archetypes>)";

TEST(ArchetypesTool, PrintsTheDumpAndExitsZero)
{
    TempFolder dir;
    const std::string file = dir.write("valid.xml", validFile);
    std::string expected;
    {
        // The inner block ends the capture before the tool runs, which gives std::cout back to the
        // test's own messages.
        CoutCapture capture;
        parse_factory(file.c_str());
        expected = capture.text();
    }
    const ToolRun run = runTool({file}, dir);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
    // rfind with position 0 matches only at the start. This pins real values (name a, duration 5,
    // size 1,2), since the comparison above would also hold if both sides were wrong alike.
    EXPECT_EQ(run.out.rfind("a\na\n5\n1 2\n", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(ArchetypesTool, ReadsTheSampleBesideIt)
{
    TempFolder dir;
    const ToolRun run = runTool({ORBIVANE_GAME_ARCHETYPES}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("shot\nshot\n1800\n"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

struct FailureCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *label;
    const char *text;    // nullptr: no such file
    std::string message; // after "orbivane-archetypes: FILE: "
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.label;
}

class ArchetypesToolFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(ArchetypesToolFailure, ExitsOneWithOneLineOnStandardError)
{
    TempFolder dir;
    const FailureCase &c = GetParam();
    // A null text writes nothing, while "" writes an empty file; the two lead to different
    // messages.
    const std::string file = c.text ? dir.write("input.xml", c.text) : dir.file("missing.xml");
    const ToolRun run = runTool({file}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "orbivane-archetypes: " + file + ": " + c.message + "\n");
}

// The messages are compared whole, positions included: in <a><b></a> the wrong end tag starts at
// the seventh character, hence column 7. The last two documents have one defect each: a pos of two
// numbers, and an archetype without a structure.
INSTANTIATE_TEST_SUITE_P(
    Files, ArchetypesToolFailure,
    testing::Values(
        FailureCase{"missing", nullptr, "cannot read: No such file or directory"},
        FailureCase{"empty", "", "not XML: the document holds no element"},
        FailureCase{"plainText", "not xml at all", "not XML: the document holds no element"},
        FailureCase{"onlyComment", "<!-- nothing -->", "not XML: the document holds no element"},
        FailureCase{"badEndTag", "<a><b></a>", "not XML: Error reading end tag. (line 1, column 7)"},
        FailureCase{
            "shortList",
            "<r damagetypes=\"0\"><archetype name=\"a\" duration=\"1\">"
            "<data size=\"1,1\" health=\"1\" pointvalue=\"1\" damagenumber=\"1\"/>"
            "<structure><light pos=\"1,2\" colour=\"1,2,3\" range=\"1\"/></structure>"
            "<path smoothness=\"1\"/></archetype></r>",
            "archetype \"a\": attribute \"pos\" of element \"light\" at line 1 has fewer than three numbers"},
        FailureCase{"missingElement",
                    "<r damagetypes=\"0\"><archetype name=\"a\" duration=\"1\">"
                    "<data size=\"1,1\" health=\"1\" pointvalue=\"1\" damagenumber=\"1\"/>"
                    "<path smoothness=\"1\"/></archetype></r>",
                    "archetype \"a\": element \"archetype\" at line 1 has no child element \"structure\""}),
    [](const testing::TestParamInfo<FailureCase> &test) { return test.param.label; });

TEST(ArchetypesTool, DirectoryIsRefused)
{
    TempFolder dir;
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    const ToolRun run = runTool({folder}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orbivane-archetypes: " + folder + ": cannot read: not a regular file\n");
}

// Opening a FIFO to read waits for a writer: the tool hung.
TEST(ArchetypesTool, FifoIsRefusedWithoutWaiting)
{
    TempFolder dir;
    const std::string fifo = dir.file("fifo");
    // Nothing ever opens the other end, and runTool has no time limit, so a tool that opened the
    // FIFO would hang this test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const ToolRun run = runTool({fifo}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orbivane-archetypes: " + fifo + ": cannot read: not a regular file\n");
}

TEST(ArchetypesTool, TooManyElementsAreRefused)
{
    TempFolder dir;
    std::string text = "<archetypes damagetypes=\"1\">";
    // With the root element this makes 10001, one more than the limit named in the message.
    for (int i = 0; i < 10000; ++i)
        text += "<b/>";
    const std::string file = dir.write("many.xml", text + "</archetypes>");
    const ToolRun run = runTool({file}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "orbivane-archetypes: " + file + ": too large: more than 10000 elements\n");
}

TEST(ArchetypesTool, WrongArgumentCountShowsUsage)
{
    TempFolder dir;
    // One argument too few and one too many. Neither "a" nor "b" has to exist, because the usage
    // line is expected instead of a read error.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        const ToolRun run = runTool(args, dir);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "usage: orbivane-archetypes FILE\n");
    }
}

TEST(ArchetypesTool, FailedWriteIsNotReportedAsSuccess)
{
    // Every write to /dev/full fails as if the disk were full. Output is buffered, so the error
    // may surface only at a flush, after the file has been parsed without trouble.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    TempFolder dir;
    const std::string file = dir.write("valid.xml", validFile);
    const ToolRun run = runTool({file}, dir, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "orbivane-archetypes: " + file + ": cannot write the dump to standard output\n");
}

} // namespace
