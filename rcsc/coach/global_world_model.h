// The online coach's view of the match: the whole field without noise, the play mode and
// what it knows of every player's type.
#ifndef RCSC_COACH_GLOBAL_WORLD_MODEL_H
#define RCSC_COACH_GLOBAL_WORLD_MODEL_H

#include <rcsc/coach/coach_messages.h>
#include <rcsc/coach/global_player_object.h>
#include <rcsc/coach/player_type_analyzer.h>
#include <rcsc/game/game_mode.h>
#include <rcsc/game/game_time.h>
#include <rcsc/game/game_time_counter.h>
#include <rcsc/types.h>

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace rcsc {

class AudioMemory;

/// The server's limits on the coach's free-form messages (server_param values; the
/// defaults are those of rcssserver 19).
struct FreeformRules {
    int wait_period = 600;     ///< freeform_wait_period: cycles of play_on before a window
    int send_period = 20;      ///< freeform_send_period: length of each window, cycles
    int count_max = 128;       ///< say_coach_cnt_max: messages per game length
    long game_length = 6000;   ///< half_time × nr_normal_halfs, cycles
};

/// World model of the online coach. Coordinates are absolute: the left team attacks +x,
/// whichever side we play on. Fed by the coach agent with the parsed server messages.
class GlobalWorldModel {
public:
    /// Before init: no side, no time, nothing seen.
    GlobalWorldModel();

    /// Our team name (as in see_global) and the side the server gave us.
    void init(const std::string& team_name, SideID our_side);
    /// The free-form limits; call when server_param arrives.
    void setFreeformRules(const FreeformRules& rules) { freeform_rules_ = rules; }
    /// The decays of the player types, (id, decay), from which the opponents' types are
    /// worked out; call when the types arrive.
    void setPlayerTypeDecays(const std::vector<std::pair<int, double>>& id_decay);

    /// Takes one see_global. Returns true when it starts a new game time (always, since each
    /// see_global is one simulation step; a repeated cycle is the next stopped step).
    bool updateSeeGlobal(const SeeGlobalMessage& see);
    /// Takes a referee message heard at `time` (server cycle). False for an unknown text,
    /// which keeps the mode and is reported on stderr.
    bool updateReferee(const RefereeHear& hear);
    /// Takes the server's notice of a substitution: with a type for our player, without one
    /// for an opponent (whose type then becomes unknown until worked out again).
    void updateChangePlayerType(const ChangePlayerTypeNotice& notice);
    /// Records that our player `unum` now has `type` (from the server's ok reply).
    void setOurPlayerType(int unum, int type);
    /// Counts one free-form message sent.
    void incFreeformSendCount() { ++freeform_send_count_; }

    /// Current game time (cycle, stopped); (-1, 0) before the first see_global.
    const GameTime& time() const { return time_counter_.current(); }
    /// Current play mode.
    const GameMode& gameMode() const { return game_mode_; }
    /// Our side; NEUTRAL before init.
    SideID ourSide() const { return our_side_; }
    /// The opponents' side; NEUTRAL before init.
    SideID theirSide() const { return opposite_side(our_side_); }
    /// Our team name.
    const std::string& teamName() const { return team_name_; }
    /// The opponents' team name; empty until one of them was seen.
    const std::string& theirTeamName() const { return their_team_name_; }

    /// The ball.
    const GlobalBallObject& ball() const { return ball_; }
    /// Our players in the last see_global, in its order (the server's order is fixed).
    const std::vector<const GlobalPlayerObject*>& teammates() const { return teammates_; }
    /// The opponents in the last see_global, in its order.
    const std::vector<const GlobalPlayerObject*>& opponents() const { return opponents_; }
    /// Our player `unum` when it was in the last see_global; null otherwise.
    const GlobalPlayerObject* teammate(int unum) const;
    /// The opponent `unum` when it was in the last see_global; null otherwise.
    const GlobalPlayerObject* opponent(int unum) const;

    /// Player-type id of player `unum` of `side`; -1 when unknown or out of range. Ours come
    /// from the server's substitution notices and ok replies (0 until then). The opponents'
    /// start at 0 (the default type is right until the server announces a change); after an
    /// announced change they are -1 until worked out from their motion.
    int heteroID(SideID side, int unum) const;

    /// True when the server would accept a free-form message now: fewer sent than allowed
    /// (count_max per game length begun), and either not in play_on, or in play_on with
    /// p = cycles since play_on began: p > wait_period and p mod wait_period < send_period.
    bool canSendFreeform() const;
    /// Free-form messages sent so far.
    int freeformSendCount() const { return freeform_send_count_; }

    /// Shares the memory of heard player messages.
    void setAudioMemory(boost::shared_ptr<AudioMemory> memory) { audio_memory_ = std::move(memory); }
    /// The memory of heard player messages; null until set.
    const boost::shared_ptr<AudioMemory>& audioMemory() const { return audio_memory_; }

private:
    /// Index 0 for our side's slots, 1 for theirs.
    int sideIndex(SideID side) const { return side == our_side_ ? 0 : 1; }

    std::string team_name_;
    std::string their_team_name_;
    SideID our_side_ = NEUTRAL;
    GameTimeCounter time_counter_;
    GameMode game_mode_;
    FreeformRules freeform_rules_;
    int freeform_send_count_ = 0;

    GlobalBallObject ball_;
    // Fixed storage, one slot per side and number, so that the pointer lists stay valid.
    std::array<std::array<GlobalPlayerObject, MAX_PLAYER>, 2> players_{};
    std::array<std::array<bool, MAX_PLAYER>, 2> seen_{};
    std::vector<const GlobalPlayerObject*> teammates_;
    std::vector<const GlobalPlayerObject*> opponents_;

    std::array<int, MAX_PLAYER> our_types_{};
    // -2: no change announced (default type); -1: changed, not known yet.
    std::array<int, MAX_PLAYER> their_announced_{};
    PlayerTypeAnalyzer analyzer_;

    boost::shared_ptr<AudioMemory> audio_memory_;
};

}  // namespace rcsc

#endif
