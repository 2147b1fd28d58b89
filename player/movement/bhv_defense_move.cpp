#include "bhv_defense_move.h"

#include "../defence/bhv_zentorik_block.h"
#include "../defence/defense_mark_move.h"
#include "../strategy.h"

#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

namespace {

// The home shift of the wide areas (metres back and toward the long axis).
constexpr double HOME_SHIFT = 3.0;

// A ball between these x rolling forward is leaving our box: hold the home position.
bool ball_leaves_our_box(const rcsc::WorldModel& wm)
{
    const double ball_x = wm.ball().pos().x;
    return ball_x > -48.0 && ball_x < -40.0 && wm.ball().vel().x > 0.0;
}

// The wide areas' plan: the home shifted back and inward (a home on the axis goes to +y).
Bhv_DefenseMove::Plan wide_plan(const rcsc::WorldModel& wm, const rcsc::Vector2D& home, bool block_again)
{
    rcsc::Vector2D shifted(home.x - HOME_SHIFT, home.y > 0.0 ? home.y - HOME_SHIFT : home.y + HOME_SHIFT);
    Bhv_DefenseMove::Move move = Bhv_DefenseMove::BASIC_MOVE;
    if (!ball_leaves_our_box(wm) && (wm.self().unum() == 2 || wm.self().unum() == 3)) {
        move = Bhv_DefenseMove::MARK_MOVE;
    }
    return Bhv_DefenseMove::Plan{block_again, move, shifted};
}

}  // namespace

Bhv_DefenseMove::Plan Bhv_DefenseMove::plan(const rcsc::WorldModel& wm, int area, const rcsc::Vector2D& home)
{
    const double ball_x = wm.ball().pos().x;
    switch (area) {
    case CrossBlock:
        if (ball_x < -40.0 && wm.self().pos().x < -40.0 && wm.ball().pos().absY() > 14.0) {
            return Plan{false, DANGER_MARK, home};
        }
        return Plan{false, BASIC_MOVE, home};
    case DribbleBlock:
        return wide_plan(wm, home, false);
    case DribbleAttack:
    case Cross:
    case OffMidField:
        if (ball_x < 30.0) {
            return Plan{false, MARK_MOVE, home};
        }
        return wide_plan(wm, home, true);
    case Stopper:
    case DefMidField:
        return Plan{false, ball_leaves_our_box(wm) ? BASIC_MOVE : MARK_MOVE, home};
    default:
        // ShootChance, Danger.
        return Plan{false, BASIC_MOVE, home};
    }
}

bool Bhv_DefenseMove::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    rcsc::Vector2D home = Strategy::i().getPosition(wm.self().unum());
    if (!home.isValid()) {
        home.assign(0.0, 0.0);
    }
    const int area = Strategy::get_ball_area(wm);

    if (Bhv_ZentorikBlock().execute(agent)) {
        return true;
    }
    const Plan p = plan(wm, area, home);
    if (p.block_again && Bhv_ZentorikBlock().execute(agent)) {
        return true;
    }

    Defense_MarkMove mark(p.home);
    switch (p.move) {
    case MARK_MOVE:
        return mark.mark_move(agent);
    case DANGER_MARK:
        return mark.danger_mark(agent);
    default:
        return mark.basicMove(agent);
    }
}
