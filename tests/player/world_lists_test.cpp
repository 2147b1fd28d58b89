// Lists, queries, lines and view counts of a world built by hand.
#include "world_see_builder.h"

#include <rcsc/geom/circle_2d.h>
#include <rcsc/param/player_type.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using rcsc::Vector2D;
using rcsc::WorldModel;

namespace {

// Self (number 5, left side) at the origin facing +x, ball at `ball`.
std::unique_ptr<WorldModel> make_world(const Vector2D& ball) {
    auto wm = std::make_unique<WorldModel>();
    wm->init("Alpha", rcsc::LEFT, 5, false);
    wm->setTime(rcsc::GameTime(10, 0));
    wm->selfRef().setPos(Vector2D(0.0, 0.0), 0);
    wm->selfRef().setBody(rcsc::AngleDeg(0.0), 0);
    wm->ballRef().setPos(ball, 0);
    wm->ballRef().setVel(Vector2D(0.0, 0.0), 0);
    return wm;
}

}  // namespace

TEST(WorldLists, SortedStableGhostsListedButNotCounted) {
    auto wm = make_world(Vector2D(10.0, 0.0));
    // Two teammates at the same distance from self keep their insertion order.
    wm->addPlayer(rcsc::LEFT, 7, Vector2D(0.0, 5.0));
    wm->addPlayer(rcsc::LEFT, 8, Vector2D(0.0, -5.0));
    wm->addPlayer(rcsc::LEFT, 2, Vector2D(-3.0, 0.0));
    wm->addPlayer(rcsc::RIGHT, 4, Vector2D(6.0, 0.0));
    rcsc::PlayerObject& ghost = wm->addPlayer(rcsc::RIGHT, 9, Vector2D(1.0, 1.0));
    ghost.setGhostCount(1);
    wm->rebuildLists();

    ASSERT_EQ(wm->teammatesFromSelf().size(), 3u);
    EXPECT_EQ(wm->teammatesFromSelf()[0]->unum(), 2);
    EXPECT_EQ(wm->teammatesFromSelf()[1]->unum(), 7);
    EXPECT_EQ(wm->teammatesFromSelf()[2]->unum(), 8);
    EXPECT_EQ(wm->teammatesFromBall().back()->unum(), 2);
    ASSERT_EQ(wm->opponentsFromSelf().size(), 2u);
    EXPECT_EQ(wm->opponentsFromSelf()[0]->unum(), 9);  // the ghost is listed
    EXPECT_EQ(wm->opponentsFromBall()[0]->unum(), 4);
    EXPECT_EQ(wm->teammate(7)->pos(), Vector2D(0.0, 5.0));
    EXPECT_EQ(wm->teammate(5), nullptr);  // self is not a teammate
    EXPECT_EQ(wm->opponent(3), nullptr);

    const rcsc::Circle2D near_self(Vector2D(0.0, 0.0), 3.0);
    EXPECT_FALSE(wm->existOpponentIn(near_self, 10, true));
    EXPECT_EQ(wm->countOpponentsIn(rcsc::Circle2D(Vector2D(0.0, 0.0), 10.0), 10, true), 1);
    EXPECT_EQ(wm->countTeammatesIn(rcsc::Circle2D(Vector2D(0.0, 0.0), 10.0), 10, true), 3);

    double dist = 0.0;
    const rcsc::PlayerObject* p = wm->getOpponentNearestTo(Vector2D(0.0, 0.0), 10, &dist);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->unum(), 4);
    EXPECT_DOUBLE_EQ(dist, 6.0);
}

TEST(WorldLists, NearestWithNobodyGivesNullAnd200) {
    auto wm = make_world(Vector2D(10.0, 0.0));
    wm->addPlayer(rcsc::RIGHT, 4, Vector2D(6.0, 0.0), 12);  // too old for a threshold of 10
    wm->rebuildLists();
    double dist = 0.0;
    EXPECT_EQ(wm->getOpponentNearestTo(Vector2D(0.0, 0.0), 10, &dist), nullptr);
    EXPECT_EQ(dist, 200.0);
    EXPECT_EQ(wm->getTeammateNearestTo(Vector2D(0.0, 0.0), 10, &dist), nullptr);
    EXPECT_EQ(dist, 200.0);
    EXPECT_EQ(wm->getOpponentNearestTo(Vector2D(0.0, 0.0), 10, nullptr), nullptr);
    EXPECT_NE(wm->getOpponentNearestTo(Vector2D(0.0, 0.0), 20, &dist), nullptr);
}

