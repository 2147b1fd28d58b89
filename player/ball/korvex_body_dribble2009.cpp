/*
 * Chooses among three dribbles by how close the nearest opponent is and where it and the ball lie:
 * 8.5 m steps toward the target, a close kick followed by a straight step (status 1), or a
 * reaction to an opponent already at the ball (status 2). The constructor measures the opponent
 * and the ball, stores them in file-scope variables and picks the mode and mood through
 * updateAllDeta. execute then dispatches on those modes and on the shared status flags. A ball
 * hold ends the chain when no branch acted.
 */
#include "korvex_body_dribble2009.h"

#include <rcsc/action/body_dribble.h>
#include <rcsc/action/body_hold_ball.h>
#include <rcsc/action/body_intercept.h>
#include <rcsc/action/body_stop_ball.h>
#include <rcsc/action/body_turn_to_point.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/segment_2d.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace {

// The shared memory of every dribble: kept from one construction (and cycle) to the next.
rcsc::Vector2D oppFirstPos;
rcsc::Vector2D oppNextPos;
double rDist = 0.0;
double rNtDist = 0.0;
int oppNextState = 0;
int ballState = 0;
int nowDribbleMood = 0;
int nextDribbleMood = 0;
bool isInStatus1 = false;
bool isInStatus2 = false;

// Opponent position used when none is known: so far away that every distance test says "far".
const rcsc::Vector2D NO_OPPONENT(-1000.0, 0.0);

// Opponent's next position this close (metres) or closer: it is at the ball (status 2).
constexpr double STATUS2_DIST = 1.7;
// Length of a direct step and of the circles that find a way past the opponent (metres).
constexpr double STEP_DIST = 8.5;
constexpr double SIDESTEP_RADIUS = 9.5;
// Length of a close kick (metres).
constexpr double CLOSE_KICK_DIST = 5.0;

// Status 2 moods {now, next} by the opponent's class (rows 1, 2, 3, then 0 and 4) and the
// ball's class (columns 1, 2, 3, 4); with the ball behind (class 0) nothing changes.
constexpr int STATUS2_MOODS[4][4][2] = {
    {{9, 8}, {1, 1}, {7, 1}, {8, 7}},
    {{1, 1}, {8, 9}, {9, 6}, {6, 1}},
    {{1, 1}, {5, 1}, {9, 6}, {6, 1}},
    {{4, 1}, {1, 1}, {7, 1}, {8, 7}},
};

// The point at `radius` from `center` in direction `dir`, found where a 10 m segment from the
// centre leaves the circle; a radius of 10 m or more finds nothing and the centre is returned.
rcsc::Vector2D circle_point(const rcsc::Vector2D& center, double radius, const rcsc::AngleDeg& dir)
{
    rcsc::Vector2D point = center;
    rcsc::Circle2D(center, radius).intersection(rcsc::Segment2D(center, 10.0, dir), &point, nullptr);
    return point;
}

}  // namespace

Korvex_BodyDribble2009::Korvex_BodyDribble2009(rcsc::PlayerAgent* agent, rcsc::Vector2D target)
    : dribble_target_(target)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // opponentsFromSelf is ordered by distance, so front() is the nearest opponent.
    if (!wm.opponentsFromSelf().empty()) {
        const rcsc::PlayerObject* opp = wm.opponentsFromSelf().front();
        oppFirstPos = opp->pos();
        oppNextPos = opp->pos() + opp->vel();
    } else {
        oppFirstPos = NO_OPPONENT;
        oppNextPos = NO_OPPONENT;
    }
    rDist = self_pos.dist(oppFirstPos);
    rNtDist = self_pos.dist(oppNextPos);
    oppNextState = getOppState(oppNextPos, agent);
    // The ball is classified with the same direction classes as the opponent.
    ballState = getOppState(wm.ball().pos(), agent);

    // The four circle points sit at 0.8 of the kickable area around the player, at fixed angles
    // from the body direction.
    close_radius_ = 0.8 * wm.self().kickableArea();
    const rcsc::AngleDeg body = wm.self().body();
    point_plus60_ = circle_point(self_pos, close_radius_, body + 60.0);
    point_minus60_ = circle_point(self_pos, close_radius_, body - 60.0);
    point_minus135_ = circle_point(self_pos, close_radius_, body - 135.0);
    point_plus135_ = circle_point(self_pos, close_radius_, body + 135.0);

    // mood_ takes whatever updateAllDeta leaves, which can be a mood from an earlier construction
    // when no mode is chosen.
    updateAllDeta(agent);
    mood_ = nowDribbleMood;
}

