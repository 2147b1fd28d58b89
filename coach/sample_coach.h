// The team's online coach: logo upload, the one-time player-type assignment and the
// free-form marker and player-types messages.
#ifndef SAMPLE_COACH_H
#define SAMPLE_COACH_H

#include <rcsc/coach/coach_agent.h>
#include <rcsc/coach/global_player_object.h>
#include <rcsc/common/team_graphic.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/types.h>

#include <string>
#include <utility>
#include <vector>

namespace rcsc {
class PlayerType;
}

/// Orders player types by real maximum speed: true when `lhs` is slower than `rhs`.
struct RealSpeedMaxCmp {
    /// lhs->realSpeedMax() < rhs->realSpeedMax().
    bool operator()(const rcsc::PlayerType* lhs, const rcsc::PlayerType* rhs) const;
};

/// The team's online coach. One instance per process.
class SampleCoach : public rcsc::CoachAgent {
public:
    /// Creates the audio memory and registers the say-message parsers.
    SampleCoach();
    /// Nothing to release beyond the members.
    ~SampleCoach() override;

protected:
    /// The library's options, "help", a warning for unknown options, then the logo.
    bool initImpl(rcsc::CmdLineParser& cmd_parser) override;
    /// Logo upload at cycle 0, the type assignment when due, then at most one free-form message.
    void actionImpl() override;

    /// Uploads the logo tiles not yet acknowledged, highest index pairs first, until the
    /// library's per-cycle limit stops the walk.
    void sendTeamGraphic();

    /// Runs doFirstSubstitute() once, at cycle 0 after more than 10 stopped cycles, when the
    /// heterogeneous option is on.
    void doSubstitute();
    /// Prints the type table, fills the pool and assigns the fastest types to our numbers
    /// in the order 9, 10, 11, 2, 3, 6, 4, 5, 7, 8.
    void doFirstSubstitute();
    /// Removes the best remaining candidate (fastest, then quickest to top speed, then
    /// cheapest in stamina) and returns its id; -1 when none is left.
    int getFastestType(std::vector<const rcsc::PlayerType*>& candidates);
    /// Assigns `type` to our player `unum` with a single command.
    void substituteTo(int unum, int type);
    /// Checks every (uniform number, type) pair against the pool, then assigns them all with
    /// one library call; one pair whose type the pool lacks stops the whole list.
    void substituteTo(const std::vector<std::pair<int, int>>& assignments);

    /// Sends the marker message when it is due; true when one was sent.
    bool sayMarkers();
    /// Sends the opponents' player types when one of them became known or changed.
    void sayPlayerTypes();
    /// Our players ordered by distance to `point` (ties keep the world model's order).
    std::vector<const rcsc::GlobalPlayerObject*> getSortedTeammatesFromPos(rcsc::Vector2D point);
    /// The opponents ordered by distance to `point` (ties keep the world model's order).
    std::vector<const rcsc::GlobalPlayerObject*> getSortedOppsFromPos(rcsc::Vector2D point);

    /// The marker text for targets indexed by our number - 1 (0 = none): "M" and one
    /// character for each of our numbers 2 to 11.
    static std::string markerText(const int (&targets)[rcsc::MAX_PLAYER]);
    /// The player-types text for the given ids of opponents 1 to 11.
    static std::string playerTypesText(const int (&types)[rcsc::MAX_PLAYER]);

    /// Type ids still available, one entry per assignable copy.
    std::vector<int> type_pool_;
    /// The opponents' type ids last announced, index uniform number - 1.
    int opponent_types_[rcsc::MAX_PLAYER];
    /// The logo cut into tiles.
    rcsc::TeamGraphic team_graphic_;
    /// Highest index into the distance-ordered opponents that the marker assignment visits.
    int marker_count_ = 5;
    /// True once the type assignment ran (it runs at most once per process).
    bool first_substituted_ = false;
};

#endif
