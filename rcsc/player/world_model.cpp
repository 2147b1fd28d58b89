#include <rcsc/player/world_model.h>

#include <rcsc/common/logger.h>
#include <rcsc/geom/region_2d.h>
#include <rcsc/message/audio_memory.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/offside_line_estimate.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

namespace rcsc {

namespace {

constexpr double MAX_SEEN_DIST = 200.0;        // metres: anything farther is garbage
constexpr double NEAREST_NONE_DIST = 200.0;    // metres: *dist when nobody is found
// A remembered player not seen although its estimate lies this far inside the view cone
// (degrees) and this close (metres) becomes a ghost.
constexpr double GHOST_CONE_MARGIN = 5.0;
constexpr double GHOST_MAX_DIST = 20.0;
// A teammate's sight of the ball that we cannot place is taken to be from this far (m).
constexpr double HEARD_BALL_UNKNOWN_DIST = 20.0;
// Fastest heard ball taken (m/cycle): the say messages cannot carry more than a few m/cycle,
// so anything beyond this did not come from a teammate's encoder.
constexpr double MAX_HEARD_BALL_SPEED = 10.0;
// One-sigma error of a heard ball that its speaker saw from nearby: its own position error
// and the message's 0.1 m rounding (m).
constexpr double HEARD_BALL_BASE_ERROR = 0.1;
// A ball estimate is taken to lie in view only when it does so by this much more than its
// uncertainty: the cone edge (degrees; directions are rounded to whole degrees) and the
// visible-distance circle (m).
constexpr double BALL_VIEW_CONE_MARGIN = 2.0;
constexpr double BALL_VIEW_DIST_MARGIN = 0.2;
// Another player this close to the ball (m) may have kicked or tackled it in the step
// we only predicted (the tackle reach is 2 m).
constexpr double BALL_TOUCH_DIST = 2.0;
// A player seen this recently (game times) within its kickable area of the ball plus the
// margin (m, the players' prediction error) may have kicked it in the step we predicted.
constexpr int OTHER_KICKER_COUNT = 2;
constexpr double OTHER_KICKABLE_MARGIN = 0.2;
// A ball another player could kick is dropped once it has been unseen this many game
// times (one see period of the wide view, which shows it again a cycle later).
constexpr int BALL_KICKED_BY_OTHER_COUNT = 2;
// ... when it lies this close to us (m), where we would act on it ourselves; a far ball
// kept a little longer costs nothing, a lost one a scan.
constexpr double BALL_KICKED_BY_OTHER_NEAR = 5.0;
// During the opponents' restarts and a drop ball the referee moves our players out of this
// circle around the ball (m, the set-play distance); we take us as moved when we believed
// ourselves this much inside it (m, our and the ball's errors).
constexpr double REFEREE_CLEAR_DIST = 9.15;
constexpr double REFEREE_CLEAR_INSIDE = 0.5;
// Distances of the ball and players are quantised with quantize_step (0.1) then rounded.
constexpr double DIR_SIGMA_RAD = 0.2887 * AngleDeg::DEG2RAD;

bool valid_dist_dir(const std::optional<double>& dist, double dir) {
    return dist && std::isfinite(*dist) && *dist >= 0.0 && *dist <= MAX_SEEN_DIST && std::isfinite(dir)
           && std::fabs(dir) <= 180.0;
}

// Centre and one-sigma error of a ball or player distance.
double dist_centre(double seen, double* sigma) {
    double lo = 0.0, hi = 0.0;
    Localization::distance_range(seen, ServerParam::i().quantizeStep(), &lo, &hi);
    if (sigma) *sigma = std::max(0.01, (hi - lo) / std::sqrt(12.0));
    return 0.5 * (lo + hi);
}

// Absolute velocity of an object from its distance and direction changes: radial part
// along the line of sight, tangential part from the direction change, plus our own
// velocity.
std::optional<Vector2D> velocity_from_changes(const std::optional<double>& dist_chg,
                                              const std::optional<double>& dir_chg, double dist,
                                              const AngleDeg& abs_dir, const Vector2D& self_vel) {
    if (!dist_chg || !dir_chg || !std::isfinite(*dist_chg) || !std::isfinite(*dir_chg)) return std::nullopt;
    if (std::fabs(*dist_chg) > 20.0 || std::fabs(*dir_chg) > 360.0) return std::nullopt;
    const Vector2D e = Vector2D::polar2vector(1.0, abs_dir);
    const Vector2D n(-e.y, e.x);
    const Vector2D rel = e * (*dist_chg) + n * (*dir_chg * AngleDeg::DEG2RAD * dist);
    const Vector2D v = rel + self_vel;
    if (!v.isFinite() || v.r() > 10.0) return std::nullopt;
    return v;
}

template <class Pred>
const PlayerObject* nearest_of(const WorldModel::PlayerPtrCont& players, const Vector2D& point, double* dist,
                               Pred pred) {
    const PlayerObject* best = nullptr;
    double best_d2 = 1.0e100;
    for (const PlayerObject* p : players) {
        if (!pred(*p)) continue;
        const double d2 = p->pos().dist2(point);
        if (d2 < best_d2) {
            best_d2 = d2;
            best = p;
        }
    }
    if (dist) *dist = best ? std::sqrt(best_d2) : NEAREST_NONE_DIST;
    return best;
}

int count_in(const WorldModel::PlayerPtrCont& players, const Region2D& region, int count_thr, bool with_goalie) {
    int n = 0;
    for (const PlayerObject* p : players) {
        if (p->isGhost() || p->posCount() > count_thr) continue;
        if (p->goalie() && !with_goalie) continue;
        if (region.contains(p->pos())) ++n;
    }
    return n;
}

const PlayerObject* kickable_of(const WorldModel::PlayerPtrCont& from_ball, const BallObject& ball) {
    if (!ball.posReliable()) return nullptr;
    for (const PlayerObject* p : from_ball) {
        if (p->isGhost() || p->posCount() > 1) continue;
        if (p->distFromBall() <= p->kickableArea()) return p;
        // Sorted by distance from the ball: nobody farther can be closer than this one.
        if (p->distFromBall() > 3.0) break;
    }
    return nullptr;
}

}  // namespace

WorldModel::WorldModel() : localization_(ServerParam::i().landmarkQuantizeStep()) {
    our_types_.fill(-1);
    their_types_.fill(-1);
    dir_count_.fill(AbstractPlayerObject::COUNT_NEVER);
}

void WorldModel::init(const std::string& team_name, SideID our_side, int unum, bool goalie) {
    team_name_ = team_name;
    our_side_ = our_side == RIGHT ? RIGHT : LEFT;
    self_.init(our_side_, unum, goalie);
    penalty_kick_state_.setOurSide(our_side_);
    touch_record_.init(our_side_, unum);
}

// ------------------------------------------------------------------ sense_body

void WorldModel::updateAfterSenseBody(const BodySensor& body, const CommandRecord& last_sent, const GameTime& current) {
    const bool new_time = time_ != current;
    prev_time_ = new_time ? time_ : prev_time_;
    time_ = current;
    sense_body_time_ = current;
    const bool objects_move = game_mode_.type() != GameMode::BeforeKickOff && game_mode_.type() != GameMode::TimeOver;

    if (new_time) {
        ++setplay_count_;
        for (int& c : dir_count_) c = count_plus(c);
        // The ball's prediction needs our state of the previous time (for our kick).
        predictBall(body, last_sent, objects_move);
        for (auto* list : {&teammates_, &opponents_, &unknown_players_}) {
            for (PlayerObject& p : *list) {
                if (objects_move) {
                    p.predict();
                } else {
                    p.setVel(Vector2D(0.0, 0.0), p.velCount());
                    p.predict();
                }
            }
        }
    }
    if (new_time) recordOwnTouch(body);
    self_.updateAfterSenseBody(body, last_sent, prev_time_, objects_move);
    // The ball is kept relative to us: our own dead-reckoned step makes that place less
    // certain too, so that the next sight is weighed against it fairly.
    if (new_time) ball_.addRelativeError(self_.stepError());
    ball_.updateSelfRelated(self_.pos());
    self_.updateBallInfo(ball_);
}

void WorldModel::predictBall(const BodySensor& body, const CommandRecord& last_sent, bool objects_move) {
    const ServerParam& SP = ServerParam::i();
    if (!objects_move) {
        ball_.setVel(Vector2D(0.0, 0.0), ball_.velCount());
        ball_.predict(Vector2D(0.0, 0.0), false);
        return;
    }
    Vector2D accel(0.0, 0.0);
    const BodySensor& prev = self_.lastBodySensor();
    bool others_near = false;
    bool others_kickable = false;
    for (auto* list : {&teammates_, &opponents_, &unknown_players_}) {
        for (const PlayerObject& p : *list) {
            if (p.isGhost()) continue;
            const double d = p.pos().dist(ball_.pos());
            if (p.posCount() <= 1 && d < BALL_TOUCH_DIST) others_near = true;
            if (p.posCount() <= OTHER_KICKER_COUNT && d <= p.kickableArea() + OTHER_KICKABLE_MARGIN) {
                others_kickable = true;
            }
        }
    }
    const bool kicked = body.kick_count > prev.kick_count && last_sent.time >= 0
                        && last_sent.time == prev_time_.cycle() && last_sent.body == CommandRecord::Body::Kick;
    if (kicked && ball_.posValid() && self_.posValid() && std::isfinite(last_sent.kick_power)
        && std::isfinite(last_sent.kick_dir)) {
        // Kick physics: the effective power falls with the ball's distance and its angle
        // from the body.
        const PlayerType& type = self_.playerType();
        const Vector2D rel = ball_.pos() - self_.pos();
        const double dir_diff = (rel.th() - self_.body()).abs();
        const double dist = std::max(0.0, rel.r() - type.playerSize() - SP.ballSize());
        const double margin = std::max(1.0e-3, type.kickableMargin());
        const double power = std::clamp(last_sent.kick_power, SP.minPower(), SP.maxPower());
        const double eff = power * type.kickPowerRate() * (1.0 - 0.25 * dir_diff / 180.0 - 0.25 * dist / margin);
        if (eff > 0.0) accel = Vector2D::polar2vector(eff, self_.body() + last_sent.kick_dir);
    }
    ball_.predict(accel, body.collision_ball);
    if (kicked) own_kick_time_ = time_;
    if (others_near) ball_.markTouchable();
    if (others_kickable && ball_.posValid()) ball_.markKickableByOther();
    // A player with the ball at its feet rarely keeps it still for long: once the sight we
    // predict from is older than that, the ball is probably elsewhere (often kicked behind
    // us while we looked away), and believing it near would make us act on it.
    if (ball_.kickableByOther() && ball_.posValid() && ball_.posCount() >= BALL_KICKED_BY_OTHER_COUNT
        && self_.posValid() && ball_.pos().dist(self_.pos()) <= BALL_KICKED_BY_OTHER_NEAR) {
        dlog.addText(Logger::WORLD, "world: ball within another player's reach, unseen for %d: lost",
                     ball_.posCount());
        ball_.setLost();
    }
    // A kick we sent that the server's counter does not show was ignored: the ball was not
    // within reach where we believed it.
    const bool kick_sent = last_sent.time >= 0 && last_sent.time == prev_time_.cycle()
                           && last_sent.body == CommandRecord::Body::Kick;
    if (kick_sent && body.kick_count == prev.kick_count) {
        dlog.addText(Logger::WORLD, "world: our kick was not carried out: ball lost");
        ball_.setLost();
    }
}

void WorldModel::recordOwnTouch(const BodySensor& body) {
    const BodySensor& prev = self_.lastBodySensor();
    touch_record_.setDashCount(body.dash_count);
    // A tackle counts whether it took the ball or not: only one likely to take it is a touch.
    constexpr double TACKLE_TOUCH_PROBABILITY = 0.5;
    const bool kicked = body.kick_count > prev.kick_count;
    const bool tackled = body.tackle_count > prev.tackle_count && self_.tackleProbability() >= TACKLE_TOUCH_PROBABILITY;
    if (kicked || tackled) {
        touch_record_.addKick(our_side_, self_.unum(), prev_time_, kick_detector_.modeAt(prev_time_, game_mode_));
    }
    // Our goalie's catch stops the ball and its move carries the ball it holds: those
    // changes are ours too.
    const bool held = body.catch_count > prev.catch_count || body.move_count > prev.move_count;
    if (kicked && own_kick_time_ == time_ && ball_.posValid() && ball_.velValid()) {
        // predictBall carried our kick out: the ball as predicted is what a sight should show.
        kick_detector_.ownKick(time_, ball_.pos(), ball_.vel());
    } else if (kicked || tackled || held || body.collision_ball) {
        kick_detector_.ownTouch();
    }
}

// ------------------------------------------------------------------ play mode, types

bool WorldModel::updatePlayMode(const std::string& referee_text, const GameTime& current) {
    const GameTime old_time = game_mode_.time();
    const GameMode::Type old_type = game_mode_.type();
    const SideID old_side = game_mode_.side();
    if (!game_mode_.update(referee_text, current)) return false;
    penalty_kick_state_.update(referee_text, current);
    applyCard(referee_text);
    // A drop ball lasts no time (play_on follows at once) but moves every player out of the
    // set-play circle: remember it for the check before the decision.
    if (game_mode_.type() == GameMode::DropBall) drop_ball_time_ = current;
    // The referee announces a set play again when it restarts it (a goal kick touched before
    // the ball left the area is taken again): the mode and its time stay, but the restart,
    // with its drop-ball clock, begins anew.
    const std::optional<GameMode::RefereeEvent> ev = GameMode::parse(referee_text);
    const bool restarted = ev && ev->kind == GameMode::RefereeEvent::Mode && ev->type == old_type
                           && ev->side == old_side && current != last_set_play_start_time_
                           && (game_mode_.isOurSetPlay(our_side_) || game_mode_.isTheirSetPlay(our_side_));
    if (restarted || game_mode_.time() != old_time || game_mode_.type() != old_type
        || game_mode_.side() != old_side) {
        setplay_count_ = 0;
        last_set_play_start_time_ = current;
        // Every stoppage makes the referee forget who kicked last.
        if (game_mode_.type() != GameMode::PlayOn) {
            touch_record_.clear(current);
            kick_detector_.clearRisk();
        }
    }
    // The server restores stamina fully at the kick-off of each normal half.
    if (referee_text == "half_time"
        || (game_mode_.type() == GameMode::BeforeKickOff && current.cycle() == 0)) {
        self_.resetRecovery();
    }
    return true;
}

void WorldModel::applyCard(const std::string& referee_text) {
    const auto ev = GameMode::parse(referee_text);
    if (!ev || (ev->kind != GameMode::RefereeEvent::YellowCard && ev->kind != GameMode::RefereeEvent::RedCard)) return;
    if (ev->number < 1 || ev->number > MAX_PLAYER) return;
    const bool red = ev->kind == GameMode::RefereeEvent::RedCard;
    if (ev->side == our_side_ && ev->number == self_.unum()) {
        self_.setCard(red ? AbstractPlayerObject::RED : AbstractPlayerObject::YELLOW);
        return;
    }
    PlayerList& list = listOf(ev->side == our_side_ ? our_side_ : theirSide());
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->unum() != ev->number) continue;
        if (red) {
            // A red-carded player leaves the pitch.
            list.erase(it);
            sortLists();
        } else {
            it->setCard(AbstractPlayerObject::YELLOW);
        }
        return;
    }
}