void Korvex_BodyDribble2009::updateAllDeta(const rcsc::PlayerAgent* agent)
{
    const double k = agent->world().self().kickableArea();

    // Status 2 example: opponent class 2 and ball class 3 select row 1, column 2, giving {9, 6}:
    // now mood 9, next mood 6. Opponent classes 0 and 4 share row 3.
    if (rNtDist <= STATUS2_DIST) {
        status2_mode_ = true;
        direct_mode_ = status1_mode_ = false;
        if (ballState >= 1 && ballState <= 4) {
            const int row = (oppNextState >= 1 && oppNextState <= 3) ? oppNextState - 1 : 3;
            nowDribbleMood = STATUS2_MOODS[row][ballState - 1][0];
            nextDribbleMood = STATUS2_MOODS[row][ballState - 1][1];
        }
        return;
    }

    // Direct example with a kickable area of 1: rDist 4.5 and rNtDist 5.2 give now mood 2; the
    // next mood is 2 because 5.2 >= 4.5 - 1.
    if (rNtDist >= 5.0 * k) {
        direct_mode_ = true;
        status1_mode_ = status2_mode_ = false;
        if (rDist >= 5.0 * k) {
            nowDribbleMood = 1;
            nextDribbleMood = rNtDist > 5.0 * k ? 1 : 2;
        } else if (rDist >= 4.0 * k) {
            nowDribbleMood = 2;
            nextDribbleMood = rNtDist >= rDist - 1.0 ? 2 : 3;
        } else {
            nowDribbleMood = 3;
            nextDribbleMood = 3;
        }
        return;
    }

    // The opponent comes near: only a ball ahead of the player gives a close kick. Otherwise
    // the moods of the last construction stay and no mode is chosen.
    if (rDist < STATUS2_DIST || (ballState != 1 && ballState != 2)) return;

    status1_mode_ = true;
    direct_mode_ = status2_mode_ = false;
    // An opponent in class 1 gives mood 4 and class 2 gives mood 5. Any other class falls back to
    // a direct step, even though status 1 was set a line above.
    if (oppNextState == 1) {
        nowDribbleMood = 4;
        nextDribbleMood = 1;
    } else if (oppNextState == 2) {
        nowDribbleMood = 5;
        nextDribbleMood = 1;
    } else {
        direct_mode_ = true;
        status1_mode_ = status2_mode_ = false;
        nowDribbleMood = 1;
        nextDribbleMood = 2;
    }
}

bool Korvex_BodyDribble2009::execute(rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();

    // Without the ball at the feet, the only move is to go and get it.
    if (!wm.self().isKickable()) {
        return rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
    }
    // With the ball's velocity unknown, its next position cannot be predicted, so the ball is
    // stopped first.
    if (!wm.ball().velValid()) {
        return rcsc::Body_StopBall().execute(agent);
    }
    // A direct dribble that only held the ball or went to intercept returns false, and the status
    // branches and the final hold are tried next.
    if (direct_mode_ && Body_DirectDribble(agent, dribble_target_, mood_)) return true;
    // The status flags outlive the instance that set them: a close kick made by an earlier
    // dribble is followed by the straight step here, whatever mode this one chose.
    if ((status1_mode_ || isInStatus1) && Body_DribbleStatus1(agent, nowDribbleMood)) return true;
    if ((status2_mode_ || isInStatus2) && Body_DribbleStatus2(agent, nowDribbleMood)) return true;
    return rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
}

// A snapshot of the file-scope variables, so they can be read without reaching into this file.
Korvex_BodyDribble2009::Memory Korvex_BodyDribble2009::memory()
{
    Memory m;
    m.opp_first_pos = oppFirstPos;
    m.opp_next_pos = oppNextPos;
    m.r_dist = rDist;
    m.r_nt_dist = rNtDist;
    m.opp_next_state = oppNextState;
    m.ball_state = ballState;
    m.now_mood = nowDribbleMood;
    m.next_mood = nextDribbleMood;
    m.in_status1 = isInStatus1;
    m.in_status2 = isInStatus2;
    return m;
}

