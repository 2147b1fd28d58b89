// A formation interpolated between sample ball points over their Delaunay triangulation.
#ifndef RCSC_FORMATION_FORMATION_DT_H
#define RCSC_FORMATION_FORMATION_DT_H

#include <rcsc/formation/formation.h>

#include <boost/shared_ptr.hpp>

#include <array>

namespace rcsc {

/// Positions given at sample ball points and blended in between ("DelaunayTriangulation").
/// Body: "Points <n>", n lines "<ball_x> <ball_y> <x1> <y1> ... <x11> <y11>", "End".
/// The sample balls are triangulated once at read time. A focus inside a triangle gets the
/// barycentric blend of its three samples; outside, the focus is projected onto the nearest
/// boundary edge and the two samples of that edge are blended. One sample gives its
/// positions everywhere; collinear samples are blended along their line.
/// A player marked M<n> may write "- -": at the sample with ball (bx, by) it stands at
/// player n's point of the sample with ball (bx, -by), y negated (that sample must exist).
class FormationDT : public Formation {
public:
    /// Most sample points a file may hold.
    static constexpr int MAX_SAMPLES = 256;
    /// Sample balls closer than this (metres) are duplicates: they would make a flat triangle.
    static constexpr double MIN_SAMPLE_DISTANCE = 0.01;

    /// Kind name: "DelaunayTriangulation".
    static std::string name() { return "DelaunayTriangulation"; }
    /// A new, empty formation of this kind.
    static boost::shared_ptr<Formation> create();

    /// Kind name: "DelaunayTriangulation".
    std::string methodName() const override { return name(); }

    /// The interpolated positions for the focus: exactly a sample's positions at its ball.
    void getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const override;

    /// Number of samples read.
    int sampleCount() const { return static_cast<int>(samples_.size()); }

    /// Ball point of sample `index` (file order); Vector2D::INVALIDATED when out of range.
    Vector2D sampleBall(int index) const
    {
        return 0 <= index && index < sampleCount() ? samples_[index].ball_ : Vector2D::INVALIDATED;
    }

    /// Number of triangles of the sample triangulation (0 for one or collinear samples).
    int triangleCount() const { return static_cast<int>(triangles_.size()); }

protected:
    bool readBody(FormationParser& parser) override;
    void clearBody() override;

private:
    /// Positions of the eleven players for one ball point.
    struct Sample {
        Vector2D ball_;
        std::array<Vector2D, PLAYER_COUNT> positions_;
    };

    /// A triangle with what the barycentric weights need, precomputed.
    struct Triangle {
        std::array<int, 3> v_;
        Vector2D origin_;      // ball of v_[0]
        Vector2D edge1_;       // ball of v_[1] - origin
        Vector2D edge2_;       // ball of v_[2] - origin
        double inv_det_;       // 1 / (edge1 x edge2)
    };

    /// A boundary edge with its projection data, precomputed.
    struct Edge {
        int a_;
        int b_;
        Vector2D dir_;         // ball of b - ball of a
        double inv_len2_;      // 1 / |dir|^2
    };

    bool readSample(FormationParser& parser, std::array<bool, PLAYER_COUNT>& derived);
    bool triangulate(FormationParser& parser);
    void blend2(int a, int b, double t, std::vector<Vector2D>& out) const;

    std::vector<Sample> samples_;
    std::vector<Triangle> triangles_;
    std::vector<Edge> edges_;
};

}  // namespace rcsc

#endif
