// Self-localisation's fit over the landmarks: every flag seen joins it, a flag that disagrees
// with the others by many of its errors is dropped, and the estimate stays with the rest.
#include "world_see_builder.h"

#include <rcsc/player/localization.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using rcsc::AngleDeg;
using rcsc::Localization;
using rcsc::Vector2D;

namespace {

// A see from absolute `pos` and `head` whose flag directions carry no rounding (the server's
// distances stay quantised) and without lines: a flag's direction error is then only the one
// a test puts there.
rcsc::VisualSensor exact_see(const Vector2D& pos, double head, double width) {
    rcsc::VisualSensor see = world_test::make_see(pos, head, width);
    for (rcsc::SeenMarker& m : see.markers) {
        m.dir = world_test::rel_dir(pos, head, *Localization::landmark_position(m.name));
    }
    see.lines.clear();
    return see;
}

}  // namespace

// Every landmark the see names, and only those, enters the fit: a clean sight has no flag
// that disagrees with the others beyond its rounding.
TEST(LocalizationFit, EveryFlagSeenJoinsTheFit) {
    struct Pose {
        Vector2D pos;
        double head, width;
        rcsc::SideID side;
    };
    const Pose poses[] = {
        {{3.0, 2.0}, 0.0, 120.0, rcsc::LEFT},     {{-10.0, -5.0}, 30.0, 120.0, rcsc::LEFT},
        {{40.0, 25.0}, -135.0, 60.0, rcsc::LEFT}, {{25.0, -12.0}, -60.0, 180.0, rcsc::RIGHT},
    };
    const Localization loc;
    for (const Pose& p : poses) {
        SCOPED_TRACE(testing::Message() << "pose " << p.pos << " head " << p.head);
        rcsc::VisualSensor see = world_test::make_see(p.pos, p.head, p.width);
        const int flags = static_cast<int>(see.markers.size());
        ASSERT_GE(flags, 3);
        const auto est = loc.localize(see, p.side, std::nullopt);
        ASSERT_TRUE(est.has_value());
        EXPECT_EQ(est->landmarks_used, flags);
        // Names no landmark has, and distances no sight gives, are left out.
        rcsc::SeenMarker junk = see.markers.front();
        junk.name = "f x 0";
        see.markers.push_back(junk);
        junk = see.markers.front();
        junk.dist = -1.0;
        see.markers.push_back(junk);
        const auto with_junk = loc.localize(see, p.side, std::nullopt);
        ASSERT_TRUE(with_junk.has_value());
        EXPECT_EQ(with_junk->landmarks_used, flags);
        EXPECT_NEAR(with_junk->pos.dist(est->pos), 0.0, 1e-9);
    }
}

// A flag whose direction or distance lies more than four of its errors (0.29 degree, or the
// distance's rounding interval) from where the others put it is dropped; one within them
// stays. Without the dropped flag the fix is as good as a clean one.
TEST(LocalizationFit, AFlagFarOffInItsErrorsIsDropped) {
    const Vector2D pos(-10.0, -5.0);
    const double head = 30.0;
    struct Case {
        const char* what;
        double dir_offset;   // degrees, added to flag 3
        double dist_factor;  // applied to flag 3's distance
        bool dropped;
    };
    const Case cases[] = {
        {"clean", 0.0, 1.0, false},
        {"0.9 degree off (3 errors)", 0.9, 1.0, false},
        {"-0.9 degree off", -0.9, 1.0, false},
        {"1.8 degrees off (6 errors)", 1.8, 1.0, true},
        {"-1.8 degrees off", -1.8, 1.0, true},
        {"10 degrees off", 10.0, 1.0, true},
        {"8 % farther", 0.0, 1.08, true},
        {"8 % nearer", 0.0, 0.92, true},
    };
    const Localization loc;
    const rcsc::VisualSensor clean = exact_see(pos, head, 120.0);
    const int flags = static_cast<int>(clean.markers.size());
    ASSERT_GE(flags, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc::VisualSensor see = clean;
        see.markers[3].dir += c.dir_offset;
        see.markers[3].dist = world_test::quantize(see.markers[3].dist * c.dist_factor, 0.01);
        const auto est = loc.localize(see, rcsc::LEFT, std::nullopt);
        ASSERT_TRUE(est.has_value());
        EXPECT_EQ(est->landmarks_used, c.dropped ? flags - 1 : flags);
        EXPECT_LT(est->pos.dist(pos), 0.1);
        EXPECT_LT((est->head - AngleDeg(head)).abs(), 0.2);
    }
}

