#include "neck_goalie_turn_neck.h"

#include <rcsc/action/neck_scan_field.h>
#include <rcsc/action/neck_turn_to_ball.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/common/logger.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace {

/// |ball.y| beyond which a freshly seen ball leaves the goalie time to scan the field.
constexpr double SCAN_BALL_ABS_Y = 15.0;

}  // namespace

bool Neck_GoalieTurnNeck::execute(rcsc::PlayerAgent* agent)
{
    rcsc::dlog.addText(rcsc::Logger::TEAM, "neck_goalie_turn_neck: Neck_GoalieTurnNeck");

    const rcsc::BallObject& ball = agent->world().ball();

    // With the ball in the opponents' half the centre spot shows most of the field
    // between the ball and our goal.
    if (ball.pos().x > 0.0) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "neck_goalie_turn_neck: ball is their side");
        return rcsc::Neck_TurnToPoint(rcsc::Vector2D(0.0, 0.0)).execute(agent);
    }

    if (ball.posCount() == 0 && std::fabs(ball.pos().y) > SCAN_BALL_ABS_Y) {
        rcsc::dlog.addText(rcsc::Logger::TEAM, "neck_goalie_turn_neck: field scan");
        return rcsc::Neck_ScanField().execute(agent);
    }

    rcsc::dlog.addText(rcsc::Logger::TEAM, "neck_goalie_turn_neck: neck to ball");
    return rcsc::Neck_TurnToBall().execute(agent);
}
