// The offside line a player can trust: opponents count where they may have stepped up to
// since they were seen, not where they were seen. A left-side forward sees the opponents'
// defence, looks away while it steps up as the server moves it, and its line must still be
// one it can stand behind; then tables over the estimate itself and the heard line.
#include "world_see_builder.h"

#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/offside_line_estimate.h>
#include <rcsc/player/world_model.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

using rcsc::GameTime;
using rcsc::PlayerObject;
using rcsc::Vector2D;

namespace {

// The server's default type (physics notes): full-power dash acceleration 100 x 0.006, top
// speed, decay.
constexpr double DASH_ACCEL = 0.6;
constexpr double SPEED_MAX = 1.05;
constexpr double DECAY = 0.4;
// Distances of players are rounded on a log grid of quantize_step 0.1: up to 5 % either way.
constexpr double SIGHT_RATE = 0.05;
// The part of that rounding the line leaves to chance.
constexpr double SIGHT_ACCEPTED = 1.0;
// Seen directions are rounded to the degree.
constexpr double SIGHT_DIR_ERROR_RAD = 0.5 * rcsc::AngleDeg::DEG2RAD;

// Largest error along x of where the player places an opponent at `pos` it sees from `self`:
// the seen distance stands for a log-grid step of quantize_step (0.1) then rounded to 0.1 m,
// so a place inside that step is off the truth by at most the step's width, (e^0.1 - 1) / 2
// = 5.3 % of the distance on either side plus 0.05 m; the direction is off by half a degree.
double sight_error_x(const Vector2D& self, const Vector2D& pos) {
    const double dist_rate = 0.5 * (std::exp(0.1) - 1.0);
    return (dist_rate * self.dist(pos) + 0.05) * std::fabs(pos.x - self.x) / self.dist(pos)
           + SIGHT_DIR_ERROR_RAD * std::fabs(pos.y - self.y);
}

// What the line gives away for the rounding of a sighting at `pos` from `self`, by its
// promise: the rounding the distance may hide along x beyond the metre left to chance.
double sight_given_away(const Vector2D& self, const Vector2D& pos) {
    return std::max(0.0, SIGHT_RATE * std::fabs(pos.x - self.x) + SIGHT_DIR_ERROR_RAD * std::fabs(pos.y - self.y)
                             - SIGHT_ACCEPTED);
}

// Resets the process-wide parameters around each test: the estimate reads the types.
class OffsideLine : public testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        rcsc::ServerParam::instance().setDefaults();
        rcsc::PlayerTypeSet::instance().clear();
    }
};

// An opponent on the pitch as the server moves it: x-velocity `vx` (negative: towards the
// forward's goal), dashing towards that goal at full power each step when `dashing`.
struct Defender {
    int unum;
    bool goalie;
    Vector2D pos;
    double vx;
    bool dashing;

    // One server step; `power` is the share of a full-power dash it makes.
    void step(double power = 1.0) {
        if (dashing) vx = std::max(vx - power * DASH_ACCEL, -SPEED_MAX);
        pos.x += vx;
        vx *= DECAY;
    }
};

// The referee's line for the forward: max(0, ball x, second-foremost defender x).
double true_line(const std::vector<Defender>& defenders, double ball_x) {
    std::vector<double> xs;
    for (const Defender& d : defenders) xs.push_back(d.pos.x);
    std::sort(xs.rbegin(), xs.rend());
    return std::max({0.0, ball_x, xs.size() > 1 ? xs[1] : 0.0});
}

// A still left-side forward (number 9) at `self` fed with sense_body and constructed sights.
class Forward {
public:
    explicit Forward(const Vector2D& self) : self_(self), audio_(boost::make_shared<rcsc::AudioMemory>()) {
        world_.init("Alpha", rcsc::LEFT, 9, false);
        world_.setAudioMemory(audio_);
        world_.updatePlayMode("play_on", GameTime(0, 0));
    }

