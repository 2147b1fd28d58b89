#include <rcsc/player/ball_kick_detector.h>

#include <rcsc/common/logger.h>
#include <rcsc/geom/segment_2d.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

namespace {

// A kicker moves on after its kick: at most this far (m) in the step before the sight that
// shows it (a little over the fastest player's speed).
constexpr double KICKER_STEP = 1.3;
// Our sight of a far ball is off by about this share of its distance (the distance rounding,
// about 5 %, halved as the kicker's distance is rounded alike).
constexpr double SIGHT_ERROR_RATE = 0.03;
// A velocity change below this is the sights' rounding and the ball's noise, not a kick:
// a base (m/cycle), a share of the two sights' distances (the velocity rounding grows with
// them) and a share of the speed per step (the server's ball noise).
constexpr double VEL_CHANGE_BASE = 0.12;
constexpr double VEL_CHANGE_DIST_RATE = 0.012;
// ... across the line of sight the rounding is of 0.1 degree: a much smaller share.
constexpr double VEL_CHANGE_ACROSS_RATE = 0.004;
// A far ball seen off the path of its last seen velocity by more than this (m) plus so many
// times the sights' error was kicked.
constexpr double POS_CHANGE_BASE = 0.5;
constexpr double POS_CHANGE_SIGMAS = 2.0;
constexpr double VEL_CHANGE_SPEED_RATE = 0.06;
// Game times between two sights of the velocity over which a change is still put down to a
// player within reach; after longer we saw too little to say whose it was.
constexpr int ATTRIBUTE_GAP_MAX = 3;
// ... and over which a change is still compared at all.
constexpr int COMPARE_GAP_MAX = 10;
// Another player may touch the ball in the coming step when it stands within its kickable
// area or tackle distance of it, plus a margin (m) for both estimates, plus this much (m)
// per game time either was not seen (up to RISK_COUNT_MAX game times).
constexpr double RISK_MARGIN = 0.3;
constexpr double RISK_STEP = 0.6;
constexpr int RISK_COUNT_MAX = 5;
// A ball that bounced off a player keeps a tenth of its speed, backwards: a much slower
// ball going the other way met a body, not a foot.
constexpr double BOUNCE_SPEED_RATE = 0.25;
// How far (m/cycle) the ball's velocity after our own kick may be from our prediction (the
// server's kick noise and our estimate of the ball at our feet), and after a heard pass from
// what the kicker said (its own kick noise and the message's rounding).
constexpr double OWN_KICK_NOISE = 0.3;
constexpr double HEARD_PASS_NOISE = 0.3;
// A ball whose path since its last known state came this close (m) to a goal post, beyond
// the sights' error, may have rebounded off it.
constexpr double POST_MARGIN = 0.3;
// A ball at rest in a goal kick: slower than this (m/cycle) as seen.
constexpr double AT_REST_SPEED = 0.1;

struct Candidate {
    const PlayerObject* player = nullptr;
    double dist = 0.0;
};

// Whether a player other than us may kick the ball in `mode`: in play, in any restart but
// our goalie's hold of the ball; in the stoppages and before the kick-off nobody can.
bool othersMayKick(const GameMode& mode, SideID our) {
    switch (mode.type()) {
    case GameMode::PlayOn:
    case GameMode::DropBall:
    case GameMode::PenaltyTaken_:
        return true;
    case GameMode::GoalieCatch_:
        return mode.side() != our;
    default:
        // Every set-play kick, whichever side takes it.
        return is_set_play_kick_mode(mode, mode.side());
    }
}

// Whether the ball seen in `mode` was moved by the referee, not kicked: while a restart that
// the first kick ends lasts (the referee announces play_on at once, before the next sight),
// nobody has kicked, and in a stoppage nobody may; in a goal kick, which lasts until the
// ball leaves the area, a ball at rest lies where the referee placed it. (A ball a goalie
// holds moves with it: no kick either.)
bool placed_by_referee(const GameMode& mode, bool vel_seen, const Vector2D& vel) {
    switch (mode.type()) {
    case GameMode::PlayOn:
    case GameMode::PenaltySetup_:
    case GameMode::PenaltyReady_:
    case GameMode::PenaltyTaken_:
    case GameMode::PenaltyMiss_:
    case GameMode::PenaltyScore_:
    case GameMode::PenaltyOnfield_:
    case GameMode::PenaltyFoul_:
        return false;
    case GameMode::GoalKick_:
        return vel_seen && vel.r() < AT_REST_SPEED;
    default:
        return true;
    }
}

char side_char(SideID side) { return side == LEFT ? 'l' : (side == RIGHT ? 'r' : '?'); }

// The nearest of `candidates`, when all are of one known team; null otherwise.
const PlayerObject* one_team_nearest(const std::vector<Candidate>& candidates) {
    const PlayerObject* best = nullptr;
    double best_dist = 1.0e10;
    for (const Candidate& c : candidates) {
        if (c.player->side() == NEUTRAL) return nullptr;
        if (best && best->side() != c.player->side()) return nullptr;
        if (c.dist < best_dist) {
            best_dist = c.dist;
            best = c.player;
        }
    }
    return best;
}

// Whether a player of another team than `kicker` may have kicked or tackled the ball in the
// step `kicker` was seen kicking it (the referee forgets both kicks then): one within tackle
// reach of where the ball was that this sight does not show, or shows starting a tackle we
// cannot tell from an old one (`unsure_tacklers`). A player seen now without a flag, or
// still frozen in an older tackle, did neither.
bool other_team_may_have_touched(const WorldModel& wm, const PlayerObject& kicker, const Vector2D& at_kick,
                                 double sight_error, const std::vector<const PlayerObject*>& unsure_tacklers) {
    const double tackle_dist = ServerParam::i().tackleDist();
    const auto other_team = [&](const PlayerObject& p) {
        return &p != &kicker && (p.side() != kicker.side() || p.side() == NEUTRAL);
    };
    for (const PlayerObject* p : unsure_tacklers) {
        if (other_team(*p)) return true;
    }
    for (const auto* list : {&wm.teammates(), &wm.opponents(), &wm.unknownPlayers()}) {
        for (const PlayerObject* p : *list) {
            if (!other_team(*p) || p->isGhost() || p->posCount() == 0
                || p->posCount() > PlayerObject::FORGET_COUNT_KNOWN) {
                continue;
            }
            const double reach = std::max(p->kickableArea(), tackle_dist) + KICKER_STEP + sight_error
                                 + std::min(p->posCount(), RISK_COUNT_MAX) * RISK_STEP;
            if (p->pos().dist(at_kick) <= reach) return true;
        }
    }
    return false;
}

}  // namespace