void WorldModel::updatePlayerType(bool ours, const PlayerTypeChange& change) {
    if (change.unum < 1 || change.unum > MAX_PLAYER) {
        std::cerr << "world: change_player_type with bad number " << change.unum << '\n';
        return;
    }
    if (ours) {
        if (!change.type || *change.type < 0 || *change.type >= 100) {
            std::cerr << "world: change_player_type without a usable type for " << change.unum << '\n';
            return;
        }
        our_types_[change.unum] = *change.type;
        if (change.unum == self_.unum()) self_.setPlayerType(*change.type);
        if (PlayerObject* p = find(teammates_, change.unum)) p->setPlayerType(*change.type);
    } else {
        // The server hides the opponent's new type.
        their_types_[change.unum] = -1;
        if (PlayerObject* p = find(opponents_, change.unum)) p->setPlayerType(-1);
    }
}

void WorldModel::setOpponentPlayerType(int unum, int type) {
    if (unum < 1 || unum > MAX_PLAYER) return;
    if (type < -1 || type >= 100) type = -1;
    their_types_[unum] = type;
    if (PlayerObject* p = find(opponents_, unum)) p->setPlayerType(type);
}

const PlayerType* WorldModel::teammatePlayerType(int unum) const { return player_type_of(teammatePlayerTypeId(unum)); }

