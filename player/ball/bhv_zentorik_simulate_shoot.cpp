/*
 * Rates a point the ball might reach for a shot, without kicking: 3 for a clear chance, 2 for a
 * lesser one, 0 for none. It reuses Bhv_ZentorikShoot's static geometry for area classification,
 * table reordering, pair sectors and the far-angle bisection. It works on its own copies of the
 * goal-line tables, which it reverses in place, so an order carries into later calls. Ball
 * ownership is remembered across calls in a function-local static.
 */
#include "bhv_zentorik_simulate_shoot.h"

#include <rcsc/geom/sector_2d.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double GOAL_X = 52.5;
constexpr double POLE_Y = 7.01;
const rcsc::Vector2D NO_GOALIE_POS(42.5, 0.0);

}  // namespace

Bhv_ZentorikSimulateShoot::Bhv_ZentorikSimulateShoot()
    : left_pole_(GOAL_X, -POLE_Y),
      right_pole_(GOAL_X, POLE_Y),
      danger1_targets_{-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
      danger2_targets_{-7.0, -5.8, -4.6, -3.4, -2.2, -1.0, 0.8, 2.0, 3.2, 4.4, 5.6, 7.0},
      danger3_targets_{-8.3, -4.7, -2.3, 0, 2.3, 4.7, 8.3}
{
}

int Bhv_ZentorikSimulateShoot::zentorik_simulate_shoot(rcsc::PlayerAgent* agent, rcsc::Vector2D point)
{
    // Shared by every instance and kept between calls. It changes only when someone can kick, so
    // it holds the side last seen in control.
    static bool weOwnTheBall = false;

    const rcsc::WorldModel& wm = agent->world();
    if (wm.existKickableTeammate()) {
        weOwnTheBall = true;
    }
    // Tested after the teammate, so when both sides can kick the opponents win.
    if (wm.existKickableOpponent()) {
        weOwnTheBall = false;
    }
    // Points within 0.5 m of the offside line, or beyond it, rate 0.
    if (point.x > wm.offsideLineX() - 0.5 || !weOwnTheBall) {
        return 0;
    }

    const rcsc::Vector2D goalie = Bhv_ZentorikShoot::goalie_or_default(wm);
    // Near the goal, these open-goal tests can rate the point before the area tables are used.
    if (point.x > 32.5 && point.absY() < 16.0) {
        const double radius = std::max(point.dist(left_pole_), point.dist(right_pole_));
        const auto sector = [&](const rcsc::Vector2D& from, const rcsc::Vector2D& to) {
            return rcsc::Sector2D(point, 0.0, radius, (from - point).th(), (to - point).th());
        };
        // A sector counts only when it is wider than 10 degrees. Free means no opponent seen
        // within 4 cycles, goalie included.
        const auto wide = [](const rcsc::Sector2D& s) {
            return std::fabs(s.angleEnd().degree() - s.angleStart().degree()) > 10.0;
        };
        const auto wide_and_free = [&](const rcsc::Sector2D& s) {
            return wide(s) && !wm.existOpponentIn(s, 4, true);
        };

        const rcsc::Sector2D mouth = sector(left_pole_, right_pole_);
        // With the goalie unknown or outside the mouth, a wide free left part, right part or
        // central 5 m part rates 3.
        if ((goalie == NO_GOALIE_POS || !mouth.contains(goalie)) && wide(mouth)) {
            if (wide_and_free(sector(left_pole_, rcsc::Vector2D(GOAL_X, -2.01)))
                || wide_and_free(sector(rcsc::Vector2D(GOAL_X, 2.01), right_pole_))
                || wide_and_free(sector(rcsc::Vector2D(GOAL_X, -2.5), rcsc::Vector2D(GOAL_X, 2.5)))) {
                return 3;
            }
        }
        // Within 7 m of the goalie only the outer parts beyond ±4.01 count, for a 2; otherwise the
        // point rates 0 without reaching the area tests.
        if (point.dist(goalie) < 7.0) {
            if (wide_and_free(sector(left_pole_, rcsc::Vector2D(GOAL_X, -4.01)))
                || wide_and_free(sector(rcsc::Vector2D(GOAL_X, 4.01), right_pole_))) {
                return 2;
            }
            return 0;
        }
        // With no opponent other than the goalie in the mouth, the point rates 3.
        if (!wm.existOpponentIn(mouth, 4, false)) {
            return 3;
        }
    }

    // FAR_SHOOT_AREA goes to S_DangerAreaShoot, which rates it 0.
    const SHOOT_AREA area = S_getShootArea(point);
    switch (area) {
    case Bhv_ZentorikShoot::CLOSED_ANGLE_NEG_Y:
    case Bhv_ZentorikShoot::CLOSED_ANGLE_POS_Y:
        return S_ClosedAngleShoot(agent, area, point);
    case Bhv_ZentorikShoot::NO_SHOOT_AREA:
        return 0;
    default:
        return S_DangerAreaShoot(agent, area, point);
    }
}

Bhv_ZentorikSimulateShoot::SHOOT_AREA Bhv_ZentorikSimulateShoot::S_getShootArea(rcsc::Vector2D point)
{
    return Bhv_ZentorikShoot::getShootArea(point);
}

const double* Bhv_ZentorikSimulateShoot::targets(SHOOT_AREA area) const
{
    switch (area) {
    case Bhv_ZentorikShoot::DANGER_AREA_1:
        return danger1_targets_;
    case Bhv_ZentorikShoot::DANGER_AREA_2:
        return danger2_targets_;
    default:
        return danger3_targets_;
    }
}

void Bhv_ZentorikSimulateShoot::S_reverseArray(double* table, SHOOT_AREA area)
{
    Bhv_ZentorikShoot::reverseArray(table, area);
}

void Bhv_ZentorikSimulateShoot::S_setArraySequence(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point)
{
    // The table is a member, so this reversal persists into later calls.
    double* table = const_cast<double*>(targets(area));
    if (Bhv_ZentorikShoot::should_reverse(table, Bhv_ZentorikShoot::targetCount(area), point,
                                          Bhv_ZentorikShoot::goalie_or_default(agent->world()))) {
        S_reverseArray(table, area);
    }
}

bool Bhv_ZentorikSimulateShoot::S_availableShootToFarAngle(rcsc::PlayerAgent* agent, rcsc::Vector2D* target,
                                                           rcsc::Vector2D point)
{
    return Bhv_ZentorikShoot::far_angle_target(agent->world(), point, target);
}

int Bhv_ZentorikSimulateShoot::S_DangerAreaShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D goalie = Bhv_ZentorikShoot::goalie_or_default(wm);
    S_setArraySequence(agent, area, point);

    // Once a free pair exists, areas 1 and 2 rate 3 and area 3 rates 2.
    int code = 0;
    switch (area) {
    case Bhv_ZentorikShoot::DANGER_AREA_1:
    case Bhv_ZentorikShoot::DANGER_AREA_2:
        code = 3;
        break;
    case Bhv_ZentorikShoot::DANGER_AREA_3:
        code = 2;
        break;
    default:
        return 0;
    }

    const double* table = targets(area);
    const int pairs = Bhv_ZentorikShoot::targetCount(area) - 1;
    for (int i = 0; i < pairs; ++i) {
        const rcsc::Vector2D q1(GOAL_X, table[i]);
        const rcsc::Vector2D q2(GOAL_X, table[i + 1]);
        const rcsc::Vector2D aim = (q1 + q2) / 2.0;
        // The same pair test as the area shot, with the point in place of the ball; the first free
        // pair decides.
        if (!wm.existOpponentIn(Bhv_ZentorikShoot::pair_sector(point, q1, q2), 2, true)
            && std::fabs(aim.y - goalie.y) > 2.2) {
            return code;
        }
    }
    return 0;
}

