// The player's picture of the match: itself, the ball, the other players and the play mode.
#ifndef RCSC_PLAYER_WORLD_MODEL_H
#define RCSC_PLAYER_WORLD_MODEL_H

#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/game/penalty_kick_state.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/player/ball_kick_detector.h>
#include <rcsc/player/ball_object.h>
#include <rcsc/player/ball_touch_record.h>
#include <rcsc/player/command_record.h>
#include <rcsc/player/intercept_table.h>
#include <rcsc/player/localization.h>
#include <rcsc/player/player_object.h>
#include <rcsc/player/self_object.h>
#include <rcsc/protocol/player_messages.h>
#include <rcsc/types.h>

#include <boost/shared_ptr.hpp>

#include <array>
#include <list>
#include <ostream>
#include <string>
#include <vector>

namespace rcsc {

class AudioMemory;
class PlayerType;
class Region2D;

/// The player's world model. Everything is kept in the player's own frame: our goal at
/// x = -52.5, so a right-side player mirrors what it sees ((x, y) -> (-x, -y), directions
/// + 180). The agent feeds it each cycle in this order: updateAfterSenseBody, then any
/// updatePlayMode / updatePlayerType, updateAfterSee when a see arrived, and
/// updateJustBeforeDecision before the decision.
class WorldModel {
public:
    /// Containers of player pointers (lists sorted by distance, world-order lists).
    typedef std::vector<const PlayerObject*> PlayerPtrCont;
    /// Number of view-direction sectors of dirCount (5 degrees each).
    static constexpr int DIR_DIVS = 72;
    /// Width of one view-direction sector (degrees).
    static constexpr double DIR_STEP = 360.0 / DIR_DIVS;

    WorldModel();
    WorldModel(const WorldModel&) = delete;
    WorldModel& operator=(const WorldModel&) = delete;

    // ---------------------------------------------------------------- update interface

    /// Sets the team, side, number and goalie flag after the server accepted us.
    void init(const std::string& team_name, SideID our_side, int unum, bool goalie);
    /// The heard-message store read by updateJustBeforeDecision.
    void setAudioMemory(boost::shared_ptr<AudioMemory> memory) { audio_memory_ = memory; }
    const boost::shared_ptr<AudioMemory>& audioMemory() const { return audio_memory_; }

    /// Starts the game time `current`: counts + 1, ball and players predicted, our own
    /// commands of the previous game time (`last_sent`) applied as far as the server's
    /// counters confirm them, then the self state read from `body`.
    void updateAfterSenseBody(const BodySensor& body, const CommandRecord& last_sent, const GameTime& current);
    /// A referee text or the init reply's play mode; false when the text is not understood
    /// (the mode is kept).
    bool updatePlayMode(const std::string& referee_text, const GameTime& current);
    /// A substitution: our player's new type, or an opponent's (type hidden: unknown).
    void updatePlayerType(bool ours, const PlayerTypeChange& change);
    /// An opponent's type as analysed by our coach; -1 = unknown (default type assumed).
    void setOpponentPlayerType(int unum, int type);
    /// Localisation, ball and players from a see of time `current`.
    void updateAfterSee(const VisualSensor& see, const GameTime& current);
    /// Heard information, player lists, lines and the intercept table for the decision.
    void updateJustBeforeDecision(const GameTime& current);

    /// Writes "cycle self_x self_y self_body ball_x ball_y ball_pos_count stopped" in absolute
    /// (server) coordinates, one line; `stopped` tells apart the steps of a stoppage, in
    /// which the players move on while the cycle stands still.
    void writeWorldLog(std::ostream& os) const;

    // ---------------------------------------------------------------- top level

    const GameTime& time() const { return time_; }
    /// Time of the last see; none before the first.
    const GameTime& seeTime() const { return see_time_; }
    const GameTime& senseBodyTime() const { return sense_body_time_; }
    const GameMode& gameMode() const { return game_mode_; }
    const PenaltyKickState& penaltyKickState() const { return penalty_kick_state_; }
    /// Game times since the last play-mode change (0 in the game time of the change).
    int setplayCount() const { return setplay_count_; }
    /// Game time of the last play-mode change.
    const GameTime& lastSetPlayStartTime() const { return last_set_play_start_time_; }
    SideID ourSide() const { return our_side_; }
    SideID theirSide() const { return opposite_side(our_side_); }
    bool isOurLeft() const { return our_side_ != RIGHT; }
    const std::string& teamName() const { return team_name_; }
    /// The other team's name as seen; empty until seen.
    const std::string& opponentTeamName() const { return opponent_team_name_; }
    const SelfObject& self() const { return self_; }
    const BallObject& ball() const { return ball_; }
    const InterceptTable& interceptTable() const { return intercept_table_; }

