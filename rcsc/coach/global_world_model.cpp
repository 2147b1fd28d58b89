// Updating the coach's world model from the server's messages.
#include <rcsc/coach/global_world_model.h>

#include <rcsc/protocol/sexp.h>

#include <iostream>

namespace rcsc {

namespace {
// A third state next to -1 (changed, type unknown) and the real type ids, which are 0 or more.
constexpr int NOT_ANNOUNCED = -2;
}

GlobalWorldModel::GlobalWorldModel()
{
    // Our players start as the default type 0. No opponent change is announced yet, so heteroID()
    // also gives 0 for every opponent.
    our_types_.fill(0);
    their_announced_.fill(NOT_ANNOUNCED);
}

void GlobalWorldModel::init(const std::string& team_name, SideID our_side)
{
    team_name_ = team_name;
    our_side_ = our_side;
}

void GlobalWorldModel::setPlayerTypeDecays(const std::vector<std::pair<int, double>>& id_decay)
{
    analyzer_.setTypeDecays(id_decay);
}

bool GlobalWorldModel::updateSeeGlobal(const SeeGlobalMessage& see)
{
    // The (cycle, stopped) pair obtained here tags each opponent observation below, so the
    // analyser can skip stopped repetitions.
    const GameTime& now = time_counter_.update(see.time);
    if (see.ball) ball_.update(*see.ball);

    // Cleared before every see_global, so teammate() and opponent() return null for anyone missing
    // from this one.
    for (auto& side : seen_) side.fill(false);
    teammates_.clear();
    opponents_.clear();
    for (const GlobalSeenPlayer& p : see.players) {
        bool ours = p.team == team_name_;
        if (!ours) {
            // The first name that is not ours becomes the opponents' name for the rest of the run.
            if (their_team_name_.empty()) their_team_name_ = p.team;
            if (p.team != their_team_name_) {
                report_bad_message("coach", "player of a third team left out", p.team);
                continue;
            }
        }
        if (p.unum < 1 || p.unum > MAX_PLAYER) continue;  // the parser refuses these already
        const int idx = ours ? 0 : 1;
        // A second entry with the same number and team is dropped, so each slot is updated at most
        // once per see_global.
        if (seen_[idx][p.unum - 1]) continue;  // a repeated entry: the first one stands
        seen_[idx][p.unum - 1] = true;
        const SideID side = ours ? our_side_ : theirSide();
        GlobalPlayerObject& obj = players_[idx][p.unum - 1];
        if (!ours) analyzer_.observe(now.cycle(), now.stopped(), p.unum, p.pos, p.vel);
        // heteroID() runs after the analyser's observe(), so an opponent's type can be named in
        // the very cycle its last matching step arrives.
        obj.update(side, p, heteroID(side, p.unum));
        (ours ? teammates_ : opponents_).push_back(&obj);
    }
    return true;
}

bool GlobalWorldModel::updateReferee(const RefereeHear& hear)
{
    // The referee speaks at the cycle of the last step; it belongs to that game time.
    const GameTime& now = time_counter_.current();
    // The current stopped count is kept only when the cycles agree. With now = (100, 3), a referee
    // at 100 gives (100, 3), but one at 99 gives (99, 0).
    const GameTime at = now.cycle() == hear.time ? now : GameTime(hear.time, 0);
    if (!game_mode_.update(hear.text, at)) {
        report_bad_message("coach", "unknown referee message", hear.text);
        return false;
    }
    return true;
}

void GlobalWorldModel::updateChangePlayerType(const ChangePlayerTypeNotice& notice)
{
    if (notice.unum < 1 || notice.unum > MAX_PLAYER) return;
    if (notice.type) {
        setOurPlayerType(notice.unum, *notice.type);
        return;
    }
    // An opponent's change makes its type unknown. Resetting the analyser drops its earlier votes,
    // so the refresh below stores -1 until the type is worked out again.
    their_announced_[notice.unum - 1] = -1;
    analyzer_.reset(notice.unum);
    players_[1][notice.unum - 1].setType(heteroID(theirSide(), notice.unum));
}

void GlobalWorldModel::setOurPlayerType(int unum, int type)
{
    // Negative types are ignored, so our_types_ only ever holds ids of 0 or more.
    if (unum < 1 || unum > MAX_PLAYER || type < 0) return;
    our_types_[unum - 1] = type;
    players_[0][unum - 1].setType(type);
}

const GlobalPlayerObject* GlobalWorldModel::teammate(int unum) const
{
    if (unum < 1 || unum > MAX_PLAYER || !seen_[0][unum - 1]) return nullptr;
    return &players_[0][unum - 1];
}

const GlobalPlayerObject* GlobalWorldModel::opponent(int unum) const
{
    if (unum < 1 || unum > MAX_PLAYER || !seen_[1][unum - 1]) return nullptr;
    return &players_[1][unum - 1];
}

int GlobalWorldModel::heteroID(SideID side, int unum) const
{
    // Before init() our_side_ is NEUTRAL, so every query gives -1.
    if (unum < 1 || unum > MAX_PLAYER || side == NEUTRAL || our_side_ == NEUTRAL) return -1;
    // sideIndex() maps every side other than ours to the opponents' slots.
    if (sideIndex(side) == 0) return our_types_[unum - 1];
    const int inferred = analyzer_.typeOf(unum);
    if (inferred >= 0) return inferred;
    return their_announced_[unum - 1] == NOT_ANNOUNCED ? 0 : -1;
}

bool GlobalWorldModel::canSendFreeform() const
{
    const FreeformRules& r = freeform_rules_;
    // Before the first see_global the count uses cycle 0.
    const long cycle = time().isNone() ? 0 : time().cycle();
    // The allowance grows by count_max with every game length begun after the first.
    long allowed = r.count_max;
    if (r.game_length > 0 && cycle > r.game_length) {
        // With count_max 128 and game_length 6000: at cycle 6000 the allowance is 128, at 6001 it
        // is 128 + 128 × 1 = 256, and at 12001 it is 384.
        allowed += r.count_max * ((cycle - 1) / r.game_length);
    }
    if (r.count_max <= 0 || freeform_send_count_ >= allowed) return false;
    // Outside play_on, only the count limits sending.
    if (game_mode_.type() != GameMode::PlayOn) return true;
    if (r.wait_period <= 0) return false;
    const long p = cycle - game_mode_.time().cycle();
    // With wait 600, send 20 and play_on from cycle 1000: p = 601..619 is allowed, p = 620 is not,
    // and p = 600 is not (p must exceed 600). p = 1200..1219 opens the next window.
    return p > r.wait_period && p % r.wait_period < r.send_period;
}

}  // namespace rcsc