const PlayerType* WorldModel::opponentPlayerType(int unum) const { return player_type_of(opponentPlayerTypeId(unum)); }

int WorldModel::teammatePlayerTypeId(int unum) const {
    if (unum < 1 || unum > MAX_PLAYER) return -1;
    return our_types_[unum];
}

int WorldModel::opponentPlayerTypeId(int unum) const {
    if (unum < 1 || unum > MAX_PLAYER) return -1;
    return their_types_[unum];
}

// ------------------------------------------------------------------ see

void WorldModel::updateAfterSee(const VisualSensor& see, const GameTime& current) {
    if (current != time_) {
        // A see without its sense_body: start the game time here (no commands known).
        time_ = current;
    }
    see_time_ = current;
    updateSelfBySee(see);
    updateBallBySee(see);
    if (!see.ball) checkBallNotSeen();
    updatePlayersBySee(see);
    updateDirCount();
    self_.updateBallInfo(ball_);
    sortLists();
    kick_detector_.afterSee(*this, prev_time_, &touch_record_);
}

void WorldModel::updateSelfBySee(const VisualSensor& see) {
    std::optional<Localization::Estimate> prior;
    if (self_.posCount() < AbstractPlayerObject::COUNT_NEVER && self_.faceCount() < AbstractPlayerObject::COUNT_NEVER) {
        Localization::Estimate p;
        p.pos = self_.pos();
        p.head = self_.face();
        p.pos_error = self_.posError();
        p.head_error = self_.faceError();
        prior = p;
    }
    const auto est = localization_.localize(see, our_side_, prior);
    if (!est) return;
    const Vector2D before = self_.pos();
    const bool had_pos = self_.posValid();
    self_.updateByLocalization(est->pos, est->pos_error, est->head, est->head_error);
    // The ball was placed relative to where we believed ourselves: it keeps that place
    // relative to us (a self error shifted both alike).
    if (had_pos) ball_.moveWithSelf(self_.pos() - before);
    ball_.updateSelfRelated(self_.pos());
}

