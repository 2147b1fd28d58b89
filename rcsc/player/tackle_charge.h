// The referee's charging rule for a tackle by the player itself: which opponent a tackle now
// would charge through its back.
#ifndef RCSC_PLAYER_TACKLE_CHARGE_H
#define RCSC_PLAYER_TACKLE_CHARGE_H

namespace rcsc {

class PlayerObject;
class WorldModel;

/// The opponent a successful tackle by the player now would charge, or null when none would
/// be. The referee judges a successful tackle (the foul flag off) a charge, called with the
/// tackler's foul detect probability, when an opponent of the tackler
///  - can kick the ball (within its type's kickable area of the ball),
///  - dashed in that step (unknowable beforehand: every opponent is taken to dash),
///  - is no farther from the tackler than the ball,
///  - lies ahead on the line from the tackler to the ball (not behind the tackler) and no
///    farther across it than the two players' sizes together,
///  - and faces within 90 degrees of that line's direction: the tackle goes through its back.
/// Every position and direction is the present estimate, as the referee judges the moment the
/// tackle is carried out. Opponents whose place or body we cannot trust are judged as the
/// source file explains. No charge is called in the penalty shoot-out. Walks only the
/// opponents near the ball: cheap enough to ask several times in one decision.
const PlayerObject* tackle_charged_opponent(const WorldModel& wm);

}  // namespace rcsc

#endif
