// What the player knows about one player on the pitch (itself, a teammate or an opponent).
#ifndef RCSC_PLAYER_ABSTRACT_PLAYER_OBJECT_H
#define RCSC_PLAYER_ABSTRACT_PLAYER_OBJECT_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/types.h>

namespace rcsc {

class PlayerType;

/// Common state of every player object. Coordinates are in the player's own frame (our goal
/// at x = -52.5). Counts are game times since the value was last observed (0 = this cycle).
class AbstractPlayerObject {
public:
    /// Disciplinary card of a player.
    enum Card { NO_CARD, YELLOW, RED };
    /// Count of a value never observed.
    static constexpr int COUNT_NEVER = 1000;

    virtual ~AbstractPlayerObject() = default;

    /// LEFT or RIGHT (absolute); NEUTRAL while the side is unknown.
    SideID side() const { return side_; }
    /// 1..11, or UNUM_UNKNOWN (-1).
    int unum() const { return unum_; }
    /// True for a goalie.
    bool goalie() const { return goalie_; }
    /// Heterogeneous type id, -1 when unknown (the default type is then assumed).
    int playerTypeId() const { return type_id_; }
    /// The player's type; the default type when unknown, never null.
    const PlayerType* playerTypePtr() const;

    /// Estimated position.
    const Vector2D& pos() const { return pos_; }
    /// Estimated velocity ((0,0) when never seen).
    const Vector2D& vel() const { return vel_; }
    /// Estimated body direction.
    const AngleDeg& body() const { return body_; }
    /// Estimated face (head) direction.
    const AngleDeg& face() const { return face_; }
    int posCount() const { return pos_count_; }
    int velCount() const { return vel_count_; }
    int bodyCount() const { return body_count_; }
    int faceCount() const { return face_count_; }
    /// Position of the last sight, and its count.
    const Vector2D& seenPos() const { return seen_pos_; }
    int seenPosCount() const { return seen_pos_count_; }
    /// Velocity of the last sight that carried one, and its count.
    const Vector2D& seenVel() const { return seen_vel_; }
    int seenVelCount() const { return seen_vel_count_; }
    /// Position last heard from a teammate, and its count.
    const Vector2D& heardPos() const { return heard_pos_; }
    int heardPosCount() const { return heard_pos_count_; }

    /// True when the player was not found where it was remembered although that place was
    /// in view (the estimate is probably wrong).
    bool isGhost() const { return ghost_count_ > 0; }
    /// Number of sights that missed the player in a row.
    int ghostCount() const { return ghost_count_; }
    /// Seen tackling (`t`) in the last sight.
    bool isTackling() const { return tackling_; }
    /// Seen kicking (`k`) in the last sight.
    bool isKicking() const { return kicking_; }
    Card card() const { return card_; }
    /// Pointing direction seen (absolute), with its count.
    const AngleDeg& pointtoAngle() const { return pointto_angle_; }
    int pointtoCount() const { return pointto_count_; }

    /// Distance and direction from the player's own position, distance from the ball; set
    /// when the world model rebuilds its lists.
    double distFromSelf() const { return dist_from_self_; }
    const AngleDeg& angleFromSelf() const { return angle_from_self_; }
    double distFromBall() const { return dist_from_ball_; }

    /// True while the position estimate is usable.
    virtual bool posValid() const { return pos_count_ < COUNT_NEVER; }

    /// Position after `n` cycles of drifting without dashing (the type's decay); n <= 0 -> pos.
    Vector2D inertiaPoint(int n) const;
    /// Position where the drift stops.
    Vector2D inertiaFinalPoint() const;
    /// Kickable distance of the player's type.
    double kickableArea() const;

    // Setters, used by the world model and by test fixtures.
    void setSide(SideID side) { side_ = side; }
    void setUnum(int unum) { unum_ = unum; }
    void setGoalie(bool goalie) { goalie_ = goalie; }
    /// -1 = unknown (default type).
    void setPlayerType(int id) { type_id_ = id; }
    /// Sets the position with its count (also the seen position when count == 0).
    void setPos(const Vector2D& pos, int count);
    void setVel(const Vector2D& vel, int count);
    void setBody(const AngleDeg& body, int count);
    void setFace(const AngleDeg& face, int count);
    void setGhostCount(int n) { ghost_count_ = n; }
    void setCard(Card card) { card_ = card; }
    void setActionFlags(bool tackling, bool kicking) { tackling_ = tackling; kicking_ = kicking; }
    /// Recomputes the distances from self and ball.
    void updateDistances(const Vector2D& self_pos, const Vector2D& ball_pos);

protected:
    SideID side_ = NEUTRAL;
    int unum_ = UNUM_UNKNOWN;
    bool goalie_ = false;
    int type_id_ = -1;

    Vector2D pos_;
    Vector2D vel_;
    AngleDeg body_;
    AngleDeg face_;
    int pos_count_ = COUNT_NEVER;
    int vel_count_ = COUNT_NEVER;
    int body_count_ = COUNT_NEVER;
    int face_count_ = COUNT_NEVER;
    Vector2D seen_pos_;
    int seen_pos_count_ = COUNT_NEVER;
    Vector2D seen_vel_;
    int seen_vel_count_ = COUNT_NEVER;
    Vector2D heard_pos_;
    int heard_pos_count_ = COUNT_NEVER;

    int ghost_count_ = 0;
    bool tackling_ = false;
    bool kicking_ = false;
    Card card_ = NO_CARD;
    AngleDeg pointto_angle_;
    int pointto_count_ = COUNT_NEVER;

    double dist_from_self_ = 0.0;
    AngleDeg angle_from_self_;
    double dist_from_ball_ = 0.0;
};

/// The type with id `id`; the default type for -1 or an id not (yet) known. Never null.
const PlayerType* player_type_of(int id);

/// Count arithmetic that saturates at COUNT_NEVER.
inline int count_plus(int count, int n = 1) {
    const long c = static_cast<long>(count) + n;
    return c >= AbstractPlayerObject::COUNT_NEVER ? AbstractPlayerObject::COUNT_NEVER : static_cast<int>(c);
}

}  // namespace rcsc

#endif
