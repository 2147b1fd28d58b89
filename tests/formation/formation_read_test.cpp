// The formation file reader: header, role table, symmetry marks and malformed input.
#include "formation_text.h"

#include <rcsc/formation/formation_dt.h>
#include <rcsc/formation/formation_parser.h>
#include <rcsc/formation/formation_reader.h>
#include <rcsc/formation/formation_static.h>
#include <rcsc/formation/formation_uva.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace formation_test;
using rcsc::Vector2D;

namespace {

/// Static body with player i at (-i, i - 6); mirrors written out as "- -" when `dashes`.
std::string staticBody(bool dashes)
{
    std::string s;
    for (int i = 1; i <= 11; ++i) {
        // Numbers 3, 5, 8 and 10 are the M-marked players of mirroredRoles(). Every other line
        // gives an explicit point, for example "4 -4 -2".
        const bool mirror = (i == 3 || i == 5 || i == 8 || i == 10);
        if (dashes && mirror) {
            s += std::to_string(i) + " - -\n";
        } else {
            s += std::to_string(i) + " " + std::to_string(-i) + " " + std::to_string(i - 6) + "\n";
        }
    }
    return s;
}

// A complete Static file with plain roles and every position written out.
std::string staticFile()
{
    return "Formation Static\n" + plainRoles() + staticBody(false);
}

}  // namespace

TEST(FormationRead, StaticRoundTripIgnoresFocusCommentsAndBlankLines)
{
    rcsc::FormationStatic f;
    // Comment and blank lines may come before the header and after the last position line.
    const std::string text = "# a comment line\n\n" + staticFile() + "   # trailing comment\n\n";
    ASSERT_TRUE(readText(f, text)) << f.error();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.error().empty());
    std::vector<Vector2D> pos;
    // A Static formation ignores the focus, so two different balls must give the same eleven
    // points.
    for (const Vector2D focus : {Vector2D(0, 0), Vector2D(40, -30)}) {
        f.getPositions(focus, pos);
        ASSERT_EQ(pos.size(), 11u);
        for (int i = 1; i <= 11; ++i) {
            EXPECT_EQ(pos[i - 1], Vector2D(-i, i - 6)) << "player " << i;
        }
    }
    EXPECT_EQ(f.getRoleName(1), "Goalie");
    EXPECT_EQ(f.getRoleName(11), "CenterForward");
    // Uniform numbers outside 1 to 11 give an empty role name rather than an error.
    EXPECT_EQ(f.getRoleName(0), "");
    EXPECT_EQ(f.getRoleName(12), "");
}

TEST(FormationRead, SymmetryMarks)
{
    rcsc::FormationStatic f;
    ASSERT_TRUE(readText(f, "Formation Static\n" + mirroredRoles() + staticBody(true))) << f.error();
    struct Case {
        int unum;
        bool side, symmetry, center;
        int number;
    };
    // In mirroredRoles, S players are side type with symmetry number -1, M players are symmetry
    // type carrying their partner's number, and C players are centre type with 0. Numbers 0 and 12
    // answer false and 0.
    const Case cases[] = {
        {1, false, false, true, 0},  {2, true, false, false, -1}, {3, false, true, false, 2},
        {5, false, true, false, 4},  {6, false, false, true, 0},  {10, false, true, false, 9},
        {0, false, false, false, 0}, {12, false, false, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.isSideType(c.unum), c.side) << c.unum;
        EXPECT_EQ(f.isSymmetryType(c.unum), c.symmetry) << c.unum;
        EXPECT_EQ(f.isCenterType(c.unum), c.center) << c.unum;
        EXPECT_EQ(f.getSymmetryNumber(c.unum), c.number) << c.unum;
    }
    // "- -" places a mirror at its partner's point with y negated.
    std::vector<Vector2D> pos;
    f.getPositions(Vector2D(), pos);
    // pos[2] is player 3, the mirror of player 2 at (-2, -4), so it stands at (-2, 4). Likewise
    // player 8 mirrors player 7 at (-7, 1).
    EXPECT_EQ(pos[2], Vector2D(-2, 4));   // mirror of 2 at (-2, -4)
    EXPECT_EQ(pos[7], Vector2D(-7, -1));  // mirror of 7 at (-7, 1)
}

