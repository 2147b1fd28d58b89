// The close dribble: keep the ball near the body on the way to a target point.
#ifndef PLAYER_BALL_KORVEX_BODY_DRIBBLE2009_H
#define PLAYER_BALL_KORVEX_BODY_DRIBBLE2009_H

#include <rcsc/geom/vector_2d.h>

namespace rcsc {
class PlayerAgent;
}

/// Dribbles the ball close to the body toward a target, reacting to the nearest opponent:
/// far away, 8.5 m steps toward the target (stepping past an opponent in the way); near, a
/// 5 m push of the ball sideways or back, then a straight step. Built on the caller's stack
/// and executed once. Part of its memory (the nearest opponent, the moods, the status flags)
/// is shared by every instance and kept from one cycle to the next.
class Korvex_BodyDribble2009 {
public:
    /// Dribble moods: 1-3 direct steps (opponent far to near), 4-9 close kicks.
    typedef int DribbleT;

    /// The memory shared by every instance, as it stands.
    struct Memory {
        rcsc::Vector2D opp_first_pos;  ///< nearest opponent at the last construction
        rcsc::Vector2D opp_next_pos;   ///< its position plus its velocity
        double r_dist = 0.0;           ///< distance from the player to opp_first_pos
        double r_nt_dist = 0.0;        ///< distance from the player to opp_next_pos
        int opp_next_state = 0;        ///< direction class of opp_next_pos (0-4)
        int ball_state = 0;            ///< direction class of the ball (0-4)
        DribbleT now_mood = 0;         ///< mood to use now
        DribbleT next_mood = 0;        ///< mood expected after it
        bool in_status1 = false;       ///< status 1 made its close kick; the next call steps straight
        bool in_status2 = false;       ///< the same for status 2
    };

    /// Classifies the situation of `agent`'s player dribbling toward `target`: records the
    /// nearest opponent and the ball in the shared memory and chooses the mode and mood.
    Korvex_BodyDribble2009(rcsc::PlayerAgent* agent, rcsc::Vector2D target);

    /// Carries out the dribble; true when the chosen action issued a body command.
    bool execute(rcsc::PlayerAgent* agent);

    /// The mood chosen at construction.
    DribbleT mood() const { return mood_; }
    /// True when the construction chose direct mode (steps toward the target).
    bool directMode() const { return direct_mode_; }
    /// True when the construction chose status 1 (opponent near, ball ahead).
    bool status1Mode() const { return status1_mode_; }
    /// True when the construction chose status 2 (opponent at the ball).
    bool status2Mode() const { return status2_mode_; }

    /// A copy of the shared memory.
    static Memory memory();
    /// Restores the shared memory to its program-start values (zero, false, (0, 0)); for tests.
    static void resetMemory();

    /// Direction class of `point` seen from the player: 1 for 0..60 degrees, 4 for 60..135,
    /// 2 for -60..0, 3 for -135..-60 (ends inclusive, checked in that order), 0 behind.
    static int getOppState(const rcsc::Vector2D& point, const rcsc::PlayerAgent* agent);
    /// Direction of a - b in degrees.
    static double angBetween2Point(const rcsc::Vector2D& a, const rcsc::Vector2D& b);
    /// The next 8.5 m step toward `target`, relative to the player: straight, or past the
    /// nearest opponent when it stands within 90 degrees of the target direction.
    static rcsc::Vector2D getDribblingPoint(const rcsc::Vector2D& target, const rcsc::PlayerAgent* agent);
    /// 1 when x > 0, else -1.
    static int sign(double x);

private:
    void updateAllDeta(const rcsc::PlayerAgent* agent);

    bool Body_DirectDribble(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, DribbleT mood);
    bool Body_DribbleStatus1(rcsc::PlayerAgent* agent, DribbleT mood);
    bool Body_DribbleStatus2(rcsc::PlayerAgent* agent, DribbleT mood);
    bool Body_KickBallCloseToBody(rcsc::PlayerAgent* agent, DribbleT mood);

    bool direct_mode_ = false;
    bool status1_mode_ = false;
    bool status2_mode_ = false;
    rcsc::Vector2D dribble_target_;
    rcsc::Vector2D point_plus60_;
    rcsc::Vector2D point_minus60_;
    rcsc::Vector2D point_minus135_;
    rcsc::Vector2D point_plus135_;
    DribbleT mood_ = 0;
    double close_radius_ = 0.0;
};

/// Whether the dribble's memory still fits the world; always true (nothing asks yet).
bool isMemoryRight(const rcsc::PlayerAgent* agent);

#endif
