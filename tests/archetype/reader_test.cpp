// Reading archetype files and the dump that parse_factory prints.
#include "archetype/archetype_dump.h"
#include "archetype/parse_factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace
{

// Runs parse_factory on small files and compares both of its results, the returned map and the
// text it prints. Most tests go through parse, which captures std::cout during the call and copies
// the text to printed before the capture ends. The first tests cover complete files, the next ones
// the rules for repeated names, damage tables and unexpected elements, and then come inputs that
// cannot be loaded, which give an empty map and no output. The last ones skip the files and pass
// hand-made records to format_archetypes to check how real numbers are written.
std::map<std::string, Archetype> parse(const std::string &path, std::string &printed)
{
    CoutCapture capture;
    std::map<std::string, Archetype> result = parse_factory(path.c_str());
    printed = capture.text();
    return result;
}

// Two archetypes covering every section. "shot" comes first in the file but
// after "rock" in the map; its second mesh has no scale.
const char *const twoArchetypes = R"(<?xml version="1.0"?>
<archetypes damagetypes="2">
  <archetype name="shot" duration="1800">
    <data size="10,40,7" health="1" pointvalue="0" damagenumber="1">
      <damage num="2" strength="50"/>
    </data>
    <structure>
      <mesh pos="1,2,3" file="shot.3ds" texture="shot.png" scale="2.5"/>
      <light pos="0,-5,0" colour="0,51,51" range="50"/>
      <mesh pos="-1,0,4,8" file="tail.3ds" texture="tail.png"/>
      <billboard size="12,48" texture="glow.png"/>
      <billboard size="3,3,9" texture="spark.png"/>
    </structure>
    <path smoothness="0.95">
      <point pos="0,0,0"/>
      <point pos="0,700,0,1"/>
    </path>
  </archetype>
  <archetype name="rock" duration="10000">
    <data size=" 60, 61" health="+20" pointvalue="10" damagenumber="3">
      <damage num="1" strength="2"/>
    </data>
    <structure/>
    <path smoothness="0.25"/>
  </archetype>
</archetypes>
)";

// The expected text follows the map's order, so "rock" precedes "shot", and each name appears
// twice. Damagedata has three lines for damagetypes 2, one for each index from 0 to 2: rock's
// single entry, type 1 with strength 2, gives 0, 2, 0. Surplus numbers are dropped, so size
// 10,40,7 becomes 10 40. The mesh without a scale shows 1, and the billboards, which have no
// position in the file, show 0 0 0. A line with a dash closes each mesh, light and billboard, but
// path points have none.
const char *const twoArchetypesDump = "rock\n"
                                      "rock\n"
                                      "10000\n"
                                      "60 61\n"
                                      "20\n"
                                      "10\n"
                                      "3\n"
                                      "Damagedata:\n"
                                      "\t0\n"
                                      "\t2\n"
                                      "\t0\n"
                                      "Meshes:\n"
                                      "Lights:\n"
                                      "Billboards:\n"
                                      "Path:\n"
                                      "0.25\n"
                                      "\n"
                                      "---\n"
                                      "\n"
                                      "shot\n"
                                      "shot\n"
                                      "1800\n"
                                      "10 40\n"
                                      "1\n"
                                      "0\n"
                                      "1\n"
                                      "Damagedata:\n"
                                      "\t0\n"
                                      "\t0\n"
                                      "\t50\n"
                                      "Meshes:\n"
                                      "\t1 2 3 \n"
                                      "\tshot.3ds\n"
                                      "\tshot.png\n"
                                      "\t2.5\n"
                                      "-\n"
                                      "\t-1 0 4 \n"
                                      "\ttail.3ds\n"
                                      "\ttail.png\n"
                                      "\t1\n"
                                      "-\n"
                                      "Lights:\n"
                                      "\t0 -5 0 \n"
                                      "\t0 51 51 \n"
                                      "\t50\n"
                                      "-\n"
                                      "Billboards:\n"
                                      "\t0 0 0 \n"
                                      "\tglow.png\n"
                                      "\t12 48 \n"
                                      "-\n"
                                      "\t0 0 0 \n"
                                      "\tspark.png\n"
                                      "\t3 3 \n"
                                      "-\n"
                                      "Path:\n"
                                      "0.95\n"
                                      "\t0 0 0 \n"
                                      "\t0 700 0 \n"
                                      "\n"
                                      "---\n"
                                      "\n";

