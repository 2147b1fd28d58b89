/*
 * Builds the two shots of the header. The direct shot refills the static cache with goal-line
 * candidates that create_shoot and verify_shoot find no opponent reaching first, scores them in
 * evaluate_routes, orders them with sort and kicks at element 0. The area shot classifies the ball
 * with getShootArea, lets setArraySequence order the area's goal-line table, and kicks at the
 * midpoint of the first adjacent pair that has no recently seen opponent in its sector and is not
 * within 2.2 m of the goalie's y. The tables are member arrays reversed in place, so an order
 * chosen in one call carries into the next. The closed-angle shot aims inside the near pole or at
 * a free far direction found by bisection.
 */
#include "bhv_zentorik_shoot.h"

#include <rcsc/action/body_smart_kick.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/line_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <utility>

// Static, so every instance works on the same candidates.
std::vector<Bhv_ZentorikShoot::Shoot> Bhv_ZentorikShoot::S_cached_shoot_route;

namespace {

// The goal line of everything but the direct shot's targets, and the poles on it.
constexpr double GOAL_X = 52.5;
constexpr double POLE_Y = 7.01;
// Where the goalie is taken to stand when none is known.
const rcsc::Vector2D NO_GOALIE_POS(42.5, 0.0);

// The lines written around the direct shot's target.
const char* const EQUALS_LINE = "=====================================\n";

// Writes one whole text in one piece: the team's players share one output file.
void write_out(const std::ostringstream& os)
{
    std::cout << os.str() << std::flush;
}

}  // namespace

// Each table is ascending in y along the goal line; danger1 is spaced 1 m apart, and danger3
// reaches past the poles to ±8.3.
Bhv_ZentorikShoot::Bhv_ZentorikShoot()
    : left_pole_(GOAL_X, -POLE_Y),
      right_pole_(GOAL_X, POLE_Y),
      danger1_targets_{-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
      danger2_targets_{-7.0, -5.8, -4.6, -3.4, -2.2, -1.0, 0.8, 2.0, 3.2, 4.4, 5.6, 7.0},
      danger3_targets_{-8.3, -4.7, -2.3, 0, 2.3, 4.7, 8.3}
{
}

// ------------------------------------------------------------------ direct shot

bool Bhv_ZentorikShoot::zentorik_direct_shoot(rcsc::PlayerAgent* agent)
{
    // Cleared before the checks, so a call that returns early leaves the cache empty rather than
    // holding an older search.
    S_cached_shoot_route.clear();
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();

    // A direct shot is tried only in play-on, with the ball kickable and the player at x >= 30 and
    // |y| <= 20.
    if (!wm.self().isKickable() || wm.gameMode().type() != rcsc::GameMode::PlayOn || wm.self().pos().x < 30.0
        || wm.self().pos().absY() > 20.0) {
        return false;
    }

    // Gives 51 targets from y -6.6 to 6.6 in steps of 0.264 (i = 25 gives 6.6), all inside the
    // poles at ±7.01.
    for (int i = -25; i <= 25; ++i) {
        create_shoot(wm, rcsc::Vector2D(SP.pitchHalfLength(), 0.264 * i));
    }
    if (S_cached_shoot_route.empty()) {
        return false;
    }

    // Scoring must come first, because sort orders by score_; both work on the cache in place.
    evaluate_routes(wm);
    sort(wm);
    const Shoot& best = S_cached_shoot_route.front();
    // The kick asks for at least 70 % of the maximum ball speed, so a short shot is hit harder
    // than its computed first speed.
    const double first_speed = std::max(0.7 * SP.ballSpeedMax(), best.first_speed_);
    // Body_SmartKick may use up to 5 kick steps and accepts 96 % of the asked speed; false means
    // no kick was queued, and then nothing is written.
    if (!rcsc::Body_SmartKick(best.target_, first_speed, 0.96 * first_speed, 5).execute(agent)) {
        return false;
    }

    std::ostringstream os;
    os << EQUALS_LINE << "SHOOT POINT : " << best.target_ << "\n" << EQUALS_LINE;
    write_out(os);
    return true;
}

void Bhv_ZentorikShoot::create_shoot(const rcsc::WorldModel& wm, const rcsc::Vector2D& target)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    // Computed on the first call only. It is 80 % of the distance a full-speed ball rolls, speed /
    // (1 - decay); with 3.0 and 0.94 that gives 0.8 * 50 = 40 m.
    static const double MAX_shoot_DIST = 0.8 * rcsc::inertia_final_distance(SP.ballSpeedMax(), SP.ballDecay());

    // The distance is measured from the player, not from the ball.
    if (target.dist(wm.self().pos()) > MAX_shoot_DIST) {
        return;
    }

    const double dist = wm.ball().pos().dist(target);
    const rcsc::AngleDeg angle = (target - wm.ball().pos()).th();

    // The fastest end speed, in steps of 0.075, whose first speed a kick can still give.
    double end_speed = SP.ballSpeedMax();
    double first_speed = 0.0;
    // Whenever the distance is positive, reaching the goal line at ballSpeedMax needs an even
    // larger first speed. The loop therefore steps down until the first speed fits or the end
    // speed drops to 0.2 or below. In that last case the final first speed is kept even if it is
    // not below the maximum.
    while (true) {
        first_speed = rcsc::calc_first_term_geom_series_last(end_speed, dist, SP.ballDecay());
        if (first_speed < SP.ballSpeedMax()) {
            break;
        }
        end_speed -= 0.075;
        if (!(end_speed > 0.2)) {
            break;
        }
    }

    // one_step_kick_ records whether a single kick suffices; evaluate_routes rewards it.
    if (verify_shoot(wm, target, dist, angle, first_speed)) {
        S_cached_shoot_route.emplace_back(target, first_speed, can_kick_by_one_step(wm, first_speed, angle));
    }
}

