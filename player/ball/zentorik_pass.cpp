/*
 * Plans passes for the ball holder by building candidate receive points for each eligible
 * teammate, filtering them with opponent-reach tests, then scoring and sorting them. search clears
 * the shared static cache S_cached_pass_route and calls the create functions, which verify each
 * candidate and append the survivors with a one-step-kick flag; evaluate_routes then scores them
 * and sort puts the best first. best_pass relies on that order: it reads the cache front right
 * after a search, kicks toward it and announces a pass message. Every search overwrites the cache,
 * so the front holds only until the next call.
 */
#include "zentorik_pass.h"

#include <rcsc/action/body_kick_one_step.h>
#include <rcsc/action/body_smart_kick.h>
#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/common/logger.h>
#include <rcsc/geom/circle_2d.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/geom/soccer_math.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/message/say_messages.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_object.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>
#include <iostream>

using rcsc::AngleDeg;
using rcsc::ServerParam;
using rcsc::Vector2D;

// Shared by every planner call in the process and cleared at the start of each search, so it holds
// only the last search's candidates.
std::vector<Zentorik::Pass> Zentorik::S_cached_pass_route;

namespace {

// A value derived from the server parameters. It is computed again whenever the
// parameters changed since the last use, so a planner asked before the server's
// parameters arrived does not keep the protocol defaults for the rest of the match;
// after their arrival it is computed once.
template <class T>
class ParamLatch {
public:
    template <class Make>
    const T& get(Make make)
    {
        const ServerParam& sp = ServerParam::i();
        if (revision_ != sp.revision()) {
            value_ = make(sp);
            revision_ = sp.revision();
        }
        return value_;
    }

private:
    int revision_ = -1;
    T value_{};
};

// Below this ball distance (metres) a lead pass has no circle to walk on.
constexpr double MIN_LEAD_PASS_DIST = 1.0e-6;

// True only when the first pass request in memory came from this receiver within the last three
// cycles: at cycle 100, request times 98 to 100 count and 97 does not.
bool is_requested(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver)
{
    const auto& memory = world.audioMemory();
    if (!memory) {
        return false;
    }
    return memory->passRequestTime().cycle() > world.time().cycle() - 3 && !memory->passRequest().empty()
           && memory->passRequest().front().sender_ == receiver->unum();
}

// Where the receiver will be: its position plus its velocity spread over k cycles.
Vector2D predicted_position(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver, int k)
{
    Vector2D pos = receiver->pos();
    // With a velocity seen within two cycles, the position moves by vel / decay per cycle, k
    // times; otherwise the last position is used unchanged.
    if (receiver->velCount() <= 2) {
        const rcsc::PlayerType* type = world.teammatePlayerType(receiver->unum());
        pos += receiver->vel() / type->playerDecay() * static_cast<double>(k);
    }
    return pos;
}

double first_speed_of(double end_speed, double dist)
{
    // The first ball speed at which the decaying ball still moves at end_speed after covering
    // dist; a higher end speed needs a harder kick.
    return rcsc::calc_first_term_geom_series_last(end_speed, dist, ServerParam::i().ballDecay());
}

double ball_cycles(double speed, double dist)
{
    // The number of cycles a ball starting at speed needs to cover dist under ball decay.
    return rcsc::calc_length_geom_series(speed, dist, ServerParam::i().ballDecay());
}

// The crossing test: can `opp` step into the ball's path before the ball passes it?
// `adjust` changes the opponent's cycles; true when the opponent takes the ball.
template <class Adjust>
bool crossing_takes_ball(const rcsc::WorldModel& world, const rcsc::PlayerObject* opp, double first_speed,
                         const AngleDeg& dir, double ball_move_dist, bool with_velocity, double factor,
                         double extra_dash, Adjust adjust)
{
    const ServerParam& sp = ServerParam::i();
    // Moves the opponent into a frame that starts where the ball is after its first cycle and is
    // rotated so +x points along the kick: rel.x is how far along the path it stands, rel.y how
    // far to the side.
    Vector2D rel = opp->pos();
    if (with_velocity) {
        rel += opp->vel();
    }
    rel -= world.ball().pos();
    rel -= Vector2D::polar2vector(first_speed, dir);
    rel.rotate(-dir);
    // Only opponents beside the rest of the path, between the first step and the receive distance,
    // can cross it.
    if (!(rel.x > 0.0 && rel.x < ball_move_dist)) {
        return false;
    }
    const double ball_cycle = ball_cycles(first_speed * sp.ballDecay(), rel.x);
    // The sideways distance the opponent must dash, less the kickable area, 0.2 m and 2 cm per
    // metre from the kicker. With a fresh velocity (count at most 1), it also loses what the
    // velocity's along-path component carries over ball_cycle cycles, summed geometrically with
    // the player decay.
    double dash = rel.absY() - sp.defaultKickableArea() - 0.2 - 0.02 * opp->distFromSelf();
    if (opp->velCount() <= 1) {
        const double v = opp->vel().rotatedVector(-dir).x;
        const double pd = opp->playerTypePtr()->playerDecay();
        dash -= v * (1.0 - std::pow(pd, ball_cycle)) / (1.0 - pd);
    }
    dash += extra_dash;
    // The opponent already reaches the path without dashing.
    if (dash < 0.0) {
        return true;
    }
    const double opp_cycles = opp->playerTypePtr()->cyclesToReachDistance(dash) + adjust(opp);
    // The opponent wins when the scaled ball cycles plus half a cycle exceed its own: with factor
    // 1.02 and 6 ball cycles that is 6.62, so an opponent needing 6 cycles takes the ball. A
    // negative ball count also counts as taken.
    return ball_cycle < 0.0 || factor * ball_cycle + 0.5 > opp_cycles;
}

// The through and lead passes' crossing adjustment of an opponent's cycles.
double turn_and_count_adjust(const rcsc::PlayerObject* opp, const Vector2D& point)
{
    double adjust = 0.0;
    // One extra cycle goes to an opponent whose body, seen within three cycles, points more than
    // 95 degrees away from the point. Up to five cycles come off for a stale position: body away
    // and posCount 3 give 1 - 3 = -2.
    if (opp->bodyCount() <= 3 && ((point - opp->pos()).th() - opp->body()).abs() > 95.0) {
        adjust += 1.0;
    }
    return adjust - rcsc::bound(0, opp->posCount(), 5);
}

void append(const rcsc::WorldModel& world, Zentorik::PassType type, const rcsc::AbstractPlayerObject* receiver,
            const Vector2D& point, double first_speed, const AngleDeg& dir, bool requested)
{
    // Each candidate records whether one kick can give the ball its first speed in its direction,
    // which earns a scoring bonus later.
    Zentorik::S_cached_pass_route.emplace_back(type, receiver, point, first_speed,
                                               Zentorik::can_kick_by_one_step(world, first_speed, dir), requested);
}

const char* kind_text(Zentorik::PassType type)
{
    switch (type) {
    case Zentorik::PASS_THROUGH: return "   thtough   \n";
    case Zentorik::PASS_DIRECT: return "   direct   \n";
    default: return "    lead    \n";
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::optional<Vector2D> Zentorik::get_best_pass(const rcsc::WorldModel& world, PassType type, bool relaxed)
{
    return search(world, nullptr, type, relaxed);
}

std::optional<Vector2D> Zentorik::get_best_pass(const rcsc::WorldModel& world, const rcsc::Region2D& region,
                                                PassType type, bool relaxed)
{
    // Runs the same search over teammates whose positions lie in region; for PASS_THROUGH it also
    // leaves out the kicker's own runs.
    return search(world, &region, type, relaxed);
}

std::optional<Vector2D> Zentorik::search(const rcsc::WorldModel& world, const rcsc::Region2D* region, PassType type,
                                         bool relaxed)
{
    // The cache is cleared first, so an empty result leaves it empty and best_pass never reuses an
    // older pass.
    S_cached_pass_route.clear();
    const double offside_x = world.offsideLineX();
    const double min_x = world.ball().pos().x - 20.0;

    for (const rcsc::PlayerObject* mate : world.teammatesFromSelf()) {
        // Eligible receivers: field players numbered 2 to 11, seen within three cycles, not
        // ghosts, with valid positions, not beyond the offside line and at most 20 m behind the
        // ball.
        if (mate->goalie() || mate->unum() < 2 || mate->unum() > 11 || mate->posCount() > 3 || mate->isGhost()
            || !mate->posValid() || mate->pos().x > offside_x || mate->pos().x < min_x) {
            continue;
        }
        if (region && !region->contains(mate->pos())) {
            continue;
        }
        switch (type) {
        case PASS_DIRECT: create_direct_pass(world, mate, relaxed); break;
        case PASS_LEAD: create_lead_pass(world, mate, relaxed); break;
        case PASS_THROUGH:
            create_through_pass(world, mate, relaxed);
            if (!region) {
                // The kicker's own runs, once per eligible teammate (repeats included).
                create_through_pass(world, &world.self(), relaxed);
            }
            break;
        case PASS_ALL:
            // PASS_ALL builds through, lead and direct candidates in that order for each teammate;
            // the stable sort keeps this order among equal scores.
            create_through_pass(world, mate, relaxed);
            create_lead_pass(world, mate, relaxed);
            create_direct_pass(world, mate, relaxed);
            break;
        default: break;
        }
    }

    if (S_cached_pass_route.empty()) {
        return std::nullopt;
    }
    // Scoring must come before sorting, since sort orders by score_ alone.
    evaluate_routes(world);
    sort(world);
    // A copy: the cache is refilled by the next search, which callers often start at once.
    return S_cached_pass_route.front().receive_point_;
}

// ---------------------------------------------------------------------------------------------

bool Zentorik::best_pass(rcsc::PlayerAgent* agent, PassType type, bool relaxed)
{
    const rcsc::WorldModel& wm = agent->world();
    const ServerParam& sp = ServerParam::i();

    // The area runs from 2 m outside the penalty area to the goal line and is 3 m narrower than
    // the penalty area on each side.
    const rcsc::Rect2D area(Vector2D(sp.pitchHalfLength() - sp.penaltyAreaLength() - 2.0, 3.0 - sp.penaltyAreaHalfWidth()),
                            Vector2D(sp.pitchHalfLength(), sp.penaltyAreaHalfWidth() - 3.0));
    // With a teammate in the area, a failed normal search is followed by a relaxed search limited
    // to the area. Either success leaves its result at the cache front, which the kick below uses.
    if (wm.existTeammateIn(area, 10, false)) {
        if (!get_best_pass(wm, type, relaxed) && !get_best_pass(wm, area, type, true)) {
            return false;
        }
    } else if (!get_best_pass(wm, type, relaxed)) {
        return false;
    }

    const Pass pass = S_cached_pass_route.front();
    // Without a kickable ball nothing is kicked, although the search has already refilled the
    // cache.
    if (!wm.self().isKickable() || !pass.receiver_) {
        return false;
    }

    // How far beyond the receive point the announced point lies: 0.7 m for direct passes, 1 m for
    // the others.
    const double offset = pass.type_ == PASS_DIRECT ? 0.7 : 1.0;
    std::cout << wm.self().unum() << "-->" << pass.receiver_->unum() << kind_text(pass.type_) << std::flush;
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(pass.receive_point_));

    bool kicked = false;
    // A goalie kicks in one step. Others let the smart kick use up to three steps in play-on and
    // goal kicks and one step in other modes, accepting a speed down to 96% of the planned first
    // speed.
    if (wm.self().goalie()) {
        kicked = rcsc::Body_KickOneStep(pass.receive_point_, pass.first_speed_, false).execute(agent);
    } else {
        const rcsc::GameMode::Type mode = wm.gameMode().type();
        const int steps = (mode == rcsc::GameMode::PlayOn || mode == rcsc::GameMode::GoalKick_) ? 3 : 1;
        kicked = rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, pass.first_speed_ * 0.96, steps)
                     .execute(agent);
    }
    rcsc::dlog.addText(rcsc::Logger::TEAM, "zentorik_pass: best_pass type %d to %d (%.2f %.2f) speed %.3f score %.2f %s",
                       static_cast<int>(pass.type_), pass.receiver_->unum(), pass.receive_point_.x,
                       pass.receive_point_.y, pass.first_speed_, pass.score_, kicked ? "kicked" : "kick failed");
    if (!kicked) {
        return false;
    }
    // A through pass to the kicker itself names the kicker as receiver: teammates that hear
    // it learn where the ball goes, and the kicker runs after it anyway.
    const Vector2D told = pass.receive_point_ + (pass.receive_point_ - wm.ball().pos()).setLengthVector(offset);
    agent->addSayMessage(new rcsc::PassMessage(pass.receiver_->unum(), told, agent->effector().queuedNextBallPos(),
                                               agent->effector().queuedNextBallVel()));
    return true;
}

bool Zentorik::best_pass(rcsc::PlayerAgent* agent, const rcsc::Region2D& region, PassType type, bool relaxed)
{
    const rcsc::WorldModel& wm = agent->world();
    // Kickability is checked before the search here, so the cache stays untouched when the ball is
    // not kickable.
    if (!wm.self().isKickable()) {
        return false;
    }
    if (!get_best_pass(wm, region, type, relaxed)) {
        return false;
    }
    const Pass pass = S_cached_pass_route.front();
    agent->setNeckAction(new rcsc::Neck_TurnToPoint(pass.receive_point_));

    // Told-point offsets here: 0.4 m for lead, 0.7 m for direct and 1 m for through passes.
    double offset = 0.4;
    if (pass.type_ == PASS_THROUGH) {
        std::cout << "   thtough   \n" << std::flush;
        offset = 1.0;
    } else if (pass.type_ == PASS_DIRECT) {
        std::cout << "   direct   \n" << std::flush;
        offset = 0.7;
    } else {
        std::cout << "     lead     \n" << std::flush;
    }

    bool kicked = false;
    // Here the one-step kick is chosen by uniform number 1 rather than by the goalie flag.
    if (wm.self().unum() == 1) {
        kicked = rcsc::Body_KickOneStep(pass.receive_point_, pass.first_speed_, false).execute(agent);
    } else {
        const rcsc::GameMode::Type mode = wm.gameMode().type();
        const int steps = (mode == rcsc::GameMode::PlayOn || mode == rcsc::GameMode::GoalKick_) ? 3 : 1;
        kicked = rcsc::Body_SmartKick(pass.receive_point_, pass.first_speed_, pass.first_speed_ * 0.96, steps)
                     .execute(agent);
    }
    if (!kicked) {
        return false;
    }
    const Vector2D told = pass.receive_point_ + (pass.receive_point_ - wm.ball().pos()).setLengthVector(offset);
    agent->addSayMessage(new rcsc::PassMessage(pass.receiver_->unum(), told, agent->effector().queuedNextBallPos(),
                                               agent->effector().queuedNextBallVel()));
    return true;
}

// ---------------------------------------------------------------------------------------------

void Zentorik::create_direct_pass(const rcsc::WorldModel& world, const rcsc::PlayerObject* receiver, bool relaxed)
{
    static ParamLatch<double> MAX_DIRECT_PASS_DIST;
    // The longest direct pass is 80% of the distance a ball kicked at maximum speed rolls before
    // it stops.
    const double max_dist = MAX_DIRECT_PASS_DIST.get(
        [](const ServerParam& sp) { return 0.8 * rcsc::inertia_final_distance(sp.ballSpeedMax(), sp.ballDecay()); });

    const ServerParam& sp = ServerParam::i();
    const rcsc::SelfObject& self = world.self();
    const Vector2D& pos = receiver->pos();

    // A receiver within 3 m of a touch line or goal line gets no direct pass.
    if (pos.absX() > sp.pitchHalfLength() - 3.0 || pos.absY() > sp.pitchHalfWidth() - 3.0) {
        return;
    }
    const double dist_from_kicker = pos.dist(self.pos());
    if (dist_from_kicker > max_dist || (!relaxed && dist_from_kicker < 6.0)) {
        return;
    }

    // Finds the opponent nearest the receiver with a count of at most 15; opp_dist stays 200 when
    // there is none.
    double opp_dist = 200.0;
    const rcsc::PlayerObject* nearest = world.getOpponentNearestTo(pos, 15, &opp_dist);

    // Unrelaxed, a receiver that is not 5 m ahead of the kicker needs one reason to be kept. It is
    // free and far up the pitch, or its body is within 40 degrees of the kicker-to-receiver line,
    // or it stands 10 m beyond the defense line in the opponent half. It may also half face that
    // line with a fresh position, or be freshly seen with 12 m free.
    if (!relaxed && pos.x < self.pos().x + 5.0) {
        const double body_diff = (receiver->body() - (pos - self.pos()).th()).abs();
        const bool far_ahead = (!nearest || opp_dist > 12.0) && receiver->posCount() <= 2 && pos.x > self.pos().x - 10.0
                               && pos.x > 40.0;
        const bool facing = body_diff < 40.0 || (pos.x > world.defenseLineX() + 10.0 && pos.x > 0.0);
        const bool half_facing = body_diff < 100.0 && receiver->posCount() <= 2 && pos.x > -20.0 && opp_dist > 3.0;
        const bool seen_free = receiver->seenPosCount() <= 2 && pos.x > -30.0 && opp_dist > 12.0;
        if (!(far_ahead || facing || half_facing || seen_free)) {
            return;
        }
    }
    // In the deep own half (x < -20) the receiver must be 13 m ahead of the kicker, or 5 m ahead
    // out wide (|y| > 20) and within 20 m across of the kicker.
    if (pos.x < -20.0) {
        const bool ok = pos.x > self.pos().x + 13.0
                        || (pos.x > self.pos().x + 5.0 && pos.absY() > 20.0 && std::fabs(pos.y - self.pos().y) < 20.0);
        if (!ok) {
            return;
        }
    }

    // k is 1 for a velocity seen this cycle, otherwise 2.
    const int k = std::min(std::max(1, receiver->velCount()), 2);
    const Vector2D target = predicted_position(world, receiver, k);
    const Vector2D& ball = world.ball().pos();
    const double ball_move_dist = (target - ball).r();
    const AngleDeg ball_move_angle = (target - ball).th();

    // The end speed starts at 1.8, or at the ball speed maximum when relaxed. It drops by 0.075
    // until the needed first speed is below the maximum or the end speed reaches 0.8; a pass still
    // too fast is dropped.
    double end_speed = relaxed ? sp.ballSpeedMax() : 1.8;
    double first = 0.0;
    do {
        first = first_speed_of(end_speed, ball_move_dist);
        if (first < sp.ballSpeedMax()) {
            break;
        }
        end_speed -= 0.075;
    } while (end_speed > 0.8);
    if (first > sp.ballSpeedMax()) {
        return;
    }

    const bool requested = is_requested(world, receiver);
    if (verify_direct_pass(world, receiver, target, ball_move_dist, ball_move_angle, first, relaxed)) {
        append(world, PASS_DIRECT, receiver, target, first, ball_move_angle, requested);
    }

    if (ball_move_dist >= 10.0) {
        // Passes of 10 m or more also try two points at the same distance, turned by the angle
        // whose arc equals the kickable area. At 20 m that is the kickable area times about 2.86
        // degrees per metre. Both points are kicked at the first speed times ball decay.
        const double delta = sp.defaultKickableArea() / (2.0 * M_PI * ball_move_dist) * 360.0;
        const double side_speed = first * sp.ballDecay();
        for (const double sign : {1.0, -1.0}) {
            const AngleDeg dir = ball_move_angle + sign * delta;
            const Vector2D point = ball + Vector2D::polar2vector(ball_move_dist, dir);
            if (verify_direct_pass(world, receiver, point, ball_move_dist, dir, side_speed, relaxed)) {
                append(world, PASS_DIRECT, receiver, point, side_speed, dir, requested);
            }
        }
    }
}

void Zentorik::create_lead_pass(const rcsc::WorldModel& world, const rcsc::PlayerObject* receiver, bool relaxed)
{
    static ParamLatch<double> MAX_LEAD_PASS_DIST;
    // A lead pass reaches at most 70% of the full-speed rolling distance.
    const double max_dist = MAX_LEAD_PASS_DIST.get(
        [](const ServerParam& sp) { return 0.7 * rcsc::inertia_final_distance(sp.ballSpeedMax(), sp.ballDecay()); });

    const ServerParam& sp = ServerParam::i();
    const rcsc::SelfObject& self = world.self();
    const double dist_from_kicker = receiver->pos().dist(self.pos());
    // Only when the kicker is at x >= 10, and only to receivers between 3 m and that maximum away.
    if (self.pos().x < 10.0 || dist_from_kicker > max_dist || dist_from_kicker < 3.0) {
        return;
    }

    const int k = std::min(receiver->velCount() + 1, 2);
    const Vector2D target = predicted_position(world, receiver, k);
    // A predicted position 15 m behind the kicker with x < 15, or deep (x < -10) and more than 20
    // m across from the kicker, is dropped.
    if ((target.x < self.pos().x - 15.0 && target.x < 15.0)
        || (target.x < -10.0 && std::fabs(target.y - self.pos().y) > 20.0)) {
        return;
    }

    const Vector2D& ball = world.ball().pos();
    const double dist = (target - ball).r();
    if (dist < MIN_LEAD_PASS_DIST) {
        // No circle around the ball to place a lead point on (and no finite angle step).
        return;
    }
    const AngleDeg angle = (target - ball).th();
    const double circumference = 2.0 * M_PI * dist;
    // The angular step is at least 5 degrees, or the angle of a 2 m arc. At 10 m it is 11.5
    // degrees, leaving one offset below 16; at 30 m it is 5, giving offsets 5, 10 and 15. At most
    // five offsets are tried, each on both sides of the receiver's direction.
    const double step = std::max(5.0, 2.0 / circumference * 360.0);
    const rcsc::PlayerType* type = world.teammatePlayerType(receiver->unum());
    const bool requested = is_requested(world, receiver);

    int count = 0;
    for (double offset = step; offset < 16.0 && count < 5; offset += step, ++count) {
        // The receiver's run is the arc length of one angular step, the same for every offset.
        const int receiver_cycles = type->cyclesToReachDistance(step / 360.0 * circumference);

        // The end speed starts at the receiver's top speed and drops in 0.1 steps down to 0.5
        // while the needed first speed is not below the maximum; an offset whose first speed stays
        // above the maximum is skipped.
        double end_speed = type->realSpeedMax();
        double first = 0.0;
        double ball_steps = 0.0;
        do {
            first = first_speed_of(end_speed, dist);
            if (first < sp.ballSpeedMax()) {
                break;
            }
            ball_steps = ball_cycles(first, dist);
            if (ball_steps > receiver_cycles + 3.5) {
                break;
            }
            end_speed -= 0.1;
        } while (end_speed > 0.5);
        if (first > sp.ballSpeedMax()) {
            continue;
        }

        for (const double sign : {-1.0, 1.0}) {
            const AngleDeg dir = angle + sign * offset;
            int max_count = 0;
            int ave_count = 0;
            world.dirRangeCount(dir, 20.0, &max_count, nullptr, &ave_count);
            // Skips directions whose 20-degree view range has a maximum count over 9 or an average
            // over 3.
            if (max_count > 9 || ave_count > 3) {
                continue;
            }
            const Vector2D point = ball + Vector2D::polar2vector(dist, dir);
            // Lead points must not fall back. In the own half they may not lie behind the kicker
            // or 3 m behind the target, and nowhere 6 m behind the target. Below x = -10 they must
            // be 10 m beyond the defense line and either 5 m ahead of the kicker within 20 m
            // across or 20 m beyond that line.
            if (point.x < 0.0 && point.x < self.pos().x) continue;
            if (point.x < 0.0 && point.x < target.x - 3.0) continue;
            if (point.x < target.x - 6.0) continue;
            if (point.x < -10.0) {
                if (point.x < world.defenseLineX() + 10.0) continue;
                const double dy = std::fabs(point.y - self.pos().y);
                const bool ok = (point.x > self.pos().x + 20.0 && dy < 20.0) || (point.x > self.pos().x + 5.0 && dy < 20.0)
                                || point.x > world.defenseLineX() + 20.0;
                if (!ok) continue;
            }
            if (verify_lead_pass(world, receiver, target, point, dist, dir, first, ball_steps, relaxed)) {
                append(world, PASS_LEAD, receiver, point, first, dir, requested);
            }
        }
    }
}

void Zentorik::create_through_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                   bool relaxed)
{
    static ParamLatch<double> MAX_THROUGH_PASS_DIST;
    // A through pass reaches at most 90% of the full-speed rolling distance.
    const double max_dist = MAX_THROUGH_PASS_DIST.get(
        [](const ServerParam& sp) { return 0.9 * rcsc::inertia_final_distance(sp.ballSpeedMax(), sp.ballDecay()); });
    static const AngleDeg S_min_angle = -20.0;
    static const AngleDeg S_max_angle = 20.0;
    static const double S_angle_range = (S_min_angle - S_max_angle).abs();
    // The rays start at -20 degrees in 9-degree steps; ceil(40 / 9) + 1 gives six rays: -20, -11,
    // -2, 7, 16 and 25.
    static const int S_angle_loop = static_cast<int>(std::ceil(S_angle_range / 9.0)) + 1;
    static const double S_angle_inc = 9.0;
    // Eight run lengths on each ray, from 5.5 to 26.5 m in 3 m steps.
    static const int S_dash_loop = 8;

    const ServerParam& sp = ServerParam::i();
    const rcsc::SelfObject& self = world.self();
    const bool to_self = receiver == &self;

    // Teammates more than 135 degrees off +x as seen from the kicker are skipped; the kicker
    // itself never is.
    if (!to_self && (receiver->pos() - self.pos()).th().abs() > 135.0) {
        return;
    }
    const int k = std::min(receiver->velCount() + 1, 2);
    const Vector2D predicted = predicted_position(world, receiver, k);
    // The predicted position must be no more than 10 m behind the kicker and within 35 m across.
    // It also may not be 15 m behind a defense line in the own half, or 15 m behind an offside
    // line short of x = 30.
    if (predicted.x < self.pos().x - 10.0 || std::fabs(predicted.y - self.pos().y) > 35.0
        || (world.defenseLineX() < 0.0 && predicted.x < world.defenseLineX() - 15.0)
        || (world.offsideLineX() < 30.0 && predicted.x < world.offsideLineX() - 15.0)) {
        return;
    }

    const Vector2D& ball = world.ball().pos();
    const rcsc::PlayerType* type = world.teammatePlayerType(receiver->unum());
    const bool requested = is_requested(world, receiver);

    for (int i = 0; i < S_angle_loop; ++i) {
        const AngleDeg ray = S_min_angle + S_angle_inc * i;
        for (int j = 0; j < S_dash_loop; ++j) {
            const double dash = 5.5 + 3.0 * j;
            const Vector2D point = receiver->pos() + Vector2D::polar2vector(dash, ray);
            // The end of each run must be at least 3 m ahead of the kicker.
            if (point.x < self.pos().x + 3.0) {
                continue;
            }
            const double ball_move_dist = (point - ball).r();
            const AngleDeg ball_move_angle = (point - ball).th();
            int max_count = 0;
            int ave_count = 0;
            world.dirRangeCount(ball_move_angle, 20.0, &max_count, nullptr, &ave_count);
            if (max_count > 9 || ave_count > 4) {
                continue;
            }
            // The ball's path must fit the range and be no shorter than the receiver's run.
            if (ball_move_dist > max_dist || ball_move_dist < dash) {
                continue;
            }
            const int receiver_cycles = type->cyclesToReachDistance(dash);

            // The buffer is the cycles added to the receiver's run. It is 2 by default and -0.5
            // for a requesting receiver. It is lower when a fresh velocity or body already points
            // along the ray: moving along it with dash 20.5 gives -0.0035 * 20.5 - 0.5 = -0.57.
            // Runs over 15 m get 0.5 - 0.005 * dash, then up to 3 more for a stale position.
            double buffer = 2.0;
            if (requested) {
                buffer = -0.5;
            } else if (receiver->velCount() == 0 && (receiver->vel().th() - ray).abs() < 15.0
                       && receiver->vel().r() > 0.2) {
                buffer = -0.0035 * dash - 0.5;
            } else if (receiver->bodyCount() <= 1 && (receiver->body() - ray).abs() < 15.0) {
                buffer = -0.0035 * dash;
            } else if (dash > 15.0) {
                buffer = 0.5 - 0.005 * dash;
            }
            buffer += rcsc::bound(0, receiver->posCount() - 1, 3);

            // The end speed starts at 1.8 and drops by 0.1 while the first speed is too high.
            // Otherwise it drops by 0.075 until the ball needs more cycles than the run plus
            // buffer, or the first speed falls under 1.8.
            double end_speed = 1.8;
            double first = 100.0;
            double ball_steps = 100.0;
            do {
                first = first_speed_of(end_speed, ball_move_dist);
                if (first > sp.ballSpeedMax()) {
                    end_speed -= 0.1;
                } else {
                    if (first < 1.8) {
                        break;
                    }
                    ball_steps = ball_cycles(first, ball_move_dist);
                    if (ball_steps > receiver_cycles + buffer) {
                        break;
                    }
                    end_speed -= 0.075;
                }
            } while (end_speed > 0.1);

            // A candidate is kept only when its first speed lies between 1.8 and the maximum and
            // the ball arrives no earlier than the receiver: 6 receiver cycles with buffer 2 need
            // ball_steps >= 8.
            if (first > sp.ballSpeedMax() || first < 1.8 || receiver_cycles + buffer > ball_steps) {
                continue;
            }
            if (verify_through_pass(world, receiver, receiver->pos(), point, ball_move_dist, ball_move_angle, first,
                                    ball_steps, relaxed)) {
                append(world, PASS_THROUGH, receiver, point, first, ball_move_angle, requested);
            }
        }
    }
}