bool ball_path_near_goal_post(const std::vector<Vector2D>& path, double margin) {
    const ServerParam& SP = ServerParam::i();
    const double r = SP.goalPostRadius();
    const double reach = r + SP.ballSize() + margin;
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            const Vector2D post(sx * (SP.pitchHalfLength() - r), sy * (SP.goalWidth() * 0.5 + r));
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                if (Segment2D(path[i], path[i + 1]).dist(post) <= reach) return true;
            }
        }
    }
    return false;
}

void BallKickDetector::noteDecision(const WorldModel& wm) {
    decision_time_ = wm.time();
    decision_mode_ = wm.gameMode();
    unchecked_ = touch_risk_ && !riskHarmless(wm.ballTouchRecord(), wm.ourSide(), wm.self().unum());
    if (!othersMayKick(wm.gameMode(), wm.ourSide())) return;
    const BallObject& ball = wm.ball();
    if (!ball.posValid()) {
        touch_risk_ = true;
        risk_players_.emplace_back(NEUTRAL, UNUM_UNKNOWN);
        return;
    }
    const ServerParam& SP = ServerParam::i();
    const double ball_margin = std::min(ball.posCount(), RISK_COUNT_MAX) * RISK_STEP;
    for (const auto* list : {&wm.teammates(), &wm.opponents(), &wm.unknownPlayers()}) {
        for (const PlayerObject* p : *list) {
            if (p->isGhost() || p->posCount() > PlayerObject::FORGET_COUNT_KNOWN) continue;
            // Far players and a far ball are seen only to a few per cent of their distance.
            const double sight = SIGHT_ERROR_RATE * (p->distFromSelf() + ball.distFromSelf());
            const double reach = std::max(p->kickableArea(), SP.tackleDist()) + RISK_MARGIN + ball_margin + sight
                                 + std::min(p->posCount(), RISK_COUNT_MAX) * RISK_STEP;
            if (p->pos().dist(ball.pos()) <= reach) {
                touch_risk_ = true;
                const std::pair<int, int> id(p->side(), p->unum());
                if (std::find(risk_players_.begin(), risk_players_.end(), id) == risk_players_.end()) {
                    risk_players_.push_back(id);
                }
            }
        }
    }
}

