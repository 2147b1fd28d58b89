#include "defense_mark_move.h"

#include "bhv_basic_tackle.h"
#include "../movement/bhv_basic_move.h"

#include <rcsc/action/body_go_to_point.h>
#include <rcsc/action/body_turn_to_ball.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_ball_or_scan.h>
#include <rcsc/common/logger.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/player_object.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <array>

namespace {

// A mark point this close to the centre spot stands for "no mark".
constexpr double NO_MARK_RADIUS = 2.0;
// A mark farther than this from the home position gives way to the home position.
constexpr double MAX_MARK_DIST_FROM_HOME = 10.0;
// Coverage of an opponent that none of our players 2 to 7 is known to cover.
constexpr double NOT_COVERED = 1000.0;
// Only a coverage up to this value is a real distance (NOT_COVERED marks picked entries).
constexpr double COVERAGE_LIMIT = 900.0;
// The neck watches the ball when an opponent can kick it within this distance.
constexpr double WATCH_BALL_DIST = 18.0;
constexpr double STOP_WATCH_BALL_DIST = 10.0;
// No distance is below this: danger_mark never turns the neck to the ball for that reason.
constexpr double NO_WATCH_BALL_DIST = 0.0;
// Switching and the home cap of the ball-side marks apply only in front of this x.
constexpr double DEEP_X = -40.0;
// Go-to parameters shared by all moves.
constexpr double DASH_SPEED = -1.0;
constexpr int GO_TO_CYCLE = 100;
constexpr double DIR_THR = 12.0;

bool is_mark_position(const rcsc::Vector2D& point)
{
    return point.r() >= NO_MARK_RADIUS;
}

// `point` moved one eighth of the way toward `toward`: the midpoint of the two, then twice
// the midpoint of the result and `point`.
rcsc::Vector2D eighth_toward(const rcsc::Vector2D& point, const rcsc::Vector2D& toward)
{
    rcsc::Vector2D p = (toward + point) / 2.0;
    p = (p + point) / 2.0;
    p = (p + point) / 2.0;
    return p;
}

// The neck after a move: on the ball while an opponent can kick it within `watch_dist`, else
// scanning the whole field (`scan_field`) or looking at the ball or scanning.
void set_move_neck(rcsc::PlayerAgent* agent, double watch_dist, bool scan_field)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.existKickableOpponent() && wm.ball().distFromSelf() < watch_dist) {
        agent->setNeckAction(new rcsc::Neck_TurnToBall());
    } else if (scan_field) {
        agent->setNeckAction(new rcsc::Neck_ScanField());
    } else {
        agent->setNeckAction(new rcsc::Neck_TurnToBallOrScan(-1));
    }
}

// The first opponent to mark, or the centre spot ("no mark") when there is none.
rcsc::Vector2D first_mark(const Defense_MarkMove::Candidates& candidates)
{
    return candidates.empty() ? rcsc::Vector2D(0.0, 0.0) : candidates.front()->pos();
}

bool is_back_number(int unum)
{
    return unum >= 2 && unum <= 5;
}

}  // namespace

bool Defense_MarkMove::tackleOrIntercept(rcsc::PlayerAgent* agent, const char* move_name, double tackle_prob,
                                         double tackle_body_thr)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_defense_mark_move: %s", move_name);
    if (Bhv_BasicTackle(tackle_prob, tackle_body_thr).execute(agent)) {
        return true;
    }

    const rcsc::WorldModel& wm = agent->world();
    const rcsc::InterceptTable& table = wm.interceptTable();
    if (!Bhv_BasicMove::is_intercept_turn(wm.existKickableTeammate(), table.selfReachCycle(),
                                          table.teammateReachCycle(), table.opponentReachCycle())) {
        return false;
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "bhv_defense_mark_move: (execute) intercept");
    Bhv_BasicMove::chase_ball(agent);
    return true;
}