TEST(FormationRead, MalformedFilesAreRefusedWithTheirLine)
{
    const std::string roles = plainRoles();
    const std::string body = staticBody(false);
    // Each helper edits only the first occurrence of its text in a copy of the string.
    auto without = [](std::string s, const std::string& cut) { return s.erase(s.find(cut), cut.size()); };
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        return s.replace(s.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // expected substring of error()
    };
    // Line numbers follow this layout: header on 1, "Roles" on 2, role lines on 3 to 13, "End" on
    // 14, positions on 15 to 25. So role 7 sits on 9 and position 4 on 18. Removing one role line
    // moves "End" to 13, where the missing role is reported. Mirror checks are reported at the
    // "End" line, 14, with the role line in parentheses.
    const Case cases[] = {
        {"empty", "", "test:0: empty file"},
        {"one word header", "Formation\n" + roles + body, "test:1: first line"},
        {"other kind", "Formation UvA\n" + roles + body, "kind 'UvA' read by a Static"},
        {"no Roles", "Formation Static\n" + body, "test:2: expected 'Roles'"},
        {"role missing", "Formation Static\n" + without(roles, "7 OffensiveHalf C\n") + body,
         "test:13: no role for player 7"},
        {"role duplicated", "Formation Static\n" + replaced(roles, "7 OffensiveHalf", "6 OffensiveHalf") + body,
         "test:9: duplicate role for player 6"},
        {"role number 12", "Formation Static\n" + replaced(roles, "7 OffensiveHalf", "12 OffensiveHalf") + body,
         "test:9: uniform number 12 out of range"},
        {"role number text", "Formation Static\n" + replaced(roles, "7 OffensiveHalf", "x7 OffensiveHalf") + body,
         "bad uniform number 'x7'"},
        {"no role name", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 C") + body,
         "test:9: role line"},
        {"bad mark", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf X") + body,
         "bad symmetry mark 'X'"},
        {"mirror of itself", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf M7") + body,
         "bad mirror mark 'M7'"},
        {"mirror of a centre", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf M6") + body,
         "mirrors player 6, which is not marked S"},
        {"two-letter mark", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf SS") + body,
         "bad symmetry mark 'SS'"},
        {"mirror beyond the team", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf M12") + body,
         "test:9: bad mirror mark 'M12' for player 7"},
        {"first positions missing", "Formation Static\n" + roles + without(without(body, "1 -1 -5\n"), "3 -3 -3\n"),
         "no position for player 1"},
        {"first roles missing", "Formation Static\n" + without(without(roles, "1 Goalie C\n"), "3 CenterBack C\n") + body,
         "test:12: no role for player 1"},
        {"mirror error names the role line", "Formation Static\n" + replaced(roles, "7 OffensiveHalf C", "7 OffensiveHalf M6") + body,
         "test:14: player 7 mirrors player 6, which is not marked S (role line 9)"},
        {"mirrored twice",
         "Formation Static\n"
             + replaced(replaced(replaced(roles, "4 SideBack C", "4 SideBack S"), "5 SideBack C", "5 SideBack M4"),
                        "7 OffensiveHalf C", "7 OffensiveHalf M4")
             + body,
         "test:14: player 4 is mirrored twice (role line 9)"},
        {"position missing", "Formation Static\n" + roles + without(body, "4 -4 -2\n"),
         "no position for player 4"},
        {"position duplicated", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "3 -4 -2"),
         "test:18: duplicate position for player 3"},
        {"not a number", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 abc"),
         "bad number 'abc'"},
        {"nan", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 nan -2"), "bad number 'nan'"},
        {"infinity", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 1e999"), "bad number '1e999'"},
        {"off the field x", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -58 -2"), "off the field"},
        {"off the field y", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 39.5"), "off the field"},
        {"dash for a centre", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 - -"),
         "player 4 is not a mirror"},
        {"extra word", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 -2 0"), "position line"},
        {"text after body", "Formation Static\n" + roles + body + "End\n", "test:26: unexpected 'End'"},
        {"long token", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 " + std::string(65, '1')),
         "token longer than 64"},
        {"long line", "Formation Static\n" + roles + replaced(body, "4 -4 -2", "4 -4 -2 #" + std::string(2000, ' ')),
         "line longer than 1024"},
    };
    for (const Case& c : cases) {
        rcsc::FormationStatic f;
        EXPECT_FALSE(readText(f, c.text)) << c.what;
        // Only a substring is compared, so the source name and line prefix are asserted only where
        // a case spells them out.
        EXPECT_NE(f.error().find(c.error), std::string::npos) << c.what << ": " << f.error();
        // Nothing half-read survives.
        EXPECT_FALSE(f.isLoaded()) << c.what;
        EXPECT_EQ(f.getRoleName(1), "") << c.what;
        EXPECT_FALSE(f.isCenterType(1)) << c.what;
        std::vector<Vector2D> pos;
        f.getPositions(Vector2D(), pos);
        EXPECT_EQ(pos, std::vector<Vector2D>(11, Vector2D(0, 0))) << c.what;
    }
}

TEST(FormationRead, FailedReadEmptiesAFormationReadBefore)
{
    rcsc::FormationStatic f;
    ASSERT_TRUE(readText(f, staticFile()));
    // A second, truncated read on the same object clears what the first read loaded; a later good
    // read then restores everything.
    EXPECT_FALSE(readText(f, "Formation Static\nRoles\n"));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.getRoleName(2), "");
    ASSERT_TRUE(readText(f, staticFile()));
    EXPECT_EQ(f.getRoleName(2), "CenterBack");
}

TEST(FormationRead, ReaderPicksTheKindNamedInTheFile)
{
    struct Case {
        std::string text;
        const char* method;  // nullptr: refused
    };
    // The kind comes from the "Formation" header line after any leading comments. An unknown kind,
    // an empty text, or a known kind whose body is refused all yield a null pointer.
    const Case cases[] = {
        {"# kind on the first line with words\n" + staticFile(), "Static"},
        {"Formation Foo\n" + plainRoles(), nullptr},
        {"", nullptr},
        {"Formation DelaunayTriangulation\n" + plainRoles() + "Points 0\nEnd\n", nullptr},
    };
    for (const Case& c : cases) {
        std::istringstream is(c.text);
        const boost::shared_ptr<rcsc::Formation> f = rcsc::read_formation(is, "test");
        if (c.method == nullptr) {
            EXPECT_FALSE(f) << c.text;
        } else {
            ASSERT_TRUE(f) << c.text;
            EXPECT_EQ(f->methodName(), c.method);
        }
    }
    EXPECT_EQ(rcsc::create_formation("UvA")->methodName(), rcsc::FormationUvA::name());
    EXPECT_EQ(rcsc::create_formation("DelaunayTriangulation")->methodName(), rcsc::FormationDT::name());
    // Kind names are matched exactly, so "static" creates nothing, and a file that cannot be
    // opened gives a null pointer too.
    EXPECT_FALSE(rcsc::create_formation("static"));
    EXPECT_FALSE(rcsc::read_formation_file("/nonexistent/formation.conf"));
}

namespace {

// A kind whose body reader refuses without saying why, or reads nothing and accepts.
class SilentKind : public rcsc::Formation {
public:
    // accept_ decides what readBody() returns. readBody() consumes no tokens and never calls
    // fail() on the parser, and getPositions() relies on fillEmpty().
    explicit SilentKind(bool accept) : accept_(accept) {}
    std::string methodName() const override { return "Silent"; }
    void getPositions(const Vector2D&, std::vector<Vector2D>& out) const override { fillEmpty(out); }

protected:
    bool readBody(rcsc::FormationParser&) override { return accept_; }
    void clearBody() override {}

private:
    bool accept_;
};

}  // namespace

TEST(FormationRead, ABodyRefusedWithoutAReasonStillGivesOneLine)
{
    const std::string text = "Formation Silent\n" + plainRoles();
    SilentKind refusing(false);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readText(refusing, text));
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(refusing.error().find("test:14: malformed Silent body"), std::string::npos) << refusing.error();

    SilentKind accepting(true);
    ASSERT_TRUE(readText(accepting, text));
    // A body that reads nothing and accepts still leaves the role table loaded and no error set.
    EXPECT_EQ(accepting.error(), "");
    EXPECT_EQ(accepting.getRoleName(11), "CenterForward");
}

// Any number may be a mirror, the first one included.
TEST(FormationRead, TheFirstPlayerMayBeAMirror)
{
    std::string roles = plainRoles();
    // The replaced lengths match the texts: "1 Goalie C" is 10 characters and "2 CenterBack C" is
    // 14. Player 1 becomes the mirror of player 2, which is marked S.
    roles.replace(roles.find("1 Goalie C"), 10, "1 Goalie M2");
    roles.replace(roles.find("2 CenterBack C"), 14, "2 CenterBack S");
    std::string body = staticBody(false);
    body.replace(body.find("1 -1 -5"), 7, "1 - -");
    rcsc::FormationStatic f;
    ASSERT_TRUE(readText(f, "Formation Static\n" + roles + body)) << f.error();
    std::vector<Vector2D> pos;
    f.getPositions(Vector2D(), pos);
    // Player 2 stands at (-2, -4), so player 1, written "- -", takes (-2, 4).
    EXPECT_EQ(pos[0], Vector2D(-2, 4));  // mirror of 2 at (-2, -4)
}