TEST(ParseFactory, DumpsEveryRecordInMapOrderCharacterForCharacter)
{
    TempFolder dir;
    std::string printed;
    const auto archetypes = parse(dir.write("two.xml", twoArchetypes), printed);
    EXPECT_EQ(printed, twoArchetypesDump);
    // The returned map must format to the same text, so the printed dump and the records cannot
    // drift apart.
    EXPECT_EQ(format_archetypes(archetypes), twoArchetypesDump);
}

TEST(ParseFactory, FillsTheRecordsFromTheFile)
{
    TempFolder dir;
    std::string printed;
    const auto archetypes = parse(dir.write("two.xml", twoArchetypes), printed);
    ASSERT_EQ(archetypes.size(), 2u);

    const Archetype &shot = archetypes.at("shot");
    EXPECT_EQ(shot.name, "shot");
    EXPECT_EQ(shot.duration, 1800);
    EXPECT_EQ(shot.size[0], 10);
    EXPECT_EQ(shot.size[1], 40);
    EXPECT_EQ(shot.damageNumber, 1);
    EXPECT_EQ(shot.damage, (std::vector<int>{0, 0, 50}));
    // The size is asserted, not just expected, because calling front or back on an empty container
    // is undefined. The same holds for the other lists below.
    ASSERT_EQ(shot.meshes.size(), 2u);
    EXPECT_FLOAT_EQ(shot.meshes.front().scale, 2.5f);
    const Mesh &tail = shot.meshes.back();
    EXPECT_EQ(tail.file, "tail.3ds");
    EXPECT_EQ(tail.texture, "tail.png");
    // The second mesh has no scale in the file, so this is the default. Its pos lists four
    // numbers, of which the first three are used.
    EXPECT_EQ(tail.scale, 1.0f);
    EXPECT_EQ(tail.pos.x, -1);
    EXPECT_EQ(tail.pos.z, 4);
    ASSERT_EQ(shot.lights.size(), 1u);
    EXPECT_EQ(shot.lights.front().colour, (std::array<int, 3>{0, 51, 51}));
    EXPECT_EQ(shot.lights.front().range, 50);
    ASSERT_EQ(shot.billboards.size(), 2u);
    // The file says 3,3,9; the third number is ignored.
    EXPECT_EQ(shot.billboards.back().size, (std::array<int, 2>{3, 3}));
    EXPECT_EQ(shot.billboards.back().pos.x, 0);
    EXPECT_FLOAT_EQ(shot.smoothness, 0.95f);
    ASSERT_EQ(shot.path.size(), 2u);
    EXPECT_EQ(shot.path[1].y, 700);

    const Archetype &rock = archetypes.at("rock");
    // The file writes this as +20, so a leading plus sign has to be accepted.
    EXPECT_EQ(rock.health, 20);
    EXPECT_EQ(rock.pointValue, 10);
    EXPECT_TRUE(rock.meshes.empty());
    EXPECT_TRUE(rock.path.empty());
}

// The later record replaces the earlier one as a whole. Nothing is merged: the mesh of the first
// rock must be gone, although the second has an empty structure.
TEST(ParseFactory, RepeatedNameKeepsTheLaterRecord)
{
    TempFolder dir;
    const std::string path = dir.write("repeat.xml", R"(<archetypes damagetypes="0">
  <archetype name="rock" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="1"/>
    <structure><mesh pos="0,0,0" file="old.3ds" texture="old.png"/></structure>
    <path smoothness="1"/>
  </archetype>
  <archetype name="rock" duration="2">
    <data size="2,2" health="2" pointvalue="2" damagenumber="2"/>
    <structure/>
    <path smoothness="2"/>
  </archetype>
</archetypes>)");
    std::string printed;
    const auto archetypes = parse(path, printed);
    ASSERT_EQ(archetypes.size(), 1u);
    const Archetype &rock = archetypes.at("rock");
    EXPECT_EQ(rock.duration, 2);
    EXPECT_EQ(rock.health, 2);
    EXPECT_TRUE(rock.meshes.empty());
    // The record is printed once, with the later figures. The single 0 under Damagedata is the
    // whole table, since damagetypes 0 still leaves an entry for type 0.
    EXPECT_EQ(
        printed,
        "rock\nrock\n2\n2 2\n2\n2\n2\nDamagedata:\n\t0\nMeshes:\nLights:\nBillboards:\nPath:\n2\n\n---\n\n");
}

