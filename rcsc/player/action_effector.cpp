// The action effector: command slots, the datagram text and the one-step predictions.
#include <rcsc/player/action_effector.h>

#include <rcsc/common/logger.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/message/say_message.h>
#include <rcsc/message/say_message_composer.h>
#include <rcsc/param/player_type.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/world_model.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rcsc {

namespace {

// Values below this are sent as 0 so the text never needs an exponent.
constexpr double PRINT_EPSILON = 1.0e-4;

std::string num(double v) {
    if (!std::isfinite(v) || std::fabs(v) < PRINT_EPSILON) v = 0.0;
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.6g", v);
    return buf;
}

double clampd(double lo, double v, double hi) { return std::min(std::max(lo, v), hi); }

bool isPenaltyOrPlayOn(const GameMode& mode) {
    return mode.type() == GameMode::PlayOn || mode.isPenaltyKickMode();
}

// Whether the server carries out a kick of a player of side `our` in `mode`: in play,
// in our own restarts, and while a penalty is being taken. The stoppages (offside, fouls,
// faults, back pass, after a goal, before kick-off) ignore every kick, and in the
// opponents' restarts the ball is theirs.
bool kickAllowed(const GameMode& mode, SideID our) {
    if (is_set_play_kick_mode(mode, our)) return true;
    switch (mode.type()) {
    case GameMode::PlayOn:
    case GameMode::DropBall:
        return true;
    case GameMode::PenaltyReady_:
    case GameMode::PenaltyTaken_:
        return true;
    default:
        return false;
    }
}

// The player's move in this step after a dash of `power` (>= 0) towards `dir` (degrees,
// relative to the body): its velocity plus the dash's acceleration, within the server's
// accel and speed limits.
Vector2D step_with_dash(const SelfObject& self, double power, double dir) {
    const ServerParam& sp = ServerParam::i();
    const double len = self.effort() * power * sp.dashDirRate(dir) * self.playerType().dashPowerRate();
    Vector2D accel = Vector2D::polar2vector(len, self.body() + dir);
    if (accel.r() > sp.playerAccelMax()) accel.setLength(sp.playerAccelMax());
    Vector2D vel = self.vel() + accel;
    const double max_speed = self.playerType().playerSpeedMax();
    if (vel.r() > max_speed) vel.setLength(max_speed);
    return vel;
}

// The taker of our set-play kick who dashes and then touches the ball, a mere collision
// included, commits a free-kick fault (the dash itself counts). Its dash keeps it at least
// its kickable area from the ball's next position, a margin over the touching distance for
// the noise of both moves; a dash that leaves it no nearer than drifting would is always
// allowed, so a kicker with the ball at its feet can step away.
class KickerBallClearance {
public:
    explicit KickerBallClearance(const WorldModel& world)
        : self_(world.self()),
          ball_next_(world.ball().pos() + (world.ball().velValid() ? world.ball().vel() : Vector2D(0.0, 0.0))),
          clear_dist_(world.self().playerType().kickableArea()),
          drift_dist_((world.self().pos() + world.self().vel()).dist(ball_next_)) {}

    /// Distance from the ball's next position after a dash of `power` towards `dir`.
    double distAfter(double power, double dir) const {
        return (self_.pos() + step_with_dash(self_, power, dir)).dist(ball_next_);
    }
    /// True when a dash of `power` towards `dir` keeps clear of the ball.
    bool clear(double power, double dir) const {
        const double d = distAfter(power, dir);
        return d >= clear_dist_ || d >= drift_dist_;
    }

private:
    const SelfObject& self_;
    Vector2D ball_next_;
    double clear_dist_;
    double drift_dist_;
};

// Sideways turns of a kicker's dash that would run into the ball (degrees, tried in order
// on both sides, up to square to the dash): the smallest that keeps clear goes round the
// ball. A dash square to the line to the ball never ends nearer it than the drift does.
constexpr double KICKER_DETOUR_STEP = 15.0;
constexpr int KICKER_DETOUR_STEPS = 6;

// Turns the dash (power `p`, direction `*d`) of our set-play kicker into one that keeps
// clear of the ball: the same power turned the least aside, on the side that ends farther
// from the ball. False when no such dash keeps clear.
bool kicker_clear_dash(const WorldModel& world, double p, double* d) {
    const ServerParam& sp = ServerParam::i();
    const KickerBallClearance clearance(world);
    if (clearance.clear(p, *d)) return true;
    for (int k = 1; k <= KICKER_DETOUR_STEPS; ++k) {
        double best_dir = 0.0;
        double best_dist = -1.0;
        for (const double sign : {1.0, -1.0}) {
            const double turned = AngleDeg(*d + sign * k * KICKER_DETOUR_STEP).degree();
            const double dir = AngleDeg(sp.discretizeDashAngle(turned)).degree();
            if (clearance.clear(p, dir) && clearance.distAfter(p, dir) > best_dist) {
                best_dist = clearance.distAfter(p, dir);
                best_dir = dir;
            }
        }
        if (best_dist >= 0.0) {
            *d = best_dir;
            return true;
        }
    }
    return false;
}

}  // namespace

