// Tests of the S-expression reader: the real server lines, quoted strings, numbers, and a
// table of broken input that must be refused without crashing.
#include <rcsc/protocol/sexp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using rcsc::parse_sexp;
using rcsc::SExp;

namespace {

// Same reader as the parser tests: blank lines are skipped, and a missing file gives an empty
// vector, which the assertion below reports.
std::vector<std::string> fixtureLines(const char* name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/server-v19/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(SExpTest, EveryRecordedServerMessageParses) {
    // The coach recording is included as well, so coach-side messages must also be well-formed
    // S-expressions.
    for (const char* name : {"player-alpha-1-goalie.txt", "player-alpha-2.txt",
                             "player-beta-1.txt", "coach-alpha.txt"}) {
        const std::vector<std::string> lines = fixtureLines(name);
        ASSERT_FALSE(lines.empty()) << name;
        for (const std::string& line : lines) {
            std::string error;
            // On failure, error receives the reason, which is printed with the first 80 characters
            // of the line.
            const auto e = parse_sexp(line, &error);
            ASSERT_TRUE(e.has_value()) << name << ": " << error << ": " << line.substr(0, 80);
            EXPECT_TRUE(e->isList());
            EXPECT_FALSE(e->head().empty());
        }
    }
}

TEST(SExpTest, SeeMessageStructure) {
    const auto e = parse_sexp(
        "(see 12 ((f c t) 6.7 27 0 0) ((p \"Alpha\" 1 goalie) 3 -5) ((b) .5 1e-3))\0\0",
        nullptr);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->head(), "see");
    // Five elements: the head, the time and three objects.
    EXPECT_EQ(e->size(), 5u);
    EXPECT_EQ((*e)[1].integer(), 12);
    const SExp& player = (*e)[3];
    // player[0] is the name list (p "Alpha" 1 goalie), so index 1 is the quoted team, kept as a
    // string and not an atom.
    EXPECT_TRUE(player[0][1].isString());
    EXPECT_EQ(player[0][1].text(), "Alpha");
    EXPECT_EQ(player[0][3].text(), "goalie");
    EXPECT_EQ(player[2].number(), -5.0);
    // ".5" and "1e-3" are the short number forms the server prints.
    EXPECT_EQ((*e)[4][1].number(), 0.5);
    EXPECT_DOUBLE_EQ(*(*e)[4][2].number(), 0.001);
    // Lookups past the end give an empty atom instead of failing.
    EXPECT_TRUE((*e)[99][3][7].isAtom());
    // Out-of-range lookups also give empty text and no number.
    EXPECT_EQ((*e)[99].text(), "");
    EXPECT_FALSE((*e)[99].number());
}

TEST(SExpTest, QuotedStringsKeepBlanksAndParentheses) {
    struct Case {
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"(say \"a(b\")", "a(b"},
        {"(say \"x) (y\")", "x) (y"},
        {"(say \"\")", ""},
        {"(say \"two words \")", "two words "},
    };
    for (const Case& c : cases) {
        const auto e = parse_sexp(c.text);
        ASSERT_TRUE(e) << c.text;
        // A size of 2 proves the quoted text stayed one element, whatever parentheses or blanks it
        // holds.
        ASSERT_EQ(e->size(), 2u) << c.text;
        EXPECT_TRUE((*e)[1].isString()) << c.text;
        EXPECT_EQ((*e)[1].text(), c.said) << c.text;
    }
}

TEST(SExpTest, FindLooksUpNamedPairs) {
    // find matches only child lists whose first element is an atom equal to the name.
    const auto e = parse_sexp("(server_param (ball_size 0.085)(\"q\" 1)(goal_width 14.02) x)");
    ASSERT_TRUE(e);
    ASSERT_NE(e->find("goal_width"), nullptr);
    // find points at the whole pair, so [1] is its value.
    EXPECT_EQ((*e->find("goal_width"))[1].number(), 14.02);
    EXPECT_EQ(e->find("q"), nullptr);  // a string is not a name
    EXPECT_EQ(e->find("x"), nullptr);  // an atom is not a pair
    EXPECT_EQ(e->find("missing"), nullptr);
}