bool Bhv_ZentorikShoot::verify_shoot(const rcsc::WorldModel& wm, const rcsc::Vector2D& target,
                                     const double& ball_move_dist, const rcsc::AngleDeg& ball_move_angle,
                                     const double& first_speed)
{
    const rcsc::ServerParam& SP = rcsc::ServerParam::i();
    const double ball_decay = SP.ballDecay();
    const rcsc::Vector2D first_vel = rcsc::Vector2D::polar2vector(first_speed, ball_move_angle);
    const rcsc::Vector2D ball_next = wm.ball().pos() + first_vel;
    // A goalie reaches with catch area, tackle distance and body size together; other opponents
    // reach only with their kickable area.
    const double goalie_reach = SP.catchableArea() + SP.tackleDist() + SP.defaultPlayerSize();

    // -1 (the ball never gets there) is no number of cycles: the opponents stay where they are.
    const double ball_steps = rcsc::calc_length_geom_series(first_speed, ball_move_dist, ball_decay);
    const int drift_steps = ball_steps > 0.0 ? static_cast<int>(ball_steps) : 0;

    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        // An opponent goalie seen as a ghost rejects the whole shot before any other test.
        if (opp->isGhost() && opp->goalie()) {
            return false;
        }
        // The loop ignores opponents unseen for over 15 cycles, ghosts unseen for over 9, and any
        // opponent more than 90 degrees off the shot as seen from the player.
        if (opp->posCount() > 15 || (opp->isGhost() && opp->posCount() > 9)
            || (opp->angleFromSelf() - ball_move_angle).abs() > 90.0) {
            continue;
        }

        const rcsc::PlayerType* type = opp->playerTypePtr();
        // The point where the opponent's own velocity carries it while the ball travels; if that
        // point is within reach of the target, the shot is rejected.
        const rcsc::Vector2D drift = opp->inertiaPoint(drift_steps);
        const double reach = opp->goalie() ? goalie_reach : type->kickableArea();
        if (drift.dist(target) < reach) {
            return false;
        }

        // The x axis runs along the shot, starting from the ball one cycle after the kick: rel.x
        // is the distance along the path and rel.y the distance off it. Opponents behind that
        // start or past the target are not tested further.
        const rcsc::Vector2D rel = (opp->pos() - ball_next).rotatedVector(-ball_move_angle);
        if (rel.x <= 0.0 || rel.x >= ball_move_dist) {
            continue;
        }

        // The number of cycles the ball, already slowed to first_speed * decay, needs to draw
        // level with the opponent.
        const double ball_cycles = rcsc::calc_length_geom_series(first_speed * ball_decay, rel.x, ball_decay);
        if (ball_cycles < 0.0) {
            // The ball never gets past this opponent.
            return false;
        }

        // Lateral distance the opponent must still cover: its offset, minus the default kickable
        // area, a 0.2 margin and 2 cm per metre of distance from the player (0.2 at 10 m).
        double lateral = std::fabs(rel.y) - SP.defaultKickableArea() - 0.2 - 0.02 * opp->distFromSelf();
        if (opp->velCount() <= 1) {
            const rcsc::Vector2D opp_vel = opp->vel().rotatedVector(-ball_move_angle);
            const double decay = type->playerDecay();
            // A fresh velocity carries the opponent vx (1 - decay^n) / (1 - decay) in n cycles;
            // with decay 0.4 and n = 2 that is 1.4 vx.
            lateral -= opp_vel.x * (1.0 - std::pow(decay, ball_cycles)) / (1.0 - decay);
        }
        // An opponent already more than 2.5 m inside reach of the path rejects the shot outright.
        if (lateral < -2.5) {
            return false;
        }

        int opp_cycles = type->cyclesToReachDistance(lateral);
        // One cycle comes off when the body direction is stale, or when body and velocity both
        // point within 90 degrees of the shot and the speed exceeds 0.2.
        if (opp->bodyCount() > 1) {
            opp_cycles -= 1;
        } else if ((opp->body() - ball_move_angle).abs() < 90.0
                   && (opp->vel().th() - ball_move_angle).abs() < 90.0 && opp->vel().r() > 0.2) {
            opp_cycles -= 1;
        }
        // Up to 5 more cycles come off for a stale position: posCount 4 subtracts 3, and posCount
        // 1 or less subtracts nothing.
        opp_cycles -= rcsc::bound(0, opp->posCount() - 1, 5);

        // The ball must be more than half a cycle ahead. With ball_cycles 3, an opponent needing 3
        // cycles rejects the shot (3.5 > 3), while one needing 4 does not.
        if (ball_cycles + 0.5 > opp_cycles) {
            return false;
        }
    }
    return true;
}