ActionEffector::ActionEffector(const WorldModel& world) : world_(world), catch_time_(-1, 0) {}

ActionEffector::~ActionEffector() = default;

void ActionEffector::clear() {
    const long t = queued_.time;
    queued_ = CommandRecord();
    queued_.time = t;
    pointto_off_ = false;
    attention_off_ = false;
    say_messages_.clear();
    say_length_ = 0;
}

bool ActionEffector::bodyAllowed(const char* what) const {
    if (world_.self().isFrozen()) {
        dlog.addText(Logger::ACTION, "effector: %s refused: frozen", what);
        return false;
    }
    return true;
}

bool ActionEffector::setDash(double power, const AngleDeg& dir) {
    if (!std::isfinite(power) || !bodyAllowed("dash")) return false;
    const ServerParam& sp = ServerParam::i();
    double d = dir.degree();
    double p = power;
    if (p < 0.0) {  // back dash: the server clamps a negative power to 0
        p = -p;
        d = AngleDeg(d + 180.0).degree();
    }
    p = clampd(0.0, p, sp.maxDashPower());
    d = AngleDeg(sp.discretizeDashAngle(d)).degree();
    // Decided here, for every dash of every behaviour: the taker of our set-play kick may
    // not run into the ball before another player has touched it.
    if (world_.ballTouchRecord().selfIsSetPlayKicker() && world_.self().posValid() && world_.ball().posValid()
        && !kicker_clear_dash(world_, p, &d)) {
        dlog.addText(Logger::ACTION, "effector: dash refused: our set-play kicker would run into the ball");
        return false;
    }
    queued_.body = CommandRecord::Body::Dash;
    queued_.dash_power = p;
    queued_.dash_dir = d;
    return true;
}

bool ActionEffector::setTurn(const AngleDeg& angle) {
    if (!bodyAllowed("turn")) return false;
    const ServerParam& sp = ServerParam::i();
    const double speed = world_.self().vel().r();
    double moment = angle.degree() * (1.0 + world_.self().playerType().inertiaMoment() * speed);
    moment = clampd(sp.minMoment(), moment, sp.maxMoment());
    queued_.body = CommandRecord::Body::Turn;
    queued_.turn_moment = moment;
    return true;
}

bool ActionEffector::setKick(double power, const AngleDeg& rel_dir) {
    if (!std::isfinite(power) || !bodyAllowed("kick")) return false;
    if (!kickAllowed(world_.gameMode(), world_.ourSide())) {
        dlog.addText(Logger::ACTION, "effector: kick refused in play mode %s", GameMode::type_name(world_.gameMode().type()));
        return false;
    }
    if (!world_.self().isKickable()) {
        dlog.addText(Logger::ACTION, "effector: kick refused: ball not kickable");
        return false;
    }
    const ServerParam& sp = ServerParam::i();
    queued_.body = CommandRecord::Body::Kick;
    queued_.kick_power = clampd(sp.minPower(), power, sp.maxPower());
    queued_.kick_dir = rel_dir.degree();
    return true;
}

bool ActionEffector::setTackle(double dir, bool foul) {
    if (!std::isfinite(dir) || !bodyAllowed("tackle")) return false;
    if (world_.selfRetouchBarred()) {
        dlog.addText(Logger::ACTION, "effector: tackle refused: our set-play kicker dashed since its kick");
        return false;
    }
    queued_.body = CommandRecord::Body::Tackle;
    queued_.tackle_dir = AngleDeg(dir).degree();
    queued_.tackle_foul = foul;
    return true;
}