// The fit drops one flag per pass, in three passes at most, and never below two flags.
TEST(LocalizationFit, AtMostThreeFlagsAreDroppedAndTwoAlwaysStay) {
    const Vector2D pos(-10.0, -5.0);
    const double head = 30.0;
    const Localization loc;
    const rcsc::VisualSensor clean = exact_see(pos, head, 120.0);
    ASSERT_GE(clean.markers.size(), 12u);
    struct Case {
        const char* what;
        size_t flags;  // the first ones of the clean see
        int bad;       // of them made 10 degrees off
        int used;
    };
    const Case cases[] = {
        {"four bad of all", clean.markers.size(), 4, static_cast<int>(clean.markers.size()) - 3},
        {"two bad of all", clean.markers.size(), 2, static_cast<int>(clean.markers.size()) - 2},
        {"one bad of three", 3, 1, 2},
        {"one bad of two", 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rcsc::VisualSensor see = clean;
        see.markers.resize(c.flags);
        for (int i = 0; i < c.bad; ++i) see.markers[2 * i + 1].dir += 10.0 * (i + 1);
        const auto est = loc.localize(see, rcsc::LEFT, std::nullopt);
        ASSERT_TRUE(est.has_value());
        EXPECT_EQ(est->landmarks_used, c.used);
    }
}

// The prior's errors are floored (0.2 m, 0.5 degree) before it is weighed and judged: a
// prior claiming more certainty is kept or dropped as one with the floors would be.
TEST(LocalizationFit, ThePriorIsJudgedWithItsErrorsFloored) {
    const Vector2D pos(-10.0, -5.0);
    const double head = 30.0;
    struct Case {
        const char* what;
        double pos_offset, pos_error, head_offset, head_error;
        bool kept;
    };
    const Case cases[] = {
        {"0.8 m off, claims 0.05 m", 0.8, 0.05, 0.0, 0.5, true},
        {"1.5 m off, claims 0.05 m", 1.5, 0.05, 0.0, 0.5, false},
        {"0.8 m off, 0.3 m", 0.8, 0.3, 0.0, 0.5, true},
        {"2 degrees off, claims 0.1", 0.0, 0.2, 2.0, 0.1, true},
        {"4 degrees off, claims 0.1", 0.0, 0.2, 4.0, 0.1, false},
        {"4 degrees off, 1 degree", 0.0, 0.2, 4.0, 1.0, true},
    };
    const Localization loc;
    const auto see = world_test::make_see(pos, head, 120.0);
    const auto alone = loc.localize(see, rcsc::LEFT, std::nullopt);
    ASSERT_TRUE(alone.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Localization::Estimate prior;
        prior.pos = pos + Vector2D(c.pos_offset, 0.0);
        prior.head = AngleDeg(head + c.head_offset);
        prior.pos_error = c.pos_error;
        prior.head_error = c.head_error;
        const auto est = loc.localize(see, rcsc::LEFT, prior);
        ASSERT_TRUE(est.has_value());
        const bool same_as_alone = est->pos.dist(alone->pos) < 1e-9 && (est->head - alone->head).abs() < 1e-9;
        EXPECT_EQ(same_as_alone, !c.kept);
    }
}

// Beyond a line the player sees it from the other side: of the two heads a line's direction
// allows, the one the flags agree with is taken, whatever a stale prior says.
TEST(LocalizationFit, ALineSeenFromBeyondThePitch) {
    struct Pose {
        Vector2D pos;
        double head;
        rcsc::SideID side;
        char line;
    };
    const Pose poses[] = {
        {{-55.0, 0.0}, 20.0, rcsc::LEFT, 'l'},   {{56.0, 10.0}, 160.0, rcsc::LEFT, 'r'},
        {{10.0, -37.0}, 80.0, rcsc::LEFT, 't'},  {{0.0, 36.5}, -100.0, rcsc::LEFT, 'b'},
        {{-55.0, 0.0}, -30.0, rcsc::RIGHT, 'l'}, {{10.0, -37.0}, 100.0, rcsc::RIGHT, 't'},
    };
    const Localization loc;
    for (const Pose& p : poses) {
        SCOPED_TRACE(testing::Message() << "pose " << p.pos << " head " << p.head << " side " << p.side);
        const rcsc::VisualSensor see = world_test::make_see(p.pos, p.head, 120.0);
        ASSERT_TRUE(std::any_of(see.lines.begin(), see.lines.end(),
                                [&](const rcsc::SeenLine& l) { return l.side == p.line; }));
        const Vector2D own_pos = p.side == rcsc::RIGHT ? -p.pos : p.pos;
        const AngleDeg own_head(p.side == rcsc::RIGHT ? p.head + 180.0 : p.head);
        Localization::Estimate stale;
        stale.pos = own_pos;
        stale.head = own_head + 170.0;
        stale.pos_error = 0.5;
        stale.head_error = 1.0;
        for (const bool with_prior : {false, true}) {
            const auto est = loc.localize(see, p.side, with_prior ? std::optional(stale) : std::nullopt);
            ASSERT_TRUE(est.has_value()) << with_prior;
            EXPECT_LT(est->pos.dist(own_pos), 0.35) << with_prior;
            EXPECT_LT((est->head - own_head).abs(), 1.0) << with_prior;
        }
    }
}

// A fix more than 20 m off the pitch comes from garbage data and is given up; one nearer
// is kept.
TEST(LocalizationFit, AFixFarOffThePitchIsGivenUp) {
    struct Case {
        Vector2D pos;
        double head;
        bool kept;
    };
    const Case cases[] = {
        {{70.0, 0.0}, 180.0, true},   {{75.0, 0.0}, 180.0, false}, {{-70.0, 5.0}, 0.0, true},
        {{-75.0, 5.0}, 0.0, false},   {{0.0, 52.0}, -90.0, true},  {{0.0, 56.0}, -90.0, false},
        {{10.0, -52.0}, 90.0, true},  {{10.0, -56.0}, 90.0, false},
    };
    const Localization loc;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pose " << c.pos);
        const auto est = loc.localize(world_test::make_see(c.pos, c.head, 120.0), rcsc::LEFT, std::nullopt);
        EXPECT_EQ(est.has_value(), c.kept);
        if (est) {
            EXPECT_LT(est->pos.dist(c.pos), 1.0);
        }
    }
}

// A landmark quantise step that is no step at all is taken as the server's default, 0.01.
TEST(LocalizationFit, AnUnusableQuantiseStepFallsBackToTheDefault) {
    const Vector2D pos(-10.0, -5.0);
    const auto see = world_test::make_see(pos, 30.0, 120.0);
    const auto expected = Localization(0.01).localize(see, rcsc::LEFT, std::nullopt);
    ASSERT_TRUE(expected.has_value());
    for (const double step : {0.0, -0.1, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const auto est = Localization(step).localize(see, rcsc::LEFT, std::nullopt);
        ASSERT_TRUE(est.has_value()) << step;
        EXPECT_NEAR(est->pos.dist(expected->pos), 0.0, 1e-12) << step;
        EXPECT_NEAR(est->pos_error, expected->pos_error, 1e-12) << step;
    }
}
