// The formation file's line splitter and its number readers, on their own.
#include <rcsc/formation/formation_parser.h>

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

using rcsc::FormationParser;
using rcsc::Vector2D;

namespace {

using Tokens = std::vector<std::string>;

}  // namespace

TEST(FormationParser, SplitsLinesAtBlanksAndComments)
{
    std::istringstream in("a b\n\n  # only a comment\n\tc\rd\fe\vf#g h\nlast");
    FormationParser p(in, "file");
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.tokens(), (Tokens{"a", "b"}));
    EXPECT_EQ(p.lineNumber(), 1);
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.tokens(), (Tokens{"c", "d", "e", "f"}));
    EXPECT_EQ(p.lineNumber(), 4);
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.tokens(), (Tokens{"last"}));
    // Running out of input makes next() return false with no tokens, but failed() stays false, so
    // end of file is not an error by itself.
    EXPECT_FALSE(p.next());
    EXPECT_TRUE(p.tokens().empty());
    EXPECT_FALSE(p.failed());
}

TEST(FormationParser, LongTokensAndLinesAreErrorsAndTheFirstErrorWins)
{
    struct Case {
        std::string text;
        bool ok;
    };
    const std::string token(FormationParser::MAX_TOKEN_LENGTH, 'x');
    // The line is exactly MAX_LINE_LENGTH characters: one maximum-length token padded with blanks.
    // The cases show that both limits are inclusive, that one character more in a token or a line
    // fails, and that the newline before "next" does not count toward the first line's length.
    const std::string line = token + std::string(FormationParser::MAX_LINE_LENGTH - token.size(), ' ');
    const Case cases[] = {
        {token, true},
        {token + "x", false},
        {"a " + token + "x b", false},
        {line, true},
        {line + " ", false},
        {line + "\nnext", true},
    };
    for (const Case& cs : cases) {
        std::istringstream in(cs.text);
        FormationParser p(in, "");
        EXPECT_EQ(p.next(), cs.ok) << cs.text.size();
        EXPECT_EQ(p.failed(), !cs.ok) << cs.text.size();
        if (!cs.ok) {
            // With an empty source name the message still begins with "formation:1: ", so a name
            // is always printed before the line number.
            EXPECT_EQ(p.errorMessage().rfind("formation:1: ", 0), 0u) << p.errorMessage();
        }
    }

    std::istringstream in("one\ntwo\nthree\n");
    FormationParser p(in, "f.conf");
    ASSERT_TRUE(p.next());
    ASSERT_TRUE(p.next());
    // fail() and failAt() both return false, so callers can return them directly. Only the first
    // error is kept: "second" is dropped, and "first" takes the current line, 2.
    EXPECT_FALSE(p.fail("first"));
    EXPECT_FALSE(p.failAt(1, "second"));
    EXPECT_EQ(p.errorMessage(), "f.conf:2: first");
    // Nothing more is read after an error.
    EXPECT_FALSE(p.next());

    std::istringstream in2("one\ntwo\n");
    FormationParser q(in2, "f.conf");
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.failAt(1, "back there"));
    EXPECT_EQ(q.errorMessage(), "f.conf:1: back there");
}

TEST(FormationParser, ExpectLineChecksKeywordAndCount)
{
    struct Case {
        const char* text;
        const char* keyword;
        std::size_t count;
        bool ok;
    };
    // The count includes the keyword itself, and 0 skips the count check. The keyword match is
    // case-sensitive. Empty input and comment-only input fail because no line is found.
    const Case cases[] = {
        {"Roles\n", "Roles", 1, true},     {"Roles x\n", "Roles", 1, false},
        {"Roles x y\n", "Roles", 0, true}, {"roles\n", "Roles", 0, false},
        {"", "Roles", 0, false},           {"# none\n\n", "Roles", 1, false},
        {"End 1 2\n", "End", 3, true},     {"End 1 2\n", "End", 2, false},
    };
    for (const Case& cs : cases) {
        std::istringstream in(cs.text);
        FormationParser p(in, "f");
        EXPECT_EQ(p.expectLine(cs.keyword, cs.count, "it"), cs.ok) << cs.text << cs.count;
        EXPECT_EQ(p.failed(), !cs.ok) << cs.text << cs.count;
    }
}

TEST(FormationParser, NumberReaders)
{
    struct IntCase {
        const char* token;
        bool ok;
        int value;
    };
    // toInt() refuses anything outside int's range, trailing characters and decimal points, so
    // "1.0" is no integer.
    const IntCase ints[] = {
        {"12", true, 12},          {"-3", true, -3},         {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN}, {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"99999999999999999999", false, 0}, {"", false, 0},  {"1x", false, 0}, {"1.0", false, 0},
    };
    for (const IntCase& cs : ints) {
        int v = 0;
        EXPECT_EQ(FormationParser::toInt(cs.token, v), cs.ok) << cs.token;
        if (cs.ok) {
            EXPECT_EQ(v, cs.value) << cs.token;
        }
    }
    struct DoubleCase {
        const char* token;
        bool ok;
        double value;
    };
    const DoubleCase doubles[] = {
        {"1.5", true, 1.5}, {"-2e1", true, -20.0}, {"nan", false, 0}, {"inf", false, 0},
        {"1e400", false, 0}, {"", false, 0},       {"1.5x", false, 0},
    };
    for (const DoubleCase& cs : doubles) {
        double v = 0;
        EXPECT_EQ(FormationParser::toDouble(cs.token, v), cs.ok) << cs.token;
        if (cs.ok) {
            EXPECT_DOUBLE_EQ(v, cs.value) << cs.token;
        }
    }

    struct UnumCase {
        const char* token;
        bool ok;
    };
    // readNumber() is a parser method, unlike toInt(): it accepts uniform numbers 1 to 11 only and
    // marks the parser failed on refusal.
    const UnumCase unums[] = {{"1", true}, {"11", true}, {"0", false}, {"12", false}, {"x", false}};
    for (const UnumCase& cs : unums) {
        std::istringstream in;
        FormationParser p(in, "f");
        int unum = 0;
        EXPECT_EQ(p.readNumber(cs.token, unum), cs.ok) << cs.token;
        EXPECT_EQ(p.failed(), !cs.ok) << cs.token;
    }

    struct PointCase {
        const char* x;
        const char* y;
        bool ok;
    };
    // The accepted box is |x| <= 57.5 and |y| <= 39, both bounds inclusive; 57.6 or 39.1 on either
    // side is refused.
    const PointCase points[] = {
        {"57.5", "-39", true}, {"-57.5", "39", true}, {"57.6", "0", false}, {"-57.6", "0", false},
        {"0", "39.1", false},  {"0", "-39.1", false}, {"x", "0", false},    {"0", "nan", false},
    };
    for (const PointCase& cs : points) {
        std::istringstream in;
        FormationParser p(in, "f");
        // The point is seeded with (1, 1) so that a refused read can be seen to leave it
        // untouched.
        Vector2D point(1.0, 1.0);
        EXPECT_EQ(p.readPoint(cs.x, cs.y, "point", point), cs.ok) << cs.x << ' ' << cs.y;
        if (cs.ok) {
            EXPECT_EQ(point, Vector2D(std::stod(cs.x), std::stod(cs.y)));
        } else {
            EXPECT_EQ(point, Vector2D(1.0, 1.0));
        }
    }
}
