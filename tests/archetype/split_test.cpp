#include "archetype/string_split.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

struct SplitCase {
    const char *text;
    std::vector<int> numbers;
};

void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class StringSplitComma : public testing::TestWithParam<SplitCase>
{
};

TEST_P(StringSplitComma, ReadsEveryPieceWithAtoiRules)
{
    EXPECT_EQ(string_split_comma(GetParam().text), GetParam().numbers)
        << "text: \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, StringSplitComma,
    testing::Values(SplitCase{"1,,3", {1, 0, 3}},              // empty piece between commas is 0
                    SplitCase{"1,2,", {1, 2}},                 // trailing comma adds nothing
                    SplitCase{"", {}},                         // empty text, empty list
                    SplitCase{",", {0}},                       // one empty piece before the comma
                    SplitCase{",5", {0, 5}},                   // empty first piece
                    SplitCase{" -4, +5,6x,x6", {-4, 5, 6, 0}}, // blanks and sign; stops at other characters
                    SplitCase{"12", {12}},
                    // Beyond int the value is clamped rather than undefined.
                    SplitCase{"99999999999,-99999999999", {INT_MAX, INT_MIN}}));

} // namespace