TEST(WorldLists, OffsideAndDefenseLines) {
    struct Opp { double x; bool goalie; };
    struct Case { std::vector<Opp> opponents; double ball_x; double offside; };
    const Case cases[] = {
        // Second-last defender, less what the rounding of a 30 m sighting may hide beyond
        // the metre the line leaves to chance (5 % of 30 m = 1.5 m).
        {{{30.0, false}, {25.0, false}, {50.0, true}}, 10.0, 29.5},
        // Goalie unknown: it may be one of the two, so the second-foremost makes the line.
        {{{30.0, false}, {25.0, false}}, 10.0, 24.75},
        {{{-10.0, false}, {-20.0, false}, {-5.0, true}}, -15.0, 0.0},  // all in our half: halfway
        {{{-10.0, false}, {-20.0, false}, {-5.0, true}}, 4.0, 4.0},    // ... or the ball
        {{}, 12.0, 12.0},                                              // nobody known
    };
    for (const Case& c : cases) {
        auto wm = make_world(Vector2D(c.ball_x, 0.0));
        int unum = 1;
        for (const Opp& o : c.opponents) wm->addPlayer(rcsc::RIGHT, unum++, Vector2D(o.x, 0.0)).setGoalie(o.goalie);
        wm->rebuildLists();
        EXPECT_DOUBLE_EQ(wm->offsideLineX(), c.offside) << "ball " << c.ball_x;
    }
    // Defence line: our second-rearmost player (self at 0 included), capped by the ball.
    auto wm = make_world(Vector2D(10.0, 0.0));
    wm->addPlayer(rcsc::LEFT, 1, Vector2D(-50.0, 0.0)).setGoalie(true);
    wm->addPlayer(rcsc::LEFT, 2, Vector2D(-30.0, 0.0));
    wm->addPlayer(rcsc::LEFT, 3, Vector2D(-20.0, 0.0));
    wm->rebuildLists();
    EXPECT_DOUBLE_EQ(wm->defenseLineX(), -30.0);
    wm->ballRef().setPos(Vector2D(-40.0, 0.0), 0);
    wm->rebuildLists();
    EXPECT_DOUBLE_EQ(wm->defenseLineX(), -40.0);
}

TEST(WorldLists, GoalieAndOldSightingsAreLeftOutWhereAsked) {
    // Our goalie beside self and a field player farther away; an opponent at the ball's feet
    // seen two cycles ago.
    auto wm = make_world(Vector2D(10.0, 0.0));
    wm->addPlayer(rcsc::LEFT, 1, Vector2D(1.0, 0.0)).setGoalie(true);
    wm->addPlayer(rcsc::LEFT, 6, Vector2D(4.0, 0.0));
    rcsc::PlayerObject& opp = wm->addPlayer(rcsc::RIGHT, 4, Vector2D(10.3, 0.0), 2);
    wm->rebuildLists();

    const rcsc::Circle2D around_self(Vector2D(0.0, 0.0), 2.0);
    EXPECT_EQ(wm->countTeammatesIn(around_self, 10, true), 1);
    EXPECT_EQ(wm->countTeammatesIn(around_self, 10, false), 0);
    EXPECT_FALSE(wm->existTeammateIn(around_self, 10, false));
    ASSERT_NE(wm->getTeammateNearestToSelf(10, true), nullptr);
    EXPECT_EQ(wm->getTeammateNearestToSelf(10, true)->unum(), 1);
    ASSERT_NE(wm->getTeammateNearestToSelf(10, false), nullptr);
    EXPECT_EQ(wm->getTeammateNearestToSelf(10, false)->unum(), 6);

    // Within reach, but not seen for two cycles: it may have kicked the ball already.
    EXPECT_EQ(wm->getKickableOpponent(), nullptr);
    opp.setPos(Vector2D(10.3, 0.0), 1);
    wm->rebuildLists();
    ASSERT_NE(wm->getKickableOpponent(), nullptr);
}

