/*
 * Updates shoot-out bookkeeping from referee texts read by GameMode::parse. Winner and draw
 * messages set the result directly. Penalty modes update the goal in use, the current taker and
 * each side's kicks, goals and misses, and record time_. Any other text returns false and changes
 * nothing.
 */
#include <rcsc/game/penalty_kick_state.h>

#include <rcsc/game/game_mode.h>

#include <optional>

namespace rcsc {

bool PenaltyKickState::update(const std::string& referee_text, const GameTime& now) {
    const std::optional<GameMode::RefereeEvent> ev = GameMode::parse(referee_text);
    if (!ev) return false;

    switch (ev->kind) {
    case GameMode::RefereeEvent::PenaltyWinner:
        winner_side_ = ev->side;
        draw_ = false;
        return true;
    case GameMode::RefereeEvent::PenaltyDraw:
        winner_side_ = NEUTRAL;
        draw_ = true;
        return true;
    case GameMode::RefereeEvent::Mode:
        break;
    // Cards are recognised by parse but are not part of the shoot-out, so they give false.
    default:
        return false;
    }

    // tally is null for a NEUTRAL side, so no count changes, but the taker may still become
    // NEUTRAL.
    Tally* t = tally(ev->side);
    switch (ev->type) {
    case GameMode::PenaltyOnfield_:
        onfield_side_ = ev->side;
        break;
    case GameMode::PenaltySetup_:
        if (t) ++t->kicks;
        current_taker_side_ = ev->side;
        break;
    case GameMode::PenaltyReady_:
    case GameMode::PenaltyTaken_:
        current_taker_side_ = ev->side;
        break;
    case GameMode::PenaltyScore_:
        if (t) ++t->goals;
        current_taker_side_ = ev->side;
        break;
    case GameMode::PenaltyMiss_:
        if (t) ++t->misses;
        current_taker_side_ = ev->side;
        break;
    case GameMode::PenaltyFoul_:
        // The outcome of a fouled kick arrives as its own penalty_score or penalty_miss.
        break;
    default:
        return false;
    }
    // Only the penalty modes above reach this line; winner and draw messages return earlier and
    // leave time_ as it was.
    time_ = now;
    return true;
}

}  // namespace rcsc
