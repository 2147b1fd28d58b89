/*
 * Estimates how soon opponents reach a rolling ball and how near they stand to a kick direction.
 * kick_path_margin steps the decaying ball cycle by cycle and asks kick_opponent_reach_cycle, for
 * each counted opponent, how long it needs; the least lead is kept. kick_direction_gap compares
 * only bearings. Both skip ghosts and opponents unseen for more than KICK_PATH_COUNT_THR cycles.
 */
#include <rcsc/action/kick_path_check.h>

#include <rcsc/action/kick_world.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// Angle within which a player dashes towards a point without turning first (degrees).
constexpr double NO_TURN_ANGLE = 12.0;
// A body direction seen within this many cycles is trusted for the turn test.
constexpr int BODY_COUNT_THR = 3;
// Largest position uncertainty credited to an opponent (cycles).
constexpr int UNCERTAINTY_MAX = 3;

}  // namespace

int kick_opponent_reach_cycle(const AbstractPlayerObject& player, const Vector2D& point,
                              double reach, int n_cycles) {
    const PlayerType* type = player.playerTypePtr();
    const Vector2D from = player.inertiaPoint(n_cycles);
    const Vector2D to_point = point - from;
    const double dist = to_point.r();
    int cycles = 0;
    // A point already within reach costs no cycles.
    if (dist > reach) {
        if (player.bodyCount() <= BODY_COUNT_THR) {
            // Close points tolerate a wider angle: reach 1.0 at dist 2.0 allows asin(0.5) = 30
            // degrees, while at dist 10 asin(0.1) is about 5.7, so 12 is used.
            const double allowed = std::max(AngleDeg::asin_deg(reach / dist), NO_TURN_ANGLE);
            if ((to_point.th() - player.body()).abs() > allowed) {
                cycles += 1;
            }
        }
        cycles += type->cyclesToReachDistance(dist - reach);
    }
    // The result can be negative for an uncertain or already close opponent.
    return cycles - std::min(player.posCount(), UNCERTAINTY_MAX);
}

int kick_path_margin(const WorldModel& world, const Vector2D& start, const Vector2D& vel,
                     int steps, int delay) {
    const double decay = ServerParam::i().ballDecay();
    int margin = KICK_PATH_MARGIN_NONE;
    for (const PlayerObject* p : world.opponents()) {
        if (p->isGhost() || p->posCount() > KICK_PATH_COUNT_THR) {
            continue;
        }
        const double reach = make_kick_opponent(*p).reach;
        Vector2D ball = start;
        Vector2D v = vel;
        // Position is advanced before decay, so at k the ball has moved v + v*decay + ... for k
        // terms; steps of 0 leaves KICK_PATH_MARGIN_NONE.
        for (int k = 1; k <= steps; ++k) {
            ball += v;
            v *= decay;
            const int ball_cycle = k + delay;
            const int opp_cycle = kick_opponent_reach_cycle(*p, ball, reach, ball_cycle);
            margin = std::min(margin, opp_cycle - ball_cycle);
        }
    }
    return margin;
}

double kick_direction_gap(const WorldModel& world, const Vector2D& from, const AngleDeg& dir,
                          double max_dist) {
    double gap = 180.0;
    for (const PlayerObject* p : world.opponents()) {
        if (p->isGhost() || p->posCount() > KICK_PATH_COUNT_THR) {
            continue;
        }
        if (p->pos().dist(from) > max_dist) {
            continue;
        }
        // The AngleDeg difference's abs lies in 0..180.
        gap = std::min(gap, ((p->pos() - from).th() - dir).abs());
    }
    return gap;
}

}  // namespace rcsc
