#include <rcsc/player/tackle_charge.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Only an opponent nearer to us than the ball can be charged, and a tackle reaches the ball
// at most 2 m away, so every such opponent lies well inside the visible distance (3 m) and is
// sensed at each sight, even outside the view cone; sights come at least every third game
// time. An estimate older than that (game times) belongs to a player no longer there.
constexpr int CHARGE_POS_COUNT_MAX = 3;

// A body direction seen longer ago than this (game times) is not trusted: an opponent at the
// ball turns with it in a single step. Such a body, like one never seen (a sight without the
// body, outside the view cone), is taken to face along our line to the ball, a charge.
// The opponent it concerns stands between us and the ball within its kick reach: nearly
// always the one dribbling or shielding the ball with its back to us. And the two mistakes
// differ in cost: a tackle refused wrongly is one tackle put off until a sight shows the
// body, a charge called hands the opponents a free kick.
constexpr int CHARGE_BODY_COUNT_MAX = 1;

// The kickable area an opponent of unknown type may have: the largest of the types the
// server drew (they differ by their kickable margin), the default type's before any arrived.
// The smaller default would let a tackle through an opponent of a longer reach.
double largest_kickable_area()
{
    double area = PlayerTypeSet::i().defaultType().kickableArea();
    for (const auto& entry : PlayerTypeSet::i().playerTypeMap()) {
        area = std::max(area, entry.second.kickableArea());
    }
    return area;
}

}  // namespace

const PlayerObject* tackle_charged_opponent(const WorldModel& wm)
{
    // The referee judges no foul in the penalty shoot-out.
    if (wm.gameMode().isPenaltyKickMode()) return nullptr;

    const Vector2D& self_pos = wm.self().pos();
    const Vector2D to_ball = wm.ball().pos() - self_pos;
    const double ball_dist2 = to_ball.r2();
    const double ball_dist = std::sqrt(ball_dist2);
    // The unit vector of our line to the ball (the referee's direction of (0, 0) is 0).
    const Vector2D along = ball_dist > 0.0 ? to_ball / ball_dist : Vector2D(1.0, 0.0);
    const AngleDeg ball_angle = to_ball.th();
    const double self_size = wm.self().playerType().playerSize();
    const double unknown_area = largest_kickable_area();

    for (const PlayerObject* opp : wm.opponentsFromBall()) {
        // Sorted by distance from the ball: nobody farther can kick it.
        if (opp->distFromBall() > unknown_area) break;
        if (opp->isGhost() || opp->posCount() > CHARGE_POS_COUNT_MAX) continue;

        const double kickable_area = opp->playerTypeId() < 0 ? unknown_area : opp->kickableArea();
        if (opp->distFromBall() > kickable_area) continue;

        const Vector2D rel = opp->pos() - self_pos;
        if (rel.r2() > ball_dist2) continue;
        const double ahead = rel.x * along.x + rel.y * along.y;
        const double across = along.x * rel.y - along.y * rel.x;
        if (ahead < 0.0 || std::fabs(across) > opp->playerTypePtr()->playerSize() + self_size) continue;

        if (opp->bodyCount() <= CHARGE_BODY_COUNT_MAX && (opp->body() - ball_angle).abs() > 90.0) continue;
        return opp;
    }
    return nullptr;
}

}  // namespace rcsc