// Type numbers index the table directly and both 0 and the highest type are valid, so damagetypes
// 3 needs four entries. An archetype without damage elements still gets the full table, filled
// with zeros.
TEST(ParseFactory, DamageTableHasOneEntryMoreThanTheDamageTypes)
{
    TempFolder dir;
    const std::string path = dir.write("damage.xml", R"(<archetypes damagetypes="3">
  <archetype name="plain" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="1"/>
    <structure/>
    <path smoothness="1"/>
  </archetype>
  <archetype name="rock" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="3">
      <damage num="3" strength="4"/>
      <damage num="0" strength="1"/>
      <damage num="3" strength="9"/>
    </data>
    <structure/>
    <path smoothness="1"/>
  </archetype>
</archetypes>)");
    std::string printed;
    const auto archetypes = parse(path, printed);
    EXPECT_EQ(archetypes.at("plain").damage, (std::vector<int>{0, 0, 0, 0}));
    // A later entry for the same type replaces the earlier one.
    EXPECT_EQ(archetypes.at("rock").damage, (std::vector<int>{1, 0, 0, 9}));
    EXPECT_NE(printed.find("Damagedata:\n\t1\n\t0\n\t0\n\t9\nMeshes:"), std::string::npos);
}

// A negative count gives no entries at all, not even the one for type 0, and it is accepted as
// long as no damage element needs the table.
TEST(ParseFactory, NegativeDamageTypesGiveAnEmptyTable)
{
    TempFolder dir;
    const std::string path = dir.write("negative.xml", R"(<archetypes damagetypes="-4">
  <archetype name="a" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="1"/>
    <structure/>
    <path smoothness="1"/>
  </archetype>
</archetypes>)");
    std::string printed;
    const auto archetypes = parse(path, printed);
    EXPECT_TRUE(archetypes.at("a").damage.empty());
    // The two headings follow each other directly, so no entry was printed between them.
    EXPECT_NE(printed.find("Damagedata:\nMeshes:"), std::string::npos);
}

// The reader looks for the first archetype or damage element by name, then takes every element
// after it whatever its name. So note and extra, which come before, are ignored, while hurt and
// template are read. Meshes, lights and points are picked by name throughout, so decal and
// waypoint are passed over even between two matches.
TEST(ParseFactory, WalksSiblingsOfOtherNamesAfterTheFirstArchetypeAndDamage)
{
    TempFolder dir;
    const std::string path = dir.write("walk.xml", R"(<archetypes damagetypes="3">
  <note text="before the first archetype: not read"/>
  <archetype name="a" duration="1">
    <data size="1,1" health="1" pointvalue="1" damagenumber="1">
      <extra num="3" strength="8"/>
      <damage num="1" strength="2"/>
      <!-- a comment is no element -->
      <hurt num="2" strength="7"/>
    </data>
    <structure>
      <light pos="0,0,0" colour="1,2,3" range="4"/>
      <mesh pos="1,1,1" file="m1.3ds" texture="t.png"/>
      <decal file="not read"/>
      <mesh pos="2,2,2" file="m2.3ds" texture="t.png"/>
    </structure>
    <path smoothness="1">
      <start/>
      <point pos="1,2,3"/>
      <waypoint pos="9,9,9"/>
      <point pos="4,5,6"/>
    </path>
  </archetype>
  <!-- comments between archetypes are skipped -->
  <template name="b" duration="2">
    <data size="2,2" health="2" pointvalue="2" damagenumber="2"/>
    <structure/>
    <path smoothness="2"/>
  </template>
</archetypes>)");
    std::string printed;
    const auto archetypes = parse(path, printed);
    ASSERT_EQ(archetypes.size(), 2u);
    const Archetype &a = archetypes.at("a");
    // Type 1 comes from damage and type 2 from hurt. Type 3 stays 0 because extra stands before
    // the first damage element.
    EXPECT_EQ(a.damage, (std::vector<int>{0, 2, 7, 0}));
    ASSERT_EQ(a.meshes.size(), 2u);
    EXPECT_EQ(a.meshes.front().file, "m1.3ds");
    EXPECT_EQ(a.meshes.back().file, "m2.3ds");
    EXPECT_EQ(a.lights.size(), 1u);
    ASSERT_EQ(a.path.size(), 2u);
    EXPECT_EQ(a.path[0].x, 1);
    // The second point is 4,5,6; the waypoint with 9,9,9 between them adds nothing.
    EXPECT_EQ(a.path[1].x, 4);
    EXPECT_EQ(archetypes.at("b").duration, 2);
}

