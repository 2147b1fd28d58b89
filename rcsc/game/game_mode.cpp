/*
 * Maps referee texts onto GameMode state. parse tries, in order, exact sideless texts, then
 * penalty_draw, then texts ending in _l or _r (penalty_winner_X and the sided modes), and finally
 * the BASE_X_N forms (goal, yellow card and red card). update applies a parsed mode, keeping the
 * score and the time the mode started, and the other methods classify the current type. type_name
 * reads TYPE_NAMES, which must list the names in the order of the Type enum.
 */
#include <rcsc/game/game_mode.h>

#include <cctype>

namespace rcsc {

namespace {

// Pairs one exact referee text, or the base of a sided text, with the type it stands for.
struct NamedType {
    const char* text;
    GameMode::Type type;
};

// Texts that carry no side.
constexpr NamedType SIDELESS_TEXTS[] = {
    {"before_kick_off", GameMode::BeforeKickOff},
    {"half_time", GameMode::BeforeKickOff},
    {"time_extended", GameMode::BeforeKickOff},
    {"time_over", GameMode::TimeOver},
    {"time_up", GameMode::TimeOver},
    {"time_up_without_a_team", GameMode::TimeOver},
    {"play_on", GameMode::PlayOn},
    {"drop_ball", GameMode::DropBall},
    {"first_half_over", GameMode::FirstHalfOver},
    {"pause", GameMode::Pause},
    {"human_judge", GameMode::Human},
};

// Texts of the form BASE_l / BASE_r, by BASE.
constexpr NamedType SIDED_TEXTS[] = {
    {"kick_off", GameMode::KickOff_},
    {"kick_in", GameMode::KickIn_},
    {"free_kick", GameMode::FreeKick_},
    {"corner_kick", GameMode::CornerKick_},
    {"goal_kick", GameMode::GoalKick_},
    {"indirect_free_kick", GameMode::IndFreeKick_},
    {"goalie_catch_ball", GameMode::GoalieCatch_},
    {"goal", GameMode::AfterGoal_},
    {"offside", GameMode::OffSide_},
    {"back_pass", GameMode::BackPass_},
    {"free_kick_fault", GameMode::FreeKickFault_},
    {"catch_fault", GameMode::CatchFault_},
    {"foul_charge", GameMode::FoulCharge_},
    {"foul_push", GameMode::FoulPush_},
    {"foul_multiple_attack", GameMode::FoulMultipleAttacker_},
    {"foul_ballout", GameMode::FoulBallOut_},
    {"foul", GameMode::Foul_},
    {"illegal_defense", GameMode::IllegalDefense_},
    {"penalty_setup", GameMode::PenaltySetup_},
    {"penalty_ready", GameMode::PenaltyReady_},
    {"penalty_taken", GameMode::PenaltyTaken_},
    {"penalty_miss", GameMode::PenaltyMiss_},
    {"penalty_score", GameMode::PenaltyScore_},
    {"penalty_onfield", GameMode::PenaltyOnfield_},
    {"penalty_foul", GameMode::PenaltyFoul_},
    {"penalty_kick", GameMode::PenaltyKick_},
};

// The array is indexed directly by Type, so its entries must follow the enum order one for one.
// With the size fixed at MODE_MAX, an extra entry fails to compile, but a missing one would shift
// every later name.
constexpr const char* TYPE_NAMES[GameMode::MODE_MAX] = {
    "BeforeKickOff", "TimeOver", "PlayOn", "KickOff_", "KickIn_", "FreeKick_", "CornerKick_",
    "GoalKick_", "AfterGoal_", "OffSide_", "PenaltyKick_", "FirstHalfOver", "Pause", "Human",
    "FoulCharge_", "FoulPush_", "FoulMultipleAttacker_", "FoulBallOut_", "BackPass_",
    "FreeKickFault_", "CatchFault_", "IndFreeKick_", "PenaltySetup_", "PenaltyReady_",
    "PenaltyTaken_", "PenaltyMiss_", "PenaltyScore_", "IllegalDefense_", "GoalieCatch_", "Foul_",
    "PenaltyOnfield_", "PenaltyFoul_", "DropBall",
};

// The side letter at the end of `text` after an underscore ("..._l"), or NEUTRAL.
SideID trailingSide(const std::string& text) {
    const std::size_t n = text.size();
    // At least one character must come before "_l", so "_l" alone gives NEUTRAL. "kick_in_r" gives
    // RIGHT, and "goal_l_3" gives NEUTRAL because it ends in a digit.
    if (n < 3 || text[n - 2] != '_') return NEUTRAL;
    if (text[n - 1] == 'l') return LEFT;
    if (text[n - 1] == 'r') return RIGHT;
    return NEUTRAL;
}

// Splits "BASE_X_N" into BASE, side X and number N; false when the text has another shape.
bool splitNumbered(const std::string& text, std::string* base, SideID* side, int* number) {
    const std::size_t us = text.rfind('_');
    // Rejects texts with no underscore and texts ending in one, such as "goal_l_". Example:
    // "goal_l_3" splits at the last underscore into head "goal_l" and digits "3".
    if (us == std::string::npos || us + 1 >= text.size()) return false;
    const std::string digits = text.substr(us + 1);
    // Uniform numbers and scores are small; a long digit run is not a referee text.
    if (digits.size() > 6) return false;
    // Any non-digit, a sign included, rejects the text. std::stoi below therefore only sees one to
    // six digits and can neither throw nor overflow.
    for (char ch : digits) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    }
    const std::string head = text.substr(0, us);
    *side = trailingSide(head);
    // The head must itself end in _l or _r, so "goal_3" fails here. Side may already be written
    // when false is returned.
    if (*side == NEUTRAL) return false;
    *base = head.substr(0, head.size() - 2);
    *number = std::stoi(digits);
    return true;
}

}  // namespace