bool ActionEffector::setCatch() {
    if (!bodyAllowed("catch")) return false;
    if (!world_.self().goalie() || !isPenaltyOrPlayOn(world_.gameMode()) || !world_.ball().posValid()) {
        dlog.addText(Logger::ACTION, "effector: catch refused (goalie, mode or ball)");
        return false;
    }
    const ServerParam& sp = ServerParam::i();
    const Vector2D rel = world_.ball().pos() - world_.self().pos();
    const double ball_dir = (rel.th() - world_.self().body()).degree();
    // The server clamps the direction into its catch angles; a ball just beyond them (a
    // goalie side-on to a shot) may still lie in the catch rectangle at the clamped angle.
    // An attempt that misses is refused: it would start the catch ban for nothing. At the
    // clamped angle the ball must lie inside the rectangle by a margin for our estimate's error.
    const double dir = std::clamp(ball_dir, sp.minCatchAngle(), sp.maxCatchAngle());
    if (dir != ball_dir) {
        constexpr double kMargin = 0.05;
        const Vector2D in_rect = rel.rotatedVector(-(world_.self().body().degree() + dir));
        const double length = sp.catchAreaLength() * world_.self().playerType().catchAreaLengthStretch();
        if (in_rect.x < kMargin || in_rect.x > length - kMargin
            || std::fabs(in_rect.y) > sp.catchableAreaW() * 0.5 - kMargin) {
            dlog.addText(Logger::ACTION, "effector: catch refused: ball at %.1f deg", ball_dir);
            return false;
        }
    }
    queued_.body = CommandRecord::Body::Catch;
    queued_.catch_dir = dir;
    return true;
}

bool ActionEffector::setMove(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || !bodyAllowed("move")) return false;
    const GameMode& mode = world_.gameMode();
    const bool goalie_hold = world_.self().goalie() && mode.type() == GameMode::GoalieCatch_
                             && mode.side() == world_.ourSide();
    if (mode.type() != GameMode::BeforeKickOff && mode.type() != GameMode::AfterGoal_ && !goalie_hold) {
        dlog.addText(Logger::ACTION, "effector: move refused in this play mode");
        return false;
    }
    queued_.body = CommandRecord::Body::Move;
    queued_.move_pos = Vector2D(clampd(-60.0, x, 60.0), clampd(-45.0, y, 45.0));
    return true;
}

bool ActionEffector::setTurnNeck(const AngleDeg& angle) {
    const ServerParam& sp = ServerParam::i();
    const double neck = world_.self().neck().degree();
    const double moment = clampd(sp.minNeckMoment(), angle.degree(), sp.maxNeckMoment());
    const double next = clampd(sp.minNeckAngle(), neck + moment, sp.maxNeckAngle());
    queued_.turn_neck = true;
    queued_.turn_neck_moment = next - neck;
    return true;
}

bool ActionEffector::setChangeView(const ViewWidth& width) {
    if (width.type() == ViewWidth::ILLEGAL) return false;
    if (width == ViewWidth(world_.self().viewWidth())) {
        queued_.change_view = false;  // already that width: nothing to send
        return true;
    }
    queued_.change_view = true;
    queued_.view_width = width.kind();
    return true;
}

bool ActionEffector::setPointto(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    queued_.pointto = true;
    pointto_off_ = false;
    pointto_target_ = Vector2D(x, y);
    return true;
}

bool ActionEffector::setPointtoOff() {
    queued_.pointto = true;
    pointto_off_ = true;
    return true;
}

bool ActionEffector::setAttentionto(SideID side, int unum) {
    if ((side != LEFT && side != RIGHT) || unum < 1 || unum > MAX_PLAYER) return false;
    if (side == world_.ourSide() && unum == world_.self().unum()) return false;
    queued_.attentionto = true;
    attention_off_ = false;
    attention_side_ = side;
    attention_unum_ = unum;
    return true;
}

bool ActionEffector::setAttentiontoOff() {
    queued_.attentionto = true;
    attention_off_ = true;
    return true;
}

bool ActionEffector::addSayMessage(SayMessage* message) {
    std::unique_ptr<SayMessage> owned(message);
    if (!owned) return false;
    const int limit = ServerParam::i().playerSayMsgSize();
    if (say_length_ + owned->length() > limit) {
        dlog.addText(Logger::COMMUNICATION, "effector: say message '%c' dropped: %d + %d > %d",
                     owned->header(), say_length_, owned->length(), limit);
        return false;
    }
    say_length_ += owned->length();
    say_messages_.push_back(std::move(owned));
    queued_.say = true;
    return true;
}

