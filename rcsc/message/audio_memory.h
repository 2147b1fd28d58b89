// What the player (or coach) heard from teammates' say messages, with sender and time.
#ifndef RCSC_MESSAGE_AUDIO_MEMORY_H
#define RCSC_MESSAGE_AUDIO_MEMORY_H

#include <rcsc/game/game_time.h>
#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>

#include <boost/shared_ptr.hpp>

#include <optional>
#include <string>
#include <vector>

namespace rcsc {

/// Store of heard say messages, filled by the say-message parsers and read by the world model
/// and the team. Every kind keeps a list of what was heard at its last time: the first entry of
/// a newer game time clears the list, later entries of the same time are appended. Times start
/// at (-1, 0), "never heard".
class AudioMemory {
public:
    /// Shared by the world model and every parser.
    using Ptr = boost::shared_ptr<AudioMemory>;

    /// A heard ball state.
    struct Ball {
        int sender_;     ///< teammate who said it
        Vector2D pos_;  ///< ball position
        Vector2D vel_;  ///< ball velocity
    };
    /// A heard pass announcement.
    struct Pass {
        int sender_;             ///< the passer
        int receiver_;           ///< receiver's uniform number
        Vector2D receive_pos_;  ///< where the receiver should take the ball
        Vector2D ball_pos_;     ///< ball position at the kick
        Vector2D ball_vel_;     ///< ball velocity after the kick
    };
    /// A heard interception estimate.
    struct Intercept {
        int sender_;  ///< teammate who said it
        bool our_;    ///< true when the interceptor is our teammate
        int unum_;    ///< interceptor's uniform number
        int cycle_;   ///< cycles it needs to reach the ball (0..228)
    };
    /// A heard opponent goalie.
    struct Goalie {
        int sender_;     ///< teammate who said it
        int unum_;       ///< goalie's uniform number, UNUM_UNKNOWN when the message omits it
        Vector2D pos_;  ///< position
        AngleDeg body_;  ///< body direction
    };
    /// A heard line x (offside or defence line).
    struct Line {
        int sender_;  ///< teammate who said it
        double x_;    ///< the line's x
    };
    /// A heard wait request.
    struct WaitRequest {
        int sender_;  ///< teammate who asks to wait
    };
    /// A heard pass request.
    struct PassRequest {
        int sender_;     ///< teammate who wants the ball
        Vector2D pos_;  ///< where it wants the ball
    };
    /// A heard dribble.
    struct Dribble {
        int sender_;        ///< the dribbler
        Vector2D target_;  ///< dribble target
        int queue_count_;   ///< queued dribble actions (1..10)
    };
    /// A heard player position.
    struct Player {
        int sender_;                   ///< teammate who said it
        int unum_;                     ///< 1..11 our players, 12..22 opponents 1..11
        Vector2D pos_;                ///< position
        std::optional<AngleDeg> body_;  ///< body direction when the message carries one
    };
    /// A heard free message.
    struct FreeMessage {
        int sender_;           ///< teammate who said it
        std::string message_;  ///< the raw characters (1..9)
    };

    /// Empty memory: nothing heard.
    AudioMemory();

