// The pass planner: direct, lead and through passes to the free teammates, scored and kicked.
#ifndef PLAYER_BALL_ZENTORIK_PASS_H
#define PLAYER_BALL_ZENTORIK_PASS_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <optional>
#include <vector>

namespace rcsc {
class AbstractPlayerObject;
class PlayerAgent;
class PlayerObject;
class Region2D;
class WorldModel;
}  // namespace rcsc

/// The pass planner. Every search empties and refills one process-wide candidate cache
/// (`S_cached_pass_route`); after a search that found candidates its element 0 is the
/// chosen pass until the next search of `get_best_pass` or `best_pass`.
class Zentorik {
public:
    /// Pass kinds: what a search generates for each eligible teammate.
    enum PassType {
        PASS_DIRECT = 1,   ///< to where the teammate will be
        PASS_LEAD = 2,     ///< beside the teammate, at the same distance from the ball
        PASS_THROUGH = 3,  ///< into the space ahead of the teammate (and, plain form, of the kicker)
        PASS_ALL = 5,      ///< through, then lead, then direct passes to the teammate
    };

    /// One pass candidate.
    struct Pass {
        PassType type_;                             ///< kind of the candidate (1, 2 or 3)
        const rcsc::AbstractPlayerObject* receiver_;  ///< receiver (the kicker for a self pass); this cycle only
        rcsc::Vector2D receive_point_;              ///< where the ball is kicked to
        double first_speed_;                        ///< ball speed right after the kick
        bool one_step_kick_;                        ///< one kick can give the ball this velocity
        bool requested_;                            ///< the receiver has just asked for the ball
        double score_;                              ///< written by evaluate_routes

        /// A candidate with score 0.
        Pass(PassType type, const rcsc::AbstractPlayerObject* receiver, const rcsc::Vector2D& receive_point,
             const double& first_speed, bool one_step_kick, bool requested)
            : type_(type),
              receiver_(receiver),
              receive_point_(receive_point),
              first_speed_(first_speed),
              one_step_kick_(one_step_kick),
              requested_(requested),
              score_(0.0)
        {
        }
    };

    /// The candidates of the latest search, best first after a successful search.
    static std::vector<Pass> S_cached_pass_route;

    /// Searches passes of `type` and returns a copy of the best receive point, or none.
    /// The copy stays right after later searches; the full record of the best pass is
    /// element 0 of `S_cached_pass_route` until the next search.
    static std::optional<rcsc::Vector2D> get_best_pass(const rcsc::WorldModel& world, PassType type, bool relaxed);
    /// The same search restricted to receivers now inside `region`, without self passes.
    static std::optional<rcsc::Vector2D> get_best_pass(const rcsc::WorldModel& world, const rcsc::Region2D& region,
                                                       PassType type, bool relaxed);

    /// Searches, and when the ball is kickable kicks the best pass, turns the neck to the
    /// receive point and says the pass message; true when the kick action succeeded.
    static bool best_pass(rcsc::PlayerAgent* agent, PassType type, bool relaxed);
    /// The receiver-region variant of best_pass.
    static bool best_pass(rcsc::PlayerAgent* agent, const rcsc::Region2D& region, PassType type, bool relaxed);

    /// Appends the accepted through passes into the space ahead of `receiver` (may be the kicker).
    static void create_through_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                    bool relaxed);
    /// Appends the accepted lead passes beside `receiver`.
    static void create_lead_pass(const rcsc::WorldModel& world, const rcsc::PlayerObject* receiver, bool relaxed);
    /// Appends the accepted direct passes to `receiver` (up to three).
    static void create_direct_pass(const rcsc::WorldModel& world, const rcsc::PlayerObject* receiver, bool relaxed);
    /// Creates nothing: a placeholder for passes over several receivers.
    static void create_recursive_pass(const rcsc::WorldModel& world);

    /// True when no opponent can take the through pass to `receive_point`.
    static bool verify_through_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                    const rcsc::Vector2D& receiver_pos, const rcsc::Vector2D& receive_point,
                                    const double& ball_move_dist, const rcsc::AngleDeg& ball_move_angle,
                                    const double& first_speed, const double& ball_steps, const bool& relaxed);
    /// True when no opponent can take the lead pass to `receive_point`; `receiver_pos` is
    /// the receiver's predicted position.
    static bool verify_lead_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                 const rcsc::Vector2D& receiver_pos, const rcsc::Vector2D& receive_point,
                                 const double& ball_move_dist, const rcsc::AngleDeg& ball_move_angle,
                                 const double& first_speed, const double& ball_steps, const bool& relaxed);
    /// True when no opponent can take the direct pass to `receive_point`.
    static bool verify_direct_pass(const rcsc::WorldModel& world, const rcsc::AbstractPlayerObject* receiver,
                                   const rcsc::Vector2D& receive_point, const double& ball_move_dist,
                                   const rcsc::AngleDeg& ball_move_angle, const double& first_speed,
                                   const bool& relaxed);

    /// True when one kick can give the ball `first_speed` in direction `angle`.
    static bool can_kick_by_one_step(const rcsc::WorldModel& world, const double& first_speed,
                                     const rcsc::AngleDeg& angle);
    /// Scores every cached candidate.
    static void evaluate_routes(const rcsc::WorldModel& world);
    /// Orders the cache by score, best first; equal scores keep their generation order.
    static void sort(const rcsc::WorldModel& world);

private:
    static std::optional<rcsc::Vector2D> search(const rcsc::WorldModel& world, const rcsc::Region2D* region,
                                                PassType type, bool relaxed);
};

#endif