// The walk needs an archetype element to start from. The other element has no name, yet causes no
// error because it is never reached.
TEST(ParseFactory, RootWithoutArchetypesGivesNothing)
{
    TempFolder dir;
    std::string printed;
    const auto archetypes =
        parse(dir.write("none.xml", "<archetypes damagetypes=\"3\"><other/></archetypes>"), printed);
    EXPECT_TRUE(archetypes.empty());
    EXPECT_EQ(printed, "");
}

struct UnloadableCase {
    const char *label;
    // An empty string is not the same as nullptr: it writes a file of zero bytes.
    const char *text; // nullptr: no file at all
};

void PrintTo(const UnloadableCase &c, std::ostream *out)
{
    *out << c.label;
}

class ParseFactoryUnloadable : public testing::TestWithParam<UnloadableCase>
{
};

// Text that is not a complete XML document counts as nothing to read and throws nothing, whereas
// well-formed XML with wrong content throws, as errors_test.cpp shows.
TEST_P(ParseFactoryUnloadable, GivesAnEmptyMapAndPrintsNothing)
{
    TempFolder dir;
    // A null text leaves the file unwritten and only forms its path, so the reader meets a name
    // that does not exist.
    const std::string path =
        GetParam().text ? dir.write("file.xml", GetParam().text) : dir.file("missing.xml");
    std::string printed;
    EXPECT_TRUE(parse(path, printed).empty());
    EXPECT_EQ(printed, "");
}

// The cases range from no file, through text without any element, to mismatched and missing end
// tags. The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, ParseFactoryUnloadable,
                         testing::Values(UnloadableCase{"missing", nullptr}, UnloadableCase{"empty", ""},
                                         UnloadableCase{"plainText", "hello"},
                                         UnloadableCase{"onlyComment", "<!-- nothing -->"},
                                         UnloadableCase{"brokenXml", "<archetypes><a></archetypes>"},
                                         UnloadableCase{"unclosed", "<archetypes damagetypes=\"3\">"}),
                         [](const testing::TestParamInfo<UnloadableCase> &test) { return test.param.label; });

// On Linux a directory can be opened for reading and only the read itself fails, so a successful
// open does not prove that there is a file.
TEST(ParseFactory, DirectoryGivesAnEmptyMap)
{
    TempFolder dir;
    std::string printed;
    EXPECT_TRUE(parse(dir.file(""), printed).empty());
    EXPECT_EQ(printed, "");
}

TEST(ParseFactory, NullFileNameGivesAnEmptyMap)
{
    CoutCapture capture;
    // Called directly because parse takes a std::string, which must not be built from a null
    // pointer.
    EXPECT_TRUE(parse_factory(nullptr).empty());
    EXPECT_EQ(capture.text(), "");
}

struct RealCase {
    // Used for both the mesh scale and the path's smoothness, so each case checks two places in
    // the dump.
    float scale;
    const char *shown;
};

void PrintTo(const RealCase &c, std::ostream *out)
{
    *out << c.shown;
}

class DumpReals : public testing::TestWithParam<RealCase>
{
};

TEST_P(DumpReals, UseTheStreamDefaultFormatOfDouble)
{
    Archetype a;
    a.name = "a";
    a.smoothness = GetParam().scale;
    a.meshes.push_back(Mesh{Pos(), "m", "t", GetParam().scale});
    const std::string dump = format_archetypes({{"a", a}});
    const std::string shown = GetParam().shown;
    // The line before and the dash after are part of the search, so the number has to fill its
    // line: an expected 1 does not match a line with 1.5.
    EXPECT_NE(dump.find("\tt\n\t" + shown + "\n-\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Path:\n" + shown + "\n"), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(Values, DumpReals,
                         testing::Values(RealCase{1.0f, "1"}, RealCase{2.5f, "2.5"}, RealCase{0.95f, "0.95"},
                                         RealCase{0.1f, "0.1"}, RealCase{-3.0f, "-3"},
                                         RealCase{1234567.0f, "1.23457e+06"}, RealCase{1e-7f, "1e-07"}));

} // namespace