std::optional<GameMode::RefereeEvent> GameMode::parse(const std::string& referee_text) {
    RefereeEvent ev;
    // Sideless texts need an exact, whole-string match and are tried first.
    for (const NamedType& t : SIDELESS_TEXTS) {
        if (referee_text == t.text) {
            ev.type = t.type;
            return ev;
        }
    }
    if (referee_text == "penalty_draw") {
        ev.kind = RefereeEvent::PenaltyDraw;
        return ev;
    }

    // Every text ending in _l or _r is decided in this branch. If its base matches no entry it is
    // rejected without trying the numbered forms.
    const SideID side = trailingSide(referee_text);
    if (side != NEUTRAL) {
        // Drops the two characters "_l" or "_r". For example, "goal_l" gives base "goal", so the
        // result is AfterGoal_ with number -1.
        const std::string base = referee_text.substr(0, referee_text.size() - 2);
        ev.side = side;
        if (base == "penalty_winner") {
            ev.kind = RefereeEvent::PenaltyWinner;
            return ev;
        }
        // The comparison is exact, so "foul" and "foul_charge" cannot match each other's texts.
        for (const NamedType& t : SIDED_TEXTS) {
            if (base == t.text) {
                ev.type = t.type;
                return ev;
            }
        }
        return std::nullopt;
    }

    std::string base;
    if (!splitNumbered(referee_text, &base, &ev.side, &ev.number)) return std::nullopt;
    // In goal_X_N the number N is the score that update copies.
    if (base == "goal") {
        ev.type = AfterGoal_;
        return ev;
    }
    // For cards the number is the uniform number, and the kind is not Mode, so update changes no
    // mode.
    if (base == "yellow_card") {
        ev.kind = RefereeEvent::YellowCard;
        return ev;
    }
    if (base == "red_card") {
        ev.kind = RefereeEvent::RedCard;
        return ev;
    }
    return std::nullopt;
}

bool GameMode::update(const std::string& referee_text, const GameTime& now) {
    const std::optional<RefereeEvent> ev = parse(referee_text);
    if (!ev) return false;
    // Cards and shoot-out results stop here: they are reported as known (true), but the mode stays
    // as it is.
    if (ev->kind != RefereeEvent::Mode) return true;

    // Among Mode events, only goal_X_N has a number of 0 or more, so a plain goal_X leaves the
    // score alone. goal_l_2 sets the left score to 2 rather than adding to it.
    if (ev->type == AfterGoal_ && ev->number >= 0) {
        if (ev->side == LEFT) score_left_ = ev->number;
        if (ev->side == RIGHT) score_right_ = ev->number;
    }
    // After a catch the referee also announces the free kick of the same side; the goalie's
    // restart logic needs the catch mode (and its start time) to last until play resumes.
    if (type_ == GoalieCatch_ && ev->type == FreeKick_ && ev->side == side_) return true;

    // The start time resets only when type or side changes, or for the first mode after
    // construction. Repeating play_on at a later time keeps the earlier time_.
    if (time_.isNone() || ev->type != type_ || ev->side != side_) {
        type_ = ev->type;
        side_ = ev->side;
        time_ = now;
    }
    return true;
}

bool GameMode::isOurSetPlay(SideID our) const {
    switch (type_) {
    case KickOff_:
    case KickIn_:
    case FreeKick_:
    case CornerKick_:
    case GoalKick_:
    case IndFreeKick_:
    case GoalieCatch_:
        // The NEUTRAL test matters: with both our and side_ NEUTRAL, the equality alone would give
        // true.
        return side_ != NEUTRAL && side_ == our;
    case OffSide_:
    case BackPass_:
    case FreeKickFault_:
    case CatchFault_:
    case FoulCharge_:
    case FoulPush_:
    case Foul_:
    case FoulMultipleAttacker_:
    case FoulBallOut_:
    case IllegalDefense_:
        // The other side offended, so we restart.
        return side_ != NEUTRAL && side_ == opposite_side(our);
    // Goals, penalty modes, drop ball and sideless modes are never set plays here.
    default:
        return false;
    }
}

bool GameMode::isTheirSetPlay(SideID our) const {
    // A NEUTRAL own side always gives false.
    return our != NEUTRAL && isOurSetPlay(opposite_side(our));
}

bool GameMode::isPenaltyKickMode() const {
    // PenaltyKick_ itself is not counted, only the seven shoot-out stages.
    switch (type_) {
    case PenaltySetup_:
    case PenaltyReady_:
    case PenaltyTaken_:
    case PenaltyMiss_:
    case PenaltyScore_:
    case PenaltyOnfield_:
    case PenaltyFoul_:
        return true;
    default:
        return false;
    }
}

bool GameMode::isServerCycleStoppedMode() const {
    // Restarts such as KickOff_, KickIn_ and FreeKick_ fall through to false.
    switch (type_) {
    case BeforeKickOff:
    case TimeOver:
    case AfterGoal_:
    case OffSide_:
    case FoulCharge_:
    case FoulPush_:
    case FoulMultipleAttacker_:
    case FoulBallOut_:
    case BackPass_:
    case FreeKickFault_:
    case CatchFault_:
    case IllegalDefense_:
        return true;
    default:
        return false;
    }
}

const char* GameMode::type_name(Type type) {
    // Guards values cast from out-of-range integers; MODE_MAX itself also gives "Unknown".
    if (type < 0 || type >= MODE_MAX) return "Unknown";
    return TYPE_NAMES[type];
}

}  // namespace rcsc