bool Bhv_ZentorikShoot::can_kick_by_one_step(const rcsc::WorldModel& wm, const double& first_speed,
                                             const rcsc::AngleDeg& angle)
{
    // The kick must supply the wanted velocity minus the ball's current velocity. kickRate times
    // maxPower is the most one kick can give from where the ball now lies.
    const rcsc::Vector2D accel = rcsc::Vector2D::polar2vector(first_speed, angle) - wm.ball().vel();
    return accel.r() < wm.self().kickRate() * rcsc::ServerParam::i().maxPower();
}

void Bhv_ZentorikShoot::evaluate_routes(const rcsc::WorldModel& wm)
{
    const rcsc::Vector2D ball = wm.ball().pos();
    const rcsc::Vector2D left_pole(GOAL_X, -POLE_Y);
    const rcsc::Vector2D right_pole(GOAL_X, POLE_Y);
    const rcsc::Sector2D goal_mouth(ball, 0.0, std::max(ball.dist(left_pole), ball.dist(right_pole)),
                                    (left_pole - ball).th(), (right_pole - ball).th());
    // The third argument false leaves the goalie out: the mouth is open when no other opponent
    // seen within 10 cycles is in the ball-to-poles sector and |y| of the ball is below 7.
    const bool open_mouth = !wm.existOpponentIn(goal_mouth, 10, false) && ball.absY() < 7.0;
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();

    for (Shoot& shoot : S_cached_shoot_route) {
        // Starts at 200; the search uses opponents seen within 20 cycles.
        double opp_dist = 200.0;
        wm.getOpponentNearestTo(shoot.target_, 20, &opp_dist);
        const double self_dist = shoot.target_.dist(wm.self().pos());
        const double goalie_dist = goalie ? goalie->pos().dist(shoot.target_) : 0.0;

        double penalty = 0.0;
        // Targets beyond |y| 6 lose 3 points, or 8 in all when the mouth is open.
        if (shoot.target_.absY() > 6.0) {
            penalty = -3.0;
            if (open_mouth) {
                penalty -= 5.0;
            }
        }
        const double bonus = shoot.one_step_kick_ ? 6.0 : 0.0;
        // Example: a target 3 m from the nearest opponent, 4 m from the goalie and 20 m from the
        // player, beyond |y| 6 with an open mouth and a one-step kick, scores 10 + 2.7 + 6.4 - 16
        // - 8 + 6 = 1.1.
        shoot.score_ = 10.0 + 0.9 * opp_dist + 1.6 * goalie_dist - 0.8 * self_dist + penalty + bonus;
    }
}