    // Game time `t`: a see with the head towards `head` (normal view, 120 degrees) showing
    // the defenders in the cone, with their distance and direction changes when
    // `changes_seen`, then the decision's update.
    void step(long t, double head, const std::vector<Defender>& defenders, bool changes_seen) {
        rcsc::BodySensor body;
        body.time = t;
        body.stamina = 8000.0;
        body.effort = 1.0;
        body.neck = head;  // the body stays at 0 degrees, the head turns
        world_.updateAfterSenseBody(body, rcsc::CommandRecord(), GameTime(t, 0));
        rcsc::VisualSensor see = world_test::make_see(self_, head, 120.0);
        see.time = t;
        for (const Defender& d : defenders) {
            const double dir = world_test::rel_dir(self_, head, d.pos);
            if (std::fabs(dir) >= 60.0) continue;
            rcsc::SeenPlayer p;
            p.team = "Beta";
            p.unum = d.unum;
            p.goalie = d.goalie;
            p.dist = world_test::quantize(self_.dist(d.pos), 0.1);
            p.dir = std::rint(dir);
            if (changes_seen) {
                // Velocity relative to the still observer, along and across the line of sight.
                const Vector2D rel = d.pos - self_;
                const Vector2D v(d.vx, 0.0);
                const double r = rel.r();
                p.dist_chg = (v.x * rel.x + v.y * rel.y) / r;
                p.dir_chg = (rel.x * v.y - rel.y * v.x) / (r * r) * rcsc::AngleDeg::RAD2DEG;
            }
            see.players.push_back(p);
        }
        world_.updateAfterSee(see, GameTime(t, 0));
        world_.updateJustBeforeDecision(GameTime(t, 0));
    }

    const rcsc::WorldModel& world() const { return world_; }

private:
    Vector2D self_;
    rcsc::WorldModel world_;
    boost::shared_ptr<rcsc::AudioMemory> audio_;
};

}  // namespace

// The forward at (18, 0) sees the back three and the goalie, then looks sideways (head 90:
// nobody in view) for a few game times while the back three step up together. Its line must
// not lie beyond the referee's (a forward that believes itself onside is onside) by more
// than the sight's rounding (0.6 m at 12 m), and must not give away more than that either.
TEST_F(OffsideLine, DefenceSteppingUpUnseenStaysBehindTheLine) {
    struct Case {
        const char* name;
        double start_vx;    // the back three's x-velocity when seen
        bool changes_seen;  // the sight carried their velocity
        int unseen;         // game times looking away
    };
    const Case cases[] = {
        {"seen now", 0.0, true, 0},
        {"standing when seen, then dashing", 0.0, true, 3},
        {"standing when seen, dashing longer", 0.0, true, 6},
        // Running at top speed already when seen (0.4 m a game time left after the decay),
        // but the sight carried no velocity: it may have been.
        {"running when seen, velocity not seen", -0.4, false, 4},
        // Seen retreating: the drift the estimate holds counts, the step-up still does.
        {"retreating when seen", 0.6, true, 3},
    };
    const Vector2D self(18.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Defender> defenders = {
            {1, true, Vector2D(48.0, 0.0), 0.0, false},
            {2, false, Vector2D(30.0, -3.0), c.start_vx, true},
            {3, false, Vector2D(30.0, 3.0), c.start_vx, true},
            {4, false, Vector2D(27.0, 0.0), c.start_vx, true},
        };
        Forward forward(self);
        forward.step(1, 0.0, defenders, c.changes_seen);
        for (int t = 0; t < c.unseen; ++t) {
            for (Defender& d : defenders) d.step();
            forward.step(2 + t, 90.0, defenders, c.changes_seen);
        }
        const double truth = true_line(defenders, 0.0);
        const double believed = forward.world().offsideLineX();
        EXPECT_LE(believed, truth + SIGHT_RATE * 13.0);
        EXPECT_GE(believed, truth - SIGHT_RATE * 13.0);
        EXPECT_EQ(forward.world().offsideLineCount(), c.unseen);
    }
}

