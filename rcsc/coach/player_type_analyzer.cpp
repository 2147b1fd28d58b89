// Decay matching for the opponents' player types.
#include <rcsc/coach/player_type_analyzer.h>

#include <cmath>

namespace rcsc {

void PlayerTypeAnalyzer::setTypeDecays(const std::vector<std::pair<int, double>>& id_decay)
{
    decays_ = id_decay;
    for (Track& t : tracks_) {
        t.votes.clear();
        t.decided = -1;
    }
}

void PlayerTypeAnalyzer::observe(long cycle, long stopped, int unum, const Vector2D& pos,
                                 const Vector2D& vel)
{
    if (unum < 1 || unum > MAX_PLAYER) return;
    Track& t = tracks_[unum - 1];
    const bool measurable = t.has_last && stopped == 0 && t.cycle == cycle - 1;
    const Vector2D step = pos - t.pos;
    t.has_last = true;
    t.cycle = cycle;
    t.stopped = stopped;
    t.pos = pos;
    if (!measurable || decays_.empty()) return;

    const double len2 = step.r2();
    if (len2 < MIN_STEP * MIN_STEP) return;
    // Least-squares factor between step and velocity; a collision or a teleport (move,
    // referee placement) leaves a large residual or a factor no type has.
    const double decay = vel.innerProduct(step) / len2;
    if ((vel - step * decay).r() > MAX_RESIDUAL) return;
    const int id = match(decay);
    if (id < 0) return;
    ++t.votes[id];
    decide(t);
}

int PlayerTypeAnalyzer::match(double decay) const
{
    int found = -1;
    for (const auto& [id, d] : decays_) {
        if (std::fabs(d - decay) <= DECAY_TOLERANCE) {
            if (found >= 0) return -1;  // two types this close: the step names neither
            found = id;
        }
    }
    return found;
}

void PlayerTypeAnalyzer::decide(Track& track) const
{
    int best = -1, best_votes = 0, others = 0;
    for (const auto& [id, n] : track.votes) {
        others += n;
        if (n > best_votes) {
            best = id;
            best_votes = n;
        }
    }
    others -= best_votes;
    // A stray match (two types nearly equal, a lucky collision) must not outvote the
    // steady one.
    if (best_votes >= MIN_VOTES && best_votes > 2 * others) track.decided = best;
}

void PlayerTypeAnalyzer::reset(int unum)
{
    if (unum < 1 || unum > MAX_PLAYER) return;
    Track& t = tracks_[unum - 1];
    t.votes.clear();
    t.decided = -1;
}

int PlayerTypeAnalyzer::typeOf(int unum) const
{
    if (unum < 1 || unum > MAX_PLAYER) return -1;
    return tracks_[unum - 1].decided;
}

}  // namespace rcsc
