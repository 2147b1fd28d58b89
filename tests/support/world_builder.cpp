/*
 * Writes test-chosen values straight into a rcsc::WorldModel (self, ball, other players, game time
 * and play mode), then lets update() run the world's own pre-decision recomputation over them.
 * PlayerSpec keeps pointers to one world and one of its player objects and edits that object, and
 * type() also writes the world's type tables. WorldBuilder keeps the play mode's type, side and
 * start cycle itself, so time() and mode() both rebuild the game mode and setplay count through
 * applyMode(), in either order.
 */
#include "world_builder.h"

#include <rcsc/protocol/player_messages.h>

#include <algorithm>
#include <limits>

namespace rcsc_test {

PlayerSpec& PlayerSpec::vel(const rcsc::Vector2D& vel, int count) {
    player_->setVel(vel, count);
    return *this;
}

PlayerSpec& PlayerSpec::body(double deg, int count) {
    player_->setBody(rcsc::AngleDeg(deg), count);
    // The face is set to the body direction too, so a face() meant to differ must come after
    // body().
    player_->setFace(rcsc::AngleDeg(deg), count);
    return *this;
}

PlayerSpec& PlayerSpec::face(double deg, int count) {
    player_->setFace(rcsc::AngleDeg(deg), count);
    return *this;
}

PlayerSpec& PlayerSpec::posCount(int count) {
    // The position is written back unchanged; only its count changes.
    player_->setPos(player_->pos(), count);
    return *this;
}

PlayerSpec& PlayerSpec::ghost(int ghost_count) {
    player_->setGhostCount(ghost_count);
    return *this;
}

PlayerSpec& PlayerSpec::goalie(bool goalie) {
    player_->setGoalie(goalie);
    return *this;
}

PlayerSpec& PlayerSpec::type(int id) {
    player_->setPlayerType(id);
    const int unum = player_->unum();
    // The id is always kept on the object, but the world's tables are only written for numbers 1
    // to MAX_PLAYER, so a player added with unum -1 keeps its type on the object alone.
    if (unum < 1 || unum > rcsc::MAX_PLAYER) return *this;
    if (player_->side() == world_->ourSide()) {
        // The world refuses an unknown type for our players; the object alone keeps it then.
        if (id >= 0) {
            rcsc::PlayerTypeChange change;
            change.unum = unum;
            change.type = id;
            world_->updatePlayerType(true, change);
        }
    } else {
        world_->setOpponentPlayerType(unum, id);
    }
    return *this;
}

WorldBuilder::WorldBuilder(rcsc::WorldModel& world, rcsc::SideID our_side, int unum, bool goalie) : world_(&world) {
    // Shared by every builder in the process and raised by 10 each time: the first builder starts
    // at cycle 1010, the second at 1020.
    static long s_cycle = 1000;
    s_cycle += 10;
    world_->init("Meridian", our_side, unum, goalie);
    time(s_cycle);
    mode(rcsc::GameMode::PlayOn);
    self(rcsc::Vector2D(-10.0, 0.0), 0.0);
    selfVel(rcsc::Vector2D(0.0, 0.0));
    selfNeck(0.0);
    ball(rcsc::Vector2D(0.0, 0.0));
    update();
}

WorldBuilder& WorldBuilder::time(long cycle, long stopped) {
    world_->setTime(rcsc::GameTime(cycle, stopped));
    applyMode();
    return *this;
}

WorldBuilder& WorldBuilder::mode(rcsc::GameMode::Type type, rcsc::SideID side, int setplay_count) {
    mode_type_ = type;
    mode_side_ = side;
    // A negative count is taken as 0. Example: now 1010 and setplay_count 3 give a start of 1007
    // and a setplay count of 3.
    mode_start_ = world_->time().cycle() - std::max(0, setplay_count);
    applyMode();
    return *this;
}

void WorldBuilder::applyMode() {
    const long now = world_->time().cycle();
    // After time() moves the clock back, e.g. time(200) with a start of 1007, the start is pulled
    // to now, so the setplay count is 0 rather than negative.
    if (mode_start_ > now) mode_start_ = now;
    const rcsc::GameTime start(mode_start_, 0);
    world_->setGameMode(rcsc::GameMode(mode_type_, mode_side_, start));
    world_->setSetplayCount(static_cast<int>(now - mode_start_), start);
}

WorldBuilder& WorldBuilder::seeNow() {
    world_->setSeeTime(world_->time());
    return *this;
}

WorldBuilder& WorldBuilder::self(const rcsc::Vector2D& pos, double body, int pos_count, int body_count) {
    rcsc::SelfObject& s = world_->selfRef();
    s.setPos(pos, pos_count);
    s.setBody(rcsc::AngleDeg(body), body_count);
    // The face adds the current neck, so self() after selfNeck() keeps that neck angle.
    s.setFace(rcsc::AngleDeg(body) + s.neck(), body_count);
    return *this;
}

WorldBuilder& WorldBuilder::selfVel(const rcsc::Vector2D& vel, int count) {
    world_->selfRef().setVel(vel, count);
    return *this;
}

WorldBuilder& WorldBuilder::selfNeck(double neck) {
    rcsc::SelfObject& s = world_->selfRef();
    s.setNeck(rcsc::AngleDeg(neck));
    // The face takes the body's count, since no count is given here.
    s.setFace(s.body() + rcsc::AngleDeg(neck), s.bodyCount());
    return *this;
}

WorldBuilder& WorldBuilder::selfStamina(double stamina, double effort, double recovery) {
    rcsc::SelfObject& s = world_->selfRef();
    // The NaN fills the capacity slot, and selfStaminaCapacity passes NaN for stamina and effort,
    // so each setter is meant to change only its own values.
    s.setStamina(stamina, effort, std::numeric_limits<double>::quiet_NaN());
    s.setRecovery(recovery);
    return *this;
}

WorldBuilder& WorldBuilder::selfStaminaCapacity(double capacity) {
    const double keep = std::numeric_limits<double>::quiet_NaN();
    world_->selfRef().setStamina(keep, keep, capacity);
    return *this;
}

WorldBuilder& WorldBuilder::selfType(int id) {
    rcsc::PlayerTypeChange change;
    // The number comes from init() in the constructor.
    change.unum = world_->self().unum();
    change.type = id;
    world_->updatePlayerType(true, change);
    return *this;
}

WorldBuilder& WorldBuilder::selfTackleExpires(int cycles) {
    world_->selfRef().setTackleExpires(cycles);
    return *this;
}

WorldBuilder& WorldBuilder::selfPointto(const rcsc::Vector2D& pos) {
    world_->selfRef().setPointto(pos);
    return *this;
}

WorldBuilder& WorldBuilder::selfView(const rcsc::ViewWidth& width) {
    world_->selfRef().setViewWidth(width);
    return *this;
}

WorldBuilder& WorldBuilder::selfCatchTime(long cycle) {
    world_->selfRef().setCatchTime(rcsc::GameTime(cycle, 0));
    return *this;
}

WorldBuilder& WorldBuilder::ball(const rcsc::Vector2D& pos, const rcsc::Vector2D& vel, int pos_count, int vel_count) {
    world_->ballRef().setPos(pos, pos_count);
    world_->ballRef().setVel(vel, vel_count);
    return *this;
}

PlayerSpec WorldBuilder::teammate(int unum, const rcsc::Vector2D& pos) {
    rcsc::PlayerObject& p = world_->addPlayer(world_->ourSide(), unum, pos, 0);
    // The velocity is zeroed with count 0 so a new player starts at rest and seen now.
    p.setVel(rcsc::Vector2D(0.0, 0.0), 0);
    return PlayerSpec(*world_, p);
}

PlayerSpec WorldBuilder::opponent(int unum, const rcsc::Vector2D& pos) {
    rcsc::PlayerObject& p = world_->addPlayer(world_->theirSide(), unum, pos, 0);
    p.setVel(rcsc::Vector2D(0.0, 0.0), 0);
    return PlayerSpec(*world_, p);
}

WorldBuilder& WorldBuilder::update() {
    // Derived values are computed for the current game time, so this has to follow the last
    // change.
    world_->updateJustBeforeDecision(world_->time());
    return *this;
}

}  // namespace rcsc_test