// A red card sends the player off: it leaves our lists. A yellow one only marks it.
TEST(WorldLists, ARedCardedOpponentLeavesTheLists) {
    auto wm = make_world(Vector2D(10.0, 0.0));
    wm->addPlayer(rcsc::RIGHT, 4, Vector2D(6.0, 0.0));
    wm->addPlayer(rcsc::RIGHT, 8, Vector2D(8.0, 0.0));
    wm->rebuildLists();
    ASSERT_TRUE(wm->updatePlayMode("yellow_card_r_8", rcsc::GameTime(10, 0)));
    ASSERT_TRUE(wm->updatePlayMode("red_card_r_4", rcsc::GameTime(10, 0)));
    wm->rebuildLists();
    EXPECT_EQ(wm->opponent(4), nullptr);
    ASSERT_NE(wm->opponent(8), nullptr);
    EXPECT_EQ(wm->opponent(8)->card(), rcsc::AbstractPlayerObject::YELLOW);
    EXPECT_EQ(wm->opponents().size(), 1u);
}

TEST(WorldLists, KickableAndInterceptTable) {
    auto wm = make_world(Vector2D(10.0, 0.0));
    wm->addPlayer(rcsc::RIGHT, 4, Vector2D(10.5, 0.0));
    wm->rebuildLists();
    ASSERT_NE(wm->getKickableOpponent(), nullptr);
    EXPECT_EQ(wm->getKickableOpponent()->unum(), 4);
    EXPECT_FALSE(wm->existKickableTeammate());
    EXPECT_FALSE(wm->self().isKickable());
    EXPECT_EQ(wm->interceptTable().opponentReachCycle(), 0);
    EXPECT_EQ(wm->interceptTable().fastestOpponent()->unum(), 4);
    EXPECT_EQ(wm->interceptTable().teammateReachCycle(), rcsc::InterceptTable::NOT_REACHABLE);
    EXPECT_EQ(wm->interceptTable().fastestTeammate(), nullptr);
    // A still self facing a ball at rest 10 m ahead dashes the distance minus its reach.
    const int expected = wm->self().playerType().cyclesToReachDistance(10.0 - wm->self().kickableArea());
    EXPECT_EQ(wm->interceptTable().selfReachCycle(), expected);

    // An opponent seen 3 cycles ago is credited with those cycles.
    auto wm2 = make_world(Vector2D(10.0, 0.0));
    wm2->addPlayer(rcsc::RIGHT, 4, Vector2D(10.0, 6.0), 0);
    wm2->rebuildLists();
    const int fresh = wm2->interceptTable().opponentReachCycle();
    auto wm3 = make_world(Vector2D(10.0, 0.0));
    wm3->addPlayer(rcsc::RIGHT, 4, Vector2D(10.0, 6.0), 3);
    wm3->rebuildLists();
    EXPECT_EQ(wm3->interceptTable().opponentReachCycle(), fresh - 3);
}

