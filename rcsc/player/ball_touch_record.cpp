#include <rcsc/player/ball_touch_record.h>

namespace rcsc {

bool is_set_play_kick_mode(const GameMode& mode, SideID our) {
    switch (mode.type()) {
    case GameMode::KickOff_:
    case GameMode::KickIn_:
    case GameMode::FreeKick_:
    case GameMode::CornerKick_:
    case GameMode::GoalKick_:
    case GameMode::IndFreeKick_:
    case GameMode::GoalieCatch_:
        return our != NEUTRAL && mode.side() == our;
    default:
        return false;
    }
}

void BallTouchRecord::init(SideID our_side, int self_unum) {
    our_side_ = our_side;
    self_unum_ = self_unum;
}

void BallTouchRecord::clear(const GameTime& time) {
    last_ = Kicker();
    before_ = Kicker();
    clear_time_ = time;
    self_kicker_ = false;
    mate_kicker_ = UNUM_UNKNOWN;
}

void BallTouchRecord::push(const Kicker& k) {
    if (k.time == both_teams_time_) {
        last_ = Kicker();
        before_ = Kicker();
        return;
    }
    if (k.kind == Kicker::Kind::Known && last_.kind == Kicker::Kind::Known && last_.time == k.time
        && last_.side != k.side) {
        // Both teams touched the ball in one game time: the referee forgets who kicked, and
        // keeps forgetting at every kick of this game time.
        both_teams_time_ = k.time;
        last_ = Kicker();
        before_ = Kicker();
        return;
    }
    const bool same = last_.kind == k.kind
                      && (k.kind == Kicker::Kind::Unknown || (last_.side == k.side && last_.unum == k.unum));
    if (same) {
        last_.time = k.time;
        return;
    }
    before_ = last_;
    last_ = k;
}

void BallTouchRecord::addKick(SideID side, int unum, const GameTime& time, const GameMode& mode) {
    if (time < clear_time_ || side == NEUTRAL) return;
    if (last_.kind != Kicker::Kind::None && time < last_.time) return;
    Kicker k;
    k.kind = Kicker::Kind::Known;
    k.side = side;
    k.unum = unum;
    k.time = time;
    push(k);

    const bool self = side == our_side_ && unum == self_unum_ && unum != UNUM_UNKNOWN;
    const bool set_play = is_set_play_kick_mode(mode, our_side_) && side == our_side_;
    // A touch by any player other than the barred teammate ends its bar, our own included:
    // left standing, a teammate that played the ball once more after our touch stayed out
    // of our intercept table until a third player kicked.
    if (!(side == our_side_ && unum == mate_kicker_)) mate_kicker_ = UNUM_UNKNOWN;
    if (self) {
        // In a set play every kick of ours starts the count of dashes anew (a goal kick may
        // take several before the ball leaves the area); in play the first one stands.
        if (set_play) {
            self_kicker_ = true;
            kicker_dash_count_ = dash_count_;
        }
        return;
    }
    self_kicker_ = false;
    if (set_play) mate_kicker_ = unum;
}

void BallTouchRecord::addUnknownKick(const GameTime& time) {
    if (time < clear_time_) return;
    if (last_.kind != Kicker::Kind::None && time < last_.time) return;
    Kicker k;
    k.kind = Kicker::Kind::Unknown;
    k.time = time;
    push(k);
    // Our own kicks are always known: somebody else touched the ball.
    self_kicker_ = false;
    mate_kicker_ = UNUM_UNKNOWN;
}

BallTouchRecord::Catch BallTouchRecord::catchVerdict(SideID goalie_side, int goalie_unum, const GameTime& now,
                                                     bool back_passes) const {
    if (!back_passes) return Catch::Legal;
    if (last_.kind == Kicker::Kind::None) return Catch::Legal;
    if (last_.kind == Kicker::Kind::Unknown) return Catch::Unknown;
    if (last_.side != goalie_side) return Catch::Legal;
    const bool before_opponent = before_.kind == Kicker::Kind::Known && before_.side != goalie_side;
    if (last_.is(goalie_side, goalie_unum)) {
        if (before_opponent) return Catch::Legal;
        if (before_.kind == Kicker::Kind::Unknown) return Catch::Unknown;
    }
    if (now == last_.time) {
        if (before_.kind == Kicker::Kind::None || before_opponent) return Catch::Legal;
        if (before_.kind == Kicker::Kind::Unknown) return Catch::Unknown;
    }
    return Catch::BackPass;
}

}  // namespace rcsc