void Korvex_BodyDribble2009::resetMemory()
{
    oppFirstPos = rcsc::Vector2D(0.0, 0.0);
    oppNextPos = rcsc::Vector2D(0.0, 0.0);
    rDist = rNtDist = 0.0;
    oppNextState = ballState = 0;
    nowDribbleMood = nextDribbleMood = 0;
    isInStatus1 = isInStatus2 = false;
}

// Directions are measured in field coordinates, not from the body. Shared ends go to the first
// test that matches: 60 degrees gives 1, 0 gives 1, -60 gives 2.
int Korvex_BodyDribble2009::getOppState(const rcsc::Vector2D& point, const rcsc::PlayerAgent* agent)
{
    const double a = angBetween2Point(point, agent->world().self().pos());
    if (0.0 <= a && a <= 60.0) return 1;
    if (60.0 <= a && a <= 135.0) return 4;
    if (-60.0 <= a && a <= 0.0) return 2;
    if (-135.0 <= a && a <= -60.0) return 3;
    return 0;
}

double Korvex_BodyDribble2009::angBetween2Point(const rcsc::Vector2D& a, const rcsc::Vector2D& b)
{
    return (a - b).th().degree();
}

rcsc::Vector2D Korvex_BodyDribble2009::getDribblingPoint(const rcsc::Vector2D& target, const rcsc::PlayerAgent* agent)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();
    // With no opponent known, the far point (-1000, 0) usually falls outside the ±90 degree window
    // toward an attacking target, and the circles below cannot meet.
    const rcsc::Vector2D opp_pos = wm.opponentsFromSelf().empty() ? NO_OPPONENT : wm.opponentsFromSelf().front()->pos();

    const rcsc::AngleDeg target_dir = (target - self_pos).th();
    const double opp_dir = (opp_pos - self_pos).th().degree();
    // Compared as plain numbers: when the bounds wrap past 180 degrees no sidestep is tried.
    const double lower = (target_dir - 90.0).degree();
    const double upper = (target_dir + 90.0).degree();
    if (lower <= opp_dir && opp_dir <= upper) {
        rcsc::Vector2D p1, p2;
        // The two 9.5 m circles meet at points 9.5 m from both the player and the opponent. With
        // the opponent 10 m straight ahead, they lie 5 m ahead and 8.08 m to each side, about 58
        // degrees off the target direction.
        const int n = rcsc::Circle2D(self_pos, SIDESTEP_RADIUS).intersection(rcsc::Circle2D(opp_pos, SIDESTEP_RADIUS), &p1, &p2);
        // A single point means the circles just touch, with the opponent exactly 19 m away.
        if (n == 1) return (p1 - self_pos).setLengthVector(STEP_DIST);
        if (n == 2) {
            // The point nearer the target wins; on a tie, p1 is kept.
            const rcsc::Vector2D& best = p2.dist(target) < p1.dist(target) ? p2 : p1;
            return (best - self_pos).setLengthVector(STEP_DIST);
        }
    }
    // Taken when the opponent is outside the window or the circles do not meet.
    return rcsc::Vector2D::polar2vector(STEP_DIST, target_dir);
}

int Korvex_BodyDribble2009::sign(double x)
{
    // Zero counts as negative. The clamps below only call this with values whose magnitude is past
    // the limit, so those values are never zero.
    return x > 0.0 ? 1 : -1;
}