TEST(SExpTest, NumbersAsTheServerPrintsThem) {
    struct Case {
        const char* atom;
        std::optional<double> number;
        std::optional<long> integer;
    };
    // integer() is set only for whole values: "3.0" and "1E3" qualify despite the point or
    // exponent, "0.5" does not; non-finite, overflowing, hexadecimal and partial forms are no
    // number at all.
    const Case cases[] = {
        {"1", 1.0, 1},
        {"-3", -3.0, -3},
        {"+2", 2.0, 2},
        {"0.5", 0.5, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"-.25", -0.25, std::nullopt},
        {"1e-3", 0.001, std::nullopt},
        {"1E3", 1000.0, 1000},
        {"3.0", 3.0, 3},
        {"1797256488", 1797256488.0, 1797256488},
        {"nan", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"-infinity", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"goalie", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const SExp a = SExp::atom(c.atom);
        const auto n = a.number();
        ASSERT_EQ(n.has_value(), c.number.has_value()) << c.atom;
        if (n) {
            EXPECT_DOUBLE_EQ(*n, *c.number) << c.atom;
        }
        EXPECT_EQ(a.integer(), c.integer) << c.atom;
    }
    // A quoted number is text, not a number.
    EXPECT_FALSE(SExp::string("1").number());
    // A list has no integer value, even an empty one.
    EXPECT_FALSE(SExp::list({}).integer());
}

TEST(SExpTest, BrokenInputIsRefusedWithAReason) {
    // Nesting 10000 deep, closed or not, is refused like too_deep, one level past MAX_DEPTH.
    const std::string deep_open(10000, '(');
    const std::string deep = deep_open + std::string(10000, ')');
    const std::string too_deep = std::string(SExp::MAX_DEPTH + 1, '(')
                                 + std::string(SExp::MAX_DEPTH + 1, ')');
    // The atom alone is MAX_TEXT characters, so the whole text is longer than MAX_TEXT.
    const std::string long_list = "(a " + std::string(SExp::MAX_TEXT, 'x') + ")";
    // Cases: empty or blank text, only NULs, unbalanced parentheses, unterminated quotes, a NUL
    // inside or between expressions, text after the expression, control bytes, and non-ASCII bytes
    // even inside a quoted string.
    const std::string cases[] = {
        "",
        "   \n",
        std::string(3, '\0'),
        "(",
        ")",
        "(a",
        "(a))",
        "((a)",
        "(say \"abc)",
        "(say abc\")",
        "\"",
        deep_open,
        deep,
        too_deep,
        std::string("(see 1\0 (b) 2)", 14),
        std::string("(a)\0(b)", 7),
        "(a) b",
        long_list,
        "(see \x01\x02\x7f)",
        "(say \"caf\xc3\xa9\")",
        std::string("\xff\xfe\x00\x01(", 5),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(parse_sexp(text, &error)) << rcsc::printable_excerpt(text, 40);
        // Every refusal must also give a reason.
        EXPECT_FALSE(error.empty()) << rcsc::printable_excerpt(text, 40);
    }
}

TEST(SExpTest, DepthLimitIsInclusive) {
    // Exactly MAX_DEPTH levels is accepted; with too_deep refused above, this pins the limit at
    // its boundary.
    const std::string deepest = std::string(SExp::MAX_DEPTH, '(') + "x"
                                + std::string(SExp::MAX_DEPTH, ')');
    EXPECT_TRUE(parse_sexp(deepest));
}

TEST(SExpTest, ToleratesSurroundingBlanksAndTrailingNuls) {
    // The explicit length of 14 keeps both trailing NULs, which are accepted after the trailing
    // blanks.
    const auto e = parse_sexp(std::string(" (ok say)\n\r\t\0\0", 14));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->head(), "ok");
    EXPECT_EQ((*e)[1].text(), "say");
}

