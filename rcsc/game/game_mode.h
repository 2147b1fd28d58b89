// The play mode as announced by the referee, with its side and the score.
#ifndef RCSC_GAME_GAME_MODE_H
#define RCSC_GAME_GAME_MODE_H

#include <rcsc/game/game_time.h>
#include <rcsc/types.h>

#include <optional>
#include <string>

namespace rcsc {

/// The current play mode: its `type()`, the absolute `side()` it belongs to (the kicking
/// side of a restart, the offender of a foul, the scorer of a goal, the catching side),
/// the game `time()` it began and the score. Fed with the referee's texts (play modes and
/// referee messages alike) through `update`.
class GameMode {
public:
    /// Play mode types. Names ending in '_' carry a side.
    enum Type {
        BeforeKickOff,         ///< before_kick_off, half_time, time_extended
        TimeOver,              ///< time_over, time_up, time_up_without_a_team
        PlayOn,                ///< play_on
        KickOff_,              ///< kick_off_X: X kicks off
        KickIn_,               ///< kick_in_X: X throws in
        FreeKick_,             ///< free_kick_X: X kicks
        CornerKick_,           ///< corner_kick_X: X kicks
        GoalKick_,             ///< goal_kick_X: X kicks
        AfterGoal_,            ///< goal_X_N, goal_X: X scored
        OffSide_,              ///< offside_X: X offended
        PenaltyKick_,          ///< penalty_kick_X: in the server's table only
        FirstHalfOver,         ///< first_half_over: in the server's table only
        Pause,                 ///< pause: in the server's table only
        Human,                 ///< human_judge: in the server's table only
        FoulCharge_,           ///< foul_charge_X: X offended
        FoulPush_,             ///< foul_push_X: X offended
        FoulMultipleAttacker_, ///< foul_multiple_attack_X: X offended
        FoulBallOut_,          ///< foul_ballout_X: X offended
        BackPass_,             ///< back_pass_X: X offended
        FreeKickFault_,        ///< free_kick_fault_X: X offended
        CatchFault_,           ///< catch_fault_X: X offended
        IndFreeKick_,          ///< indirect_free_kick_X: X kicks
        PenaltySetup_,         ///< penalty_setup_X: X takes the kick
        PenaltyReady_,         ///< penalty_ready_X: X takes the kick
        PenaltyTaken_,         ///< penalty_taken_X: X took the kick
        PenaltyMiss_,          ///< penalty_miss_X: X missed
        PenaltyScore_,         ///< penalty_score_X: X scored
        IllegalDefense_,       ///< illegal_defense_X: X offended
        GoalieCatch_,          ///< goalie_catch_ball_X: X's goalie holds the ball
        Foul_,                 ///< foul_X (human referee): X offended
        PenaltyOnfield_,       ///< penalty_onfield_X: the shoot-out uses X's goal
        PenaltyFoul_,          ///< penalty_foul_X: X offended in the shoot-out
        DropBall,              ///< drop_ball
        MODE_MAX,              ///< number of types; not a mode
    };

    /// What one referee text means: a play mode, or one of the messages that change no mode.
    struct RefereeEvent {
        /// Kind of message.
        enum Kind {
            Mode,            ///< a play mode (`type`, `side`; `number` = score for goal_X_N, else -1)
            YellowCard,      ///< yellow_card_X_U (`side`, `number` = U)
            RedCard,         ///< red_card_X_U (`side`, `number` = U)
            PenaltyWinner,   ///< penalty_winner_X (`side`)
            PenaltyDraw,     ///< penalty_draw
        };
        Kind kind = Mode;        ///< what the text is
        Type type = PlayOn;      ///< the mode, for Kind::Mode
        SideID side = NEUTRAL;   ///< the side named in the text
        int number = -1;         ///< score or uniform number, -1 when absent
    };

    /// BeforeKickOff, neutral, no time yet, score 0 - 0.
    GameMode() = default;
    /// The given mode starting at `start`.
    GameMode(Type type, SideID side, const GameTime& start) : type_(type), side_(side), time_(start) {}

    /// Reads a referee text (play mode or referee message) without changing anything;
    /// nullopt when the text is not one the referee sends.
    static std::optional<RefereeEvent> parse(const std::string& referee_text);

    /// Applies a referee text heard at `now`. Returns false for an unknown text, which keeps
    /// the mode (the caller reports it). Cards and shoot-out results are understood but
    /// change no mode. goal_X_N sets X's score to N. A free_kick_X right after
    /// goalie_catch_ball_X keeps GoalieCatch_ (type, side and time). time() changes only
    /// when type or side changes.
    bool update(const std::string& referee_text, const GameTime& now);

    /// Current type.
    Type type() const { return type_; }
    /// Absolute side of the mode (LEFT, RIGHT, or NEUTRAL for sideless modes).
    SideID side() const { return side_; }
    /// Game time of the last change of type or side.
    const GameTime& time() const { return time_; }
    /// Goals of the left team.
    int scoreLeft() const { return score_left_; }
    /// Goals of the right team.
    int scoreRight() const { return score_right_; }
    /// Sets both scores (e.g. from a score message or a reconnect).
    void setScore(int left, int right) { score_left_ = left; score_right_ = right; }

    /// True in a restart that the team playing on `our` side takes: our kick-off, kick-in,
    /// free kick, corner kick, goal kick, indirect free kick, goalie catch, or any foul-type
    /// mode (offside, back pass, faults, fouls, illegal defence) committed by the other side.
    bool isOurSetPlay(SideID our) const;
    /// The mirror of isOurSetPlay: the restart belongs to the team opposite `our`.
    bool isTheirSetPlay(SideID our) const;
    /// Exactly the seven shoot-out modes: setup, ready, taken, miss, score, onfield, foul.
    bool isPenaltyKickMode() const;
    /// Modes in which the server's cycle counter stands still: before kick-off, time over,
    /// after a goal, offside, the foul modes, back pass, free-kick and catch faults,
    /// illegal defence.
    bool isServerCycleStoppedMode() const;

    /// Our name of a type ("PlayOn", "KickOff_", ...); "Unknown" outside the range.
    static const char* type_name(Type type);

private:
    Type type_ = BeforeKickOff;
    SideID side_ = NEUTRAL;
    GameTime time_ = GameTime::none();
    int score_left_ = 0;
    int score_right_ = 0;
};

}  // namespace rcsc

#endif
