// Files that stop the reader: nothing is returned or printed, and the
// exception says what is wrong and where.
#include "archetype/archetype_error.h"
#include "archetype/parse_factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Breaks one valid file in a different way for each case and checks that parse_factory throws the
// expected type with the exact message. An ErrorCase carries the text edits, apply makes them on a
// copy of validFile, and ThrowsAndPrintsNothing writes the result to a temporary folder and reads
// it. The three tables at the end separate missing parts, a bad data size or damage type count,
// and values out of range. Because the messages quote line numbers, adding or removing a line in
// validFile shifts the expected text in the tables.
static_assert(std::is_base_of_v<std::runtime_error, ArchetypeFormatError>);
// Keeps the two kinds of failure apart: a handler for std::out_of_range must not catch a format
// error, and the order of the two handlers in the test below then makes no difference.
static_assert(!std::is_base_of_v<std::out_of_range, ArchetypeFormatError>);

// A valid first archetype, so that a failure in the second one shows that
// records already read are dropped; line numbers matter to the messages.
const std::string validFile = R"(<?xml version="1.0"?>
<archetypes damagetypes="3">
  <archetype name="first" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="1"/>
    <structure/>
    <path smoothness="1"/>
  </archetype>
  <archetype name="rock" duration="9000">
    <data size="60,60" health="20" pointvalue="10" damagenumber="3">
      <damage num="1" strength="2"/>
      <damage num="2" strength="5"/>
    </data>
    <structure>
      <mesh pos="0,0,0" file="rocks/rock1.3ds" texture="rocks/rock.jpg" scale="3"/>
      <light pos="0,5,0" colour="255,128,0" range="40"/>
      <billboard size="8,8" texture="glow.png"/>
    </structure>
    <path smoothness="0.95">
      <point pos="0,0,0"/>
      <point pos="0,-1400,0"/>
    </path>
  </archetype>
</archetypes>
)";

// Tells which of the two exception types a case expects. They are not interchangeable for one
// attribute either: a mesh without pos is a formatError, a mesh whose pos has two numbers is
// outOfRange.
enum class Kind { formatError, outOfRange };