bool Korvex_BodyDribble2009::Body_DirectDribble(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, DribbleT mood)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::ServerParam& sp = rcsc::ServerParam::i();
    const rcsc::Vector2D self_pos = wm.self().pos();

    const rcsc::Vector2D step = getDribblingPoint(target, agent);
    // When the step points more than 20 degrees off the body, the player turns, toward the dribble
    // target and not toward the step. If the turn queues nothing, the player holds the ball and
    // reports false.
    if ((step.th() - wm.self().body()).abs() > 20.0) {
        if (rcsc::Body_TurnToPoint(dribble_target_, 1).execute(agent)) return true;
        rcsc::Body_HoldBall2008(false, rcsc::Vector2D(0.0, 0.0), rcsc::Vector2D::INVALIDATED).execute(agent);
        return false;
    }

    rcsc::Vector2D dribble_point = self_pos + step;
    // The dribble point is kept inside |y| <= 31 and |x| <= 49.5.
    if (std::fabs(dribble_point.y) > 31.0) dribble_point.y = sign(dribble_point.y) * 31.0;
    if (std::fabs(dribble_point.x) > 49.5) dribble_point.x = sign(dribble_point.x) * 49.5;

    // The margin tightens as the opponent nears. With a kickable area of 1 and mood 1, a ball
    // whose next position is 1.35 m away is still dribbled; at 1.4 m the player intercepts.
    const double margin = mood == 1 ? 0.4 : mood == 2 ? 0.3 : 0.2;
    const rcsc::Vector2D ball_next = wm.ball().pos() + wm.ball().vel();
    if (self_pos.dist(ball_next) >= wm.self().kickableArea() + margin) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        return false;
    }
    // Two dashes follow the kick, carrying the player after the ball.
    rcsc::Body_Dribble2008(dribble_point, 1.0, sp.maxDashPower(), 2, true).execute(agent);
    return true;
}

bool Korvex_BodyDribble2009::Body_KickBallCloseToBody(rcsc::PlayerAgent* agent, DribbleT mood)
{
    const rcsc::WorldModel& wm = agent->world();
    const rcsc::Vector2D self_pos = wm.self().pos();

    // Here the test uses the bare kickable area, with no margin.
    if (self_pos.dist(wm.ball().pos() + wm.ball().vel()) > wm.self().kickableArea()) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        return true;
    }

    rcsc::AngleDeg dir;
    // Moods 4 to 7 kick at fixed field directions of ±70 degrees. Moods 8 and 9 aim 135 degrees
    // behind the body on either side, and any other mood aims 60 degrees left of the body.
    switch (mood) {
    case 4: dir = -70.0; break;
    case 5:
    case 6: dir = 70.0; break;
    case 7: dir = -70.0; break;
    case 8: dir = (point_minus135_ - self_pos).th(); break;
    case 9: dir = (point_plus135_ - self_pos).th(); break;
    default: dir = (point_plus60_ - self_pos).th(); break;
    }
    const rcsc::Vector2D kick_point = self_pos + rcsc::Vector2D::polar2vector(CLOSE_KICK_DIST, dir);
    // One dash only, so the player stays near the pushed ball.
    rcsc::Body_Dribble2008(kick_point, 1.0, rcsc::ServerParam::i().maxDashPower(), 1, true).execute(agent);
    return true;
}

bool Korvex_BodyDribble2009::Body_DribbleStatus1(rcsc::PlayerAgent* agent, DribbleT mood)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.self().pos().dist(wm.ball().pos() + wm.ball().vel()) > wm.self().kickableArea()) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        return true;
    }
    // Calls alternate through the shared flag: a close kick sets it, and the next call takes a
    // straight step with mood 3, the tightest 0.2 m margin, then clears it. The step's own result
    // is not passed on.
    if (isInStatus1) {
        Body_DirectDribble(agent, dribble_target_, 3);
        isInStatus1 = false;
    } else {
        Body_KickBallCloseToBody(agent, mood);
        isInStatus1 = true;
    }
    return true;
}

bool Korvex_BodyDribble2009::Body_DribbleStatus2(rcsc::PlayerAgent* agent, DribbleT mood)
{
    const rcsc::WorldModel& wm = agent->world();
    if (wm.self().pos().dist(wm.ball().pos() + wm.ball().vel()) > wm.self().kickableArea()) {
        rcsc::Body_Intercept2009(true, rcsc::Vector2D::INVALIDATED).execute(agent);
        return true;
    }
    // Unlike status 1, the flag is set only when the next mood is 1, so the other moods keep
    // making close kicks on later calls.
    if (isInStatus2) {
        Body_DirectDribble(agent, dribble_target_, 3);
        isInStatus2 = false;
    } else {
        // Only a push that leaves the way ahead free (next mood 1) is followed by a straight step.
        isInStatus2 = nextDribbleMood == 1;
        Body_KickBallCloseToBody(agent, mood);
    }
    return true;
}

// The agent is not looked at.
bool isMemoryRight(const rcsc::PlayerAgent* /*agent*/)
{
    return true;
}