    /// Heard balls (ball, ball-goalie and ball-player messages).
    const std::vector<Ball>& ball() const { return ball_; }
    /// Time of ball().
    const GameTime& ballTime() const { return ball_time_; }
    /// Heard passes.
    const std::vector<Pass>& pass() const { return pass_; }
    /// Time of pass().
    const GameTime& passTime() const { return pass_time_; }
    /// Heard interception estimates.
    const std::vector<Intercept>& intercept() const { return intercept_; }
    /// Time of intercept().
    const GameTime& interceptTime() const { return intercept_time_; }
    /// Heard opponent goalies (goalie and ball-goalie messages).
    const std::vector<Goalie>& goalie() const { return goalie_; }
    /// Time of goalie().
    const GameTime& goalieTime() const { return goalie_time_; }
    /// Heard offside lines.
    const std::vector<Line>& offsideLine() const { return offside_line_; }
    /// x of the last heard offside line; 0 before any was heard (check offsideLineTime()).
    double offsideLineX() const { return offside_line_.empty() ? 0.0 : offside_line_.back().x_; }
    /// Time of offsideLine().
    const GameTime& offsideLineTime() const { return offside_line_time_; }
    /// Heard defence lines.
    const std::vector<Line>& defenseLine() const { return defense_line_; }
    /// x of the last heard defence line; 0 before any was heard (check defenseLineTime()).
    double defenseLineX() const { return defense_line_.empty() ? 0.0 : defense_line_.back().x_; }
    /// Time of defenseLine().
    const GameTime& defenseLineTime() const { return defense_line_time_; }
    /// Heard wait requests.
    const std::vector<WaitRequest>& waitRequest() const { return wait_request_; }
    /// Time of waitRequest().
    const GameTime& waitRequestTime() const { return wait_request_time_; }
    /// Heard pass requests.
    const std::vector<PassRequest>& passRequest() const { return pass_request_; }
    /// Time of passRequest().
    const GameTime& passRequestTime() const { return pass_request_time_; }
    /// Heard dribbles.
    const std::vector<Dribble>& dribble() const { return dribble_; }
    /// Time of dribble().
    const GameTime& dribbleTime() const { return dribble_time_; }
    /// Heard players (one-player and ball-player messages).
    const std::vector<Player>& player() const { return player_; }
    /// Time of player().
    const GameTime& playerTime() const { return player_time_; }
    /// Heard free messages.
    const std::vector<FreeMessage>& freeMessage() const { return free_message_; }
    /// Time of freeMessage().
    const GameTime& freeMessageTime() const { return free_message_time_; }

    /// Records a ball heard from `sender` at `current`.
    void setBall(int sender, const Vector2D& pos, const Vector2D& vel, const GameTime& current);
    /// Records a pass.
    void setPass(int sender, int receiver, const Vector2D& receive_pos, const Vector2D& ball_pos,
                 const Vector2D& ball_vel, const GameTime& current);
    /// Records an interception estimate.
    void setIntercept(int sender, bool our, int unum, int cycle, const GameTime& current);
    /// Records an opponent goalie (unum may be UNUM_UNKNOWN).
    void setGoalie(int sender, int unum, const Vector2D& pos, const AngleDeg& body, const GameTime& current);
    /// Records an offside line.
    void setOffsideLine(int sender, double x, const GameTime& current);
    /// Records a defence line.
    void setDefenseLine(int sender, double x, const GameTime& current);
    /// Records a wait request.
    void setWaitRequest(int sender, const GameTime& current);
    /// Records a pass request.
    void setPassRequest(int sender, const Vector2D& pos, const GameTime& current);
    /// Records a dribble.
    void setDribble(int sender, const Vector2D& target, int queue_count, const GameTime& current);
    /// Records a player position (code 1..22), with its body when known.
    void setPlayer(int sender, int unum, const Vector2D& pos, const std::optional<AngleDeg>& body,
                   const GameTime& current);
    /// Records a free message.
    void setFreeMessage(int sender, const std::string& message, const GameTime& current);

private:
    std::vector<Ball> ball_;
    GameTime ball_time_;
    std::vector<Pass> pass_;
    GameTime pass_time_;
    std::vector<Intercept> intercept_;
    GameTime intercept_time_;
    std::vector<Goalie> goalie_;
    GameTime goalie_time_;
    std::vector<Line> offside_line_;
    GameTime offside_line_time_;
    std::vector<Line> defense_line_;
    GameTime defense_line_time_;
    std::vector<WaitRequest> wait_request_;
    GameTime wait_request_time_;
    std::vector<PassRequest> pass_request_;
    GameTime pass_request_time_;
    std::vector<Dribble> dribble_;
    GameTime dribble_time_;
    std::vector<Player> player_;
    GameTime player_time_;
    std::vector<FreeMessage> free_message_;
    GameTime free_message_time_;
};

}  // namespace rcsc

#endif