void WorldModel::updateBallBySee(const VisualSensor& see) {
    if (!see.ball || !self_.posValid()) return;
    const SeenBall& b = *see.ball;
    if (!valid_dist_dir(b.dist, b.dir)) return;
    double sigma = 0.0;
    const double dist = dist_centre(*b.dist, &sigma);
    const AngleDeg abs_dir = self_.face() + b.dir;
    const Vector2D rpos = Vector2D::polar2vector(dist, abs_dir);
    const double seen_error = std::sqrt(sigma * sigma + std::pow(dist * DIR_SIGMA_RAD, 2));
    const auto vel = velocity_from_changes(b.dist_chg, b.dir_chg, dist, abs_dir, self_.vel());
    ball_.updateBySee(self_.pos(), rpos, seen_error, vel ? &*vel : nullptr);
}

bool WorldModel::wouldSeeBallAt(const Vector2D& pos, double pos_error) const {
    if (!self_.posValid() || !pos.isFinite() || self_.faceCount() > 0) return false;
    const ServerParam& SP = ServerParam::i();
    const Vector2D rel = pos - self_.pos();
    const double dist = rel.r();
    const double margin = BALL_VIEW_DIST_MARGIN + 2.0 * (pos_error + self_.posError());
    // Within the visible distance the server reports the ball in any direction.
    if (dist + margin < SP.visibleDistance()) return true;
    if (dist <= margin) return false;
    const double angle_margin = BALL_VIEW_CONE_MARGIN + self_.faceError()
                                + std::asin(std::min(1.0, margin / dist)) * AngleDeg::RAD2DEG;
    return (rel.th() - self_.face()).abs() < self_.viewWidth().width() * 0.5 - angle_margin;
}

void WorldModel::checkBallNotSeen() {
    if (!ball_.posValid() || ball_.posCount() == 0) return;
    if (!wouldSeeBallAt(ball_.pos(), ball_.posError())) return;
    dlog.addText(Logger::WORLD, "world: ball not seen at (%.1f %.1f) count %d: lost", ball_.pos().x, ball_.pos().y,
                 ball_.posCount());
    ball_.setLost();
    self_.updateBallInfo(ball_);
}