int Bhv_ZentorikSimulateShoot::S_ClosedAngleShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area, rcsc::Vector2D point)
{
    const rcsc::WorldModel& wm = agent->world();
    const double to_goalie = std::fabs((Bhv_ZentorikShoot::goalie_or_default(wm) - point).th().degree());
    const double to_left = std::fabs((left_pole_ - point).th().degree());
    const double to_right = std::fabs((right_pole_ - point).th().degree());
    const double gap_l = std::fabs(to_goalie - to_left);
    const double gap_r = std::fabs(to_goalie - to_right);
    // The near side is the pole on the ball's side of the goal, the far side the other.
    const bool pos_y = area == Bhv_ZentorikShoot::CLOSED_ANGLE_POS_Y;
    const double near_gap = pos_y ? gap_r : gap_l;
    const double far_gap = pos_y ? gap_l : gap_r;
    rcsc::Vector2D far;

    // A gap over 30 degrees rates 3 and one over 15 rates 2; at each level the near pole is tried
    // before the far direction.
    if (near_gap > 30.0) return 3;
    if (far_gap > 30.0 && S_availableShootToFarAngle(agent, &far, point)) return 3;
    if (near_gap > 15.0) return 2;
    if (far_gap > 15.0 && S_availableShootToFarAngle(agent, &far, point)) return 2;
    return 0;
}
