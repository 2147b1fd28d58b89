/*
 * Tracks what the player knows about other players. predict() moves an estimate forward one game
 * time and ages every count. updateBySee() and updateByHear() reset those counts from new
 * observations, and updateByHear() yields to any fresher estimate. isForgotten() and matchRadius()
 * read the counts so the world model can drop a player or match a sighting to it. Every motion
 * parameter comes from the player's type through player_type_of().
 */
#include <rcsc/player/player_object.h>

#include <rcsc/param/player_type.h>
#include <rcsc/param/player_type_set.h>

#include <algorithm>
#include <cmath>

namespace rcsc {

// A negative id, or an id the set does not return, falls back to the default type, so callers
// always receive a type.
const PlayerType* player_type_of(int id) {
    if (id >= 0) {
        if (const PlayerType* t = PlayerTypeSet::i().get(id)) return t;
    }
    return &PlayerTypeSet::i().defaultType();
}

const PlayerType* AbstractPlayerObject::playerTypePtr() const { return player_type_of(type_id_); }

double AbstractPlayerObject::kickableArea() const { return playerTypePtr()->kickableArea(); }

// The sum of the decayed steps vel·(1+d+…+d^(n-1)) equals vel·(1−d^n)/(1−d); for example d=0.4 and
// n=2 give pos+1.4·vel. A decay outside (0,1) would divide by zero or diverge, so the position is
// returned unchanged.
Vector2D AbstractPlayerObject::inertiaPoint(int n) const {
    if (n <= 0) return pos_;
    const double decay = playerTypePtr()->playerDecay();
    if (!(decay > 0.0 && decay < 1.0)) return pos_;
    return pos_ + vel_ * ((1.0 - std::pow(decay, n)) / (1.0 - decay));
}

// This is the limit of inertiaPoint as n grows: d=0.4 gives pos+1.667·vel.
Vector2D AbstractPlayerObject::inertiaFinalPoint() const {
    const double decay = playerTypePtr()->playerDecay();
    if (!(decay > 0.0 && decay < 1.0)) return pos_;
    return pos_ + vel_ / (1.0 - decay);
}

// A non-finite position leaves the old estimate in place. Only a count of 0 also refreshes the
// seen position.
void AbstractPlayerObject::setPos(const Vector2D& pos, int count) {
    if (!pos.isFinite()) return;
    pos_ = pos;
    pos_count_ = std::clamp(count, 0, COUNT_NEVER);
    if (pos_count_ == 0) {
        seen_pos_ = pos;
        seen_pos_count_ = 0;
    }
}

void AbstractPlayerObject::setVel(const Vector2D& vel, int count) {
    if (!vel.isFinite()) return;
    vel_ = vel;
    vel_count_ = std::clamp(count, 0, COUNT_NEVER);
    if (vel_count_ == 0) {
        seen_vel_ = vel;
        seen_vel_count_ = 0;
    }
}

void AbstractPlayerObject::setBody(const AngleDeg& body, int count) {
    body_ = body;
    body_count_ = std::clamp(count, 0, COUNT_NEVER);
}

void AbstractPlayerObject::setFace(const AngleDeg& face, int count) {
    face_ = face;
    face_count_ = std::clamp(count, 0, COUNT_NEVER);
}

void AbstractPlayerObject::updateDistances(const Vector2D& self_pos, const Vector2D& ball_pos) {
    const Vector2D rel = pos_ - self_pos;
    dist_from_self_ = rel.r();
    angle_from_self_ = rel.th();
    dist_from_ball_ = pos_.dist(ball_pos);
}

void PlayerObject::predict() {
    pos_ += vel_;
    vel_ *= playerTypePtr()->playerDecay();
    pos_count_ = count_plus(pos_count_);
    vel_count_ = count_plus(vel_count_);
    body_count_ = count_plus(body_count_);
    face_count_ = count_plus(face_count_);
    seen_pos_count_ = count_plus(seen_pos_count_);
    seen_vel_count_ = count_plus(seen_vel_count_);
    heard_pos_count_ = count_plus(heard_pos_count_);
    pointto_count_ = count_plus(pointto_count_);
    // The tackling and kicking flags last only for the cycle in which they were seen.
    tackling_ = false;
    kicking_ = false;
}

void PlayerObject::updateBySee(const PlayerSighting& s) {
    if (!s.pos.isFinite()) return;
    if (s.side != NEUTRAL) side_ = s.side;
    if (s.unum != UNUM_UNKNOWN) unum_ = s.unum;
    if (s.goalie) goalie_ = true;
    // Without a seen velocity, two sights one cycle apart give the displacement.
    if (!s.vel && seen_pos_count_ == 1 && vel_count_ >= 1) {
        const double decay = playerTypePtr()->playerDecay();
        // The displacement between two sights one cycle apart is last cycle's velocity, and
        // decaying it once more gives the current velocity. For example, a move of (1,0) with
        // decay 0.4 gives (0.4,0).
        const Vector2D v = (s.pos - seen_pos_) * decay;
        // A jump faster than 1.2× top speed is more likely a wrong match, so the velocity is left
        // alone.
        if (v.r() < playerTypePtr()->playerSpeedMax() * 1.2) {
            vel_ = v;
            vel_count_ = 1;
        }
    }
    pos_ = s.pos;
    pos_count_ = 0;
    seen_pos_ = s.pos;
    seen_pos_count_ = 0;
    if (s.vel && s.vel->isFinite()) {
        vel_ = *s.vel;
        vel_count_ = 0;
        seen_vel_ = *s.vel;
        seen_vel_count_ = 0;
    }
    if (s.body) { body_ = *s.body; body_count_ = 0; }
    if (s.face) { face_ = *s.face; face_count_ = 0; }
    if (s.pointto) { pointto_angle_ = *s.pointto; pointto_count_ = 0; }
    tackling_ = s.tackling;
    kicking_ = s.kicking;
    ghost_count_ = 0;
}

void PlayerObject::updateByHear(const Vector2D& pos, const std::optional<AngleDeg>& body) {
    if (!pos.isFinite()) return;
    heard_pos_ = pos;
    heard_pos_count_ = 0;
    // A count below 2 means the player was seen this cycle or the one before. Such an estimate is
    // kept, and only heard_pos_ is updated.
    if (pos_count_ < 2) return;
    pos_ = pos;
    pos_count_ = 1;
    // The heard position has no velocity: assume the player stands.
    if (vel_count_ >= 2) vel_ = Vector2D(0.0, 0.0);
    if (body && body_count_ >= 2) { body_ = *body; body_count_ = 1; }
    ghost_count_ = 0;
}

bool PlayerObject::isForgotten() const {
    // With an unknown number a player is dropped at a position count of 11; with a known number,
    // at 31.
    if (ghost_count_ >= GHOST_REMOVE_COUNT) return true;
    const int limit = unum_ == UNUM_UNKNOWN ? FORGET_COUNT_UNKNOWN : FORGET_COUNT_KNOWN;
    return pos_count_ > limit;
}

double PlayerObject::matchRadius() const {
    // The count is capped at 30. With top speed 1.05 and count 3 the radius is 5.15 m.
    return playerTypePtr()->playerSpeedMax() * std::min(pos_count_, 30) + 2.0;
}

}  // namespace rcsc