std::string ActionEffector::makeCommandText(const GameTime& current, bool done) {
    std::string out;
    queued_.time = current.cycle();
    switch (queued_.body) {
    case CommandRecord::Body::Dash:
        out += "(dash " + num(queued_.dash_power) + " " + num(queued_.dash_dir) + ")";
        ++sent_since_check_.dash;
        break;
    case CommandRecord::Body::Turn:
        out += "(turn " + num(queued_.turn_moment) + ")";
        ++sent_since_check_.turn;
        break;
    case CommandRecord::Body::Kick:
        out += "(kick " + num(queued_.kick_power) + " " + num(queued_.kick_dir) + ")";
        ++sent_since_check_.kick;
        break;
    case CommandRecord::Body::Tackle:
        out += "(tackle " + num(queued_.tackle_dir) + ")";
        ++sent_since_check_.tackle;
        break;
    case CommandRecord::Body::Catch:
        out += "(catch " + num(queued_.catch_dir) + ")";
        ++sent_since_check_.catch_;
        catch_time_ = current;
        break;
    case CommandRecord::Body::Move:
        out += "(move " + num(queued_.move_pos.x) + " " + num(queued_.move_pos.y) + ")";
        ++sent_since_check_.move;
        break;
    case CommandRecord::Body::None:
        break;
    }
    if (queued_.turn_neck) {
        out += "(turn_neck " + num(queued_.turn_neck_moment) + ")";
        ++sent_since_check_.turn_neck;
    }
    if (queued_.change_view) {
        out += std::string("(change_view ") + ViewWidth(queued_.view_width).str() + ")";
        ++sent_since_check_.change_view;
    }
    if (queued_.say) {
        SayMessageComposer composer(ServerParam::i().playerSayMsgSize());
        for (const std::unique_ptr<SayMessage>& m : say_messages_) composer.add(*m);
        if (!composer.text().empty()) {
            out += "(say \"" + composer.text() + "\")";
            ++sent_since_check_.say;
        } else {
            queued_.say = false;
        }
    }
    if (queued_.pointto) {
        if (pointto_off_) out += "(pointto off)";
        else {
            // pointto is executed when it arrives, after the turn and turn_neck of this
            // datagram but before the step moves the player: measure from the current
            // position and the head after those turns.
            const Vector2D origin =
                (queued_.body == CommandRecord::Body::Move) ? queued_.move_pos : world_.self().pos();
            const Vector2D rel = pointto_target_ - origin;
            const AngleDeg head = queuedNextMyBody() + queuedNextMyNeck();
            out += "(pointto " + num(rel.r()) + " " + num((rel.th() - head).degree()) + ")";
        }
    }
    if (queued_.attentionto) {
        if (attention_off_) {
            out += "(attentionto off)";
        } else {
            out += std::string("(attentionto ") + (attention_side_ == world_.ourSide() ? "our " : "opp ")
                   + std::to_string(attention_unum_) + ")";
        }
    }
    if (done) out += "(done)";

    last_record_ = queued_;
    clear();
    return out;
}

int ActionEffector::checkCommandCount(const BodySensor& body) {
    Counts now;
    now.kick = body.kick_count;
    now.dash = body.dash_count;
    now.turn = body.turn_count;
    now.say = body.say_count;
    now.turn_neck = body.turn_neck_count;
    now.catch_ = body.catch_count;
    now.move = body.move_count;
    now.change_view = body.change_view_count;
    now.tackle = body.tackle_count;
    int lost = 0;
    if (have_server_counts_) {
        auto missing = [](int before, int sent, int after) { return std::max(0, before + sent - after); };
        const Counts& b = server_counts_;
        const Counts& s = sent_since_check_;
        lost += missing(b.kick, s.kick, now.kick);
        lost += missing(b.dash, s.dash, now.dash);
        lost += missing(b.turn, s.turn, now.turn);
        lost += missing(b.say, s.say, now.say);
        lost += missing(b.turn_neck, s.turn_neck, now.turn_neck);
        lost += missing(b.catch_, s.catch_, now.catch_);
        lost += missing(b.move, s.move, now.move);
        lost += missing(b.change_view, s.change_view, now.change_view);
        lost += missing(b.tackle, s.tackle, now.tackle);
        if (lost > 0) {
            dlog.addText(Logger::SYSTEM, "effector: %d command(s) not counted by the server at %ld", lost, body.time);
        }
    }
    lost_total_ += lost;
    server_counts_ = now;
    have_server_counts_ = true;
    sent_since_check_ = Counts();
    return lost;
}