// A defence that steps up less than it could, or not at all, while a forward close behind it
// looks away: the line gives away the run the back three, seen with their velocity, could
// have made by dashing at full power every game time since, whatever they really did. So it
// lies on the referee's line of such a sprinting defence to within the sight's rounding
// (0.4 m at 6 m): not beyond it, and not deeper either, as a line that counted every unseen
// defender at top speed, or a game time too many, would. The forward at (24, 0) with its head
// at 90 degrees sees none of them.
TEST_F(OffsideLine, DefenceSteppingUpLessGivesAwayOnlyItsRun) {
    struct Case {
        const char* name;
        double start_vx;            // the back three's x-velocity when seen (seen with it)
        std::vector<double> power;  // the share of a full-power dash of each unseen game time
    };
    const Case cases[] = {
        {"standing, unseen 1", 0.0, {0.0}},
        {"standing, unseen 2", 0.0, {0.0, 0.0}},
        {"standing, unseen 4", 0.0, {0.0, 0.0, 0.0, 0.0}},
        {"walking, unseen 4", 0.0, {0.4, 0.4, 0.4, 0.4}},
        {"one dash, then standing, unseen 5", 0.0, {1.0, 0.0, 0.0, 0.0, 0.0}},
        // Seen stepping up: the drift of that velocity is in the estimate, the run beyond it
        // is from rest.
        {"stepping up when seen, then drifting", -0.4, {0.0, 0.0, 0.0}},
        {"retreating when seen, then drifting", 0.6, {0.0, 0.0, 0.0}},
    };
    const Vector2D self(24.0, 0.0);
    const Vector2D second(30.0, 1.5);
    const double sight = sight_error_x(self, second);
    ASSERT_EQ(sight_given_away(self, second), 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Defender> defenders = {
            {1, true, Vector2D(48.0, 0.0), 0.0, false},
            {2, false, Vector2D(second.x, -second.y), c.start_vx, true},
            {3, false, second, c.start_vx, true},
            {4, false, Vector2D(27.0, 0.0), c.start_vx, true},
        };
        Forward forward(self);
        forward.step(1, 0.0, defenders, true);
        // The same defence from the same sight, at full power all along.
        std::vector<Defender> sprinting = defenders;
        for (size_t t = 0; t < c.power.size(); ++t) {
            for (Defender& d : defenders) d.step(c.power[t]);
            for (Defender& d : sprinting) d.step();
            forward.step(2 + static_cast<long>(t), 90.0, defenders, true);
        }
        const double truth = true_line(defenders, 0.0);
        const double sprint = true_line(sprinting, 0.0);
        ASSERT_LT(sprint, truth - sight);  // the defence really stayed behind its run
        EXPECT_NEAR(forward.world().offsideLineX(), sprint, sight);
        EXPECT_EQ(forward.world().offsideLineCount(), static_cast<int>(c.power.size()));
    }
}

// A back far from the opponents' defence sees it this game time: the rounding of a 50 m
// distance moves a sighting up to 2.7 m along x; the line may lie beyond the true one by no
// more than the metre left to chance. Short of it, the line is the sighting less what the
// rounding may hide beyond that metre (1.6 m; no step-up, it is seen now), and the sighting
// is short of the truth by at most its own rounding: the line may lie up to 4.4 m short of
// the truth, no more. A line a metre or two deeper fails where the rounding fell short.
TEST_F(OffsideLine, FarSightingCountsWithItsRounding) {
    const Vector2D self(-20.0, 0.0);
    for (double x = 28.0; x < 32.0; x += 0.13) {
        SCOPED_TRACE(x);
        const std::vector<Defender> defenders = {
            {1, true, Vector2D(50.0, 0.0), 0.0, false},
            {2, false, Vector2D(x, -6.0), 0.0, false},
            {3, false, Vector2D(x - 1.0, 6.0), 0.0, false},
        };
        Forward back(self);
        back.step(1, 0.0, defenders, false);
        const double truth = true_line(defenders, 0.0);
        EXPECT_LE(back.world().offsideLineX(), truth + SIGHT_ACCEPTED + 1e-6);
        // The second-foremost defender makes the line; seen short by its rounding, its place
        // is further from the back by as much, and the line gives away that much more.
        const Vector2D second(x, -6.0);
        const double seen_short = sight_error_x(self, second);
        const double given_away = sight_given_away(self, second - Vector2D(seen_short, 0.0));
        EXPECT_GE(back.world().offsideLineX(), truth - seen_short - given_away - 1e-6);
    }
}

