// A formation whose positions do not depend on the focus point.
#ifndef RCSC_FORMATION_FORMATION_STATIC_H
#define RCSC_FORMATION_FORMATION_STATIC_H

#include <rcsc/formation/formation.h>

#include <boost/shared_ptr.hpp>

#include <array>

namespace rcsc {

/// Fixed positions, one per player ("Static"). Body: eleven lines "<unum> <x> <y>"; a player
/// marked M<n> may write "- -" and stands at player n's point with y negated.
class FormationStatic : public Formation {
public:
    /// Kind name: "Static".
    static std::string name() { return "Static"; }
    /// A new, empty formation of this kind.
    static boost::shared_ptr<Formation> create();

    /// Kind name: "Static".
    std::string methodName() const override { return name(); }

    /// The eleven fixed positions; the focus is ignored.
    void getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const override;

protected:
    bool readBody(FormationParser& parser) override;
    void clearBody() override;

private:
    std::array<Vector2D, PLAYER_COUNT> positions_{};
};

}  // namespace rcsc

#endif