void Zentorik::create_recursive_pass(const rcsc::WorldModel& /*world*/) {}

// ---------------------------------------------------------------------------------------------

bool Zentorik::verify_through_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                   const Vector2D& receiver_pos, const Vector2D& receive_point,
                                   const double& ball_move_dist, const AngleDeg& ball_move_angle,
                                   const double& first_speed, const double& /*ball_steps*/, const bool& /*relaxed*/)
{
    static ParamLatch<rcsc::Rect2D> shrinked_pitch;
    // Through points must lie in a pitch shrunk by 25 m at the own goal end, 11 m at the opponent
    // end and 8 m at each side; on a 52.5 by 34 half pitch that is x from -27.5 to 41.5 and y from
    // -26 to 26.
    const rcsc::Rect2D& pitch = shrinked_pitch.get([](const ServerParam& sp) {
        return rcsc::Rect2D(Vector2D(25.0 - sp.pitchHalfLength(), 8.0 - sp.pitchHalfWidth()),
                            Vector2D(sp.pitchHalfLength() - 11.0, sp.pitchHalfWidth() - 8.0));
    });
    const ServerParam& sp = ServerParam::i();
    const Vector2D& self_pos = world.self().pos();
    const Vector2D& point = receive_point;

    // The point must be 12 m ahead of the kicker, and the kicker may be no deeper than 20 m from
    // its own goal line.
    if (self_pos.x > point.x - 12.0 || self_pos.x < 20.0 - sp.pitchHalfLength()) return false;
    if (point.x - 18.0 > self_pos.x && std::fabs(self_pos.absY() - point.absY()) > 35.0) return false;
    if (!pitch.contains(point)) return false;

    const double offside_x = world.offsideLineX();
    const Vector2D& ball = world.ball().pos();
    const Vector2D& mate = receiver->pos();
    bool priority = (point.x > 28.0 && point.x > ball.x + 20.0)
                    || (point.x > 28.0 && point.x > offside_x + 15.0 && point.x > ball.x + 15.0)
                    || (point.x > 38.0 && point.x > offside_x && point.absY() < 14.0)
                    || (point.x > mate.x + 10.0 && mate.x > offside_x - 2.5);
    bool heard = false;
    const auto& memory = world.audioMemory();
    // A request from this receiver within three cycles, for a point 8 m ahead of it, sets both
    // heard and priority; every request in memory is checked.
    if (memory && point.x > mate.x + 8.0 && memory->passRequestTime().cycle() >= world.time().cycle() - 3) {
        for (const auto& request : memory->passRequest()) {
            if (request.sender_ == receiver->unum()) {
                heard = true;
                priority = true;
            }
        }
    }

    const double receiver_dist = receiver_pos.dist(point);
    const bool receiver_turns = (receiver->body() - (point - receiver_pos).th()).abs() > 100.0;
    // Each credible opponent within 120 degrees of the ball's direction is checked, and one within
    // 5 degrees of it blocks the pass outright.
    for (const rcsc::PlayerObject* opp : world.opponentsFromSelf()) {
        if (opp->posCount() > 15 || (opp->isGhost() && opp->posCount() > 10)) continue;
        const double angle_diff = (opp->angleFromSelf() - ball_move_angle).abs();
        if (angle_diff > 120.0) continue;
        if (angle_diff < 5.0) return false;

        const double control_buf = 0.9 * rcsc::bound(0.0, opp->posCount() - 0.5, 2.0);
        double factor = 1.0;
        // The race to the point rejects when the receiver's scaled distance less the bonus exceeds
        // the opponent's distance less up to 1.8 m for a stale position. The bonus is 0.8 m with
        // priority and 1 m without, plus 1 when heard. An opponent beyond point - 3 gives factor
        // 1.05 and 2.5 m less, and a goalie there 0.5 m less again. For example, receiver 10 m,
        // opponent 9 m, posCount 1 and priority give 9.2 > 8.55, a rejection.
        double bonus = (priority ? 0.8 : 1.0) + (heard ? 1.0 : 0.0);
        if (opp->pos().x > point.x - 3.0) {
            factor = 1.05;
            bonus -= 2.5;
        }
        if (receiver_turns) factor += 0.05;
        if (opp->goalie() && opp->pos().x > point.x - 3.0) bonus -= 0.5;
        if (receiver_dist * factor - bonus > opp->pos().dist(point) - control_buf) return false;

        // Then comes the crossing test, which uses the opponent's velocity and a 1.02 ball-cycle
        // factor.
        if (crossing_takes_ball(world, opp, first_speed, ball_move_angle, ball_move_dist, true, 1.02, 0.0,
                                [&](const rcsc::PlayerObject* o) { return turn_and_count_adjust(o, point); })) {
            return false;
        }
    }
    return true;
}