void WorldModel::updatePlayersBySee(const VisualSensor& see) {
    if (!self_.posValid()) return;
    std::vector<PlayerSighting> full, team_only, anonymous;
    for (const SeenPlayer& sp : see.players) {
        // Nobody sees more than the other players of the match; more entries are garbage.
        if (full.size() + team_only.size() + anonymous.size() >= 2 * MAX_PLAYER - 1) break;
        if (!valid_dist_dir(sp.dist, sp.dir)) continue;
        PlayerSighting s;
        if (!sp.close_form && !sp.team.empty()) {
            if (sp.team == team_name_) {
                s.side = our_side_;
            } else {
                s.side = theirSide();
                if (opponent_team_name_.empty()) opponent_team_name_ = sp.team;
            }
        }
        s.unum = (s.side != NEUTRAL && sp.unum >= 1 && sp.unum <= MAX_PLAYER) ? sp.unum : UNUM_UNKNOWN;
        if (s.side == our_side_ && s.unum == self_.unum()) continue;
        s.goalie = sp.goalie && s.side != NEUTRAL;
        const double dist = dist_centre(*sp.dist, nullptr);
        const AngleDeg abs_dir = self_.face() + sp.dir;
        s.dist = dist;
        s.pos = self_.pos() + Vector2D::polar2vector(dist, abs_dir);
        if (!s.pos.isFinite()) continue;
        s.vel = velocity_from_changes(sp.dist_chg, sp.dir_chg, dist, abs_dir, self_.vel());
        if (sp.body && std::isfinite(*sp.body) && std::fabs(*sp.body) <= 360.0) s.body = self_.face() + *sp.body;
        if (sp.head && std::isfinite(*sp.head) && std::fabs(*sp.head) <= 360.0) s.face = self_.face() + *sp.head;
        if (sp.pointto_dir && std::isfinite(*sp.pointto_dir) && std::fabs(*sp.pointto_dir) <= 360.0) {
            s.pointto = self_.face() + *sp.pointto_dir;
        }
        s.tackling = sp.tackling;
        s.kicking = sp.kicking;
        if (s.side != NEUTRAL && s.unum != UNUM_UNKNOWN) {
            full.push_back(s);
        } else if (s.side != NEUTRAL) {
            team_only.push_back(s);
        } else {
            anonymous.push_back(s);
        }
    }
    std::vector<const PlayerObject*> matched;
    for (const auto* group : {&full, &team_only, &anonymous}) {
        for (const PlayerSighting& s : *group) matchSighting(s, matched);
    }
    markGhosts(matched);
    removeForgotten();
}

void WorldModel::matchSighting(const PlayerSighting& s, std::vector<const PlayerObject*>& matched) {
    auto is_matched = [&](const PlayerObject& p) {
        return std::find(matched.begin(), matched.end(), &p) != matched.end();
    };
    // Nearest unmatched object of `list` within its reach radius that `accept`s the sighting.
    auto nearest = [&](PlayerList& list, auto accept) -> PlayerList::iterator {
        auto best = list.end();
        double best_d = 1.0e100;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (is_matched(*it) || !accept(*it)) continue;
            const double d = it->pos().dist(s.pos);
            if (d <= it->matchRadius() && d < best_d) {
                best_d = d;
                best = it;
            }
        }
        return best;
    };
    auto apply = [&](PlayerObject& p) {
        p.updateBySee(s);
        if (p.side() == theirSide() && p.unum() != UNUM_UNKNOWN) {
            if (s.goalie) opponent_goalie_unum_ = p.unum();
            if (p.unum() == opponent_goalie_unum_) p.setGoalie(true);
            p.setPlayerType(their_types_[p.unum()]);
        } else if (p.side() == our_side_ && p.unum() != UNUM_UNKNOWN) {
            p.setPlayerType(our_types_[p.unum()]);
        }
        matched.push_back(&p);
    };

    if (s.side == NEUTRAL) {
        // Anonymous: the nearest remembered player of any side.
        PlayerList* lists[3] = {&teammates_, &opponents_, &unknown_players_};
        PlayerList* best_list = nullptr;
        PlayerList::iterator best_it;
        double best_d = 1.0e100;
        for (PlayerList* l : lists) {
            auto it = nearest(*l, [](const PlayerObject&) { return true; });
            if (it != l->end() && it->pos().dist(s.pos) < best_d) {
                best_d = it->pos().dist(s.pos);
                best_list = l;
                best_it = it;
            }
        }
        if (best_list) {
            apply(*best_it);
        } else {
            unknown_players_.emplace_back(NEUTRAL, UNUM_UNKNOWN);
            apply(unknown_players_.back());
        }
        return;
    }

    PlayerList& list = listOf(s.side);
    if (s.unum != UNUM_UNKNOWN) {
        if (PlayerObject* p = find(list, s.unum)) {
            // A player appears once in a see: a repeated entry is left out rather than
            // turned into a second object with the same number.
            if (!is_matched(*p)) apply(*p);
            return;
        }
    }
    auto it = nearest(list, [&](const PlayerObject& p) { return s.unum == UNUM_UNKNOWN || p.unum() == UNUM_UNKNOWN; });
    if (it != list.end()) {
        apply(*it);
        return;
    }
    auto uit = nearest(unknown_players_, [](const PlayerObject&) { return true; });
    if (uit != unknown_players_.end()) {
        list.splice(list.end(), unknown_players_, uit);
        list.back().setSide(s.side);
        apply(list.back());
        return;
    }
    list.emplace_back(s.side, s.unum);
    apply(list.back());
}

void WorldModel::markGhosts(const std::vector<const PlayerObject*>& matched) {
    const ServerParam& SP = ServerParam::i();
    const double half_width = self_.viewWidth().width() * 0.5;
    for (auto* list : {&teammates_, &opponents_, &unknown_players_}) {
        for (PlayerObject& p : *list) {
            if (std::find(matched.begin(), matched.end(), &p) != matched.end()) continue;
            const Vector2D rel = p.pos() - self_.pos();
            const double d = rel.r();
            const double angle = (rel.th() - self_.face()).abs();
            const bool in_cone = angle < half_width - GHOST_CONE_MARGIN && d < GHOST_MAX_DIST;
            if (in_cone || d < SP.visibleDistance() - 0.5) p.addGhostCount();
        }
    }
}

void WorldModel::removeForgotten() {
    for (auto* list : {&teammates_, &opponents_, &unknown_players_}) {
        list->remove_if([](const PlayerObject& p) { return p.isForgotten(); });
    }
}

void WorldModel::updateDirCount() {
    const double half_width = self_.viewWidth().width() * 0.5;
    for (int i = 0; i < DIR_DIVS; ++i) {
        const AngleDeg centre(-180.0 + DIR_STEP * (i + 0.5));
        if ((centre - self_.face()).abs() < half_width) dir_count_[i] = 0;
    }
}