bool Defense_MarkMove::goTo(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, double dist_thr)
{
    const double dash_power = getDashPower(agent, target);
    agent->debugClient().addMessage(" BasicMove%.0f", dash_power);
    agent->debugClient().setTarget(target);
    return rcsc::Body_GoToPoint2009(target, dist_thr, dash_power, DASH_SPEED, GO_TO_CYCLE, true, DIR_THR)
        .execute(agent);
}

bool Defense_MarkMove::basicMove(rcsc::PlayerAgent* agent)
{
    if (tackleOrIntercept(agent, "BasicMove", 0.5, 60.0)) {
        return true;
    }

    const double dist_thr = std::max(1.0, 0.1 * agent->world().ball().distFromSelf());
    if (!goTo(agent, home_pos_, dist_thr)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    set_move_neck(agent, WATCH_BALL_DIST, false);
    return true;
}

bool Defense_MarkMove::mark_move(rcsc::PlayerAgent* agent)
{
    if (tackleOrIntercept(agent, "Bhv_markMove", 0.5, 50.0)) {
        return true;
    }

    const rcsc::Vector2D target = markMoveTarget(agent);
    if (!goTo(agent, target, 0.5)) {
        rcsc::Body_TurnToPoint((target + agent->world().ball().pos()) / 2.0, 2).execute(agent);
    }
    set_move_neck(agent, WATCH_BALL_DIST, true);
    return true;
}

bool Defense_MarkMove::danger_mark(rcsc::PlayerAgent* agent)
{
    return ballSideMove(agent, &Defense_MarkMove::dangerMarkTarget, NO_WATCH_BALL_DIST);
}

bool Defense_MarkMove::Stop_by_mark(rcsc::PlayerAgent* agent)
{
    return ballSideMove(agent, &Defense_MarkMove::stopByMarkTarget, STOP_WATCH_BALL_DIST);
}

bool Defense_MarkMove::ballSideMove(rcsc::PlayerAgent* agent, TargetOf target_of, double watch_dist)
{
    if (tackleOrIntercept(agent, "Bhv_BasicMove", 0.7, 70.0)) {
        return true;
    }

    const rcsc::Vector2D target = (this->*target_of)(agent);
    if (!goTo(agent, target, 1.0)) {
        rcsc::Body_TurnToBall(1).execute(agent);
    }
    set_move_neck(agent, watch_dist, false);
    return true;
}

rcsc::Vector2D Defense_MarkMove::markMoveTarget(rcsc::PlayerAgent* agent)
{
    // The point being marked; kept from cycle to cycle so that a cycle without candidates
    // goes on from the last mark.
    static rcsc::Vector2D my_targrt(0.0, 0.0);

    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D target = home_pos_;

    Candidates candidates;
    get_mark_pos(agent, &candidates);
    if (!candidates.empty()) {
        my_targrt = candidates.front()->pos();
    }

    // A back clearly nearer to the mark takes it; this player passes to the next candidate,
    // twice at most.
    for (std::size_t next = 1; next <= 2; ++next) {
        for (const rcsc::PlayerObject* mate : wm.teammatesFromSelf()) {
            if (!is_back_number(mate->unum())) {
                continue;
            }
            if (wm.self().pos().dist(my_targrt) - 2.0 > mate->pos().dist(my_targrt)) {
                my_targrt = candidates.size() > next ? candidates[next]->pos() : rcsc::Vector2D(0.0, 0.0);
            }
        }
    }

    if (is_mark_position(my_targrt)) {
        target = eighth_toward(my_targrt, rcsc::Vector2D(-50.0, 0.0));
    }
    if (my_targrt.dist(home_pos_) > MAX_MARK_DIST_FROM_HOME) {
        target = home_pos_;
    }

    // Stay in line with the back four: never stand in front of them, and drop to a back
    // that stands behind the target unless the ball is far in front of it.
    for (int unum = 2; unum <= 5; ++unum) {
        const rcsc::PlayerObject* back = wm.teammate(unum);
        if (!back) {
            continue;
        }
        const double b = back->pos().x;
        if (b > target.x - 2.0) {
            target.x = home_pos_.x;
        }
        if (b < target.x + 2.0 && b + 14.0 > wm.ball().pos().x) {
            target.x = b;
        }
    }
    return target;
}

rcsc::Vector2D Defense_MarkMove::ballSideTarget(rcsc::PlayerAgent* agent, const rcsc::Vector2D& mark,
                                                bool cap_to_home)
{
    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D target = home_pos_;
    if (is_mark_position(mark)) {
        target = eighth_toward(mark, wm.ball().pos());
    }
    if (cap_to_home && wm.ball().pos().x > DEEP_X && wm.self().pos().x > DEEP_X
        && target.dist(home_pos_) > MAX_MARK_DIST_FROM_HOME) {
        target = home_pos_;
    }
    return target;
}

rcsc::Vector2D Defense_MarkMove::dangerMarkTarget(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    Candidates candidates;
    get_mark_pos(agent, &candidates);
    rcsc::Vector2D mark = first_mark(candidates);
    std::size_t i = 0;
    if (wm.ball().pos().x > DEEP_X && wm.self().pos().x > DEEP_X) {
        // One teammate nearer to the mark is not enough to leave it: the first only arms the
        // switch, each later one moves the mark down the list.
        bool armed = false;
        for (const rcsc::PlayerObject* mate : wm.teammatesFromSelf()) {
            if (wm.self().pos().dist(mark) - 4.0 > mate->pos().dist(mark) && candidates.size() > i + 1) {
                if (!armed) {
                    armed = true;
                } else {
                    mark = candidates[i + 1]->pos();
                    ++i;
                }
            }
        }
    }
    return ballSideTarget(agent, mark, true);
}

rcsc::Vector2D Defense_MarkMove::stopByMarkTarget(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    Candidates candidates;
    get_mark_pos(agent, &candidates);
    rcsc::Vector2D mark = first_mark(candidates);
    const bool back_in_front = wm.ball().pos().x > DEEP_X && wm.self().pos().x > DEEP_X
                               && is_back_number(wm.self().unum());
    if (back_in_front) {
        // A back leaves a mark that a midfielder 6 to 8 is clearly nearer to.
        std::size_t i = 0;
        for (int pass = 0; pass < 6; ++pass) {
            for (const rcsc::PlayerObject* mate : wm.teammatesFromSelf()) {
                if (mate->unum() < 6 || mate->unum() > 8) {
                    continue;
                }
                if (wm.self().pos().dist(mark) - 2.0 > mate->pos().dist(mark) && candidates.size() > i + 1) {
                    mark = candidates[i + 1]->pos();
                    ++i;
                }
            }
        }
    }
    return ballSideTarget(agent, mark, is_back_number(wm.self().unum()));
}

void Defense_MarkMove::get_mark_pos(rcsc::PlayerAgent* agent, Candidates* out)
{
    const rcsc::WorldModel& wm = agent->world();

    Candidates in_our_half;   // A: x < 0
    Candidates near_goal;     // W: x < 20
    for (const rcsc::PlayerObject* opp : wm.opponentsFromSelf()) {
        if (opp->pos().x < 0.0) {
            in_our_half.push_back(opp);
        }
        if (opp->pos().x < 20.0) {
            near_goal.push_back(opp);
        }
    }
    Candidates near_home = in_our_half;  // U
    std::vector<const rcsc::PlayerObject*> markers;  // T: our players 2 to 7
    for (const rcsc::PlayerObject* mate : wm.teammatesFromSelf()) {
        if (mate->unum() >= 2 && mate->unum() <= 7) {
            markers.push_back(mate);
        }
    }

    // U: farthest from the home position first, so that nearer opponents score more.
    for (std::size_t pass = 0; pass < near_home.size(); ++pass) {
        for (std::size_t j = 0; j + 1 < near_home.size(); ++j) {
            if (near_home[j + 1]->pos().dist(home_pos_) > near_home[j]->pos().dist(home_pos_)) {
                std::swap(near_home[j], near_home[j + 1]);
            }
        }
    }
    // W: farthest from our goal line first; each comparison looks from the goal-line point
    // level with the first of the pair.
    for (std::size_t pass = 0; pass < near_goal.size(); ++pass) {
        for (std::size_t j = 0; j + 1 < near_goal.size(); ++j) {
            const rcsc::Vector2D goal_line(-52.5, near_goal[j]->pos().y);
            if (near_goal[j + 1]->pos().dist(goal_line) > near_goal[j]->pos().dist(goal_line)) {
                std::swap(near_goal[j], near_goal[j + 1]);
            }
        }
    }

    // V: best covered first.
    std::vector<double> coverage(in_our_half.size(), NOT_COVERED);
    for (std::size_t i = 0; i < in_our_half.size(); ++i) {
        for (const rcsc::PlayerObject* mate : markers) {
            coverage[i] = std::min(coverage[i], in_our_half[i]->pos().dist(mate->pos()));
        }
    }
    Candidates by_coverage;
    for (std::size_t pick = 0; pick < in_our_half.size(); ++pick) {
        std::size_t best = in_our_half.size();
        for (std::size_t i = 0; i < in_our_half.size(); ++i) {
            if (coverage[i] <= COVERAGE_LIMIT && (best == in_our_half.size() || coverage[i] < coverage[best])) {
                best = i;
            }
        }
        if (best == in_our_half.size()) {
            continue;
        }
        coverage[best] = NOT_COVERED;
        by_coverage.push_back(in_our_half[best]);
    }

    // Scores by uniform number; an opponent without a usable number cannot be told apart
    // from others and is left out before it could index the table.
    std::array<int, 12> score{};
    for (const Candidates* list : {&near_goal, &near_home, &by_coverage}) {
        for (std::size_t pos = 0; pos < list->size(); ++pos) {
            const int unum = (*list)[pos]->unum();
            if (unum < 1 || unum > 11) {
                continue;
            }
            score[unum] += static_cast<int>(pos);
        }
    }

    for (int pick = 0; pick < 11; ++pick) {
        int best = 0;
        for (int unum = 1; unum <= 11; ++unum) {
            if (score[unum] > 0 && (best == 0 || score[unum] > score[best])) {
                best = unum;
            }
        }
        if (best == 0) {
            continue;
        }
        if (const rcsc::PlayerObject* opp = wm.opponent(best)) {
            out->push_back(opp);
        }
        score[best] = 0;
    }
}

double Defense_MarkMove::getDashPower(rcsc::PlayerAgent* agent, const rcsc::Vector2D& /*point*/)
{
    const rcsc::WorldModel& wm = agent->world();
    const double max_dash = rcsc::ServerParam::i().maxDashPower();
    // The ball goes forward far from our line: no hurry, save stamina.
    if (wm.ball().vel().x > 0.0 && wm.ball().pos().x > wm.defenseLineX() + 20.0) {
        return max_dash / 3.0;
    }
    return max_dash;
}

rcsc::Vector2D Defense_MarkMove::get_mark_pos_defmid(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::WorldModel::PlayerPtrCont& opps = wm.opponentsFromSelf();
    if (opps.empty()) {
        return rcsc::Vector2D(0.0, 0.0);
    }
    const rcsc::PlayerObject* mate6 = wm.teammate(6);
    std::size_t looked_at = 0;
    while (mate6 && looked_at < 2 && looked_at + 1 < opps.size()
           && mate6->pos().dist(opps[looked_at]->pos()) < opps[looked_at]->distFromSelf()) {
        ++looked_at;
    }
    return opps[looked_at]->pos();
}