TEST(SExpTest, PrintableExcerptEscapesAndCuts) {
    // Newline, control and high bytes become escapes with uppercase hex, a backslash is doubled,
    // and the two trailing NULs of the 9 bytes are dropped.
    EXPECT_EQ(rcsc::printable_excerpt(std::string("a\nb\x01\xff\\c\0\0", 9)),
              "a\\nb\\x01\\xFF\\\\c");
    EXPECT_EQ(rcsc::printable_excerpt("abcdef", 3), "abc...");
    EXPECT_EQ(rcsc::printable_excerpt("abc", 3), "abc");
    // The default limit keeps 200 characters and adds "...", giving 203.
    EXPECT_EQ(rcsc::printable_excerpt(std::string(300, 'x')).size(), 203u);
}

TEST(SExpTest, ReportBadMessageWritesOneLine) {
    testing::internal::CaptureStderr();
    rcsc::report_bad_message("player 2", "unknown message", "(foo\n1)");
    // The newline inside the message is escaped, so the report stays on one line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "player 2: unknown message: (foo\\n1)\n");
}

TEST(SExpTest, TruncatedOrCorruptedRecordedMessagesNeverCrash) {
    const std::vector<std::string> lines = fixtureLines("player-alpha-2.txt");
    ASSERT_GT(lines.size(), 30u);
    std::string see;
    for (const std::string& line : lines) {
        // The longest see line is picked because it holds the most objects to cut through.
        if (line.rfind("(see ", 0) == 0 && line.size() > see.size()) see = line;
    }
    for (const std::string& line : {lines[29], see}) {  // a sense_body, the longest see
        // A datagram cut anywhere is an unterminated list.
        for (std::size_t len = 1; len < line.size(); ++len) {
            const std::string_view prefix(line.data(), len);
            // A prefix ending in a blank is the shorter prefix plus one blank, which parses the
            // same way, so it is skipped.
            if (prefix.back() == ' ') continue;  // same as the shorter prefix
            EXPECT_FALSE(parse_sexp(prefix)) << len;
        }
        // Any byte replaced by a delimiter, a quote or a NUL: accepted or refused, no crash.
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Each replacement byte is one the reader treats specially: a delimiter, a quote, a
            // NUL, or a non-ASCII byte.
            for (const char c : {'(', ')', '"', '\0', '\xff'}) {
                std::string broken = line;
                broken[i] = c;
                (void)parse_sexp(broken);
            }
        }
    }
}

TEST(SExpTest, TokenizerYieldsTheTokensInOrder) {
    using Token = rcsc::SExpTokenizer::Token;
    // sizeof - 1 drops only the literal's terminator, so the tokenizer sees the trailing blank and
    // the NUL after the closing parenthesis.
    static const char TEXT[] = "(hear 12 -30 our 2 \"a(b\") \0";
    rcsc::SExpTokenizer tokens(std::string_view(TEXT, sizeof(TEXT) - 1));
    const std::pair<Token, const char*> expected[] = {
        {Token::Open, ""},     {Token::Atom, "hear"}, {Token::Atom, "12"},
        {Token::Atom, "-30"},  {Token::Atom, "our"},  {Token::Atom, "2"},
        {Token::String, "a(b"}, {Token::Close, ""},   {Token::End, ""},
        {Token::End, ""},
    };
    for (const auto& [token, text] : expected) {
        // End is expected twice: once the end is reached, next() keeps returning End.
        ASSERT_EQ(tokens.next(), token) << text;
        if (token == Token::Atom || token == Token::String) {
            EXPECT_EQ(tokens.text(), text);
        }
    }
    // reason() stays empty when no error was met.
    EXPECT_TRUE(tokens.reason().empty());
}

TEST(SExpTest, TokenizerErrorsAreSticky) {
    using Token = rcsc::SExpTokenizer::Token;
    rcsc::SExpTokenizer tokens("(a) b");
    EXPECT_EQ(tokens.next(), Token::Open);
    EXPECT_EQ(tokens.next(), Token::Atom);
    EXPECT_EQ(tokens.next(), Token::Close);
    // After an error, next() keeps returning Error instead of resuming at the following token.
    EXPECT_EQ(tokens.next(), Token::Error);
    EXPECT_EQ(tokens.next(), Token::Error);
    EXPECT_NE(tokens.reason().find("text after the expression"), std::string::npos);
}