void Bhv_ZentorikShoot::sort(const rcsc::WorldModel& /*wm*/)
{
    std::vector<Shoot>& c = S_cached_shoot_route;
    // An exchange sort: each pass moves the highest remaining score to position i.
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (std::size_t j = i + 1; j < c.size(); ++j) {
            if (c[j].score_ > c[i].score_) {
                std::swap(c[i], c[j]);
            }
        }
    }
}

// ------------------------------------------------------------------ area shot

bool Bhv_ZentorikShoot::zentorik_shoot(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    // Unlike the direct shot, every play mode is allowed here except an indirect free kick.
    if (!wm.self().isKickable() || wm.gameMode().type() == rcsc::GameMode::IndFreeKick_) {
        return false;
    }

    const SHOOT_AREA area = getShootArea(wm.ball().pos());
    switch (area) {
    case DANGER_AREA_1:
    case DANGER_AREA_2:
    case DANGER_AREA_3:
    // FAR_SHOOT_AREA reaches DangerAreaShoot, which reorders the 7-value table and then returns
    // false. The closed-angle areas and NO_SHOOT_AREA give false here.
    case FAR_SHOOT_AREA:
        return DangerAreaShoot(agent, area);
    default:
        return false;
    }
}

Bhv_ZentorikShoot::SHOOT_AREA Bhv_ZentorikShoot::getShootArea(rcsc::Vector2D ball)
{
    // The circles are tested before the boxes. (50, -10) lies 4.1 m from (46, -9) with y < -9, so
    // it gives CLOSED_ANGLE_NEG_Y; (50, -8) falls through to DANGER_AREA_1.
    if (rcsc::Circle2D(rcsc::Vector2D(46.0, -9.0), 8.0).contains(ball) && ball.y < -9.0) {
        return CLOSED_ANGLE_NEG_Y;
    }
    if (rcsc::Circle2D(rcsc::Vector2D(46.0, 9.0), 8.0).contains(ball) && ball.y > 9.0) {
        return CLOSED_ANGLE_POS_Y;
    }
    const auto box = [&ball](double x0, double x1) {
        return rcsc::Rect2D(rcsc::Vector2D(x0, -9.0), rcsc::Vector2D(x1, 9.0)).contains(ball);
    };
    // Neighbouring boxes share their x edges and the first match wins, so x = 45.5 is
    // DANGER_AREA_1 and x = 38.5 is DANGER_AREA_2.
    if (box(45.5, 52.5)) return DANGER_AREA_1;
    if (box(38.5, 45.5)) return DANGER_AREA_2;
    if (box(34.5, 38.5)) return DANGER_AREA_3;
    if (box(27.5, 34.5)) return FAR_SHOOT_AREA;
    return NO_SHOOT_AREA;
}

int Bhv_ZentorikShoot::targetCount(SHOOT_AREA area)
{
    // Any area without a table of its own uses 7, matching targets.
    switch (area) {
    case DANGER_AREA_1:
        return DANGER1_SIZE;
    case DANGER_AREA_2:
        return DANGER2_SIZE;
    default:
        return DANGER3_SIZE;
    }
}