int WorldModel::dirCount(const AngleDeg& dir) const {
    int i = static_cast<int>(std::floor((dir.degree() + 180.0) / DIR_STEP));
    i = std::clamp(i, 0, DIR_DIVS - 1);
    return dir_count_[i];
}

int WorldModel::dirRangeCount(const AngleDeg& dir, double width, int* max_count, int* sum_count, int* ave_count) const {
    int n = 0, mx = 0, sum = 0;
    if (std::isfinite(width) && width > 0.0) {
        const double half = std::min(width, 360.0) * 0.5;
        for (int i = 0; i < DIR_DIVS; ++i) {
            const AngleDeg centre(-180.0 + DIR_STEP * (i + 0.5));
            if ((centre - dir).abs() > half) continue;
            ++n;
            mx = std::max(mx, dir_count_[i]);
            sum += dir_count_[i];
        }
    }
    if (max_count) *max_count = mx;
    if (sum_count) *sum_count = sum;
    if (ave_count) *ave_count = n > 0 ? sum / n : 0;
    return n;
}

// ------------------------------------------------------------------ before decision

bool WorldModel::refereeClearsUs(const GameTime& current) const {
    if (drop_ball_time_ == current) return true;
    switch (game_mode_.type()) {
    case GameMode::KickOff_:
    case GameMode::KickIn_:
    case GameMode::FreeKick_:
    case GameMode::CornerKick_:
    case GameMode::IndFreeKick_:
        return game_mode_.side() != our_side_;
    case GameMode::OffSide_:
    case GameMode::FoulCharge_:
    case GameMode::FoulPush_:
    case GameMode::IllegalDefense_:
    case GameMode::FreeKickFault_:
    case GameMode::BackPass_:
    case GameMode::CatchFault_:
        // Our fault: the opponents' free kick follows, and during an offside call the
        // referee already keeps us back.
        return game_mode_.side() == our_side_;
    default:
        return false;
    }
}

void WorldModel::checkMovedByReferee(const GameTime& current) {
    if (see_time_ == current || !self_.posValid() || !ball_.posValid()) return;
    if (!refereeClearsUs(current)) return;
    if (self_.pos().dist(ball_.pos()) > REFEREE_CLEAR_DIST - REFEREE_CLEAR_INSIDE) return;
    // We stand where the referee lets none of us stand: it has moved us, and we learn where
    // only from the next see. Until then the ball's place relative to us is unknown.
    dlog.addText(Logger::WORLD, "world: inside the set-play circle in %s: moved by the referee, ball lost",
                 GameMode::type_name(game_mode_.type()));
    ball_.setLost();
}

void WorldModel::updateJustBeforeDecision(const GameTime& current) {
    if (current != time_) time_ = current;
    updateByAudio(current);
    if (audio_memory_) kick_detector_.hear(*audio_memory_, *this, current, prev_time_, &touch_record_);
    checkMovedByReferee(current);
    ball_.updateSelfRelated(self_.pos());
    self_.updateBallInfo(ball_);
    // After a dash the taker of our set-play kick may not play the ball until another
    // player has: to every behaviour it is out of reach.
    if (touch_record_.selfRetouchBarred()) self_.clearKickable();
    rebuildLists();
    // One line per decision: tools/compare_world_log reads it against the game log.
    dlog.addText(Logger::WORLD, "world: offside line %.2f count %d", offside_line_x_, offside_line_count_);
    kick_detector_.noteDecision(*this);
    if (self_.goalie()) logLastKicker();
}

BallTouchRecord::Catch WorldModel::catchVerdict() const {
    if (game_mode_.isPenaltyKickMode()) return BallTouchRecord::Catch::Legal;
    // A touch by another player that no sight has checked yet may have changed the verdict.
    if (kick_detector_.touchUnchecked()) return BallTouchRecord::Catch::Unknown;
    return touch_record_.catchVerdict(our_side_, self_.unum(), time_, ServerParam::i().backPasses());
}

void WorldModel::logLastKicker() const {
    // Read by tools/compare_world_log --last-kicker: one line per decision.
    const BallTouchRecord::Kicker& k = touch_record_.last();
    const Vector2D ball_pos = ball_.pos() * mirror();
    if (kick_detector_.touchUnchecked()) {
        dlog.addText(Logger::TEAM, "world: last kicker unknown (not checked) ball (%.1f %.1f)", ball_pos.x,
                     ball_pos.y);
    } else if (k.kind == BallTouchRecord::Kicker::Kind::Known) {
        dlog.addText(Logger::TEAM, "world: last kicker %c %d at %ld ball (%.1f %.1f)", k.side == LEFT ? 'l' : 'r',
                     k.unum, k.time.cycle(), ball_pos.x, ball_pos.y);
    } else {
        dlog.addText(Logger::TEAM, "world: last kicker %s ball (%.1f %.1f)",
                     k.kind == BallTouchRecord::Kicker::Kind::None ? "none" : "unknown", ball_pos.x, ball_pos.y);
    }
}

