// Self-localisation's rule for the prior (our predicted pose): it joins the fit while it
// agrees with the landmarks within its own error, and is dropped (a teleport, a collision,
// a turn we did not know of) when it lies too many of its errors away.
#include "world_see_builder.h"

#include <rcsc/player/localization.h>

#include <gtest/gtest.h>

using rcsc::AngleDeg;
using rcsc::Localization;
using rcsc::Vector2D;

namespace {

struct PriorCase {
    const char* name;
    Vector2D pos_offset;  // of the prior from the true position
    double pos_error;     // the prior's own error
    double head_offset;   // degrees
    double head_error;
    bool kept;
};

TEST(LocalizationRules, PriorFarOffInItsOwnErrorsIsDropped) {
    const PriorCase cases[] = {
        {"agrees", Vector2D(0.05, -0.05), 0.2, 0.0, 0.5, true},
        {"2.5 errors off", Vector2D(0.5, 0.0), 0.2, 0.0, 0.5, true},
        {"3 m off but 1 m error", Vector2D(0.0, 3.0), 1.0, 0.0, 0.5, true},
        {"3 m off, 0.2 m error", Vector2D(3.0, 0.0), 0.2, 0.0, 0.5, false},
        {"2 m off, 0.3 m error", Vector2D(-1.2, 1.6), 0.3, 0.0, 0.5, false},
        {"head 1 degree off", Vector2D(0.0, 0.0), 0.2, 1.0, 0.5, true},
        {"head 4 degrees off", Vector2D(0.0, 0.0), 0.2, 4.0, 0.5, false},
        {"head 20 degrees off", Vector2D(0.0, 0.0), 0.2, 20.0, 0.5, false},
    };
    struct Pose {
        Vector2D pos;
        double head;
    };
    const Pose poses[] = {{Vector2D(0.0, 0.0), 0.0}, {Vector2D(-10.0, -5.0), 30.0}, {Vector2D(30.0, 20.0), -120.0}};
    const Localization loc;
    for (const Pose& pose : poses) {
        const auto see = world_test::make_see(pose.pos, pose.head, 120.0);
        const auto alone = loc.localize(see, rcsc::LEFT, std::nullopt);
        ASSERT_TRUE(alone.has_value());
        for (const PriorCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at (" << pose.pos.x << ", " << pose.pos.y << ")");
            Localization::Estimate prior;
            prior.pos = pose.pos + c.pos_offset;
            prior.head = AngleDeg(pose.head + c.head_offset);
            prior.pos_error = c.pos_error;
            prior.head_error = c.head_error;
            const auto est = loc.localize(see, rcsc::LEFT, prior);
            ASSERT_TRUE(est.has_value());
            if (c.kept) {
                // The prior adds information: a smaller error than the landmarks' alone.
                EXPECT_LT(est->pos_error, alone->pos_error - 1e-6);
            } else {
                // Dropped: exactly the fit of the landmarks alone.
                EXPECT_NEAR(est->pos.dist(alone->pos), 0.0, 1e-9);
                EXPECT_NEAR((est->head - alone->head).abs(), 0.0, 1e-9);
                EXPECT_NEAR(est->pos_error, alone->pos_error, 1e-12);
            }
        }
    }
}

}  // namespace
