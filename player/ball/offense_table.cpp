#include "offense_table.h"

#include <rcsc/game/game_time.h>
#include <rcsc/geom/rect_2d.h>
#include <rcsc/player/world_model.h>

#include <algorithm>

namespace {

// The zones' corners: from x = 30 to the goal line, split at |y| = 15 up to the touch lines.
const rcsc::Vector2D CENTER_TOP_LEFT(30.0, -15.0);
const rcsc::Vector2D CENTER_BOTTOM_RIGHT(52.5, 15.0);
const rcsc::Vector2D LEFT_TOP_LEFT(30.0, -34.0);
const rcsc::Vector2D LEFT_BOTTOM_RIGHT(52.5, -15.0);
const rcsc::Vector2D RIGHT_TOP_LEFT(30.0, 15.0);
const rcsc::Vector2D RIGHT_BOTTOM_RIGHT(52.5, 34.0);

// A player counts when seen within 10 cycles and not a ghost that has gone unseen for long.
constexpr int COUNT_THR = 10;
constexpr int GHOST_COUNT_THR = 5;

int count_in(const rcsc::WorldModel::PlayerPtrCont& players, const rcsc::Rect2D& rect)
{
    int n = 0;
    for (const rcsc::PlayerObject* p : players) {
        if (p->posCount() > COUNT_THR) continue;
        if (p->isGhost() && p->posCount() > GHOST_COUNT_THR) continue;
        if (rect.contains(p->pos())) ++n;
    }
    return n;
}

// Codes by teammates (rows 0 to 6 or more) and opponents (columns 0 to 5 or more).
constexpr int ATTACK_TYPE[7][6] = {
    {0, 0, 0, 0, 0, 0},
    {11, 2, 4, 4, 4, 4},
    {11, 3, 5, 6, 6, 6},
    {11, 3, 7, 8, 10, 10},
    {11, 3, 7, 9, 12, 12},
    {11, 11, 11, 11, 12, 12},
    {13, 13, 13, 13, 13, 13},
};

}  // namespace

OffenseTable::OffenseTable(const rcsc::WorldModel& world) : world_(world)
{
    updateAll();
}

void OffenseTable::updateAll()
{
    // Every table computes its own codes: a guard on the game time would leave a second
    // table of the same cycle (or the first one at the start time) with no codes at all.
    updateAT();
    updateSP();
}

void OffenseTable::updateAT()
{
    attack_all = find_attack_type(SIDE_ALL);
    attack_left = find_attack_type(SIDE_LEFT);
    attack_right = find_attack_type(SIDE_RIGHT);
    attack_wings = find_attack_type(SIDE_WINGS);
    attack_center = find_attack_type(SIDE_CENTER);
}

void OffenseTable::updateSP()
{
    static rcsc::GameTime S_last_calc_time(0, 0);
    S_last_calc_time = world_.time();
}

int OffenseTable::find_attack_type(side_type side) const
{
    return calculate_attack_type(get_mate(side), get_opp(side));
}

namespace {

int select_zone(OffenseTable::side_type side, int center, int left, int right)
{
    switch (side) {
    case OffenseTable::SIDE_CENTER:
        return center;
    case OffenseTable::SIDE_LEFT:
        return left;
    case OffenseTable::SIDE_RIGHT:
        return right;
    case OffenseTable::SIDE_WINGS:
        return left + right;
    case OffenseTable::SIDE_ALL:
        return center + left + right;
    }
    return 0;
}

}  // namespace

int OffenseTable::get_mate(side_type side) const
{
    const int center = get_mate_low(CENTER_TOP_LEFT, CENTER_BOTTOM_RIGHT);
    const int left = get_mate_low(LEFT_TOP_LEFT, LEFT_BOTTOM_RIGHT);
    const int right = get_mate_low(RIGHT_TOP_LEFT, RIGHT_BOTTOM_RIGHT);
    return select_zone(side, center, left, right);
}

int OffenseTable::get_opp(side_type side) const
{
    const int center = get_opp_low(CENTER_TOP_LEFT, CENTER_BOTTOM_RIGHT);
    const int left = get_opp_low(LEFT_TOP_LEFT, LEFT_BOTTOM_RIGHT);
    const int right = get_opp_low(RIGHT_TOP_LEFT, RIGHT_BOTTOM_RIGHT);
    return select_zone(side, center, left, right);
}

int OffenseTable::get_mate_low(rcsc::Vector2D top_left, rcsc::Vector2D bottom_right) const
{
    return count_in(world_.teammatesFromSelf(), rcsc::Rect2D(top_left, bottom_right));
}

int OffenseTable::get_opp_low(rcsc::Vector2D top_left, rcsc::Vector2D bottom_right) const
{
    return count_in(world_.opponentsFromSelf(), rcsc::Rect2D(top_left, bottom_right));
}

int OffenseTable::calculate_attack_type(int mates, int opps)
{
    const int row = std::clamp(mates, 0, 6);
    const int col = std::clamp(opps, 0, 5);
    return ATTACK_TYPE[row][col];
}
