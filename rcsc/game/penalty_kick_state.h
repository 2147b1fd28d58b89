// Bookkeeping of a penalty shoot-out.
#ifndef RCSC_GAME_PENALTY_KICK_STATE_H
#define RCSC_GAME_PENALTY_KICK_STATE_H

#include <rcsc/game/game_time.h>
#include <rcsc/types.h>

#include <string>

namespace rcsc {

/// What the referee has said during the penalty shoot-out: which goal is used, which side
/// takes the current kick, how many kicks each side has set up, goals and misses, and the
/// result. "Our" and "their" are relative to `ourSide()`, which the owner sets once the side
/// is known; before that they read 0.
class PenaltyKickState {
public:
    /// Empty state for the team on `our_side` (NEUTRAL until known).
    explicit PenaltyKickState(SideID our_side = NEUTRAL) : our_side_(our_side) {}

    /// Sets the side of our team.
    void setOurSide(SideID our_side) { our_side_ = our_side; }
    /// Our side (NEUTRAL until set).
    SideID ourSide() const { return our_side_; }

    /// Applies a referee text heard at `now`. Returns true when the text belongs to the
    /// shoot-out (penalty_* modes, penalty_winner_X, penalty_draw), false otherwise (nothing
    /// changes). penalty_setup_X adds one kick for X; setup, ready, taken, miss and score name
    /// X as the current taker; score and miss count for X; onfield records the goal used.
    bool update(const std::string& referee_text, const GameTime& now);

    /// Side whose goal the shoot-out uses (NEUTRAL before penalty_onfield).
    SideID onfieldSide() const { return onfield_side_; }
    /// Side taking the current kick (NEUTRAL before the first setup).
    SideID currentTakerSide() const { return current_taker_side_; }
    /// Game time of the last shoot-out mode message; (-1, 0) before any.
    const GameTime& time() const { return time_; }

    /// Kicks set up so far by `side` (1 after its first penalty_setup).
    int takerCounter(SideID side) const { return side == LEFT ? left_.kicks : side == RIGHT ? right_.kicks : 0; }
    /// Goals scored so far by `side`.
    int score(SideID side) const { return side == LEFT ? left_.goals : side == RIGHT ? right_.goals : 0; }
    /// Kicks missed so far by `side`.
    int missCounter(SideID side) const { return side == LEFT ? left_.misses : side == RIGHT ? right_.misses : 0; }

    /// Our kicks set up so far.
    int ourTakerCounter() const { return takerCounter(our_side_); }
    /// Their kicks set up so far.
    int theirTakerCounter() const { return takerCounter(opposite_side(our_side_)); }
    /// Our goals.
    int ourScore() const { return score(our_side_); }
    /// Their goals.
    int theirScore() const { return score(opposite_side(our_side_)); }
    /// Our misses.
    int ourMissCounter() const { return missCounter(our_side_); }
    /// Their misses.
    int theirMissCounter() const { return missCounter(opposite_side(our_side_)); }

    /// The winner named by penalty_winner_X; NEUTRAL while undecided or after a draw.
    SideID winnerSide() const { return winner_side_; }
    /// True after penalty_draw.
    bool isDraw() const { return draw_; }

    /// Uniform number that takes kick number `counter` of a side: numbers run 11, 10, ..., 1
    /// and then start again at 11 (counter 1 -> 11, 11 -> 1, 12 -> 11); counter 0 gives 12,
    /// which is nobody.
    static int taker_unum(int counter) { return MAX_PLAYER - (counter - 1) % MAX_PLAYER; }
    /// True when `unum` of `side` takes that side's current kick by the order of taker_unum.
    bool isKickTaker(SideID side, int unum) const { return unum == taker_unum(takerCounter(side)); }

private:
    struct Tally {
        int kicks = 0;
        int goals = 0;
        int misses = 0;
    };

    Tally* tally(SideID side) { return side == LEFT ? &left_ : side == RIGHT ? &right_ : nullptr; }

    SideID our_side_;
    SideID onfield_side_ = NEUTRAL;
    SideID current_taker_side_ = NEUTRAL;
    SideID winner_side_ = NEUTRAL;
    bool draw_ = false;
    GameTime time_ = GameTime::none();
    Tally left_;
    Tally right_;
};

}  // namespace rcsc

#endif
