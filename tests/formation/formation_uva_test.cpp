// FormationUvA: attraction, the x limits, the behind-ball cap, the pitch clamp, mirrors.
#include "formation_text.h"

#include <rcsc/formation/formation_uva.h>

#include <gtest/gtest.h>

using namespace formation_test;
using rcsc::Vector2D;

namespace {

/// Player 1 keeps behind the ball in [-50, -36]; 2 is attracted by 0.5 in [-30, 10];
/// 3 mirrors 2; the rest stand still at (-i, 0) with limits that never bind.
std::string uvaFile()
{
    // The loop adds role lines for players 4 to 11, so the role table lists all eleven players.
    std::string s = "Formation UvA\nRoles\n1 Goalie C\n2 CenterBack S\n3 CenterBack M2\n";
    for (int i = 4; i <= 11; ++i) {
        s += std::to_string(i) + " Sample C\n";
    }
    // The fields of a player line, as the error cases below show, are home x and y, attraction x
    // and y, min x, max x and the behind-ball flag (0 or 1). Player 3's line is all dashes, which
    // makes it a mirror of player 2.
    s += "End\n"
         "1 -40 0  0.1 0.1  -50 -36 1\n"
         "2 -10 -8 0.5 0.25 -30 10 0\n"
         "3 - - - - - - -\n";
    for (int i = 4; i <= 11; ++i) {
        // With zero attraction each of these stays at (-i, 0) for any ball, which the pos[10]
        // check relies on.
        s += std::to_string(i) + " " + std::to_string(-i) + " 0 0 0 -57.5 57.5 0\n";
    }
    return s;
}

}  // namespace

TEST(FormationUvA, AttractionLimitsAndMirror)
{
    rcsc::FormationUvA f;
    ASSERT_TRUE(readText(f, uvaFile())) << f.error();
    struct Case {
        Vector2D focus;
        Vector2D p1, p2, p3;
    };
    // Trace for focus (20, 16): player 1 goes to (-40 + 0.1*20, 0.1*16) = (-38, 1.6), player 2 to
    // (-10 + 0.5*20, -8 + 0.25*16) = (0, -4), and player 3 gets player 2's spot for ball (20,
    // -16), (0, -12), with y negated to 12. At (-46, 0) player 1 would reach -44.6 but is held at
    // the ball's x; at (-56, 0) the cap gives -56 and min x raises it to -50.
    const Case cases[] = {
        {{0, 0}, {-40, 0}, {-10, -8}, {-10, 8}},
        {{20, 16}, {-38, 1.6}, {0, -4}, {0, 12}},
        {{50, 0}, {-36, 0}, {10, -8}, {10, 8}},           // max x binds
        {{-46, 0}, {-46, 0}, {-30, -8}, {-30, 8}},        // behind-ball cap at the ball's x
        {{-56, 0}, {-50, 0}, {-30, -8}, {-30, 8}},        // min x binds over the ball cap
        {{0, -400}, {-40, -34}, {-10, -34}, {-10, -34}},  // y clamped to the pitch
    };
    std::vector<Vector2D> pos;
    for (const Case& c : cases) {
        f.getPositions(c.focus, pos);
        // ASSERT so a short result stops the test before pos[0] to pos[10] are indexed.
        ASSERT_EQ(pos.size(), 11u);
        EXPECT_NEAR(pos[0].x, c.p1.x, 1e-9) << c.focus;
        EXPECT_NEAR(pos[0].y, c.p1.y, 1e-9) << c.focus;
        EXPECT_NEAR(pos[1].x, c.p2.x, 1e-9) << c.focus;
        EXPECT_NEAR(pos[1].y, c.p2.y, 1e-9) << c.focus;
        EXPECT_NEAR(pos[2].x, c.p3.x, 1e-9) << c.focus;
        EXPECT_NEAR(pos[2].y, c.p3.y, 1e-9) << c.focus;
        EXPECT_EQ(pos[10], Vector2D(-11, 0));
    }
}

TEST(FormationUvA, MalformedLinesAreRefused)
{
    const std::string good = uvaFile();
    // Only the first occurrence is replaced. Each `from` must occur in the good text, because a
    // find that returns npos makes replace throw std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        return s.replace(s.find(from), from.size(), to);
    };
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {replaced("-30 10 0", "10 -30 0"), "min x above max x for player 2"},
        {replaced("-30 10 0", "-30 60 0"), "x limits of player 2 off the field"},
        {replaced("-30 10 0", "-30 10 2"), "behind_ball must be 0 or 1"},
        {replaced("0.5 0.25", "0.5 inf"), "bad number 'inf' for attraction y"},
        {replaced("2 -10 -8", "2 -10 -80"), "home (-10, -80) off the field"},
        {replaced("3 - - - - - - -", "3 - - - - - -"), "player line must be"},
        {replaced("1 -40 0  0.1 0.1  -50 -36 1", "1 - - - - - - -"), "player 1 is not a mirror"},
    };
    for (const Case& c : cases) {
        rcsc::FormationUvA f;
        EXPECT_FALSE(readText(f, c.text)) << c.error;
        // The expected text only has to appear somewhere inside the error message.
        EXPECT_NE(f.error().find(c.error), std::string::npos) << f.error();
        EXPECT_FALSE(f.isLoaded());
    }
}