// ---------------------------------------------------------------- predictions

Vector2D ActionEffector::queuedNextMyVel() const {
    const SelfObject& self = world_.self();
    const Vector2D vel =
        queued_.body == CommandRecord::Body::Dash ? step_with_dash(self, queued_.dash_power, queued_.dash_dir) : self.vel();
    return vel * self.playerType().playerDecay();
}

Vector2D ActionEffector::queuedNextMyPos() const {
    const SelfObject& self = world_.self();
    if (queued_.body == CommandRecord::Body::Move) return queued_.move_pos;
    const double decay = self.playerType().playerDecay();
    const Vector2D moved = decay > 0.0 ? queuedNextMyVel() / decay : self.vel();
    return self.pos() + moved;
}

AngleDeg ActionEffector::queuedNextMyBody() const {
    const SelfObject& self = world_.self();
    if (queued_.body != CommandRecord::Body::Turn) return self.body();
    const double speed = self.vel().r();
    return self.body() + queued_.turn_moment / (1.0 + self.playerType().inertiaMoment() * speed);
}

AngleDeg ActionEffector::queuedNextMyNeck() const {
    const double neck = world_.self().neck().degree();
    return AngleDeg(queued_.turn_neck ? neck + queued_.turn_neck_moment : neck);
}

Vector2D ActionEffector::queuedBallAccel() const {
    const SelfObject& self = world_.self();
    const ServerParam& sp = ServerParam::i();
    if (queued_.body == CommandRecord::Body::Kick) {
        return Vector2D::polar2vector(queued_.kick_power * self.kickRate(), self.body() + queued_.kick_dir);
    }
    if (queued_.body == CommandRecord::Body::Tackle && world_.ball().posValid()) {
        const double a = std::fabs(queued_.tackle_dir);
        const double ball_dir = ((world_.ball().pos() - self.pos()).th() - self.body()).abs();
        const double power = sp.maxBackTacklePower() + (sp.maxTacklePower() - sp.maxBackTacklePower()) * (1.0 - a / 180.0);
        const double eff = power * sp.tacklePowerRate() * (1.0 - 0.5 * ball_dir / 180.0);
        return Vector2D::polar2vector(eff * self.tackleProbability(), self.body() + queued_.tackle_dir);
    }
    return Vector2D(0.0, 0.0);
}

Vector2D ActionEffector::queuedNextBallVel() const {
    const ServerParam& sp = ServerParam::i();
    const BallObject& ball = world_.ball();
    Vector2D vel = ball.velValid() ? ball.vel() : Vector2D(0.0, 0.0);
    Vector2D accel = queuedBallAccel();
    if (accel.r() > sp.ballAccelMax()) accel.setLength(sp.ballAccelMax());
    vel += accel;
    if (vel.r() > sp.ballSpeedMax()) vel.setLength(sp.ballSpeedMax());
    return vel * sp.ballDecay();
}

Vector2D ActionEffector::queuedNextBallPos() const {
    const BallObject& ball = world_.ball();
    if (!ball.posValid()) return ball.pos();
    const double decay = ServerParam::i().ballDecay();
    return ball.pos() + (decay > 0.0 ? queuedNextBallVel() / decay : Vector2D(0.0, 0.0));
}

AngleDeg ActionEffector::queuedNextAngleFromBody(const Vector2D& point) const {
    return (point - queuedNextMyPos()).th() - queuedNextMyBody();
}

ViewWidth ActionEffector::queuedNextViewWidth() const {
    if (queued_.change_view) return ViewWidth(queued_.view_width);
    return ViewWidth(world_.self().viewWidth());
}

int ActionEffector::queuedNextSeeCycles() const {
    const long since = std::max(0L, world_.time().cycle() - world_.seeTime().cycle());
    return std::max(1, queuedNextViewWidth().seeInterval() - static_cast<int>(since));
}

}  // namespace rcsc