bool Zentorik::verify_lead_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                const Vector2D& receiver_pos, const Vector2D& receive_point,
                                const double& ball_move_dist, const AngleDeg& ball_move_angle,
                                const double& first_speed, const double& /*ball_steps*/, const bool& /*relaxed*/)
{
    static ParamLatch<rcsc::Rect2D> shrinked_pitch;
    // Lead points lie in a pitch shrunk by 7 m at the own goal end, 8 m at the other end and 6 m
    // at each side.
    const rcsc::Rect2D& pitch = shrinked_pitch.get([](const ServerParam& sp) {
        return rcsc::Rect2D(Vector2D(7.0 - sp.pitchHalfLength(), 6.0 - sp.pitchHalfWidth()),
                            Vector2D(sp.pitchHalfLength() - 8.0, sp.pitchHalfWidth() - 6.0));
    });
    const Vector2D& point = receive_point;
    if (!pitch.contains(point)) return false;

    const bool requested = is_requested(world, receiver);
    const rcsc::PlayerType* mate_type = world.teammatePlayerType(receiver->unum());
    const int receiver_cycles = mate_type->cyclesToReachDistance(receiver_pos.dist(point));
    const double receiver_dist = receiver_pos.dist(point);
    const int ball_travel = rcsc::BallObject::calc_travel_step(world.ball().pos().dist(point), first_speed);

    for (const rcsc::PlayerObject* opp : world.opponentsFromSelf()) {
        if (opp->posCount() > 15 || (opp->isGhost() && opp->posCount() > 10) || opp->isTackling()) continue;
        if ((opp->angleFromSelf() - ball_move_angle).abs() > 120.0) continue;

        const double opp_dist = opp->pos().dist(point);
        const double control_buf = rcsc::bound(0.0, opp->posCount() - 0.5, 2.0);
        double factor = 1.0;
        // Here the bonus is negative, so the receiver must be clearly nearer. The margin is 2 m (1
        // m when requested), 2 m more against opponents beyond point - 3, and 0.5 m more for such
        // a goalie.
        double bonus = requested ? -1.0 : -2.0;
        if (opp->pos().x > point.x - 3.0) {
            factor = 1.05;
            bonus -= 2.0;
        }
        if (opp->goalie() && opp->pos().x > point.x - 3.0) bonus -= 0.5;
        if (receiver_dist * factor - bonus > opp_dist - control_buf) return false;

        const int opp_cycles = opp->playerTypePtr()->cyclesToReachDistance(opp_dist);
        // The pass is also rejected when the ball needs more cycles to the point than the
        // opponent, or the opponent gets there sooner than the receiver.
        if (ball_travel > opp_cycles || opp_cycles < receiver_cycles) return false;

        if (crossing_takes_ball(world, opp, first_speed, ball_move_angle, ball_move_dist, true, 1.05, 0.0,
                                [&](const rcsc::PlayerObject* o) { return turn_and_count_adjust(o, point); })) {
            return false;
        }
    }
    return true;
}

