// Fills a rcsc::WorldModel directly for the behaviour tests, without sensors.
//
//   rcsc_test::WorldBuilder b(world);             // left 7 at (-10, 0) facing +x, ball at rest
//   b.time(200).mode(rcsc::GameMode::PlayOn);     //   at the origin, play_on, a fresh game time
//   b.self({0, 0}, 0.0).selfVel({0.2, 0}).selfNeck(30).selfStamina(4000);
//   b.ball({0.5, 0}, {0, 0});
//   b.teammate(9, {12, 3});
//   b.opponent(2, {6, 1.5}).vel({0.1, 0}).body(180).posCount(2);
//   b.update();                                   // what the decision reads, as the agent does
//
// Coordinates are the world's own frame (our goal at x = -52.5) for either side; sides
// are absolute (LEFT / RIGHT). Call update() after the last change and before reading.
#ifndef TESTS_SUPPORT_WORLD_BUILDER_H
#define TESTS_SUPPORT_WORLD_BUILDER_H

#include <rcsc/game/game_mode.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/view_width.h>
#include <rcsc/player/world_model.h>

namespace rcsc_test {

/// One teammate or opponent added by WorldBuilder: fluent setters over its PlayerObject.
/// A new player is seen now (position count 0) at rest (velocity (0, 0), count 0) with an
/// unknown body direction (count COUNT_NEVER), not a goalie, not a ghost, default type.
class PlayerSpec {
public:
    /// A handle on `player` of `world` (both must outlive it).
    PlayerSpec(rcsc::WorldModel& world, rcsc::PlayerObject& player) : world_(&world), player_(&player) {}

    /// Velocity, `count` game times old.
    PlayerSpec& vel(const rcsc::Vector2D& vel, int count = 0);
    /// Body direction (degrees; the face too), `count` game times old.
    PlayerSpec& body(double deg, int count = 0);
    /// Face direction (degrees, absolute), `count` game times old.
    PlayerSpec& face(double deg, int count = 0);
    /// Age of the position estimate (0 = seen now).
    PlayerSpec& posCount(int count);
    /// Marks the player a ghost (`ghost_count` sights missed it); 0 clears the mark.
    PlayerSpec& ghost(int ghost_count = 1);
    /// The goalie flag.
    PlayerSpec& goalie(bool goalie = true);
    /// Heterogeneous type id (-1 = unknown), also in the world's type table when the number
    /// is known (teammatePlayerType / opponentPlayerType).
    PlayerSpec& type(int id);
    /// The player object itself, for anything else.
    rcsc::PlayerObject& object() { return *player_; }

private:
    rcsc::WorldModel* world_;
    rcsc::PlayerObject* player_;
};

/// Fills a world model field by field. The constructor gives the world its identity and the
/// defaults above; each call changes one part and returns the builder.
class WorldBuilder {
public:
    /// Builds into `world` (which must outlive the builder; a fresh one) for player `unum`
    /// of `our_side`. Every builder of the process starts at its own game time, so caches
    /// keyed by game time never leak between tests.
    explicit WorldBuilder(rcsc::WorldModel& world, rcsc::SideID our_side = rcsc::LEFT, int unum = 7,
                          bool goalie = false);

    /// Game time (cycle, stopped); the play mode keeps its start, so setplayCount follows.
    WorldBuilder& time(long cycle, long stopped = 0);
    /// Play mode `type` of absolute `side` (NEUTRAL for play_on and the like), started
    /// `setplay_count` game times ago (WorldModel::setplayCount).
    WorldBuilder& mode(rcsc::GameMode::Type type, rcsc::SideID side = rcsc::NEUTRAL, int setplay_count = 0);

    /// A see message arrived in the current game time (WorldModel::seeTime); a later
    /// time() leaves it behind.
    WorldBuilder& seeNow();

    /// Own position and body direction (degrees) with their counts; the face follows the
    /// body and the neck.
    WorldBuilder& self(const rcsc::Vector2D& pos, double body = 0.0, int pos_count = 0, int body_count = 0);
    /// Own velocity, `count` game times old.
    WorldBuilder& selfVel(const rcsc::Vector2D& vel, int count = 0);
    /// Own neck angle relative to the body (degrees).
    WorldBuilder& selfNeck(double neck);
    /// Own stamina, effort and recovery (the capacity is kept).
    WorldBuilder& selfStamina(double stamina, double effort = 1.0, double recovery = 1.0);
    /// Own remaining stamina capacity.
    WorldBuilder& selfStaminaCapacity(double capacity);
    /// Own heterogeneous type id.
    WorldBuilder& selfType(int id);
    /// Own view width.
    WorldBuilder& selfView(const rcsc::ViewWidth& width);
    /// The player's last catch command was sent in `cycle` (stopped time 0).
    WorldBuilder& selfCatchTime(long cycle);
    /// Cycles the own tackle still freezes the player (0 = free).
    WorldBuilder& selfTackleExpires(int cycles);
    /// The own arm points at `pos` (Vector2D::INVALIDATED: not pointing).
    WorldBuilder& selfPointto(const rcsc::Vector2D& pos);

    /// The ball with its position and velocity counts.
    WorldBuilder& ball(const rcsc::Vector2D& pos, const rcsc::Vector2D& vel = rcsc::Vector2D(0.0, 0.0),
                       int pos_count = 0, int vel_count = 0);

    /// Adds our player `unum` (-1 = number unknown) at `pos`.
    PlayerSpec teammate(int unum, const rcsc::Vector2D& pos);
    /// Adds opponent `unum` (-1 = number unknown) at `pos`.
    PlayerSpec opponent(int unum, const rcsc::Vector2D& pos);

    /// Recomputes everything derived, as the agent does just before the decision
    /// (WorldModel::updateJustBeforeDecision): ball and player distances, the kickable flag
    /// and kick rate, the sorted lists, the offside and defence lines and the intercept table.
    WorldBuilder& update();

    /// The world being built.
    rcsc::WorldModel& world() { return *world_; }

private:
    void applyMode();

    rcsc::WorldModel* world_;
    rcsc::GameMode::Type mode_type_ = rcsc::GameMode::PlayOn;
    rcsc::SideID mode_side_ = rcsc::NEUTRAL;
    long mode_start_ = 0;  // cycle at which the play mode started
};

}  // namespace rcsc_test

#endif
