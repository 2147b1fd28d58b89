// The ball holder's escape into the first free 60-degree slice around it.
#ifndef PLAYER_BALL_SIX_SLICE_ESCAPE_H
#define PLAYER_BALL_SIX_SLICE_ESCAPE_H

namespace rcsc {
class PlayerAgent;
}

/// Acts when one of the six slices has no opponent within 5 m outside it: tries the slices
/// from 0-60 degrees to 300-360 in order, each toward the mean of its normalised bounds
/// (30, 90, 150, 30, -90, -30 degrees: the fourth slice's bounds 180 and -120 average to 30),
/// skips a point 4 m away beyond the opponents' goal line, dribbles 4 m toward the first free
/// one and looks at teammates. `print_progress` writes the wing kicks' progress lines to
/// standard output. True when it dribbled.
bool doSixSliceEscape(rcsc::PlayerAgent* agent, bool print_progress);

#endif