namespace {

// One opponent of the estimate's table.
struct Opp {
    int unum;
    Vector2D pos;
    int count = 0;            // position count (also the sight's, unless heard)
    int vel_count = 0;        // rcsc::AbstractPlayerObject::COUNT_NEVER: velocity never seen
    bool goalie = false;
    bool ghost = false;
    bool heard = false;       // the position was heard (count 1), not seen
};

// A heard opponent was last seen this long ago.
constexpr int HEARD_SEEN_COUNT = 10;

PlayerObject make_opponent(const Opp& o) {
    PlayerObject p(rcsc::RIGHT, o.unum);
    p.setPos(o.pos, 0);  // a sighting ...
    const int seen = o.heard ? HEARD_SEEN_COUNT : o.count;
    for (int i = 0; i < seen; ++i) p.predict();  // ... that long ago
    if (o.heard) p.updateByHear(o.pos, std::nullopt);
    p.setPos(o.pos, o.count);
    p.setVel(Vector2D(0.0, 0.0), o.vel_count);
    p.setGoalie(o.goalie);
    p.setGhostCount(o.ghost ? 1 : 0);
    return p;
}

constexpr int NEVER = rcsc::AbstractPlayerObject::COUNT_NEVER;

}  // namespace

// The estimate for a player at (25, 0), ball at (10, 0) unless said; every opponent stands on
// y = 0, so a sighting's rounding moves it along x by 5 % of its x distance from the player,
// of which the line gives away what is over a metre (beyond 20 m). From rest a default-type
// player dashes 0.6, 1.44, 2.376, 3.3504 m in 1..4 game times and runs 1.0 m a game time at
// top speed.
TEST_F(OffsideLine, EstimateTable) {
    struct Case {
        const char* name;
        std::vector<Opp> opponents;
        double ball_x;
        std::optional<double> heard;
        double line;
        int count;
    };
    const Opp goalie{1, Vector2D(50.0, 0.0), 0, 0, true};
    const Opp back{3, Vector2D(26.0, 0.0)};
    const Case cases[] = {
        {"seen now", {goalie, {2, Vector2D(30.0, 0.0)}, back}, 10.0, std::nullopt, 30.0, 0},
        // Its velocity seen then: the estimate holds the drift; 4 game times of dashing left.
        {"unseen 4, velocity seen", {goalie, {2, Vector2D(30.0, 0.0), 4, 4}, back}, 10.0, std::nullopt,
         30.0 - 3.3504, 4},
        // No velocity seen: it may have been running at top speed all along.
        {"unseen 3, velocity never seen", {goalie, {2, Vector2D(30.0, 0.0), 3, NEVER}, back}, 10.0, std::nullopt,
         30.0 - 3.0, 3},
        // Unseen long enough to be behind the next defender: that one makes the line.
        {"stepped up past the next", {goalie, {2, Vector2D(30.0, 0.0), 8, 8}, back}, 10.0, std::nullopt,
         26.0, 0},
        // The goalie counts like any opponent, out of its goal too.
        {"goalie out of its goal", {{1, Vector2D(28.0, 0.0), 0, 0, true}, {2, Vector2D(30.0, 0.0)}, back}, 10.0,
         std::nullopt, 28.0, 0},
        // Without the goalie known the second-foremost known is the line, not the foremost.
        {"goalie not known", {{2, Vector2D(30.0, 0.0)}, back}, 10.0, std::nullopt, 26.0, 0},
        // A far sighting matched to nobody is a second copy of the goalie, 1.5 m from the
        // first one: the pair does not prove a second player out there.
        {"goalie seen twice", {goalie, {-1, Vector2D(48.5, 0.0), 1, NEVER}, {2, Vector2D(30.0, 0.0)}, back}, 10.0,
         std::nullopt, 30.0, 0},
        // An object unseen for 3 game times, 3 m beyond a fresh one: the sightings' rounding
        // alone cannot join them, but running since can, so they may be one player and the
        // fresh back makes the line.
        {"stale copy beyond a fresh one", {{2, Vector2D(30.0, 0.0)}, {-1, Vector2D(33.0, 0.0), 3, 3}, back}, 10.0,
         std::nullopt, 26.0, 0},
        // Two players of one sight are two, however close.
        {"two of one sight", {{2, Vector2D(30.0, 0.0)}, {4, Vector2D(30.3, 0.0)}}, 10.0, std::nullopt, 30.0, 0},
        {"ghost not counted", {goalie, {2, Vector2D(30.0, 0.0), 0, 0, false, true}, back}, 10.0, std::nullopt,
         26.0, 0},
        {"ball beyond the defence", {goalie, {2, Vector2D(30.0, 0.0)}, back}, 40.0, std::nullopt,
         40.0, 0},
        // 25 m away, half a metre of rounding, a quarter of it over the metre left to chance.
        {"two far ones", {goalie, {5, Vector2D(49.0, 0.0)}}, 10.0, std::nullopt, 49.0 - 0.2, 0},
        {"ball far beyond the defence", {goalie, {2, Vector2D(30.0, 0.0)}, back}, 50.0, std::nullopt, 50.0 - 0.25,
         0},
        {"everyone in our half", {{1, Vector2D(-20.0, 0.0), 0, 0, true}, {2, Vector2D(-5.0, 0.0)}}, -10.0,
         std::nullopt, 0.0, 0},
        // A teammate's line of the last game time, less one game time of stepping up, beats
        // our own of a defender unseen for long.
        {"heard beats stale", {goalie, {2, Vector2D(30.0, 0.0), 6, 6}, back}, 10.0, 29.0, 29.0 - 1.0, 1},
        {"own fresh beats heard", {goalie, {2, Vector2D(30.0, 0.0)}, back}, 10.0, 29.0, 30.0, 0},
        // A heard position is one game time old, and without a velocity.
        {"heard position", {goalie, {2, Vector2D(30.0, 0.0), 1, NEVER, false, false, true}, back}, 10.0,
         std::nullopt, 30.0 - 1.0, 1},
    };
    const Vector2D self(25.0, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlayerObject> objects;
        objects.reserve(c.opponents.size());
        for (const Opp& o : c.opponents) objects.push_back(make_opponent(o));
        std::vector<const PlayerObject*> ptrs;
        for (const PlayerObject& p : objects) ptrs.push_back(&p);
        const rcsc::OffsideLine line =
            rcsc::OffsideLineEstimate::compute(ptrs, self, Vector2D(c.ball_x, 0.0), c.heard);
        EXPECT_NEAR(line.x, c.line, 1e-6);
        EXPECT_EQ(line.count, c.count);
    }
}

