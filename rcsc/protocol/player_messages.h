// Plain structs for what the server tells a player. The parsers in
// player_message_parser.h fill them from the server's text; the world model reads them and
// never sees a string. All angles are in degrees as the server sends them (relative to the
// body or head as noted); all distances in metres.
#ifndef RCSC_PROTOCOL_PLAYER_MESSAGES_H
#define RCSC_PROTOCOL_PLAYER_MESSAGES_H

#include <rcsc/types.h>

#include <optional>
#include <string>
#include <vector>

namespace rcsc {

/// Width of the view cone.
enum class ViewWidthKind { Narrow, Normal, Wide };
/// Quality of vision (low drops distances; not used under synchronous vision).
enum class ViewQualityKind { High, Low };

/// The reply to (init ...) or (reconnect ...).
struct InitReply {
    SideID side = NEUTRAL;
    int unum = 0;              ///< 1..11; 0 for a reconnect reply, which carries no number
    std::string play_mode;     ///< the server's play-mode text, e.g. "before_kick_off"
};

/// (sense_body T ...): the player's own body, sent at the start of every cycle.
struct BodySensor {
    long time = 0;
    ViewQualityKind view_quality = ViewQualityKind::High;
    ViewWidthKind view_width = ViewWidthKind::Normal;
    double stamina = 0.0;
    double effort = 0.0;
    double stamina_capacity = -1.0;  ///< -1 when not sent
    double speed = 0.0;              ///< |v|, rounded to 0.01 by the server
    double speed_dir = 0.0;          ///< direction of v relative to the head
    double neck = 0.0;               ///< head angle relative to the body
    // Counts of commands the server accepted since the connection.
    int kick_count = 0, dash_count = 0, turn_count = 0, say_count = 0, turn_neck_count = 0,
        catch_count = 0, move_count = 0, change_view_count = 0, change_focus_count = 0;
    int arm_movable = 0;             ///< cycles until pointto may change again
    int arm_expires = 0;             ///< cycles until the pointing ends (0 = not pointing)
    double arm_target_dist = 0.0;    ///< pointed point relative to body+neck
    double arm_target_dir = 0.0;
    int pointto_count = 0;
    SideID attention_side = NEUTRAL; ///< NEUTRAL = no attention target
    int attention_unum = 0;
    int attentionto_count = 0;
    int tackle_expires = 0;
    int tackle_count = 0;
    bool collision_ball = false, collision_player = false, collision_post = false;
    int foul_charged = 0;            ///< cycles left lying after a foul
    enum class Card { None, Yellow, Red } card = Card::None;
    double focus_dist = 0.0, focus_dir = 0.0;
};

/// One landmark seen: a flag or goal, identified by its name as in the server's message
/// without brackets (`f c`, `f p r c`, `g l`); the close, unidentified forms have the name
/// `F` or `G`.
struct SeenMarker {
    std::string name;
    double dist = 0.0;
    double dir = 0.0;                 ///< relative to the head
    std::optional<double> dist_chg, dir_chg;
};

/// One field line seen (`l l`, `l r`, `l t`, `l b`).
struct SeenLine {
    char side = 0;                    ///< 'l', 'r', 't' or 'b'
    double dist = 0.0;
    double dir = 0.0;                 ///< angle between the head direction and the line
};

struct SeenBall {
    bool close_form = false;          ///< `(B)`: outside the view cone but near
    std::optional<double> dist;       ///< absent in low quality
    double dir = 0.0;
    std::optional<double> dist_chg, dir_chg;
};

struct SeenPlayer {
    std::string team;                 ///< empty when the team was not seen
    bool close_form = false;          ///< `(P)`
    int unum = UNUM_UNKNOWN;
    bool goalie = false;
    std::optional<double> dist;
    double dir = 0.0;
    std::optional<double> dist_chg, dir_chg;
    std::optional<double> body;       ///< body direction relative to the observer's head
    std::optional<double> head;       ///< head direction relative to the observer's head
    std::optional<double> pointto_dir;
    bool tackling = false;            ///< `t`
    bool kicking = false;             ///< `k`
};

/// (see T ...).
struct VisualSensor {
    long time = 0;
    std::vector<SeenMarker> markers;
    std::vector<SeenLine> lines;
    std::optional<SeenBall> ball;
    std::vector<SeenPlayer> players;
    int rejected_objects = 0;         ///< objects left out because a value was unusable
};

/// (hear T ...).
struct HeardMessage {
    enum class Source {
        Referee,      ///< text = the referee's message (play mode or event)
        Self,         ///< our own say echoed
        Teammate,     ///< a full message of a teammate: unum, dir, text
        Opponent,     ///< a full message of an opponent: dir, text
        TeammatePartial,
        OpponentPartial,
        OurCoach,     ///< our online coach; freeform set when it was a free-form message
        TheirCoach,
        Trainer,
    };
    long time = 0;
    Source source = Source::Referee;
    double dir = 0.0;                 ///< speaker direction relative to the listener's body
    int unum = 0;
    std::string text;
    bool freeform = false;
    bool unsupported_clang = false;
};

/// (change_player_type U [T]): a substitution. Own team: the type; opponent: no type.
struct PlayerTypeChange {
    int unum = 0;
    std::optional<int> type;
};

}  // namespace rcsc

#endif