void WorldModel::updateByAudio(const GameTime& current) {
    if (!audio_memory_) return;
    const AudioMemory& audio = *audio_memory_;
    // Teammates say the ball as it will be at the next game time; it is heard in that game
    // time, so a ball heard now describes the ball now.
    if (audio.ballTime() == current && !audio.ball().empty() && ball_.posCount() >= 1) {
        const AudioMemory::Ball& b = audio.ball().back();
        if (b.pos_.isFinite() && b.vel_.isFinite() && b.pos_.absX() < 60.0 && b.pos_.absY() < 45.0
            && b.vel_.r() <= MAX_HEARD_BALL_SPEED) {
            const double error = heardBallError(b.sender_, b.pos_);
            // Our own see of this game time did not show the ball: a message placing it
            // where we would have seen it is wrong (its speaker's estimate is stale).
            if (see_time_ == current && wouldSeeBallAt(b.pos_, error)) {
                dlog.addText(Logger::WORLD, "world: heard ball (%.1f %.1f) not in our sight: ignored", b.pos_.x,
                             b.pos_.y);
            } else if (own_kick_time_ == current) {
                // The speaker said the ball before our kick of the last game time moved it.
                dlog.addText(Logger::WORLD, "world: heard ball (%.1f %.1f) predates our kick: ignored", b.pos_.x,
                             b.pos_.y);
            } else {
                ball_.updateByHear(b.pos_, b.vel_, error);
                ball_.updateSelfRelated(self_.pos());
            }
        }
    }
    auto hear_player = [&](SideID side, int unum, const Vector2D& pos, const std::optional<AngleDeg>& body, bool goalie) {
        if (!pos.isFinite() || pos.absX() > 60.0 || pos.absY() > 45.0) return;
        if (side == our_side_ && unum == self_.unum()) return;
        PlayerList& list = listOf(side);
        PlayerObject* p = unum != UNUM_UNKNOWN ? find(list, unum) : nullptr;
        if (!p && goalie) {
            for (PlayerObject& q : list) {
                if (q.goalie()) p = &q;
            }
        }
        if (!p) {
            list.emplace_back(side, unum);
            p = &list.back();
            p->setPos(pos, 1);
        }
        p->updateByHear(pos, body);
        if (goalie) p->setGoalie(true);
    };
    if (audio.playerTime() == current) {
        for (const AudioMemory::Player& h : audio.player()) {
            if (h.unum_ >= 1 && h.unum_ <= MAX_PLAYER) {
                hear_player(our_side_, h.unum_, h.pos_, h.body_, false);
            } else if (h.unum_ > MAX_PLAYER && h.unum_ <= 2 * MAX_PLAYER) {
                hear_player(theirSide(), h.unum_ - MAX_PLAYER, h.pos_, h.body_, false);
            }
        }
    }
    if (audio.goalieTime() == current) {
        for (const AudioMemory::Goalie& g : audio.goalie()) {
            const int unum = (g.unum_ >= 1 && g.unum_ <= MAX_PLAYER) ? g.unum_ : opponent_goalie_unum_;
            if (unum != UNUM_UNKNOWN) opponent_goalie_unum_ = unum;
            hear_player(theirSide(), unum, g.pos_, g.body_, true);
        }
    }
}

double WorldModel::heardBallError(int sender, const Vector2D& heard_pos) const {
    // The speaker's own sight error grows with its distance from the ball (distance
    // quantisation and 1-degree directions); a speaker we do not know is taken to be 20 m
    // away. The message rounds the position to 0.1 m.
    double dist = HEARD_BALL_UNKNOWN_DIST;
    for (const PlayerObject* p : teammates_ptr_) {
        if (p->unum() == sender && !p->isGhost() && p->posCount() <= 10) {
            dist = p->pos().dist(heard_pos);
            break;
        }
    }
    // The log-grid step of quantize_step spans dist x step around dist.
    const double quant = dist * ServerParam::i().quantizeStep() / std::sqrt(12.0);
    const double dir = dist * DIR_SIGMA_RAD;
    return std::sqrt(quant * quant + dir * dir + HEARD_BALL_BASE_ERROR * HEARD_BALL_BASE_ERROR);
}

void WorldModel::rebuildLists() {
    sortLists();
    updateLines();
    intercept_table_.update(*this);
}

void WorldModel::sortLists() {
    const Vector2D ball_pos = ball_.pos();
    auto fill = [&](PlayerList& list, PlayerPtrCont& out) {
        out.clear();
        for (PlayerObject& p : list) {
            p.updateDistances(self_.pos(), ball_pos);
            out.push_back(&p);
        }
    };
    fill(teammates_, teammates_ptr_);
    fill(opponents_, opponents_ptr_);
    fill(unknown_players_, unknown_ptr_);
    auto sorted = [](const PlayerPtrCont& in, PlayerPtrCont& out, bool from_self) {
        out = in;
        std::stable_sort(out.begin(), out.end(), [from_self](const PlayerObject* a, const PlayerObject* b) {
            return from_self ? a->distFromSelf() < b->distFromSelf() : a->distFromBall() < b->distFromBall();
        });
    };
    sorted(teammates_ptr_, teammates_from_self_, true);
    sorted(teammates_ptr_, teammates_from_ball_, false);
    sorted(opponents_ptr_, opponents_from_self_, true);
    sorted(opponents_ptr_, opponents_from_ball_, false);
}