// An opponent whose type we do not know may be the fastest the server drew; one of a known
// type runs at that type's speed.
TEST_F(OffsideLine, UnknownTypeStepsUpAsTheFastest) {
    // A type at the speed limit: 100 x 0.0068 / (1 - 0.4) = 1.133, capped at 1.05.
    ASSERT_TRUE(rcsc::PlayerTypeSet::instance().parse(std::string_view(
        "(player_type (id 3)(player_speed_max 1.05)(player_decay 0.4)(dash_power_rate 0.0068))")));
    const double fast = rcsc::OffsideLineEstimate::stepUpAllowance(nullptr, 4, false);
    const double known = rcsc::OffsideLineEstimate::stepUpAllowance(&rcsc::PlayerTypeSet::i().defaultType(), 4, false);
    EXPECT_NEAR(fast, 4 * SPEED_MAX, 1e-9);
    EXPECT_NEAR(known, 4 * 1.0, 1e-9);
    // From rest the fast type accelerates by 0.68 a game time, capped at its top speed.
    EXPECT_NEAR(rcsc::OffsideLineEstimate::stepUpAllowance(nullptr, 2, true), 0.68 + 0.68 * 1.4, 1e-9);

    PlayerObject p(rcsc::RIGHT, 2);
    p.setPos(Vector2D(30.0, 0.0), 4);
    p.setVel(Vector2D(0.0, 0.0), NEVER);
    EXPECT_NEAR(rcsc::OffsideLineEstimate::steppedUpX(p, Vector2D(30.0, 0.0)), 30.0 - 4 * SPEED_MAX, 1e-9);
    p.setPlayerType(0);
    EXPECT_NEAR(rcsc::OffsideLineEstimate::steppedUpX(p, Vector2D(30.0, 0.0)), 30.0 - 4 * 1.0, 1e-9);
}

