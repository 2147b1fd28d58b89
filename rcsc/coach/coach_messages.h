// Plain structs for what the server tells the online coach. The parser in
// coach_message_parser.h fills them from the server's text; the coach's world model reads
// them and never sees a string. Coordinates are absolute (the left team attacks +x).
#ifndef RCSC_COACH_COACH_MESSAGES_H
#define RCSC_COACH_COACH_MESSAGES_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/protocol/sexp.h>
#include <rcsc/types.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rcsc {

/// `(init SIDE ok)`: the server accepted us as the online coach of SIDE.
struct CoachInitReply {
    SideID side = NEUTRAL;
};

/// The ball as `see_global` shows it.
struct GlobalSeenBall {
    Vector2D pos;
    Vector2D vel;
};

/// A player's card as `see_global` shows it.
enum class CardKind { None, Yellow, Red };

/// One player as `see_global` shows it.
struct GlobalSeenPlayer {
    std::string team;                  ///< team name, without quotes
    int unum = 0;                      ///< 1..11
    bool goalie = false;               ///< the `goalie` token after the number
    Vector2D pos;
    Vector2D vel;
    double body = 0.0;                 ///< absolute body direction, degrees
    double neck = 0.0;                 ///< head relative to the body, degrees
    std::optional<double> pointto_dir; ///< absolute pointing direction when pointing
    bool kicking = false;              ///< `k`
    bool tackling = false;             ///< `t`
    bool fouled = false;               ///< `f`: lying after a foul
    CardKind card = CardKind::None;    ///< `y` / `r`
};

/// `(see_global T ...)`: the whole field, noiseless, once per cycle with `(eye on)`.
struct SeeGlobalMessage {
    long time = 0;
    std::optional<GlobalSeenBall> ball;
    std::vector<GlobalSeenPlayer> players;  ///< in the server's order
};

/// `(hear T referee MSG)`.
struct RefereeHear {
    long time = 0;
    std::string text;
};

/// `(hear T (p "TEAM" UNUM) "MSG")`: a player's say, heard by the coach from both teams.
struct PlayerHear {
    long time = 0;
    std::string team;
    int unum = 0;
    std::string text;
};

/// `(change_player_type U T)` of our team, `(change_player_type U)` of the opponents.
struct ChangePlayerTypeNotice {
    int unum = 0;
    std::optional<int> type;           ///< absent when the server hides it (opponents)
};

/// `(clang (ver (p "TEAM" UNUM [goalie]) MIN MAX))`: the clang range one of our players sent.
struct ClangVerNotice {
    std::string team;
    int unum = 0;
    bool goalie = false;
    int min = 0;
    int max = 0;
};

/// `(ok ...)`, `(error ...)` or `(warning ...)`: the server's answer to one of our commands.
struct ServerReply {
    enum class Kind { Ok, Error, Warning };
    Kind kind = Kind::Ok;
    std::vector<std::string> words;    ///< the atoms after the head, `change_player_type 2 3`
    /// The words joined by blanks, for log lines.
    std::string text() const;
};

/// `(server_param ...)`, `(player_param ...)` or `(player_type ...)`, kept as read so the
/// parameter tables can take their values.
struct ParamMessage {
    enum class Kind { Server, Player, Type };
    Kind kind = Kind::Server;
    SExp sexp;
};

/// `(think)`: synchronous mode asks for our `(done)`.
struct ThinkNotice {};

/// One message from the server; `std::monostate` for a message the coach has no use for
/// (an unknown head, say), which is not an error.
using CoachMessage = std::variant<std::monostate, CoachInitReply, SeeGlobalMessage, RefereeHear,
                                  PlayerHear, ChangePlayerTypeNotice, ClangVerNotice, ServerReply,
                                  ParamMessage, ThinkNotice>;

}  // namespace rcsc

#endif
