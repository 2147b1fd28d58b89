// A formation of home points attracted by the focus point, within per-player limits.
#ifndef RCSC_FORMATION_FORMATION_UVA_H
#define RCSC_FORMATION_FORMATION_UVA_H

#include <rcsc/formation/formation.h>

#include <boost/shared_ptr.hpp>

#include <array>

namespace rcsc {

/// Home point plus attraction to the focus ("UvA"). Body: eleven lines
/// "<unum> <home_x> <home_y> <attr_x> <attr_y> <min_x> <max_x> <behind_ball 0|1>".
/// Position = home + (attr_x * focus.x, attr_y * focus.y); with behind_ball 1 x is first
/// capped at focus.x; then x is clamped to [min_x, max_x] and y to the pitch (|y| <= 34).
/// A player marked M<n> may write "-" for all seven values: player n's line with home_y
/// negated, which places it as the mirror of player n for the mirrored focus.
class FormationUvA : public Formation {
public:
    /// Half width of the pitch (metres), the clamp of every y.
    static constexpr double PITCH_HALF_WIDTH = 34.0;

    /// Kind name: "UvA".
    static std::string name() { return "UvA"; }
    /// A new, empty formation of this kind.
    static boost::shared_ptr<Formation> create();

    /// Kind name: "UvA".
    std::string methodName() const override { return name(); }

    /// The eleven attracted and clamped positions for the focus.
    void getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const override;

protected:
    bool readBody(FormationParser& parser) override;
    void clearBody() override;

private:
    /// One player's line of the body.
    struct Entry {
        Vector2D home_;
        Vector2D attraction_;
        double min_x_ = 0.0;
        double max_x_ = 0.0;
        bool behind_ball_ = false;
    };

    /// Reads one full body line `t` (number and seven values) into `e`.
    static bool readEntry(FormationParser& parser, const std::vector<std::string>& t, Entry& e);

    std::array<Entry, PLAYER_COUNT> entries_{};
};

}  // namespace rcsc

#endif