void WorldModel::updateLines() {
    const double ball_x = ball_.posValid() ? ball_.pos().x : 0.0;

    // Offside line: each opponent where it may have stepped up to since last seen
    // (OffsideLineEstimate), a line heard in this game time as a teammate's fresher view.
    std::optional<double> heard;
    if (audio_memory_ && audio_memory_->offsideLineTime() == time_ && !audio_memory_->offsideLine().empty()) {
        heard = audio_memory_->offsideLineX();
    }
    const OffsideLine offside = OffsideLineEstimate::compute(
        opponents_ptr_, self_.pos(),
        ball_.posValid() ? std::optional<Vector2D>(ball_.pos()) : std::nullopt, heard);
    offside_line_x_ = offside.x;
    offside_line_count_ = offside.count;

    // Defence line: our second-rearmost player (goalie and self included).
    std::vector<double> xs;
    if (self_.posValid()) xs.push_back(self_.pos().x);
    for (const PlayerObject* p : teammates_ptr_) {
        if (!p->isGhost() && p->posCount() <= PlayerObject::FORGET_COUNT_KNOWN) xs.push_back(p->pos().x);
    }
    std::sort(xs.begin(), xs.end());
    double defense = xs.size() >= 2 ? xs[1] : (xs.empty() ? 0.0 : xs[0]);
    if (ball_.posValid()) defense = std::min(defense, ball_x);
    if (audio_memory_ && audio_memory_->defenseLineTime() == time_ && !audio_memory_->defenseLine().empty()
        && xs.size() < 2) {
        const double heard = audio_memory_->defenseLineX();
        if (std::isfinite(heard) && std::fabs(heard) < 60.0) defense = heard;
    }
    defense_line_x_ = defense;
}

// ------------------------------------------------------------------ queries

WorldModel::PlayerList& WorldModel::listOf(SideID side) {
    if (side == NEUTRAL) return unknown_players_;
    return side == our_side_ ? teammates_ : opponents_;
}

PlayerObject* WorldModel::find(PlayerList& list, int unum) {
    if (unum == UNUM_UNKNOWN) return nullptr;
    for (PlayerObject& p : list) {
        if (p.unum() == unum) return &p;
    }
    return nullptr;
}

const PlayerObject* WorldModel::teammate(int unum) const {
    for (const PlayerObject* p : teammates_ptr_) {
        if (p->unum() == unum && unum != UNUM_UNKNOWN) return p;
    }
    return nullptr;
}

const PlayerObject* WorldModel::opponent(int unum) const {
    for (const PlayerObject* p : opponents_ptr_) {
        if (p->unum() == unum && unum != UNUM_UNKNOWN) return p;
    }
    return nullptr;
}

const PlayerObject* WorldModel::getTeammateGoalie() const {
    for (const PlayerObject* p : teammates_ptr_) {
        if (p->goalie()) return p;
    }
    return nullptr;
}

const PlayerObject* WorldModel::getOpponentGoalie() const {
    for (const PlayerObject* p : opponents_ptr_) {
        if (p->goalie()) return p;
    }
    return nullptr;
}

const PlayerObject* WorldModel::getTeammateNearestTo(const Vector2D& point, int count_thr, double* dist) const {
    return nearest_of(teammates_ptr_, point, dist,
                      [count_thr](const PlayerObject& p) { return !p.isGhost() && p.posCount() <= count_thr; });
}

const PlayerObject* WorldModel::getOpponentNearestTo(const Vector2D& point, int count_thr, double* dist) const {
    return nearest_of(opponents_ptr_, point, dist,
                      [count_thr](const PlayerObject& p) { return !p.isGhost() && p.posCount() <= count_thr; });
}

const PlayerObject* WorldModel::getTeammateNearestToSelf(int count_thr, bool with_goalie) const {
    return nearest_of(teammates_ptr_, self_.pos(), nullptr, [count_thr, with_goalie](const PlayerObject& p) {
        return !p.isGhost() && p.posCount() <= count_thr && (with_goalie || !p.goalie());
    });
}

const PlayerObject* WorldModel::getOpponentNearestToSelf(int count_thr, bool with_goalie) const {
    return nearest_of(opponents_ptr_, self_.pos(), nullptr, [count_thr, with_goalie](const PlayerObject& p) {
        return !p.isGhost() && p.posCount() <= count_thr && (with_goalie || !p.goalie());
    });
}

bool WorldModel::existTeammateIn(const Region2D& region, int count_thr, bool with_goalie) const {
    return count_in(teammates_ptr_, region, count_thr, with_goalie) > 0;
}

bool WorldModel::existOpponentIn(const Region2D& region, int count_thr, bool with_goalie) const {
    return count_in(opponents_ptr_, region, count_thr, with_goalie) > 0;
}

int WorldModel::countTeammatesIn(const Region2D& region, int count_thr, bool with_goalie) const {
    return count_in(teammates_ptr_, region, count_thr, with_goalie);
}

int WorldModel::countOpponentsIn(const Region2D& region, int count_thr, bool with_goalie) const {
    return count_in(opponents_ptr_, region, count_thr, with_goalie);
}

const PlayerObject* WorldModel::getKickableTeammate() const { return kickable_of(teammates_from_ball_, ball_); }

const PlayerObject* WorldModel::getKickableOpponent() const { return kickable_of(opponents_from_ball_, ball_); }

// ------------------------------------------------------------------ fixtures, log

PlayerObject& WorldModel::addPlayer(SideID side, int unum, const Vector2D& pos, int pos_count) {
    PlayerList& list = listOf(side);
    list.emplace_back(side, (unum >= 1 && unum <= MAX_PLAYER) ? unum : UNUM_UNKNOWN);
    PlayerObject& p = list.back();
    p.setPos(pos, pos_count);
    return p;
}

void WorldModel::writeWorldLog(std::ostream& os) const {
    const double m = mirror();
    const double body = (self_.body() + (our_side_ == RIGHT ? 180.0 : 0.0)).degree();
    os << time_.cycle() << ' ' << self_.pos().x * m << ' ' << self_.pos().y * m << ' ' << body << ' '
       << ball_.pos().x * m << ' ' << ball_.pos().y * m << ' ' << ball_.posCount() << ' ' << time_.stopped() << '\n';
}

}  // namespace rcsc