// Through the world model: a line heard in this game time counts, one of an earlier game
// time does not.
TEST_F(OffsideLine, HeardLineOfThisGameTimeOnly) {
    auto audio = boost::make_shared<rcsc::AudioMemory>();
    rcsc::WorldModel wm;
    wm.init("Alpha", rcsc::LEFT, 9, false);
    wm.setAudioMemory(audio);
    wm.setTime(GameTime(20, 0));
    wm.selfRef().setPos(Vector2D(25.0, 0.0), 0);
    wm.ballRef().setPos(Vector2D(10.0, 0.0), 0);
    wm.addPlayer(rcsc::RIGHT, 1, Vector2D(50.0, 0.0)).setGoalie(true);
    wm.addPlayer(rcsc::RIGHT, 2, Vector2D(30.0, 0.0), 12);
    wm.addPlayer(rcsc::RIGHT, 3, Vector2D(18.0, 0.0));
    wm.rebuildLists();
    const double own = wm.offsideLineX();
    EXPECT_LT(own, 20.0);

    audio->setOffsideLine(6, 29.0, GameTime(19, 0));
    wm.rebuildLists();
    EXPECT_DOUBLE_EQ(wm.offsideLineX(), own);

    audio->setOffsideLine(6, 29.0, GameTime(20, 0));
    wm.rebuildLists();
    EXPECT_NEAR(wm.offsideLineX(), 28.0, 1e-9);
    EXPECT_EQ(wm.offsideLineCount(), 1);
}

// The sighting's error along x: the distance's rounding by the x distance, the direction's
// by the y distance; and the bounds of what the estimate takes in.
TEST_F(OffsideLine, SightErrorAndWhatTheLineTakesIn) {
    const Vector2D self(25.0, 0.0);
    const struct {
        Vector2D pos;
        double error;
    } errors[] = {
        {Vector2D(45.0, 0.0), SIGHT_RATE * 20.0},
        {Vector2D(5.0, 0.0), SIGHT_RATE * 20.0},
        {Vector2D(25.0, 10.0), SIGHT_DIR_ERROR_RAD * 10.0},
        {Vector2D(45.0, -10.0), SIGHT_RATE * 20.0 + SIGHT_DIR_ERROR_RAD * 10.0},
    };
    for (const auto& e : errors) {
        EXPECT_NEAR(rcsc::OffsideLineEstimate::sightErrorX(self, e.pos), e.error, 1e-9) << e.pos;
    }
    // No time unseen, no stepping up.
    for (const bool vel : {true, false}) {
        EXPECT_DOUBLE_EQ(rcsc::OffsideLineEstimate::stepUpAllowance(nullptr, 0, vel), 0.0);
        EXPECT_DOUBLE_EQ(rcsc::OffsideLineEstimate::stepUpAllowance(nullptr, -2, vel), 0.0);
    }
    // From rest, one game time: one dash; beyond the dash table, top speed.
    const rcsc::PlayerType& type = rcsc::PlayerTypeSet::i().defaultType();
    EXPECT_NEAR(rcsc::OffsideLineEstimate::stepUpAllowance(&type, 1, true), DASH_ACCEL, 1e-9);
    const int table = static_cast<int>(type.dashDistanceTable().size());
    EXPECT_NEAR(rcsc::OffsideLineEstimate::stepUpAllowance(&type, table + 2, true),
                type.dashDistanceTable().back() + 2 * type.realSpeedMax(), 1e-9);

    // Heard lines beyond 60 m, or not numbers, are garbled; no ball, no opponents: 0.
    const double one = rcsc::OffsideLineEstimate::stepUpAllowance(nullptr, 1, false);
    const struct {
        double heard;
        double line;
    } heard[] = {{59.0, 59.0 - one}, {-59.0, 0.0}, {60.0, 0.0}, {61.0, 0.0}, {std::nan(""), 0.0}};
    for (const auto& h : heard) {
        const rcsc::OffsideLine line = rcsc::OffsideLineEstimate::compute({}, self, std::nullopt, h.heard);
        EXPECT_NEAR(line.x, h.line, 1e-9) << h.heard;
        EXPECT_EQ(line.count, h.line > 0.0 ? 1 : 0) << h.heard;
    }
    // Opponents unseen longer than the forget count are not counted (two of one old sight).
    for (const int count : {PlayerObject::FORGET_COUNT_KNOWN, PlayerObject::FORGET_COUNT_KNOWN + 1}) {
        std::vector<PlayerObject> objects{make_opponent({2, Vector2D(50.0, 0.0), count, count}),
                                          make_opponent({3, Vector2D(52.0, 0.0), count, count})};
        const rcsc::OffsideLine line =
            rcsc::OffsideLineEstimate::compute({&objects[0], &objects[1]}, self, std::nullopt, std::nullopt);
        if (count <= PlayerObject::FORGET_COUNT_KNOWN) {
            EXPECT_GT(line.x, 0.0);
            EXPECT_EQ(line.count, count);
        } else {
            EXPECT_DOUBLE_EQ(line.x, 0.0);
        }
    }
}