    /// Type of our player `unum` (also our own number); default type when unknown.
    const PlayerType* teammatePlayerType(int unum) const;
    /// Type of opponent `unum`; default type when unknown.
    const PlayerType* opponentPlayerType(int unum) const;
    /// Type id of our player / the opponent `unum`; -1 when unknown.
    int teammatePlayerTypeId(int unum) const;
    int opponentPlayerTypeId(int unum) const;

    // ---------------------------------------------------------------- ball touches

    /// Who kicked the ball last since the last stoppage, as far as we know (our own kicks,
    /// the kicks we saw, the passes we heard).
    const BallTouchRecord& ballTouchRecord() const { return touch_record_; }
    /// The referee's verdict on a catch by us now under the back-pass rule
    /// (server::back_passes; no back passes in the penalty shoot-out).
    BallTouchRecord::Catch catchVerdict() const;
    /// True when we took our last set-play kick, have dashed since and nobody else touched
    /// the ball: kicking or touching it now is a free-kick fault.
    bool selfRetouchBarred() const { return touch_record_.selfRetouchBarred(); }

    // ---------------------------------------------------------------- lines, view

    /// max(0, ball x, second-foremost opponent x), each opponent where it may have stepped
    /// up to since it was seen (OffsideLineEstimate); "x > offsideLineX()" means offside.
    double offsideLineX() const { return offside_line_x_; }
    /// Position count of the opponent defining the offside line (0 for ball or halfway, 1
    /// for a heard line).
    int offsideLineCount() const { return offside_line_count_; }
    /// min(ball x, x of our second-rearmost player, goalie and self included).
    double defenseLineX() const { return defense_line_x_; }
    /// Game times since the 5-degree sector containing `dir` (from self) was in view.
    int dirCount(const AngleDeg& dir) const;
    /// Over the sectors whose centre lies within dir +- width/2: returns their number and
    /// writes the maximum, the sum and the truncated average count through the non-null
    /// pointers.
    int dirRangeCount(const AngleDeg& dir, double width, int* max_count, int* sum_count, int* ave_count) const;

    // ---------------------------------------------------------------- players

    /// Our known players (self excluded), world order.
    const PlayerPtrCont& teammates() const { return teammates_ptr_; }
    /// Known opponents, world order.
    const PlayerPtrCont& opponents() const { return opponents_ptr_; }
    /// Players whose team was not seen.
    const PlayerPtrCont& unknownPlayers() const { return unknown_ptr_; }
    /// Sorted by distance (ascending, stable; ghosts included, self excluded).
    const PlayerPtrCont& teammatesFromSelf() const { return teammates_from_self_; }
    const PlayerPtrCont& teammatesFromBall() const { return teammates_from_ball_; }
    const PlayerPtrCont& opponentsFromSelf() const { return opponents_from_self_; }
    const PlayerPtrCont& opponentsFromBall() const { return opponents_from_ball_; }
    /// Our player / opponent with number `unum`; null when unknown.
    const PlayerObject* teammate(int unum) const;
    const PlayerObject* opponent(int unum) const;
    const PlayerObject* getTeammateGoalie() const;
    const PlayerObject* getOpponentGoalie() const;

    /// Nearest player with posCount <= count_thr (no ghosts); null and *dist = 200 when none.
    const PlayerObject* getTeammateNearestTo(const Vector2D& point, int count_thr, double* dist) const;
    const PlayerObject* getOpponentNearestTo(const Vector2D& point, int count_thr, double* dist) const;
    const PlayerObject* getTeammateNearestToSelf(int count_thr, bool with_goalie = true) const;
    const PlayerObject* getOpponentNearestToSelf(int count_thr, bool with_goalie = true) const;

    /// Players inside `region` with posCount <= count_thr; ghosts never count; goalies
    /// only when with_goalie.
    bool existTeammateIn(const Region2D& region, int count_thr, bool with_goalie) const;
    bool existOpponentIn(const Region2D& region, int count_thr, bool with_goalie) const;
    int countTeammatesIn(const Region2D& region, int count_thr, bool with_goalie) const;
    int countOpponentsIn(const Region2D& region, int count_thr, bool with_goalie) const;

    /// A player within its kickable area of the ball (both counts <= 1).
    bool existKickableTeammate() const { return getKickableTeammate() != nullptr; }
    bool existKickableOpponent() const { return getKickableOpponent() != nullptr; }
    const PlayerObject* getKickableTeammate() const;
    const PlayerObject* getKickableOpponent() const;

    // ---------------------------------------------------------------- fixtures

