// Small enumerations shared by every area of the library.
#ifndef RCSC_TYPES_H
#define RCSC_TYPES_H

namespace rcsc {

/// Side of the field a team plays on. LEFT starts on the negative x half in absolute
/// (server) coordinates; NEUTRAL marks referee decisions that belong to no team.
enum SideID {
    LEFT = 1,
    NEUTRAL = 0,
    RIGHT = -1,
};

/// The opposite side; NEUTRAL stays NEUTRAL.
inline SideID opposite_side(SideID side) { return static_cast<SideID>(-static_cast<int>(side)); }

/// Number of players in one team, goalie included.
constexpr int MAX_PLAYER = 11;

/// Uniform number meaning "not known" (an unidentified player).
constexpr int UNUM_UNKNOWN = -1;

}  // namespace rcsc

#endif
