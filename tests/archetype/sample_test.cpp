// The sample file shipped with the game names its own bodies; their figures
// are compared with the bodies the game builds in the logic tests
// (sample_archetypes_test.cpp).
#include "archetype/parse_factory.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace
{

std::map<std::string, Archetype> readSample()
{
    CoutCapture capture;
    return parse_factory(ORBIVANE_SAMPLE_ARCHETYPES);
}

TEST(SampleArchetypes, HoldsTheGamesBodies)
{
    const auto archetypes = readSample();
    std::vector<std::string> names;
    names.reserve(archetypes.size());
    for (const auto &entry : archetypes)
        names.push_back(entry.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"nebula", "rock1", "rock2", "rock3", "rock4", "shot", "star"}));
}

TEST(SampleArchetypes, GameFolderHoldsTheSameFile)
{
    EXPECT_EQ(read_file(ORBIVANE_GAME_ARCHETYPES), read_file(ORBIVANE_SAMPLE_ARCHETYPES));
}

} // namespace
