// The coach's player-types text: exactly eleven "(U T)" pairs, nothing else accepted.
#include <rcsc/message/player_types_text.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rcsc::parse_player_types_text;

namespace {

// Player numbers 1 to 11 appear in order here, with types from -1 to 17. The truncation and
// trailing-text cases below are built from this string.
const std::string VALID = "(player_types (1 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))";

}  // namespace

TEST(PlayerTypesText, ReadsElevenPairs)
{
    // The result is an optional array of eleven types, indexed by player number minus one.
    const auto types = parse_player_types_text(VALID);
    ASSERT_TRUE(types.has_value());
    const std::array<int, 11> expected = {-1, 0, 17, -1, 2, -1, 3, -1, -1, 5, -1};
    EXPECT_EQ(*types, expected);
}

TEST(PlayerTypesText, PairsMayComeInAnyOrder)
{
    // Placement follows the number in each pair, not its position: number 11 fills index 10.
    const auto types = parse_player_types_text(
        "(player_types (11 4)(10 -1)(9 -1)(8 -1)(7 -1)(6 -1)(5 -1)(4 -1)(3 -1)(2 -1)(1 0))");
    ASSERT_TRUE(types.has_value());
    EXPECT_EQ((*types)[10], 4);
    EXPECT_EQ((*types)[0], 0);
}

TEST(PlayerTypesText, RejectsMalformedText)
{
    // Each case departs from a valid text in one respect. The parser must accept no blank between
    // pairs, no repeated number, numbers only in 1 to 11, and types no lower than -1. The case
    // name is streamed into the failure message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"marker message", "M5/////////"},
        {"other keyword", "(player_type (1 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"ten pairs", "(player_types (1 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5))"},
        {"twelve pairs", "(player_types (1 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1)(1 0))"},
        {"blank between pairs", "(player_types (1 -1) (2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"missing closing parenthesis", VALID.substr(0, VALID.size() - 1)},
        {"trailing text", VALID + "x"},
        {"number repeated", "(player_types (1 -1)(1 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"number 0", "(player_types (0 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"number 12", "(player_types (12 -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"type below -1", "(player_types (1 -2)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"type not a number", "(player_types (1 x)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"lone minus", "(player_types (1 -)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"huge type", "(player_types (1 99999999999)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
        {"two blanks in a pair", "(player_types (1  -1)(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_FALSE(parse_player_types_text(text).has_value()) << name;
    }
}

TEST(PlayerTypesText, NumbersUpToThreeDigits)
{
    // The rest string supplies pairs 2 to 11 and the closing parenthesis, so each case varies only
    // player 1's pair.
    const std::string rest = "(2 0)(3 17)(4 -1)(5 2)(6 -1)(7 3)(8 -1)(9 -1)(10 5)(11 -1))";
    struct Case {
        const char* first;
        // -2 marks a refused text because -1 is itself a valid type.
        int type;  // of player 1; -2 = refused
    };
    // A number may have at most three characters, counting leading zeros: 099 and 001 are read,
    // 0001 is refused. "-999" and "-1" as a number are refused, while "-0" reads as type 0.
    const Case cases[] = {
        {"(1 999)", 999}, {"(1 -999)", -2}, {"(1 1000)", -2}, {"(1 099)", 99},
        {"(001 7)", 7}, {"(0001 7)", -2}, {"(-1 7)", -2}, {"(1 -0)", 0}, {"(1 980)", 980},
    };
    for (const Case& cs : cases) {
        const auto types = parse_player_types_text(std::string("(player_types ") + cs.first + rest);
        if (cs.type == -2) {
            EXPECT_FALSE(types.has_value()) << cs.first;
        } else {
            ASSERT_TRUE(types.has_value()) << cs.first;
            EXPECT_EQ((*types)[0], cs.type) << cs.first;
            // Index 9 still holding 5 shows the rest of the text was read after the varied pair.
            EXPECT_EQ((*types)[9], 5) << cs.first;
        }
    }
}