    /// Mutable access for tests and tools that build a world by hand; call
    /// updateJustBeforeDecision (or rebuildLists) afterwards.
    SelfObject& selfRef() { return self_; }
    BallObject& ballRef() { return ball_; }
    void setTime(const GameTime& t) { time_ = t; }
    void setGameMode(const GameMode& mode) { game_mode_ = mode; }
    /// Time of the last see (seeTime).
    void setSeeTime(const GameTime& t) { see_time_ = t; }
    /// Game times since the play mode started (setplayCount) and the time it started.
    void setSetplayCount(int count, const GameTime& start) {
        setplay_count_ = count;
        last_set_play_start_time_ = start;
    }
    /// Adds a player of absolute side `side` (our side = teammate) and returns it.
    PlayerObject& addPlayer(SideID side, int unum, const Vector2D& pos, int pos_count = 0);
    /// Recomputes distances, sorted lists, lines and the intercept table.
    void rebuildLists();
    /// Sets every view-direction count (dirCount) to `count`, as if the whole circle had
    /// been in view `count` game times ago.
    void setDirCount(int count) { dir_count_.fill(count); }
    /// The ball-touch record, to set who kicked last.
    BallTouchRecord& ballTouchRecordRef() { return touch_record_; }

private:
    typedef std::list<PlayerObject> PlayerList;

    void predictBall(const BodySensor& body, const CommandRecord& last_sent, bool objects_move);
    void updateSelfBySee(const VisualSensor& see);
    void updateBallBySee(const VisualSensor& see);
    /// A see without the ball: an estimate that lies where this see would have shown it is
    /// dropped (BallObject::setLost).
    void checkBallNotSeen();
    /// True when a ball at `pos` (own frame, one-sigma error `pos_error`) is surely within
    /// the current sight: inside the view cone or the visible distance by more than the
    /// uncertainty of it and of ourselves.
    bool wouldSeeBallAt(const Vector2D& pos, double pos_error) const;
    /// True when the referee moves our players out of the set-play circle around the ball
    /// at `current`: a drop ball, the opponents' restarts, and our faults before them.
    bool refereeClearsUs(const GameTime& current) const;
    /// Without a see this game time, a self estimate inside that circle means the referee
    /// moved us: the ball is dropped (BallObject::setLost) until the next see.
    void checkMovedByReferee(const GameTime& current);
    void updatePlayersBySee(const VisualSensor& see);
    void matchSighting(const PlayerSighting& s, std::vector<const PlayerObject*>& matched);
    void markGhosts(const std::vector<const PlayerObject*>& matched);
    void updateDirCount();
    void updateByAudio(const GameTime& current);
    double heardBallError(int sender, const Vector2D& heard_pos) const;
    void removeForgotten();
    /// The offside and defence lines, once per decision (rebuildLists).
    void updateLines();
    /// Recomputes distances and sorted lists (the lines and the intercept table are
    /// computed once per decision in updateJustBeforeDecision).
    void sortLists();
    void applyCard(const std::string& referee_text);
    /// Our own kick or tackle the server carried out in the last step, into the touch record.
    void recordOwnTouch(const BodySensor& body);
    /// The goalie's belief of the last kicker, one debug-log line per decision.
    void logLastKicker() const;
    PlayerList& listOf(SideID side);
    PlayerObject* find(PlayerList& list, int unum);
    double mirror() const { return our_side_ == RIGHT ? -1.0 : 1.0; }

    std::string team_name_;
    std::string opponent_team_name_;
    SideID our_side_ = LEFT;
    boost::shared_ptr<AudioMemory> audio_memory_;

    GameTime time_ = GameTime::none();
    GameTime prev_time_ = GameTime::none();
    GameTime see_time_ = GameTime::none();
    GameTime drop_ball_time_ = GameTime::none();
    GameTime own_kick_time_ = GameTime::none();  // game time our last carried-out kick moved the ball into
    GameTime sense_body_time_ = GameTime::none();
    GameMode game_mode_;
    PenaltyKickState penalty_kick_state_;
    int setplay_count_ = 0;
    GameTime last_set_play_start_time_ = GameTime(0, 0);

    Localization localization_;
    SelfObject self_;
    BallObject ball_;
    PlayerList teammates_;
    PlayerList opponents_;
    PlayerList unknown_players_;
    PlayerPtrCont teammates_ptr_;
    PlayerPtrCont opponents_ptr_;
    PlayerPtrCont unknown_ptr_;
    PlayerPtrCont teammates_from_self_;
    PlayerPtrCont teammates_from_ball_;
    PlayerPtrCont opponents_from_self_;
    PlayerPtrCont opponents_from_ball_;
    std::array<int, MAX_PLAYER + 1> our_types_;
    std::array<int, MAX_PLAYER + 1> their_types_;
    int opponent_goalie_unum_ = UNUM_UNKNOWN;

    double offside_line_x_ = 0.0;
    int offside_line_count_ = 0;
    double defense_line_x_ = 0.0;
    std::array<int, DIR_DIVS> dir_count_;

    InterceptTable intercept_table_;
    BallTouchRecord touch_record_;
    BallKickDetector kick_detector_;
};

}  // namespace rcsc

#endif