bool Zentorik::verify_direct_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* /*receiver*/,
                                  const Vector2D& receive_point, const double& ball_move_dist,
                                  const AngleDeg& ball_move_angle, const double& first_speed, const bool& relaxed)
{
    const Vector2D& point = receive_point;
    const double ball_steps = ball_cycles(first_speed, ball_move_dist);

    for (const rcsc::PlayerObject* opp : world.opponentsFromSelf()) {
        if (opp->posCount() > 15 || (opp->isGhost() && opp->posCount() > 9)) continue;
        // In relaxed mode, opponents within 1.7 m of the kicker are ignored.
        if (relaxed && opp->distFromSelf() < 1.7) continue;
        if ((opp->angleFromSelf() - ball_move_angle).abs() > 120.0) continue;

        const rcsc::PlayerType* type = opp->playerTypePtr();
        // The opponent's run to the point, less its kickable area and 0.2 m and less its fresh
        // velocity toward the point. Relaxed mode takes 2 cycles off its count. The pass is
        // rejected when the ball needs more than one cycle beyond the opponent's count.
        double reach = opp->pos().dist(point) - type->kickableArea() - 0.2;
        if (opp->velCount() <= 1) {
            reach -= opp->vel().rotatedVector(-(point - opp->pos()).th()).x;
        }
        const double opp_cycles = type->cyclesToReachDistance(reach) - (relaxed ? 2 : 0);
        if (ball_steps - 1.0 > opp_cycles) return false;

        const auto adjust = [&](const rcsc::PlayerObject* o) {
            // One cycle comes off for an opponent with a body count over 1, or one facing and
            // moving faster than 0.2 within 90 degrees of the ball's direction. Up to five more
            // come off for a stale position.
            double a = 0.0;
            if (o->bodyCount() > 1
                || ((o->body() - ball_move_angle).abs() < 90.0 && (o->vel().th() - ball_move_angle).abs() < 90.0
                    && o->vel().r() > 0.2)) {
                a -= 1.0;
            }
            return a - rcsc::bound(0, o->posCount() - 1, 5);
        };
        // No opponent velocity is used here, and relaxed mode adds 2 m to the dash the opponent
        // needs.
        if (crossing_takes_ball(world, opp, first_speed, ball_move_angle, ball_move_dist, false, 1.05,
                                relaxed ? 2.0 : 0.0, adjust)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

bool Zentorik::can_kick_by_one_step(const rcsc::WorldModel& world, const double& first_speed, const AngleDeg& angle)
{
    // The kick must supply the difference between the wanted velocity and the ball's current one;
    // one step is enough when that is below kick rate times maximum power.
    const Vector2D accel = Vector2D::polar2vector(first_speed, angle) - world.ball().vel();
    return accel.r() < world.self().kickRate() * ServerParam::i().maxPower();
}

void Zentorik::evaluate_routes(const rcsc::WorldModel& world)
{
    const ServerParam& sp = ServerParam::i();
    const Vector2D& self_pos = world.self().pos();
    // The two scoring formulas split on whether the ball lies deeper than half of the own half (x
    // < -26.25 on a 52.5 half length).
    const bool deep_in_our_half = world.ball().pos().x < -sp.pitchHalfLength() / 2.0;

    for (Pass& pass : S_cached_pass_route) {
        const Vector2D& p = pass.receive_point_;
        const double pc = pass.receiver_->posCount();
        double d = 200.0;
        world.getOpponentNearestTo(p, 20, &d);
        // s counts opponents in a 10 m sector from -50 to 50 degrees around +x at the point; c
        // counts those within 3 m of it.
        const int s = world.countOpponentsIn(rcsc::Sector2D(p, 0.0, 10.0, -50.0, 50.0), 10, false);
        const int c = world.countOpponentsIn(rcsc::Circle2D(p, 3.0), 10, false);

        double score = 0.0;
        if (deep_in_our_half) {
            // Deep in the own half, free distance counts one fifth per metre, each stale cycle
            // costs 2 and every opponent near the point costs 1, uncapped. A request adds 8.
            score = 10.0 + std::max(10.0, d) / 5.0 - 2.0 * pc - (s + c) + (p.x - self_pos.x) / 5.0;
            if (pass.one_step_kick_) score += 3.0;
            if (pass.type_ == PASS_DIRECT) score += 2.0;
            if (pass.requested_) score += 8.0;
        } else {
            // Example: point (40, 5), kicker x = 30, d = 8, pc = 1, s = 1, c = 0. The score is 10
            // + 1 - 0.67 - 1 + 2 + 1.4 = 12.73, then +5 for the central attacking point and +6 for
            // a through pass, 23.73.
            score = 10.0 + std::max(10.0, d) / 10.0 - pc / 1.5 - (std::min(s, 3) + std::min(c, 3))
                    + (p.x - self_pos.x) / 5.0 + 7.0 / std::max(p.absY(), 2.5);
            if (p.x > 36.0 && p.absY() < 15.0) score += 5.0;
            if (pass.one_step_kick_) score += 2.5;
            if (pass.type_ == PASS_THROUGH) score += 6.0;
            if (pass.requested_) score += 10.0;
        }
        pass.score_ = score;
    }
}

void Zentorik::sort(const rcsc::WorldModel& /*world*/)
{
    // Stable: of equal scores the earlier generated candidate (nearer receiver; through
    // before lead before direct) stays first, at every position of the cache.
    std::stable_sort(S_cached_pass_route.begin(), S_cached_pass_route.end(),
                     [](const Pass& a, const Pass& b) { return a.score_ > b.score_; });
}