const double* Bhv_ZentorikShoot::targets(SHOOT_AREA area) const
{
    switch (area) {
    case DANGER_AREA_1:
        return danger1_targets_;
    case DANGER_AREA_2:
        return danger2_targets_;
    default:
        return danger3_targets_;
    }
}

double* Bhv_ZentorikShoot::mutableTargets(SHOOT_AREA area)
{
    return const_cast<double*>(targets(area));
}

void Bhv_ZentorikShoot::reverseArray(double* table, SHOOT_AREA area)
{
    const int length = targetCount(area);
    // Swaps length / 2 pairs from the ends inward; with 7 values the middle one stays where it is.
    for (int j = 0; j < length / 2; ++j) {
        std::swap(table[j], table[length - 1 - j]);
    }
}

rcsc::Vector2D Bhv_ZentorikShoot::goalie_or_default(const rcsc::WorldModel& wm)
{
    const rcsc::PlayerObject* goalie = wm.getOpponentGoalie();
    return goalie ? goalie->pos() : NO_GOALIE_POS;
}

bool Bhv_ZentorikShoot::should_reverse(const double* table, int length, const rcsc::Vector2D& ball,
                                       const rcsc::Vector2D& goalie)
{
    // Example: a ball at y 5 with the goalie at y -1 reverses the table. If either y is 0, the
    // product is 0 and the geometric test decides.
    if (ball.y * goalie.y < 0.0) {
        return ball.y > 0.0;
    }
    // For the ascending danger1 table these midpoints are at y -6.5 and 6.5.
    const rcsc::Vector2D first_mid(GOAL_X, (table[0] + table[1]) / 2.0);
    const rcsc::Vector2D last_mid(GOAL_X, (table[length - 2] + table[length - 1]) / 2.0);
    const rcsc::Line2D goalie_x(rcsc::Vector2D(goalie.x, -34.0), rcsc::Vector2D(goalie.x, 34.0));
    const rcsc::Vector2D first_cross = goalie_x.intersection(rcsc::Line2D(first_mid, ball));
    const rcsc::Vector2D last_cross = goalie_x.intersection(rcsc::Line2D(last_mid, ball));
    // A line that never crosses the goalie's x (the ball on the goal line) tells nothing.
    if (!first_cross.isValid() || !last_cross.isValid()) {
        return false;
    }
    // The end whose line passes nearer the goalie goes last. After a reversal the inequality
    // flips, so a repeat with the same positions decided here leaves the order unchanged.
    return last_cross.dist(goalie) > first_cross.dist(goalie);
}

void Bhv_ZentorikShoot::setArraySequence(rcsc::PlayerAgent* agent, SHOOT_AREA area)
{
    const rcsc::WorldModel& wm = agent->world();
    double* table = mutableTargets(area);
    if (should_reverse(table, targetCount(area), wm.ball().pos(), goalie_or_default(wm))) {
        reverseArray(table, area);
    }
}

rcsc::Sector2D Bhv_ZentorikShoot::pair_sector(const rcsc::Vector2D& centre, const rcsc::Vector2D& q1,
                                              const rcsc::Vector2D& q2)
{
    // The radius reaches the farther point and the lower-y point gives the start angle, so both
    // points lie on the sector's rim.
    const double radius = std::max(centre.dist(q1), centre.dist(q2));
    const rcsc::Vector2D& low = q1.y > q2.y ? q2 : q1;
    const rcsc::Vector2D& high = q1.y > q2.y ? q1 : q2;
    return rcsc::Sector2D(centre, 0.0, radius, (low - centre).th(), (high - centre).th());
}

