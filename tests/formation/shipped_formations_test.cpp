// The twelve formation files the team ships: they read, give the team's role table, keep the
// players on the pitch, and keep them legal at kick-off and at the opponents' restarts.
#include <rcsc/formation/formation_dt.h>
#include <rcsc/formation/formation_reader.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using rcsc::Vector2D;

namespace {

const char* const FILES[] = {
    "before-kick-off.conf",       "normal-formation.conf",          "goalie-formation.conf",
    "goal-kick-opp.conf",         "goal-kick-our.conf",             "goalie-catch-opp.conf",
    "goalie-catch-our.conf",      "kickin-our-formation.conf",      "setplay-opp-formation.conf",
    "setplay-our-formation.conf", "indirect-freekick-opp-formation.conf",
    "indirect-freekick-our-formation.conf",
};

constexpr double PITCH_HALF_LENGTH = 52.5;
constexpr double PITCH_HALF_WIDTH = 34.0;
constexpr double PENALTY_AREA_LENGTH = 16.5;
constexpr double PENALTY_AREA_HALF_WIDTH = 20.16;
constexpr double CENTER_CIRCLE_R = 9.15;  // also the opponents' distance at a restart

boost::shared_ptr<rcsc::Formation> load(const std::string& name)
{
    return rcsc::read_formation_file(std::string(FORMATION_DIR) + "/" + name);
}

bool inOurPenaltyArea(const Vector2D& p)
{
    return p.x < -PITCH_HALF_LENGTH + PENALTY_AREA_LENGTH && std::fabs(p.y) < PENALTY_AREA_HALF_WIDTH;
}

bool inTheirPenaltyArea(const Vector2D& p)
{
    return p.x > PITCH_HALF_LENGTH - PENALTY_AREA_LENGTH && std::fabs(p.y) < PENALTY_AREA_HALF_WIDTH;
}

/// Calls `check` for ball points every `step` metres over the pitch, edges included.
void forEachBall(double step, const std::function<void(const Vector2D&)>& check)
{
    const int nx = static_cast<int>(std::lround(2 * PITCH_HALF_LENGTH / step));
    const int ny = static_cast<int>(std::lround(2 * PITCH_HALF_WIDTH / step));
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            check(Vector2D(-PITCH_HALF_LENGTH + 2 * PITCH_HALF_LENGTH * i / nx,
                           -PITCH_HALF_WIDTH + 2 * PITCH_HALF_WIDTH * j / ny));
        }
    }
}

}  // namespace

TEST(ShippedFormations, EveryFileHasTheTeamsRoleTable)
{
    // Team code relies on these numbers: the goalie is 1, the back line 2..5 with the markers
    // 2 and 3 in the centre, the midfield 6..8, and the fastest types go to 9..11 up front.
    struct Role {
        const char* name;
        int symmetry;
    };
    const Role team[11] = {{"Goalie", 0},        {"CenterBack", -1},    {"CenterBack", 2},
                           {"SideBack", -1},     {"SideBack", 4},       {"DefensiveHalf", 0},
                           {"OffensiveHalf", -1}, {"OffensiveHalf", 7}, {"SideForward", -1},
                           {"SideForward", 9},   {"CenterForward", 0}};
    const std::set<std::string> known = {"Sample",        "Goalie",        "Sweeper",
                                         "CenterBack",    "SideBack",      "DefensiveHalf",
                                         "OffensiveHalf", "SideForward",   "CenterForward"};
    for (const char* file : FILES) {
        const boost::shared_ptr<rcsc::Formation> f = load(file);
        ASSERT_TRUE(f) << file;
        EXPECT_EQ(f->methodName(), std::string(file) == "before-kick-off.conf" ? "Static" : "DelaunayTriangulation")
            << file;
        for (int unum = 1; unum <= 11; ++unum) {
            EXPECT_EQ(known.count(f->getRoleName(unum)), 1u) << file << " " << unum;
            EXPECT_EQ(f->getRoleName(unum), team[unum - 1].name) << file << " " << unum;
            EXPECT_EQ(f->getSymmetryNumber(unum), team[unum - 1].symmetry) << file << " " << unum;
        }
    }
}

TEST(ShippedFormations, PositionsAreFiniteAndOnThePitch)
{
    std::vector<Vector2D> pos;
    for (const char* file : FILES) {
        const boost::shared_ptr<rcsc::Formation> f = load(file);
        ASSERT_TRUE(f) << file;
        int bad = 0;
        forEachBall(2.5, [&](const Vector2D& ball) {
            f->getPositions(ball, pos);
            ASSERT_EQ(pos.size(), 11u);
            for (int i = 0; i < 11; ++i) {
                const bool ok = pos[i].isFinite() && pos[i].absX() <= PITCH_HALF_LENGTH
                                && pos[i].absY() <= PITCH_HALF_WIDTH;
                if (!ok && bad++ < 5) {
                    ADD_FAILURE() << file << ": ball " << ball << " player " << i + 1 << " at " << pos[i];
                }
            }
        });
    }
}

TEST(ShippedFormations, BeforeKickOffInOurHalfOutsideTheCentreCircle)
{
    const boost::shared_ptr<rcsc::Formation> f = load("before-kick-off.conf");
    ASSERT_TRUE(f);
    std::vector<Vector2D> pos;
    f->getPositions(Vector2D(), pos);
    // Before kick-off the players circle 1 m around their point: keep that metre inside too.
    const double circling = 1.0;
    for (int i = 0; i < 11; ++i) {
        EXPECT_LT(pos[i].x + circling, 0.0) << "player " << i + 1;
        EXPECT_GT(pos[i].r() - circling, CENTER_CIRCLE_R) << "player " << i + 1;
    }
}