TEST(WorldLists, DirCountAfterOneSee) {
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    rcsc::BodySensor body;
    body.view_width = rcsc::ViewWidthKind::Normal;
    body.stamina = 8000;
    body.effort = 1;
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), rcsc::GameTime(1, 0));
    // A see from the centre looking at +x: two flags and the right line.
    rcsc::VisualSensor see;
    rcsc::SeenMarker m;
    m.name = "g r";
    m.dist = 52.5;
    m.dir = 0;
    see.markers.push_back(m);
    m.name = "f p r t";
    m.dist = 41.2;
    m.dir = -29;
    see.markers.push_back(m);
    rcsc::SeenLine line;
    line.side = 'r';
    line.dist = 52.5;
    line.dir = 90;
    see.lines.push_back(line);
    wm.updateAfterSee(see, rcsc::GameTime(1, 0));
    ASSERT_TRUE(wm.self().posValid());
    for (double d : {-57.0, -30.0, 0.0, 30.0, 57.0}) EXPECT_EQ(wm.dirCount(rcsc::AngleDeg(d)), 0) << d;
    const int outside = wm.dirCount(rcsc::AngleDeg(90.0));
    EXPECT_GT(outside, 0);
    EXPECT_EQ(wm.dirCount(rcsc::AngleDeg(-120.0)), outside);
    int max_count = -1, sum = -1, ave = -1;
    EXPECT_EQ(wm.dirRangeCount(rcsc::AngleDeg(0.0), 20.0, &max_count, &sum, &ave), 4);
    EXPECT_EQ(max_count, 0);
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), rcsc::GameTime(2, 0));
    EXPECT_EQ(wm.dirCount(rcsc::AngleDeg(0.0)), 1);
    // Never-seen sectors stay at the saturated count.
    EXPECT_EQ(wm.dirCount(rcsc::AngleDeg(90.0)), std::min(outside + 1, rcsc::AbstractPlayerObject::COUNT_NEVER));
    EXPECT_EQ(wm.dirRangeCount(rcsc::AngleDeg(0.0), 20.0, &max_count, &sum, &ave), 4);
    EXPECT_EQ(sum, 4);
    EXPECT_EQ(ave, 1);
}

TEST(WorldLists, GarbageInputIsSurvived) {
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::RIGHT, 3, false);
    rcsc::BodySensor body;
    body.speed = std::nan("");
    body.speed_dir = 1e300;
    body.stamina = -std::numeric_limits<double>::infinity();
    body.neck = std::nan("");
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), rcsc::GameTime(1, 0));
    rcsc::VisualSensor see;
    rcsc::SeenPlayer p;
    p.team = "Beta";
    p.unum = 99;
    p.dist = std::nan("");
    see.players.push_back(p);
    rcsc::SeenBall b;
    b.dist = 1e9;
    see.ball = b;
    wm.updateAfterSee(see, rcsc::GameTime(1, 0));
    EXPECT_FALSE(wm.updatePlayMode("no_such_mode", rcsc::GameTime(1, 0)));
    wm.updatePlayerType(true, rcsc::PlayerTypeChange{42, 3});
    wm.updateJustBeforeDecision(rcsc::GameTime(1, 0));
    EXPECT_TRUE(wm.self().pos().isFinite());
    EXPECT_TRUE(std::isfinite(wm.self().stamina()));
    EXPECT_TRUE(wm.self().vel().isFinite());
    EXPECT_TRUE(wm.opponents().empty());
    EXPECT_FALSE(wm.ball().posValid());
}

// A see zeroes the count of each 5-degree sector whose middle lies inside the view cone of
// the head (normal width, 60 degrees either side): facing 1.9 degrees, the sectors from -60
// to 60, not those beyond either edge.
TEST(WorldLists, DirCountZeroesTheSectorsWhoseMiddleIsInTheCone) {
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 5, false);
    rcsc::BodySensor body;
    body.time = 1;
    body.view_width = rcsc::ViewWidthKind::Normal;
    body.stamina = 8000;
    body.effort = 1;
    wm.updateAfterSenseBody(body, rcsc::CommandRecord(), rcsc::GameTime(1, 0));
    const Vector2D pos(-10.0, 5.0);
    const double head = 1.9;
    wm.updateAfterSee(world_test::make_see(pos, head, 120.0), rcsc::GameTime(1, 0));
    ASSERT_TRUE(wm.self().posValid());
    ASSERT_NEAR((wm.self().face() - rcsc::AngleDeg(head)).abs(), 0.0, 0.4);
    for (double d : {-59.0, -56.0, 0.0, 57.0, 59.0}) EXPECT_EQ(wm.dirCount(rcsc::AngleDeg(d)), 0) << d;
    for (double d : {-61.0, 61.0, 64.0, 180.0}) EXPECT_GT(wm.dirCount(rcsc::AngleDeg(d)), 0) << d;
}
