// Moving a covered attacker's home to a free point and asking for the ball there; the arm's
// pointing keeps the chosen point from cycle to cycle.
#ifndef PLAYER_MOVEMENT_BHV_ZENTORIK_ESCAPE_H
#define PLAYER_MOVEMENT_BHV_ZENTORIK_ESCAPE_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerAgent;
}

/// Static operations applied by the attacking roles to their home position before their
/// attacking move. Never instantiated.
class BhvZentorikEscape {
public:
    BhvZentorikEscape() = delete;

    /// While the arm points, the home becomes the pointed point, and a free player within
    /// 3 m of it asks for the ball at its own position; otherwise a player near its home,
    /// with a teammate on the ball and its home a bad place to receive, escapes (escapePos).
    static void escapeFromOpp(rcsc::PlayerAgent* agent, rcsc::Vector2D* home);

    /// Replaces the home by the first good receiving point among the home turned around the
    /// ball by 25 and 50 degrees (first away from the player's side), pointing the arm at
    /// it; when none is good, the home moves halfway to the ball without pointing.
    static void escapePos(rcsc::PlayerAgent* agent, rcsc::Vector2D* home);

    /// True when `pos` is a bad place to receive: beyond the offside line, or the player
    /// itself is covered (an opponent between the ball and the player, or within 3 m of the
    /// player). The cover test looks at the player's own position whatever `pos` is.
    static bool posCheck(rcsc::PlayerAgent* agent, rcsc::Vector2D pos);
};

#endif
