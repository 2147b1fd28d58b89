// Infers the opponents' heterogeneous player types from their motion as the coach sees it.
#ifndef RCSC_COACH_PLAYER_TYPE_ANALYZER_H
#define RCSC_COACH_PLAYER_TYPE_ANALYZER_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/types.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace rcsc {

/// Works out a player's type from its velocity decay. The server moves a player by its
/// velocity and then multiplies that velocity by the type's decay, so between two
/// consecutive cycles the new velocity is exactly decay × the step just made, whatever the
/// player's dash and the motion noise were. see_global shows both without noise, and the
/// types' decays differ, so a few steps name the type. Collisions break the relation (the
/// velocity is reversed); such steps do not line up with the move and are ignored.
class PlayerTypeAnalyzer {
public:
    /// Shortest step (metres) that is measured: shorter ones carry too little precision.
    static constexpr double MIN_STEP = 0.2;
    /// Largest distance (metres per cycle) between the velocity and decay × step for the
    /// step to count as free motion.
    static constexpr double MAX_RESIDUAL = 0.002;
    /// How close (absolute) a measured decay must be to a type's decay to name that type.
    static constexpr double DECAY_TOLERANCE = 0.0002;
    /// Matching steps needed before a type is named.
    static constexpr int MIN_VOTES = 3;

    /// An analyser that knows no type yet.
    PlayerTypeAnalyzer() = default;

    /// The types to choose from, as (type id, player decay) pairs. Clears what was learnt.
    void setTypeDecays(const std::vector<std::pair<int, double>>& id_decay);
    /// Number of types known.
    std::size_t typeCount() const { return decays_.size(); }

    /// Records where player `unum` (1..11) was at game time (cycle, stopped) and how fast it
    /// went. A step is measured when the previous record is of cycle − 1 and this one is
    /// not a stopped repetition. Out-of-range numbers are ignored.
    void observe(long cycle, long stopped, int unum, const Vector2D& pos, const Vector2D& vel);
    /// Forgets what was learnt about `unum` (its team changed its type).
    void reset(int unum);
    /// The type named for `unum`; -1 while not known.
    int typeOf(int unum) const;

private:
    struct Track {
        bool has_last = false;
        long cycle = 0;
        long stopped = 0;
        Vector2D pos;
        std::map<int, int> votes;  // type id -> matching steps
        int decided = -1;
    };

    /// The type a measured decay names; -1 when none or more than one is close enough.
    int match(double decay) const;
    void decide(Track& track) const;

    std::vector<std::pair<int, double>> decays_;
    std::array<Track, MAX_PLAYER> tracks_{};
};

}  // namespace rcsc

#endif