bool Bhv_ZentorikShoot::DangerAreaShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D goalie = goalie_or_default(wm);
    const rcsc::Vector2D ball = wm.ball().pos();
    // The reorder must happen before the table is read, because the order decides which pair is
    // tried first.
    setArraySequence(agent, area);

    // The danger level appears only in the written line.
    int danger = 0;
    switch (area) {
    case DANGER_AREA_1:
        danger = 1;
        break;
    case DANGER_AREA_2:
        danger = 2;
        break;
    case DANGER_AREA_3:
        danger = 3;
        break;
    default:
        return false;
    }

    const double* table = targets(area);
    const int pairs = targetCount(area) - 1;
    for (int i = 0; i < pairs; ++i) {
        const rcsc::Vector2D q1(GOAL_X, table[i]);
        const rcsc::Vector2D q2(GOAL_X, table[i + 1]);
        const rcsc::Vector2D aim = (q1 + q2) / 2.0;
        // A pair is skipped when an opponent seen within 2 cycles (goalie included) is in its
        // sector, or when its midpoint is within 2.2 m of the goalie's y. Example: pair (-7.0,
        // -5.8) aims at -6.4, which is skipped with the goalie at y -5.
        if (wm.existOpponentIn(pair_sector(ball, q1, q2), 2, true) || std::fabs(aim.y - goalie.y) <= 2.2) {
            continue;
        }
        // Uses the library's default maximum ball speed, not the server's current value, and
        // accepts 90 % of it within 10 steps; a failed kick moves on to the next pair.
        if (!rcsc::Body_SmartKick(aim, rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX,
                                  0.9 * rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX, 10)
                 .execute(agent)) {
            continue;
        }
        std::ostringstream os;
        os << "\n\n *** Danger " << danger << " / Avg : " << aim.y << " / " << i << "\n\n";
        write_out(os);
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ operations with no caller

bool Bhv_ZentorikShoot::PassTo11(rcsc::PlayerAgent* agent)
{
    const rcsc::PlayerObject* eleven = agent->world().teammate(11);
    if (eleven) {
        const rcsc::Vector2D ahead = eleven->pos() + rcsc::Vector2D(1.0, 0.0);
        (void)ahead;
    }
    return false;
}

bool Bhv_ZentorikShoot::far_angle_target(const rcsc::WorldModel& wm, const rcsc::Vector2D& ball,
                                         rcsc::Vector2D* target)
{
    const rcsc::Vector2D left_pole(GOAL_X, -POLE_Y);
    const rcsc::Vector2D right_pole(GOAL_X, POLE_Y);
    const double to_goalie = (goalie_or_default(wm) - ball).th().degree();
    const double to_left = (left_pole - ball).th().degree();
    const double to_right = (right_pole - ball).th().degree();
    const double d1 = to_goalie - to_left;
    const double d2 = to_goalie - to_right;

    // Example: ball (45, 0), goalie (51, 2). to_left is about -43.1, to_right 43.1 and to_goalie
    // 18.4, so d1 = 61.5 > d2 = -24.7. end becomes 43.1 - 24.7 = 18.4, leaving the span from the
    // left pole to the goalie.
    double start = to_left;
    double end = to_right;
    if (d1 > d2) {
        end = to_right - std::fabs(d2);
    } else {
        start = to_left + std::fabs(d1);
    }
    const double max_r = std::max(ball.dist(left_pole), ball.dist(right_pole));
    // Opponents within 2 m of the ball are not counted, unless both poles are that close.
    const double min_r = max_r <= 2.0 ? 0.0 : 2.0;
    const rcsc::Line2D goal_line(left_pole, right_pole);

    // Every round halves the span, so the loop ends.
    while (std::fabs(start - end) > 15.0) {
        const double mid = (start + end) / 2.0;
        // A span with no opponent seen within 2 cycles yields the goal-line point of its middle
        // direction; in the example the first direction tried is -12.35 degrees.
        if (!wm.existOpponentIn(rcsc::Sector2D(ball, min_r, max_r, start, end), 2, true)) {
            const rcsc::Vector2D cross = goal_line.intersection(rcsc::Line2D(ball, rcsc::AngleDeg(mid)));
            if (!cross.isValid()) {
                return false;
            }
            *target = cross;
            return true;
        }
        const int first_half = wm.countOpponentsIn(rcsc::Sector2D(ball, min_r, max_r, start, mid), 2, true);
        const int second_half = wm.countOpponentsIn(rcsc::Sector2D(ball, min_r, max_r, mid, end), 2, true);
        // The half with fewer opponents is kept, and a tie keeps the second half. A span of 15
        // degrees or less gives up.
        if (first_half < second_half) {
            end = mid;
        } else {
            start = mid;
        }
    }
    return false;
}

bool Bhv_ZentorikShoot::availableShootToFarAngle(rcsc::PlayerAgent* agent, rcsc::Vector2D* target)
{
    const rcsc::WorldModel& wm = agent->world();
    return far_angle_target(wm, wm.ball().pos(), target);
}

bool Bhv_ZentorikShoot::closedAngleKick(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, const char* line,
                                        bool right, double gap, const rcsc::Vector2D* far)
{
    // The text is written only after the kick is queued, with the far target first when one is
    // given.
    if (!rcsc::Body_SmartKick(target, rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX,
                              0.9 * rcsc::ServerParam::DEFAULT_BALL_SPEED_MAX, 10)
             .execute(agent)) {
        return false;
    }
    std::ostringstream os;
    if (far) {
        os << "\n\n Far Target : " << *far;
    }
    os << (right ? "\n\n ang_bet_goalie_right_pole : " : "\n\n ang_bet_goalie_left_pole : ") << gap << line
       << target << "\n\n";
    write_out(os);
    return true;
}

bool Bhv_ZentorikShoot::ClosedAngleShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D ball = wm.ball().pos();
    // k grows with the ball's distance from the goal line: at x 48, k = 4.5 * 8.5 + 15 = 53.25.
    const double k = (GOAL_X - ball.x) * 8.5 + 15.0;
    const double to_goalie = std::fabs((goalie_or_default(wm) - ball).th().degree());
    const double to_left = std::fabs((left_pole_ - ball).th().degree());
    const double to_right = std::fabs((right_pole_ - ball).th().degree());
    const double gap_l = std::fabs(to_goalie - to_left);
    const double gap_r = std::fabs(to_goalie - to_right);

    if (area == CLOSED_ANGLE_POS_Y) {
        // From (48, 12), to_left is about 76.7, so y = 7.01 - 76.7 / 53.25 = 5.57. Any y above 6.9
        // becomes 6.5, and any y below 5 becomes 5.
        rcsc::Vector2D near(GOAL_X, POLE_Y - to_left / k);
        if (near.y > 6.9) near.y = 6.5;
        if (near.y < 5.0) near.y = 5.0;
        rcsc::Vector2D far(GOAL_X, -6.01);
        // Tries in order: the near target if the gap to the near pole exceeds 25.5 degrees, then a
        // free far direction if the far gap exceeds 27, then the near target again at 15.
        if (gap_r > 25.5 && closedAngleKick(agent, near, "\n *** Closed Angle Right 1 --- Target ", true, gap_r, nullptr))
            return true;
        if (gap_l > 27.0 && availableShootToFarAngle(agent, &far)
            && closedAngleKick(agent, far, "\n *** Closed Angle Left --- Target ", false, gap_l, &far))
            return true;
        return gap_r > 15.0
               && closedAngleKick(agent, near, "\n *** Closed Angle Right 2 --- Target ", true, gap_r, nullptr);
    }

    // Every area other than CLOSED_ANGLE_POS_Y takes this mirrored branch, which aims inside the
    // negative pole.
    rcsc::Vector2D near(GOAL_X, -POLE_Y + to_right / k);
    if (near.y < -6.9) near.y = -6.5;
    if (near.y > -5.0) near.y = -5.0;
    rcsc::Vector2D far(GOAL_X, 6.01);
    if (gap_l > 25.5 && closedAngleKick(agent, near, "\n *** Closed Angle Left 2 --- Target ", false, gap_l, nullptr))
        return true;
    if (gap_r > 27.0 && availableShootToFarAngle(agent, &far)
        && closedAngleKick(agent, far, "\n *** Closed Angle Right --- Target ", true, gap_r, &far))
        return true;
    return gap_l > 15.0
           && closedAngleKick(agent, near, "\n *** Closed Angle Left 2 --- Target ", false, gap_l, nullptr);
}
