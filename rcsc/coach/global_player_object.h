// One player as the online coach sees it.
#ifndef RCSC_COACH_GLOBAL_PLAYER_OBJECT_H
#define RCSC_COACH_GLOBAL_PLAYER_OBJECT_H

#include <rcsc/coach/coach_messages.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/types.h>

namespace rcsc {

/// A player of either team in absolute coordinates (the left team attacks +x), as the last
/// see_global showed it. Objects live in the world model for the whole run, so pointers to
/// them stay valid.
class GlobalPlayerObject {
public:
    /// A player of no side with number 0, at the centre.
    GlobalPlayerObject() = default;

    /// Takes the values of one see_global entry for a player of `side`.
    void update(SideID side, const GlobalSeenPlayer& seen, int type);

    /// Side of the player's team.
    SideID side() const { return side_; }
    /// Uniform number 1..11.
    int unum() const { return unum_; }
    /// True when the server marks the player as its team's goalie.
    bool goalie() const { return goalie_; }
    /// Absolute position, metres.
    const Vector2D& pos() const { return pos_; }
    /// Velocity, metres per cycle.
    const Vector2D& vel() const { return vel_; }
    /// Absolute body direction.
    const AngleDeg& body() const { return body_; }
    /// Head direction relative to the body.
    const AngleDeg& neck() const { return neck_; }
    /// True when the player is pointing somewhere.
    bool isPointing() const { return pointing_; }
    /// Absolute pointing direction (meaningful when isPointing()).
    const AngleDeg& pointtoDir() const { return pointto_dir_; }
    /// True when the player kicked in the last cycle.
    bool isKicking() const { return kicking_; }
    /// True while the player's tackle lasts.
    bool isTackling() const { return tackling_; }
    /// True while the player lies after a foul.
    bool isFouled() const { return fouled_; }
    /// The player's card.
    CardKind card() const { return card_; }
    /// Player-type id the coach knows for the player; -1 when unknown.
    int type() const { return type_; }
    /// Sets the known type (the world model keeps it in step with heteroID()).
    void setType(int type) { type_ = type; }

private:
    SideID side_ = NEUTRAL;
    int unum_ = 0;
    bool goalie_ = false;
    Vector2D pos_;
    Vector2D vel_;
    AngleDeg body_;
    AngleDeg neck_;
    bool pointing_ = false;
    AngleDeg pointto_dir_;
    bool kicking_ = false;
    bool tackling_ = false;
    bool fouled_ = false;
    CardKind card_ = CardKind::None;
    int type_ = 0;
};

/// The ball as the online coach sees it.
class GlobalBallObject {
public:
    /// A ball at rest at the centre.
    GlobalBallObject() = default;
    /// Takes the values of one see_global entry.
    void update(const GlobalSeenBall& seen)
    {
        pos_ = seen.pos;
        vel_ = seen.vel;
    }
    /// Absolute position, metres.
    const Vector2D& pos() const { return pos_; }
    /// Velocity, metres per cycle.
    const Vector2D& vel() const { return vel_; }

private:
    Vector2D pos_;
    Vector2D vel_;
};

}  // namespace rcsc

#endif
