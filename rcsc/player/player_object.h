// A teammate or opponent as the player remembers it.
#ifndef RCSC_PLAYER_PLAYER_OBJECT_H
#define RCSC_PLAYER_PLAYER_OBJECT_H

#include <rcsc/player/abstract_player_object.h>

#include <optional>
#include <vector>

namespace rcsc {

/// One sighted player converted to our own frame by the world model.
struct PlayerSighting {
    SideID side = NEUTRAL;           ///< NEUTRAL when the team was not seen
    int unum = UNUM_UNKNOWN;
    bool goalie = false;
    Vector2D pos;
    double dist = 0.0;               ///< seen distance from the observer
    std::optional<Vector2D> vel;     ///< absolute velocity, when the changes were seen
    std::optional<AngleDeg> body;    ///< absolute
    std::optional<AngleDeg> face;    ///< absolute
    std::optional<AngleDeg> pointto; ///< absolute
    bool tackling = false;
    bool kicking = false;
};

/// A teammate or opponent: the estimate, the last sighting and the last heard position,
/// kept apart so that callers can choose the fresher one.
class PlayerObject : public AbstractPlayerObject {
public:
    /// Position counts above which a player is forgotten: with a known number, without.
    static constexpr int FORGET_COUNT_KNOWN = 30;
    static constexpr int FORGET_COUNT_UNKNOWN = 10;
    /// Sights that must miss a ghost before it is removed.
    static constexpr int GHOST_REMOVE_COUNT = 5;

    PlayerObject() = default;
    /// A player of `side` (NEUTRAL = unknown) and number `unum` (-1 = unknown).
    PlayerObject(SideID side, int unum) { side_ = side; unum_ = unum; }

    /// One game time passes without sight: drift with the type's decay, counts + 1.
    void predict();
    /// Applies a sighting (matched by the world model). Fields not seen keep their estimates.
    void updateBySee(const PlayerSighting& s);
    /// Applies a position heard from a teammate (count 1); ignored when the estimate is
    /// fresher (count < 2).
    void updateByHear(const Vector2D& pos, const std::optional<AngleDeg>& body);
    /// Marks one more sight that missed the player where it was expected.
    void addGhostCount() { ++ghost_count_; }
    /// True when the player should be forgotten (too old, or a ghost missed too often).
    bool isForgotten() const;
    /// Largest distance between the estimate and a sighting that may still be this player:
    /// the type's top speed times the position count, plus 2 m.
    double matchRadius() const;
};

}  // namespace rcsc

#endif
