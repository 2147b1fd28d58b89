// The team's two shots at the opponents' goal: the direct shot at the best free goal-line
// point, and the shot by area at the middle of the first free pair of fixed goal-line points.
#ifndef PLAYER_BALL_BHV_ZENTORIK_SHOOT_H
#define PLAYER_BALL_BHV_ZENTORIK_SHOOT_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/sector_2d.h>
#include <rcsc/geom/vector_2d.h>

#include <vector>

namespace rcsc {
class PlayerAgent;
class WorldModel;
}  // namespace rcsc

/// Shots tried by the pre-process when the player can kick the ball. Each shot returns true
/// exactly when it queued a kick; it writes its standard-output lines only then.
class Bhv_ZentorikShoot {
public:
    /// Where the ball is, for the area shot (first matching row wins).
    enum SHOOT_AREA {
        CLOSED_ANGLE_NEG_Y = 0,  ///< strictly within 8 m of (46, -9), y < -9
        CLOSED_ANGLE_POS_Y = 1,  ///< strictly within 8 m of (46, 9), y > 9
        DANGER_AREA_1 = 2,       ///< 45.5 <= x <= 52.5, |y| <= 9
        DANGER_AREA_2 = 3,       ///< 38.5 <= x <= 45.5, |y| <= 9
        DANGER_AREA_3 = 4,       ///< 34.5 <= x <= 38.5, |y| <= 9
        FAR_SHOOT_AREA = 5,      ///< 27.5 <= x <= 34.5, |y| <= 9
        NO_SHOOT_AREA = 6,       ///< anywhere else
    };

    /// One candidate of the direct shot.
    struct Shoot {
        rcsc::Vector2D target_;  ///< goal-line point aimed at
        double first_speed_;     ///< ball speed right after the kick
        bool one_step_kick_;     ///< one kick can give the ball that velocity
        double score_;           ///< written by evaluate_routes

        /// A candidate with score 0.
        Shoot(const rcsc::Vector2D& target, double first_speed, bool one_step_kick)
            : target_(target), first_speed_(first_speed), one_step_kick_(one_step_kick), score_(0.0)
        {
        }
    };

    /// The candidates of the latest direct-shot search; element 0 is the shot taken.
    static std::vector<Shoot> S_cached_shoot_route;

    /// Length of each area's goal-line table.
    static constexpr int DANGER1_SIZE = 15;
    static constexpr int DANGER2_SIZE = 12;
    static constexpr int DANGER3_SIZE = 7;

    /// The poles and the three tables, ascending.
    Bhv_ZentorikShoot();
    virtual ~Bhv_ZentorikShoot() = default;

    /// The direct shot at the best goal-line point; true when it kicked.
    static bool zentorik_direct_shoot(rcsc::PlayerAgent* agent);

    /// The shot by shoot area; true when it kicked.
    bool zentorik_shoot(rcsc::PlayerAgent* agent);

    /// The shoot area of a ball at `ball`.
    static SHOOT_AREA getShootArea(rcsc::Vector2D ball);

    /// Orders the area's table so that the end away from the goalie comes first.
    void setArraySequence(rcsc::PlayerAgent* agent, SHOOT_AREA area);
    /// Reverses `table` in place, its length taken from `area` (15, 12, or 7 for any other).
    static void reverseArray(double* table, SHOOT_AREA area);
    /// The pair search and kick of the area shot; true when it kicked.
    bool DangerAreaShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area);

    /// Appends the candidate aimed at `target` when no opponent reaches it first.
    static void create_shoot(const rcsc::WorldModel& wm, const rcsc::Vector2D& target);
    /// True when no opponent can reach the ball kicked at `first_speed` toward `target`.
    static bool verify_shoot(const rcsc::WorldModel& wm, const rcsc::Vector2D& target, const double& ball_move_dist,
                             const rcsc::AngleDeg& ball_move_angle, const double& first_speed);
    /// True when one kick can give the ball `first_speed` in direction `angle`.
    static bool can_kick_by_one_step(const rcsc::WorldModel& wm, const double& first_speed,
                                     const rcsc::AngleDeg& angle);
    /// Scores every cached candidate.
    static void evaluate_routes(const rcsc::WorldModel& wm);
    /// Orders the cache by score, highest first; equal scores keep the first created in front.
    static void sort(const rcsc::WorldModel& wm);

    /// Looks at the point one metre ahead of teammate 11 and kicks nothing: always false.
    bool PassTo11(rcsc::PlayerAgent* agent);
    /// The shot from beside the goal (areas 0 and 1); true when it kicked.
    bool ClosedAngleShoot(rcsc::PlayerAgent* agent, SHOOT_AREA area);
    /// Searches a free direction between the goalie and the poles from the ball; true with
    /// its goal-line point in `*target`.
    bool availableShootToFarAngle(rcsc::PlayerAgent* agent, rcsc::Vector2D* target);

    /// The goal-line table of `area` (area 2: 15 values, area 3: 12, any other: 7).
    const double* targets(SHOOT_AREA area) const;
    /// The length of the table of `area`.
    static int targetCount(SHOOT_AREA area);

    // Geometry shared with the shot simulation, from any ball point.

    /// The opponent goalie's position, or (42.5, 0) when no goalie is known.
    static rcsc::Vector2D goalie_or_default(const rcsc::WorldModel& wm);
    /// True when the table of `length` values seen from `ball` should start at its other end:
    /// the ball and the goalie `goalie` on opposite sides of y = 0 with the ball at y > 0, or
    /// else the line through the ball from the table's last pair passing the goalie's x farther
    /// from the goalie than the one from its first pair. An invalid crossing never reverses.
    static bool should_reverse(const double* table, int length, const rcsc::Vector2D& ball,
                               const rcsc::Vector2D& goalie);
    /// The narrow sector from `centre` between the goal-line points `q1` and `q2`.
    static rcsc::Sector2D pair_sector(const rcsc::Vector2D& centre, const rcsc::Vector2D& q1,
                                      const rcsc::Vector2D& q2);
    /// The bisection for a free direction between the goalie and the poles from `ball`; true
    /// with the goal-line crossing of that direction in `*target`. A direction that never
    /// crosses the goal line finds nothing.
    static bool far_angle_target(const rcsc::WorldModel& wm, const rcsc::Vector2D& ball, rcsc::Vector2D* target);

private:
    rcsc::Vector2D left_pole_;
    rcsc::Vector2D right_pole_;
    double danger1_targets_[DANGER1_SIZE];
    double danger2_targets_[DANGER2_SIZE];
    double danger3_targets_[DANGER3_SIZE];

    double* mutableTargets(SHOOT_AREA area);
    bool closedAngleKick(rcsc::PlayerAgent* agent, const rcsc::Vector2D& target, const char* line, bool right,
                         double gap, const rcsc::Vector2D* far);
};

#endif
