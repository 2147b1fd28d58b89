// Who kicked the ball last, kept the way the referee keeps it for the back-pass and the
// free-kick-fault rules, from what one player can know.
#ifndef RCSC_PLAYER_BALL_TOUCH_RECORD_H
#define RCSC_PLAYER_BALL_TOUCH_RECORD_H

#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/types.h>

namespace rcsc {

/// The last two kickers of the ball since the last stoppage, as the referee keeps them for
/// the back-pass rule: a kick or tackle by a new player pushes the last one back, the same
/// player kicking again only moves the time on, kicks of both teams in one game time clear
/// both, and every stoppage clears them. Fed by the world model with the player's own kicks
/// (the server's counters), the kicks it saw and the passes it heard; a change of the ball
/// that nobody we know explains makes the record unknown until the next stoppage or kick.
///
/// It also keeps the free-kick-fault state: whether the player itself took our last set-play
/// kick and has dashed since, until another player touches the ball; and which teammate
/// took it, when seen.
class BallTouchRecord {
public:
    /// One entry of the record.
    struct Kicker {
        /// None: nobody since the last stoppage; Known: side (and maybe number) known;
        /// Unknown: somebody we could not tell.
        enum class Kind { None, Known, Unknown };
        Kind kind = Kind::None;
        SideID side = NEUTRAL;            ///< absolute side (Known only)
        int unum = UNUM_UNKNOWN;          ///< number; UNUM_UNKNOWN when only the team is known
        GameTime time = GameTime::none(); ///< game time of its last kick

        /// True for a known kicker that is player `unum` of `side` (an unknown number
        /// matches no number).
        bool is(SideID s, int n) const { return kind == Kind::Known && side == s && unum == n && n != UNUM_UNKNOWN; }
    };

    /// What the referee would make of a catch now.
    enum class Catch { Legal, BackPass, Unknown };

    /// Sets the player this record belongs to (absolute side and number).
    void init(SideID our_side, int self_unum);

    /// A stoppage at `time` (a play-mode change away from play_on): the referee forgets
    /// every kick, and a set-play kicker's restriction ends. Kicks reported later with an
    /// earlier time are ignored.
    void clear(const GameTime& time);
    /// A kick or successful tackle by player `unum` (UNUM_UNKNOWN: number not known) of
    /// absolute side `side`, carried out in game time `time`; `mode` is the play mode the
    /// kick was made in (for our set-play kicks).
    void addKick(SideID side, int unum, const GameTime& time, const GameMode& mode);
    /// Somebody we cannot tell kicked the ball in `time`.
    void addUnknownKick(const GameTime& time);

    /// The last kicker; Kind::None when nobody kicked since the last stoppage.
    const Kicker& last() const { return last_; }

    /// The referee's verdict on a catch at `now` by the goalie `goalie_unum` of absolute
    /// side `goalie_side` under server::back_passes = `back_passes`: a back pass when the
    /// last kicker is its teammate (or itself), except when the goalie kicked last right
    /// after an opponent, or when the last kick came in the same game time as the catch
    /// after nobody or an opponent. Unknown when the record cannot tell.
    Catch catchVerdict(SideID goalie_side, int goalie_unum, const GameTime& now, bool back_passes) const;

    /// The server's dash counter as the last sense_body gave it.
    void setDashCount(int dash_count) { dash_count_ = dash_count; }
    /// True while the player itself took our last set-play kick and nobody else touched the
    /// ball since: it may kick again only without having dashed.
    bool selfIsSetPlayKicker() const { return self_kicker_; }
    /// True when the player took our last set-play kick, has dashed since and nobody else
    /// touched the ball: a kick or touch of it now is a free-kick fault.
    bool selfRetouchBarred() const { return self_kicker_ && dash_count_ > kicker_dash_count_; }
    /// Number of our player seen to take our last set-play kick, while nobody else touched
    /// the ball since; UNUM_UNKNOWN when none or not known (the player itself included).
    int teammateSetPlayKicker() const { return mate_kicker_; }

private:
    /// Records a new last kicker: a kicker already last only moves its time on; kicks of
    /// both teams in one game time clear the record.
    void push(const Kicker& k);

    SideID our_side_ = NEUTRAL;
    int self_unum_ = UNUM_UNKNOWN;
    Kicker last_;
    Kicker before_;
    GameTime clear_time_ = GameTime::none();
    // Both teams kicked in this game time: the referee clears the record on every kick of it.
    GameTime both_teams_time_ = GameTime::none();

    int dash_count_ = 0;
    bool self_kicker_ = false;
    int kicker_dash_count_ = 0;
    int mate_kicker_ = UNUM_UNKNOWN;
};

/// True for the play modes whose first kick is a set-play kick of side `our`: kick-off,
/// kick-in, free kick, corner kick, goal kick, indirect free kick and the goalie's free kick
/// with the ball in its hands.
bool is_set_play_kick_mode(const GameMode& mode, SideID our);

}  // namespace rcsc

#endif
