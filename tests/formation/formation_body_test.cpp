// Each kind's body reader on its own: it answers false for every body it could not read,
// also where the whole-file reader would only notice later (an error on the last row, an
// error found while reading the next line).
#include <rcsc/formation/formation_dt.h>
#include <rcsc/formation/formation_parser.h>
#include <rcsc/formation/formation_static.h>
#include <rcsc/formation/formation_uva.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using rcsc::FormationParser;

namespace {

template <class Kind>
class BodyOnly : public Kind {
public:
    using Kind::readBody;
};

// Reads `body` with no role table before it (every player a centre player): readBody()'s
// answer, which must agree with the parser's error state.
template <class Kind>
bool readBody(const std::string& body)
{
    BodyOnly<Kind> f;
    std::istringstream in(body);
    FormationParser parser(in, "body");
    const bool ok = f.readBody(parser);
    EXPECT_EQ(ok, !parser.failed()) << parser.errorMessage();
    return ok;
}

// Rows "U X Y" for players 1..11, then `last` as the row of player 11 when given.
std::string staticRows(const std::string& last = "11 -11 5")
{
    std::string s;
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(i) + " " + std::to_string(-i) + " 0\n";
    }
    return s + last + "\n";
}

std::string uvaRows(const std::string& last = "11 -11 0 0 0 -57.5 57.5 0")
{
    std::string s;
    for (int i = 1; i <= 10; ++i) {
        s += std::to_string(i) + " " + std::to_string(-i) + " 0 0 0 -57.5 57.5 0\n";
    }
    return s + last + "\n";
}

std::string sampleRow(double bx, double by)
{
    std::string s = std::to_string(bx) + " " + std::to_string(by);
    for (int i = 1; i <= 11; ++i) {
        s += " " + std::to_string(-i) + " " + std::to_string(i - 6);
    }
    return s + "\n";
}

const std::string LONG_TOKEN(FormationParser::MAX_TOKEN_LENGTH + 1, '1');

}  // namespace

TEST(FormationBody, StaticRowsRefusedUpToTheLastOne)
{
    EXPECT_TRUE(readBody<rcsc::FormationStatic>(staticRows()));
    const std::string bad_last[] = {
        "11 x 5",         // a bad position
        "11 -11 60",      // off the field
        "1x -11 5",       // a bad number
        "12 -11 5",       // out of range
        "11 - -",         // not a mirror
        "11 -11",         // too short
        "11 " + LONG_TOKEN + " 5",  // an unreadable line
        "10 -10 0",       // duplicate
    };
    for (const std::string& last : bad_last) {
        EXPECT_FALSE(readBody<rcsc::FormationStatic>(staticRows(last))) << last;
    }
    EXPECT_FALSE(readBody<rcsc::FormationStatic>("1 0 0\n2 " + LONG_TOKEN + " 0\n"));
    EXPECT_FALSE(readBody<rcsc::FormationStatic>("1 0 0\n"));
}

TEST(FormationBody, UvARowsRefusedUpToTheLastOne)
{
    EXPECT_TRUE(readBody<rcsc::FormationUvA>(uvaRows()));
    const std::string bad_last[] = {
        "11 x 0 0 0 -57.5 57.5 0",      // home not a number
        "11 -11 0 x 0 -57.5 57.5 0",    // attraction x
        "11 -11 0 0 x -57.5 57.5 0",    // attraction y
        "11 -11 0 0 0 x 57.5 0",        // min x
        "11 -11 0 0 0 -57.5 x 0",       // max x
        "11 -11 0 0 0 -58 57.5 0",      // limits off the field
        "11 -11 0 0 0 10 -10 0",        // min above max
        "11 -11 0 0 0 -57.5 57.5 2",    // behind_ball not 0 or 1
    };
    for (const std::string& last : bad_last) {
        EXPECT_FALSE(readBody<rcsc::FormationUvA>(uvaRows(last))) << last;
    }
}

TEST(FormationBody, DelaunaySamplesRefusedUpToTheEnd)
{
    EXPECT_TRUE(readBody<rcsc::FormationDT>("Points 1\n" + sampleRow(0, 0) + "End\n"));
    const std::string bodies[] = {
        "",                                             // no Points line
        "Points\n",                                     // no count
        "Points 1\n" + LONG_TOKEN + "\n",               // the sample line unreadable
        "Points 2\n" + sampleRow(0, 0) + LONG_TOKEN + "\n",
        "Points 1\n0 0 1 1\nEnd\n",                     // a short sample
        "Points 1\n" + sampleRow(0, 0),                 // no End
        "Points 1\n" + sampleRow(0, 0) + "End x\n",     // End with words
        "Points 1\n" + sampleRow(0, 0) + LONG_TOKEN + "\n",
    };
    for (const std::string& body : bodies) {
        EXPECT_FALSE(readBody<rcsc::FormationDT>(body)) << body;
    }
}