/// A file used at the opponents' restarts and the ball points where such a restart is taken.
struct RestartCase {
    const char* file;
    std::function<bool(const Vector2D&)> ball_region;
    double blend_max_x;  // |ball x| up to which the blends between samples are checked too
    bool spacing_checked;  // whether the players are checked for keeping apart
};

std::vector<RestartCase> opponentRestarts()
{
    return {
        // Direct restarts of theirs are never taken inside our penalty area. Away from the two goal
        // lines the players step back along x, which keeps the blends clear of the ball; nearer
        // the goal lines 9.15 m is kept only at the samples (the referee moves a player that is
        // too close), and near the touch lines two players may still meet.
        {"setplay-opp-formation.conf", [](const Vector2D& b) { return !inOurPenaltyArea(b); }, 36.0, false},
        // An indirect free kick or our back pass may put the ball anywhere, our goal area included.
        {"indirect-freekick-opp-formation.conf", [](const Vector2D&) { return true; }, 36.0, false},
        {"goalie-catch-opp.conf", inTheirPenaltyArea, PITCH_HALF_LENGTH, true},
    };
}

TEST(ShippedFormations, OpponentRestartsKeepTheRequiredDistance)
{
    // At every sample ball of these files each player keeps 10 m+ from the ball, and at every
    // ball point of a 0.5 m grid over the checked part of the region, blends included, 9.15 m+.
    std::vector<Vector2D> pos;
    for (const RestartCase& c : opponentRestarts()) {
        const boost::shared_ptr<rcsc::Formation> base = load(c.file);
        ASSERT_TRUE(base) << c.file;
        const rcsc::FormationDT* f = dynamic_cast<const rcsc::FormationDT*>(base.get());
        ASSERT_NE(f, nullptr) << c.file;
        for (int k = 0; k < f->sampleCount(); ++k) {
            const Vector2D ball = f->sampleBall(k);
            if (!c.ball_region(ball)) {
                continue;
            }
            f->getPositions(ball, pos);
            for (int i = 0; i < 11; ++i) {
                EXPECT_GE(pos[i].dist(ball), 10.0) << c.file << ": sample ball " << ball << " player " << i + 1;
            }
        }
        double closest = 1e9;
        Vector2D closest_ball;
        int closest_player = 0;
        int too_near = 0;
        forEachBall(0.5, [&](const Vector2D& ball) {
            if (!c.ball_region(ball) || ball.absX() > c.blend_max_x) {
                return;
            }
            f->getPositions(ball, pos);
            for (int i = 0; i < 11; ++i) {
                const double d = pos[i].dist(ball);
                too_near += d < CENTER_CIRCLE_R ? 1 : 0;
                if (d < closest) {
                    closest = d;
                    closest_ball = ball;
                    closest_player = i + 1;
                }
            }
        });
        EXPECT_GE(closest, CENTER_CIRCLE_R)
            << c.file << ": ball " << closest_ball << " player " << closest_player << " (" << too_near
            << " ball-player pairs nearer than " << CENTER_CIRCLE_R << " m)";
    }
}

TEST(ShippedFormations, OpponentRestartsKeepOurPlayersApart)
{
    // Two of our players on one spot waste a player and block each other: at every ball point
    // of the 0.5 m grid over the region each pair stays 2 m+ apart.
    constexpr double MIN_SPACING = 2.0;
    std::vector<Vector2D> pos;
    for (const RestartCase& c : opponentRestarts()) {
        if (!c.spacing_checked) {
            continue;
        }
        const boost::shared_ptr<rcsc::Formation> f = load(c.file);
        ASSERT_TRUE(f) << c.file;
        double closest = 1e9;
        Vector2D closest_ball;
        int pair[2] = {0, 0};
        forEachBall(0.5, [&](const Vector2D& ball) {
            if (!c.ball_region(ball)) {
                return;
            }
            f->getPositions(ball, pos);
            for (int i = 0; i < 11; ++i) {
                for (int j = i + 1; j < 11; ++j) {
                    if (pos[i].dist(pos[j]) < closest) {
                        closest = pos[i].dist(pos[j]);
                        closest_ball = ball;
                        pair[0] = i + 1;
                        pair[1] = j + 1;
                    }
                }
            }
        });
        EXPECT_GE(closest, MIN_SPACING) << c.file << ": ball " << closest_ball << " players " << pair[0] << " and "
                                        << pair[1];
    }
}

TEST(ShippedFormations, TheirGoalKickKeepsUsOutOfTheirPenaltyArea)
{
    const boost::shared_ptr<rcsc::Formation> f = load("goal-kick-opp.conf");
    ASSERT_TRUE(f);
    std::vector<Vector2D> pos;
    int bad = 0;
    forEachBall(0.5, [&](const Vector2D& ball) {
        if (!inTheirPenaltyArea(ball)) {
            return;
        }
        f->getPositions(ball, pos);
        for (int i = 0; i < 11; ++i) {
            if (inTheirPenaltyArea(pos[i]) && bad++ < 5) {
                ADD_FAILURE() << "ball " << ball << " player " << i + 1 << " at " << pos[i];
            }
        }
    });
}