struct ErrorCase {
    const char *label;
    // The edits run in order, each on the result of the one before. Renaming an element takes two
    // of them, one for the start tag and one for the end tag, or the XML would no longer be well
    // formed and the reader would not get as far as the fault under test.
    std::vector<std::pair<std::string, std::string>> edits; // every occurrence of first becomes second
    Kind kind;
    // Compared whole with what(), so it includes the archetype's name or number and the line.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ErrorCase &c, std::ostream *out)
{
    *out << c.label;
}

// Takes the text by value, so validFile stays as it is for the next case.
std::string apply(std::string text, const ErrorCase &c)
{
    for (const auto &[from, to] : c.edits) {
        std::size_t at = text.find(from);
        // An edit that matches nothing would leave the file valid and the case would test
        // something else, so it is reported here by label. The loop below is then skipped, because
        // at is already npos.
        if (at == std::string::npos)
            ADD_FAILURE() << c.label << ": the fixture has no \"" << from << "\"";
        // The search goes on behind the inserted text, not at its start. A replacement that
        // contains the searched text, such as a to aa, would otherwise be found again for ever.
        for (; at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

// Guards the cases below: if the unedited file were already refused, they could fail, or pass, for
// a reason that has nothing to do with their edit.
TEST(ParseFactoryErrors, FixtureIsValidAsItStands)
{
    TempFolder dir;
    CoutCapture capture;
    EXPECT_EQ(parse_factory(dir.write("valid.xml", validFile).c_str()).size(), 2u);
}

class ParseFactoryFailure : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(ParseFactoryFailure, ThrowsAndPrintsNothing)
{
    const ErrorCase &c = GetParam();
    TempFolder dir;
    const std::string path = dir.write("broken.xml", apply(validFile, c));
    CoutCapture capture;
    // An exception of any other type matches neither handler and leaves the test body, which
    // GoogleTest reports as a failure of its own.
    try {
        parse_factory(path.c_str());
        ADD_FAILURE() << "nothing was thrown";
    } catch (const ArchetypeFormatError &e) {
        // The type is checked as well as the message, so the right words in the wrong exception
        // still fail. The text streamed behind it names the type that really arrived.
        EXPECT_EQ(c.kind, Kind::formatError) << "ArchetypeFormatError: " << e.what();
        EXPECT_EQ(e.what(), c.message);
    } catch (const std::out_of_range &e) {
        EXPECT_EQ(c.kind, Kind::outOfRange) << "std::out_of_range: " << e.what();
        EXPECT_EQ(e.what(), c.message);
    }
    // Checked after the handlers, so it covers every outcome. Were records printed as they are
    // read, the dump of "first" would show up here whenever the fault lies in "rock".
    EXPECT_EQ(capture.text(), "");
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique
// within one table. The same label may appear in two tables, as lightPos does, because the table's
// own name is put in front.
std::string caseName(const testing::TestParamInfo<ErrorCase> &info)
{
    return info.param.label;
}

// Starts the messages for faults found once the archetype's name is known. Before that the message
// gives its position, counted from one: "archetype number 2" for the nameless rock.
const std::string rockIs = "archetype \"rock\": ";

INSTANTIATE_TEST_SUITE_P(
    MissingElementOrAttribute, ParseFactoryFailure,
    testing::Values(
        ErrorCase{"rootDamageTypes",
                  {{" damagetypes=\"3\"", ""}},
                  Kind::formatError,
                  "root element \"archetypes\" at line 2 has no attribute \"damagetypes\""},
        ErrorCase{"archetypeName",
                  {{"name=\"rock\" ", ""}},
                  Kind::formatError,
                  "archetype number 2: element \"archetype\" at line 8 has no attribute \"name\""},
        ErrorCase{"archetypeDuration",
                  {{" duration=\"9000\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"archetype\" at line 8 has no attribute \"duration\""},
        ErrorCase{"otherNamedArchetypeName",
                  {{"  </archetype>\n</archetypes>", "  </archetype>\n  <template/>\n</archetypes>"}},
                  Kind::formatError,
                  "archetype number 3: element \"template\" at line 23 has no attribute \"name\""},
        ErrorCase{"dataElement",
                  {{"<data size=\"60,60\"", "<stats size=\"60,60\""}, {"</data>", "</stats>"}},
                  Kind::formatError,
                  rockIs + "element \"archetype\" at line 8 has no child element \"data\""},
        ErrorCase{"dataSize",
                  {{"size=\"60,60\" ", ""}},
                  Kind::formatError,
                  rockIs + "element \"data\" at line 9 has no attribute \"size\""},
        ErrorCase{"dataHealth",
                  {{" health=\"20\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"data\" at line 9 has no attribute \"health\""},
        ErrorCase{"dataPointValue",
                  {{" pointvalue=\"10\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"data\" at line 9 has no attribute \"pointvalue\""},
        ErrorCase{"dataDamageNumber",
                  {{" damagenumber=\"3\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"data\" at line 9 has no attribute \"damagenumber\""},
        ErrorCase{"damageNum",
                  {{"num=\"2\" ", ""}},
                  Kind::formatError,
                  rockIs + "element \"damage\" at line 11 has no attribute \"num\""},
        ErrorCase{"damageStrength",
                  {{" strength=\"5\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"damage\" at line 11 has no attribute \"strength\""},
        ErrorCase{"structureElement",
                  {{"<structure>", "<body>"}, {"</structure>", "</body>"}},
                  Kind::formatError,
                  rockIs + "element \"archetype\" at line 8 has no child element \"structure\""},
        ErrorCase{"meshPos",
                  {{"<mesh pos=\"0,0,0\" ", "<mesh "}},
                  Kind::formatError,
                  rockIs + "element \"mesh\" at line 14 has no attribute \"pos\""},
        ErrorCase{"meshFile",
                  {{" file=\"rocks/rock1.3ds\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"mesh\" at line 14 has no attribute \"file\""},
        ErrorCase{"meshTexture",
                  {{" texture=\"rocks/rock.jpg\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"mesh\" at line 14 has no attribute \"texture\""},
        ErrorCase{"lightPos",
                  {{"<light pos=\"0,5,0\" ", "<light "}},
                  Kind::formatError,
                  rockIs + "element \"light\" at line 15 has no attribute \"pos\""},
        ErrorCase{"lightColour",
                  {{" colour=\"255,128,0\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"light\" at line 15 has no attribute \"colour\""},
        ErrorCase{"lightRange",
                  {{" range=\"40\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"light\" at line 15 has no attribute \"range\""},
        ErrorCase{"billboardSize",
                  {{"<billboard size=\"8,8\" ", "<billboard "}},
                  Kind::formatError,
                  rockIs + "element \"billboard\" at line 16 has no attribute \"size\""},
        ErrorCase{"billboardTexture",
                  {{" texture=\"glow.png\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"billboard\" at line 16 has no attribute \"texture\""},
        ErrorCase{"pathElement",
                  {{"<path smoothness=\"0.95\">", "<route smoothness=\"0.95\">"}, {"</path>", "</route>"}},
                  Kind::formatError,
                  rockIs + "element \"archetype\" at line 8 has no child element \"path\""},
        ErrorCase{"pathSmoothness",
                  {{" smoothness=\"0.95\"", ""}},
                  Kind::formatError,
                  rockIs + "element \"path\" at line 18 has no attribute \"smoothness\""},
        ErrorCase{"pointPos",
                  {{"<point pos=\"0,-1400,0\"/>", "<point/>"}},
                  Kind::formatError,
                  rockIs + "element \"point\" at line 20 has no attribute \"pos\""}),
    caseName);

// Too few numbers in the size of data is a format error, unlike the size of a billboard in the
// next table. "60" and "60," both count as one number and an empty text as none, and all three
// give the same message. The damage type count is checked on the root, so its message names no
// archetype; 1001 is the first value over the limit.
INSTANTIATE_TEST_SUITE_P(
    BadDataSize, ParseFactoryFailure,
    testing::Values(
        ErrorCase{"oneNumber",
                  {{"size=\"60,60\"", "size=\"60\""}},
                  Kind::formatError,
                  rockIs + "attribute \"size\" of element \"data\" at line 9 has fewer than two numbers"},
        ErrorCase{"trailingComma",
                  {{"size=\"60,60\"", "size=\"60,\""}},
                  Kind::formatError,
                  rockIs + "attribute \"size\" of element \"data\" at line 9 has fewer than two numbers"},
        ErrorCase{"empty",
                  {{"size=\"60,60\"", "size=\"\""}},
                  Kind::formatError,
                  rockIs + "attribute \"size\" of element \"data\" at line 9 has fewer than two numbers"},
        // An absurd table size would allocate and print gigabytes per record.
        ErrorCase{"tooManyDamageTypes",
                  {{"damagetypes=\"3\"", "damagetypes=\"1001\""}},
                  Kind::formatError,
                  "root element \"archetypes\" at line 2: \"damagetypes\" 1001 is more than 1000"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ParseFactoryFailure,
    testing::Values(
        ErrorCase{"meshPosTwo",
                  {{"<mesh pos=\"0,0,0\"", "<mesh pos=\"0,0\""}},
                  Kind::outOfRange,
                  rockIs + "attribute \"pos\" of element \"mesh\" at line 14 has fewer than three numbers"},
        ErrorCase{"meshPosTrailingComma",
                  {{"<mesh pos=\"0,0,0\"", "<mesh pos=\"0,0,\""}},
                  Kind::outOfRange,
                  rockIs + "attribute \"pos\" of element \"mesh\" at line 14 has fewer than three numbers"},
        ErrorCase{"lightPos",
                  {{"<light pos=\"0,5,0\"", "<light pos=\"0,5\""}},
                  Kind::outOfRange,
                  rockIs + "attribute \"pos\" of element \"light\" at line 15 has fewer than three numbers"},
        ErrorCase{"lightColour",
                  {{"colour=\"255,128,0\"", "colour=\"255,128\""}},
                  Kind::outOfRange,
                  rockIs +
                      "attribute \"colour\" of element \"light\" at line 15 has fewer than three numbers"},
        ErrorCase{"billboardSize",
                  {{"size=\"8,8\"", "size=\"8\""}},
                  Kind::outOfRange,
                  rockIs +
                      "attribute \"size\" of element \"billboard\" at line 16 has fewer than two numbers"},
        ErrorCase{"pointPos",
                  {{"pos=\"0,-1400,0\"", "pos=\"0,-1400\""}},
                  Kind::outOfRange,
                  rockIs + "attribute \"pos\" of element \"point\" at line 20 has fewer than three numbers"},
        ErrorCase{"pointPosEmpty",
                  {{"pos=\"0,-1400,0\"", "pos=\"\""}},
                  Kind::outOfRange,
                  rockIs + "attribute \"pos\" of element \"point\" at line 20 has fewer than three numbers"},
        ErrorCase{"damageNumAboveTable",
                  {{"num=\"2\"", "num=\"4\""}},
                  Kind::outOfRange,
                  rockIs +
                      "damage type 4 of element \"damage\" at line 11 is outside the damage table (0 to 3)"},
        ErrorCase{"damageNumNegative",
                  {{"num=\"2\"", "num=\"-1\""}},
                  Kind::outOfRange,
                  rockIs +
                      "damage type -1 of element \"damage\" at line 11 is outside the damage table (0 to 3)"},
        ErrorCase{"damageOfOtherName",
                  {{"<damage num=\"2\" strength=\"5\"/>", "<hurt num=\"7\" strength=\"5\"/>"}},
                  Kind::outOfRange,
                  rockIs +
                      "damage type 7 of element \"hurt\" at line 11 is outside the damage table (0 to 3)"},
        ErrorCase{"damageWithEmptyTable",
                  {{"damagetypes=\"3\"", "damagetypes=\"-1\""}},
                  Kind::outOfRange,
                  rockIs + "damage type 1 of element \"damage\" at line 10 is outside the damage table, "
                           "which is empty"}),
    caseName);

} // namespace
