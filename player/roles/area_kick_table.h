// The field roles' choice of kick behaviour by ball area, as data.
#ifndef PLAYER_ROLES_AREA_KICK_TABLE_H
#define PLAYER_ROLES_AREA_KICK_TABLE_H

namespace rcsc {
class PlayerAgent;
}

/// The kick behaviours a field role runs with the ball.
enum class AreaKick {
    BasicDefensive,     ///< Bhv_BasicDefensiveKick
    BasicOffensive,     ///< Bhv_BasicOffensiveKick
    MidFieldAttacking,  ///< Bhv_MidFieldAttackingKick
    WingHalf,           ///< Bhv_WingHalfKick
    WingBack,           ///< Bhv_WingBackKick
    CrossArea,          ///< Bhv_CrossAreaKick
    ShootArea,          ///< Bhv_ShootAreaKick
};

/// What a role does with the ball in one ball area.
struct AreaKickEntry {
    AreaKick kick;       ///< the behaviour run
    bool breaker_first;  ///< try the offside breaker first when near the offside line
};

/// One role's kick decision: an optional pre-check and one entry per ball area (0..8).
struct AreaKickTable {
    /// Number of ball areas.
    static constexpr int AREA_COUNT = 9;
    /// Try the offside breaker before looking at the area when the player is close behind
    /// the offside line and not yet in the shooting zone.
    bool pre_check;
    /// Indexed by the ball area code of the ball's current position.
    AreaKickEntry areas[AREA_COUNT];
};

/// The kick decision the centre forward and the offensive half share: behind the ball it
/// plays safe, on the wings it dribbles or crosses, in front of goal it shoots.
extern const AreaKickTable ATTACKER_KICK_TABLE;

/// True when a role with the pre-check tries the offside breaker before looking at the ball
/// area: the player is at most 10 m behind the offside line and short of x 35.
bool in_pre_check_window(double self_x, double offside_line_x);

/// True when an area entry marked `breaker_first` tries the offside breaker: the player is at
/// most 15 m behind the offside line.
bool in_area_check_window(double self_x, double offside_line_x);

/// Runs a role's kick decision by `table`: the offside breaker where the table asks for it
/// (its true ends the decision), else the area's kick behaviour once.
void run_area_kick(rcsc::PlayerAgent* agent, const AreaKickTable& table);

/// Runs one kick behaviour once; its result is not used by the roles.
void run_kick_behaviour(rcsc::PlayerAgent* agent, AreaKick kick);

#endif
