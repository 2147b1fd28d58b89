// The team's player agent: start-up, the per-cycle decision and communication.
#ifndef PLAYER_SAMPLE_PLAYER_H
#define PLAYER_SAMPLE_PLAYER_H

#include <rcsc/game/game_mode.h>
#include <rcsc/player/player_agent.h>
#include <rcsc/types.h>

/// The library's player agent with the team's hooks. The constructor prepares the say-message
/// and free-form parsing; initImpl reads the options and the team strategy; actionImpl
/// decides once per cycle.
class SamplePlayer : public rcsc::PlayerAgent {
public:
    /// What decides a cycle that the pre-process left open.
    enum class Route {
        Role,                 ///< play_on: the position role
        SetPlayKickIn,        ///< our kick-in or corner kick (field players)
        GoalieFreeKick,       ///< the goalie outside play_on, back-pass and indirect and penalty modes
        IndirectFreeKick,     ///< back_pass or indirect_free_kick of either side
        PenaltyKick,          ///< any penalty shoot-out mode
        SetPlay,              ///< every other mode (field players)
    };

    /// Creates the shared audio memory and registers the message parsers.
    SamplePlayer();
    /// Only the library agent's destruction.
    ~SamplePlayer() override;

    /// The behaviour that decides a cycle in `mode` for a team on `our_side`.
    static Route route_of(const rcsc::GameMode& mode, rcsc::SideID our_side, bool goalie);

    /// The safety net after a play_on decision: when nothing queued a body command and the
    /// ball is kickable, holds it (Body_HoldBall2008 with its defaults) and adds the note
    /// "safety_hold" to the cycle-time line; when no place to hold it is safe, clears it
    /// (Body_ClearBall2009, note "safety_clear"). True when it kicked or turned.
    static bool holdIdleBall(rcsc::PlayerAgent* agent);

protected:
    /// The library's options, then the strategy's; reads the formation files.
    bool initImpl(rcsc::CmdLineParser& cmd_parser) override;
    /// One decision: home positions, pre-process, then the role or a set-play behaviour.
    void actionImpl() override;
    /// Say messages and attention after the decision: nothing with communication off,
    /// before kick-off, after a goal or in the shoot-out; else each kind of say that fits,
    /// then the attention target.
    void communicationImpl() override;
    /// Queues the ball (with the opponents' goalie near their goal) when this player is the
    /// one to tell it; true when queued.
    bool sayBall();
    /// The goalie tells our defence line while the ball heads beyond x = 10; true when queued.
    bool sayDefenseLine();
    /// Tells the opponents' goalie seen this cycle near their goal; true when queued.
    bool sayGoalie();
    /// Tells this player's own reach cycle when it is the fastest within 10; true when queued.
    bool sayIntercept();
    /// Tells the offside line near the opponents' half; true when queued.
    bool sayOffsideLine();
    /// Tells this player's next position; true when queued.
    bool saySelf();
    /// Chooses the teammate to listen to, or none.
    void attentiontoSomeone();
    /// Builds the kick table; stops the client when that fails.
    void handleServerParam() override;
    /// Nothing to do.
    void handlePlayerParam() override;
    /// Nothing to do.
    void handlePlayerType() override;
};

#endif
