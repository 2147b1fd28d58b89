#include "role_offensive_half.h"

#include "area_kick_table.h"

#include "../defence/defense_mark_move.h"
#include "../movement/AdvanceMove.h"
#include "../movement/bhv_basic_move.h"
#include "../movement/bhv_zentorik_escape.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <cmath>

const std::string RoleOffensiveHalf::NAME("OffensiveHalf");

namespace {

// Registers the role under its name for the process's lifetime.
const SoccerRole::Creators::RegHolder s_reg = SoccerRole::creators().autoReg(&RoleOffensiveHalf::create, RoleOffensiveHalf::NAME);

}  // namespace

boost::shared_ptr<SoccerRole> RoleOffensiveHalf::create()
{
    return boost::shared_ptr<SoccerRole>(new RoleOffensiveHalf());
}

void RoleOffensiveHalf::execute(rcsc::PlayerAgent* agent)
{
    if (is_ball_holder(agent->world())) {
        doKick(agent);
    } else {
        doMove(agent);
    }
}

const AreaKickTable& RoleOffensiveHalf::kickTable()
{
    return ATTACKER_KICK_TABLE;
}

void RoleOffensiveHalf::doKick(rcsc::PlayerAgent* agent)
{
    run_area_kick(agent, kickTable());
}

void RoleOffensiveHalf::doMove(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D ball = wm.ball().pos();
    const int unum = wm.self().unum();
    const int self_min = wm.interceptTable().selfReachCycle();
    const int mate_min = wm.interceptTable().teammateReachCycle();
    const int opp_min = wm.interceptTable().opponentReachCycle();

    rcsc::Vector2D home = home_position(wm);
    if (opp_min <= mate_min && opp_min <= self_min) {
        home = pull_back_home(unum, ball, home, wm.defenseLineX());
    }
    const double mate_dist = wm.teammatesFromBall().empty() ? -1.0 : wm.teammatesFromBall().front()->distFromBall();
    home = cross_support_home(unum, ball, home, mate_dist);

    if (go_up(agent)) {
        return;
    }

    switch (Strategy::get_ball_area(wm)) {
    case CrossBlock:
    case DribbleBlock:
    case Stopper:
    case DefMidField:
    case Danger:
        // In our half the half on the ball's side helps the defence.
        if (ball.y * wm.self().pos().y > 0.0) {
            Defense_MarkMove(home).Stop_by_mark(agent);
            return;
        }
        break;
    default:
        break;
    }

    BhvZentorikEscape::escapeFromOpp(agent, &home);
    if (!AdvanceMove(home, false).executeOffensiveHalf(agent)) {
        Bhv_BasicMove(home).execute(agent);
    }
}

rcsc::Vector2D RoleOffensiveHalf::pull_back_home(int unum, const rcsc::Vector2D& ball, const rcsc::Vector2D& home,
                                                 double defense_line_x)
{
    constexpr double MAX_BALL_X = -32.0;
    // Stay this far in front of our defence line so the pull-back does not flatten it.
    constexpr double DEFENSE_LINE_MARGIN = 3.0;

    // Rows by ball x: the first with ball x below `below` applies.
    struct Row {
        double below;
        double shift_x;        // home x minus
        double shift_y_div;    // home y plus ball y / this
        double squeeze_x;      // home x minus
        double squeeze_y_rate; // home y times
    };
    static const Row ROWS[] = {
        {-45.0, 13.0, 6.0, 5.0, 0.85},
        {-40.0, 9.0, 7.5, 3.5, 0.9},
        {-36.0, 6.0, 9.0, 2.0, 0.95},
        {MAX_BALL_X, 4.0, 10.0, 1.0, 0.99},
    };

    if ((unum != 7 && unum != 8) || ball.x >= MAX_BALL_X) {
        return home;
    }

    rcsc::Vector2D result = home;
    if (ball.y != 0.0) {
        // Number 7 stands on the negative-y side, number 8 on the positive: a ball on the
        // other side pulls the half toward it, a ball on its own side squeezes it inward.
        const bool shift = (unum == 7) == (ball.y > 0.0);
        for (const Row& row : ROWS) {
            if (ball.x < row.below) {
                if (shift) {
                    result.x -= row.shift_x;
                    result.y += ball.y / row.shift_y_div;
                } else {
                    result.x -= row.squeeze_x;
                    result.y *= row.squeeze_y_rate;
                }
                break;
            }
        }
    }
    if (defense_line_x + DEFENSE_LINE_MARGIN > result.x) {
        result.x = defense_line_x + DEFENSE_LINE_MARGIN;
    }
    return result;
}

rcsc::Vector2D RoleOffensiveHalf::cross_support_home(int unum, const rcsc::Vector2D& ball, const rcsc::Vector2D& home,
                                                     double mate_dist)
{
    constexpr double MIN_BALL_X = 38.0;
    constexpr double MIN_BALL_ABS_Y = 13.0;
    constexpr double HOLDER_DIST = 2.0;

    if (ball.x <= MIN_BALL_X || std::fabs(ball.y) <= MIN_BALL_ABS_Y || mate_dist < 0.0 || mate_dist >= HOLDER_DIST) {
        return home;
    }
    if ((unum == 8 && ball.y > 0.0) || (unum == 7 && ball.y < 0.0)) {
        // Into the box behind the cross, on the ball's side of the goal.
        return rcsc::Vector2D(ball.x - 8.0, ball.y * 0.75);
    }
    return home;
}