bool BallKickDetector::riskHarmless(const BallTouchRecord& record, SideID our, int self_unum) const {
    const BallTouchRecord::Kicker& last = record.last();
    if (last.kind != BallTouchRecord::Kicker::Kind::Known || last.is(our, self_unum)) return false;
    for (const auto& p : risk_players_) {
        if (p.first == NEUTRAL || p.first != last.side) return false;
    }
    return true;
}

void BallKickDetector::setKnownState(const GameTime& time, const Vector2D& pos, const Vector2D& vel, double noise) {
    known_own_kick_ = false;
    seen_vel_time_ = time;
    seen_pos_ = pos;
    seen_vel_ = vel;
    known_noise_ = noise;
    own_touch_since_ = false;
}

void BallKickDetector::ownKick(const GameTime& now, const Vector2D& pos, const Vector2D& vel) {
    setKnownState(now, pos, vel, OWN_KICK_NOISE);
    known_own_kick_ = true;
}

const GameMode& BallKickDetector::modeAt(const GameTime& time, const GameMode& current) const {
    return time == decision_time_ ? decision_mode_ : current;
}

void BallKickDetector::afterSee(const WorldModel& wm, const GameTime& kick_time, BallTouchRecord* record) {
    const BallObject& ball = wm.ball();
    if (ball.seenPosCount() != 0 || !wm.self().posValid()) return;
    // A second see in one game time shows nothing new.
    if (ball_see_time_ == wm.time()) return;
    ball_see_time_ = wm.time();
    const ServerParam& SP = ServerParam::i();
    const double decay = SP.ballDecay();
    const bool vel_seen = ball.seenVelCount() == 0;
    const Vector2D pos = ball.seenPos();
    const double dist = pos.dist(wm.self().pos());
    const Vector2D vel = vel_seen ? ball.seenVel() : ball.vel();
    // Where the ball was in the step the kicks shown now were made.
    const Vector2D at_kick = pos - vel / decay;
    const double sight_error = SIGHT_ERROR_RATE * dist;
    const GameMode& kick_mode = modeAt(kick_time, wm.gameMode());

    auto report = [&](const PlayerObject& p, const char* how) {
        dlog.addText(Logger::WORLD, "world: kick by %c %d at %ld (%s)", side_char(p.side()), p.unum(),
                     kick_time.cycle(), how);
        record->addKick(p.side(), p.unum(), kick_time, kick_mode);
    };

    // What the ball did since its last known state: the same as it would have rolled,
    // changed, or not to be told.
    enum class Check { Unchecked, Same, Changed };
    Check check = Check::Unchecked;
    // The velocity seen shows that nothing changed it (before a bounce is put down as such).
    bool vel_same = false;
    const bool own_touch = own_touch_since_;
    const bool risk = touch_risk_;
    // The known state may be of this very game time: our kick or a heard pass predicts it.
    const int gap = seen_vel_time_ == GameTime::none() ? COMPARE_GAP_MAX + 1
                                                       : static_cast<int>(wm.time().cycle() - seen_vel_time_.cycle());
    const Vector2D prev_vel = seen_vel_;
    const Vector2D prev_pos = seen_pos_;
    const bool after_own_kick = known_own_kick_;
    if (!own_touch && gap >= 0 && gap <= COMPARE_GAP_MAX) {
        const double prev_dist = prev_pos.dist(wm.self().pos());
        const double noise = VEL_CHANGE_BASE + known_noise_ + VEL_CHANGE_SPEED_RATE * prev_vel.r() * gap;
        if (vel_seen) {
            // The sights round the velocity along the line of sight much more than across it.
            const Vector2D e = dist > 1.0e-6 ? (pos - wm.self().pos()) / dist : Vector2D(1.0, 0.0);
            const Vector2D d = vel - prev_vel * std::pow(decay, gap);
            const double along = std::fabs(d.x * e.x + d.y * e.y);
            const double across = std::fabs(d.x * e.y - d.y * e.x);
            const bool changed = along > noise + VEL_CHANGE_DIST_RATE * (dist + prev_dist)
                                 || across > noise + VEL_CHANGE_ACROSS_RATE * (dist + prev_dist);
            check = changed ? Check::Changed : Check::Same;
            vel_same = !changed;
        } else {
            // Without a velocity the position tells: a touch that the sight's error cannot
            // hide puts the ball off its free path; on the path, nobody touched it.
            Vector2D expected = prev_pos;
            Vector2D v = prev_vel;
            for (int i = 0; i < gap; ++i) {
                expected += v;
                v *= decay;
            }
            const double tolerance = POS_CHANGE_BASE + SIGHT_ERROR_RATE * (dist + prev_dist) * POS_CHANGE_SIGMAS
                                     + (VEL_CHANGE_SPEED_RATE * prev_vel.r() + known_noise_) * std::max(gap, 1);
            check = pos.dist(expected) > tolerance ? Check::Changed : Check::Same;
        }
        // A ball that bounced off a player keeps a tenth of its speed, backwards: not a kick.
        const Vector2D expected_vel = prev_vel * std::pow(decay, gap);
        if (check == Check::Changed && vel_seen && vel.r() < BOUNCE_SPEED_RATE * expected_vel.r()
            && (vel.th() - expected_vel.th()).abs() > 90.0) {
            dlog.addText(Logger::WORLD, "world: ball bounced off a player at %ld", kick_time.cycle());
            check = Check::Same;
        }
    }
    const bool placed = placed_by_referee(wm.gameMode(), vel_seen, vel);

    // Players shown kicking next to where the ball was, and players shown starting a tackle
    // within reach of it that did not leave the ball as it was. A kick flag over a velocity
    // that shows no change is a kick that missed the ball.
    // Tackling players within reach whose tackle may be new or old: the number or the
    // sight of the step before is missing.
    std::vector<Candidate> flagged;
    std::vector<const PlayerObject*> unsure_tacklers;
    std::vector<std::pair<int, int>> tackling;
    const bool consecutive = prev_see_time_.cycle() + 1 == wm.time().cycle();
    for (const auto* list : {&wm.teammates(), &wm.opponents(), &wm.unknownPlayers()}) {
        for (const PlayerObject* p : *list) {
            if (p->posCount() != 0 || p->isGhost()) continue;
            const double d = p->pos().dist(at_kick);
            if (p->isKicking() && !vel_same && d <= p->kickableArea() + KICKER_STEP + sight_error) {
                flagged.push_back({p, d});
            }
            if (!p->isTackling()) continue;
            const bool in_reach = d <= SP.tackleDist() + KICKER_STEP + sight_error;
            if (p->unum() == UNUM_UNKNOWN) {
                if (in_reach && check != Check::Same) unsure_tacklers.push_back(p);
                continue;
            }
            const std::pair<int, int> id(p->side(), p->unum());
            tackling.push_back(id);
            const bool fresh = std::find(prev_tackling_.begin(), prev_tackling_.end(), id) == prev_tackling_.end();
            if (!in_reach || check == Check::Same || !fresh) continue;
            if (consecutive) {
                flagged.push_back({p, d});
            } else {
                unsure_tacklers.push_back(p);
            }
        }
    }
    prev_tackling_ = tackling;
    prev_see_time_ = wm.time();
    if (vel_seen) setKnownState(wm.time(), pos, vel, 0.0);

    if (placed) {
        // The referee moved the ball: where it lies now is its known state.
        if (check == Check::Changed) dlog.addText(Logger::WORLD, "world: ball placed by the referee");
        if (!vel_seen) setKnownState(wm.time(), pos, Vector2D(0.0, 0.0), 0.0);
        clearRiskState();
        return;
    }
    if (!flagged.empty()) {
        clearRiskState();
        const PlayerObject* p = one_team_nearest(flagged);
        if (p && other_team_may_have_touched(wm, *p, at_kick, sight_error, unsure_tacklers)) {
            dlog.addText(Logger::WORLD, "world: kick at %ld by %c %d, a player of another team may have touched too",
                         kick_time.cycle(), side_char(p->side()), p->unum());
            contested_time_ = kick_time;
            record->addUnknownKick(kick_time);
        } else if (p) {
            report(*p, "seen kicking");
        } else {
            dlog.addText(Logger::WORLD, "world: kick at %ld by players of both teams or unknown ones", kick_time.cycle());
            contested_time_ = kick_time;
            record->addUnknownKick(kick_time);
        }
        return;
    }
    if (check == Check::Same || (vel_seen && own_touch)) {
        clearRiskState();
        return;
    }
    if (check == Check::Unchecked) {
        // Without a known state to compare, a step in which another player could reach the
        // ball may have been a kick; when all such players are of the last kicker's team,
        // the record says no less by keeping that team.
        if (risk) {
            const BallTouchRecord::Kicker& last = record->last();
            if (!riskHarmless(*record, wm.ourSide(), wm.self().unum())) {
                dlog.addText(Logger::WORLD, "world: ball within another player's reach, not checked: kick not told");
                record->addUnknownKick(kick_time);
            } else if (std::any_of(risk_players_.begin(), risk_players_.end(), [&](const std::pair<int, int>& id) {
                           return !last.is(static_cast<SideID>(id.first), id.second);
                       })) {
                dlog.addText(Logger::WORLD, "world: ball within reach of the last kicker's team, not checked");
                record->addKick(last.side, UNUM_UNKNOWN, kick_time, kick_mode);
            }
        }
        if (vel_seen || risk) clearRiskState();
        return;
    }
    clearRiskState();
    // Every point of the ball's free path since its last known state, the one before this
    // sight and this sight's.
    std::vector<Vector2D> path;
    Vector2D p_pos = prev_pos;
    Vector2D p_vel = prev_vel;
    for (int i = 0; i < gap; ++i) {
        path.push_back(p_pos);
        p_pos += p_vel;
        p_vel *= decay;
    }
    path.push_back(at_kick);
    path.push_back(pos);
    if (ball_path_near_goal_post(path, POST_MARGIN + sight_error)) {
        dlog.addText(Logger::WORLD, "world: ball rebounded off a goal post at %ld", kick_time.cycle());
        return;
    }
    if (gap > ATTRIBUTE_GAP_MAX) {
        dlog.addText(Logger::WORLD, "world: ball kicked unseen within %d game times", gap);
        record->addUnknownKick(kick_time);
        return;
    }
    path.pop_back();
    // The players that may have kicked: those seen now, and those seen lately near the path
    // (where they may have walked since); of older sightings we know too little to name or
    // doubt anyone.
    std::vector<Candidate> near;
    for (const auto* list : {&wm.teammates(), &wm.opponents(), &wm.unknownPlayers()}) {
        for (const PlayerObject* p : *list) {
            if (p->isGhost() || p->posCount() > ATTRIBUTE_GAP_MAX) continue;
            double d = 1.0e10;
            for (const Vector2D& b : path) d = std::min(d, p->pos().dist(b));
            const double reach = (p->isTackling() ? std::max(SP.tackleDist(), p->kickableArea()) : p->kickableArea())
                                 + KICKER_STEP * std::max(gap, 1) + sight_error
                                 + std::min(p->posCount(), RISK_COUNT_MAX) * RISK_STEP;
            if (d <= reach) near.push_back({p, d});
        }
    }
    const PlayerObject* kicker = one_team_nearest(near);
    if (!kicker && gap == 1 && consecutive) {
        // Players of both teams: one seen now without a kick flag did not kick in the step
        // this sight follows, so the kicker is among those it does not show.
        std::vector<Candidate> unseen;
        for (const Candidate& c : near) {
            if (c.player->posCount() != 0) unseen.push_back(c);
        }
        if (!unseen.empty()) kicker = one_team_nearest(unseen);
    }
    if (near.empty() && after_own_kick) {
        // Nobody else could reach the ball: our kick did not do quite what we predicted.
        dlog.addText(Logger::WORLD, "world: ball not as our kick was predicted, nobody else near");
        return;
    }
    if (kicker) {
        report(*kicker, kicker->posCount() == 0 ? "velocity change" : "velocity change, remembered near");
        return;
    }
    dlog.addText(Logger::WORLD, "world: ball changed at %ld, kicker not told apart (%zu near)", kick_time.cycle(),
                 near.size());
    if (!near.empty()) contested_time_ = kick_time;
    record->addUnknownKick(kick_time);
}

void BallKickDetector::hear(const AudioMemory& audio, const WorldModel& wm, const GameTime& current,
                            const GameTime& kick_time, BallTouchRecord* record) {
    if (audio.passTime() != current) return;
    // A pass message names its kicker, not a player of the other team who touched the ball
    // in the same step: a kick the sight saw contested stays unknown.
    if (kick_time == contested_time_) return;
    for (const AudioMemory::Pass& pass : audio.pass()) {
        if (pass.sender_ < 1 || pass.sender_ > MAX_PLAYER || pass.sender_ == wm.self().unum()) continue;
        dlog.addText(Logger::WORLD, "world: kick by our %d at %ld (heard pass)", pass.sender_, kick_time.cycle());
        record->addKick(wm.ourSide(), pass.sender_, kick_time, modeAt(kick_time, wm.gameMode()));
        // The kicker's word on the ball after its kick is a known state, unless a sight of
        // the velocity of this game time already gave one.
        if (seen_vel_time_ != current && pass.ball_pos_.isFinite() && pass.ball_vel_.isFinite()) {
            setKnownState(current, pass.ball_pos_, pass.ball_vel_, HEARD_PASS_NOISE);
        }
    }
}

}  // namespace rcsc
