// Bases of everything the team plugs into the player agent: behaviours, body, neck, view
// and arm actions, and intentions.
#ifndef RCSC_PLAYER_SOCCER_ACTION_H
#define RCSC_PLAYER_SOCCER_ACTION_H

namespace rcsc {

class PlayerAgent;

/// A decision unit run in one cycle; true when it acted.
class SoccerBehavior {
public:
    virtual ~SoccerBehavior() = default;
    /// Runs the behaviour; true when it issued what it meant to.
    virtual bool execute(PlayerAgent* agent) = 0;
};

/// An action that queues one body command (dash, turn, kick, tackle, catch, move).
class BodyAction {
public:
    virtual ~BodyAction() = default;
    /// True when a body command was queued.
    virtual bool execute(PlayerAgent* agent) = 0;
};

/// Sets turn_neck. Handed to the agent as a heap object; run after actionImpl against the
/// body predicted after the queued body command.
class NeckAction {
public:
    virtual ~NeckAction() = default;
    /// Queues the neck command; true when it did.
    virtual bool execute(PlayerAgent* agent) = 0;
    /// A heap copy, owned by the caller.
    virtual NeckAction* clone() const = 0;
};

/// Sets change_view. Handed to the agent as a heap object.
class ViewAction {
public:
    virtual ~ViewAction() = default;
    /// Queues the view command; true when it did.
    virtual bool execute(PlayerAgent* agent) = 0;
    /// A heap copy, owned by the caller.
    virtual ViewAction* clone() const = 0;
};

/// Sets pointto. Handed to the agent as a heap object; run before the view and neck actions.
class ArmAction {
public:
    virtual ~ArmAction() = default;
    /// Queues the arm command; true when it did.
    virtual bool execute(PlayerAgent* agent) = 0;
    /// A heap copy, owned by the caller.
    virtual ArmAction* clone() const = 0;
};

/// A plan that spans cycles, queued on the agent (setIntention) and run by doIntention().
class SoccerIntention {
public:
    virtual ~SoccerIntention() = default;
    /// True when the plan is over (it is then deleted without running).
    virtual bool finished(const PlayerAgent* agent) = 0;
    /// Runs this cycle's step; true when it acted. A false result keeps it queued.
    virtual bool execute(PlayerAgent* agent) = 0;
};

}  // namespace rcsc

#endif
