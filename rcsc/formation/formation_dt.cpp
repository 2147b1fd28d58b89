/*
 * Reads the DelaunayTriangulation body into samples, resolves the mirrored "- -" players once
 * every sample is known, then triangulates the sample balls. The result is a set of triangles with
 * precomputed barycentric data plus boundary edges with projection data. getPositions() only reads
 * these three vectors: a focus inside a triangle blends that triangle's three samples, and a focus
 * outside is projected onto the nearest boundary edge so that blend2() can mix that edge's two
 * samples. readBody() must fill samples_ before triangulate() runs, because triangle and edge
 * indices point into samples_.
 */
#include <rcsc/formation/formation_dt.h>

#include <rcsc/formation/delaunay_triangulation.h>
#include <rcsc/formation/formation_parser.h>

#include <cmath>
#include <sstream>

namespace rcsc {

namespace {

/// Barycentric weights down to -this still count as inside: a focus on a shared edge must
/// find one of its two triangles despite rounding.
constexpr double INSIDE_TOLERANCE = 1.0e-9;
/// A weight this close to 1 returns the sample exactly, so sample balls reproduce the file.
constexpr double SNAP_TOLERANCE = 1.0e-12;
/// Numbers on a sample line: the ball and eleven positions.
constexpr std::size_t SAMPLE_TOKENS = 2 + 2 * Formation::PLAYER_COUNT;

// Formats a point as "(x, y)" for error messages, using the stream's default precision.
std::string pointText(const Vector2D& p)
{
    std::ostringstream os;
    os << '(' << p.x << ", " << p.y << ')';
    return os.str();
}

}  // namespace

boost::shared_ptr<Formation> FormationDT::create()
{
    return boost::shared_ptr<Formation>(new FormationDT());
}

void FormationDT::getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const
{
    // An empty formation, or one with no samples, gives eleven (0, 0), as the base class promises.
    if (!isLoaded() || samples_.empty()) {
        fillEmpty(out);
        return;
    }
    // Sized before any branch because the blend loops write out[i] directly; assign() in the other
    // branches sets the size itself.
    out.resize(PLAYER_COUNT);

    // Step 1. The triangle holding the focus, if any: a linear scan is cheap for the few
    // dozen triangles a formation has and needs no search structure.
    for (const Triangle& t : triangles_) {
        // The weights solve focus = origin + w1*edge1 + w2*edge2 with cross products. For example,
        // origin (0, 0), edge1 (10, 0), edge2 (0, 10) and focus (2, 3) give w1 = 20/100 = 0.2, w2
        // = 30/100 = 0.3 and w0 = 0.5.
        const Vector2D d = focus - t.origin_;
        const double w1 = d.outerProduct(t.edge2_) * t.inv_det_;
        const double w2 = t.edge1_.outerProduct(d) * t.inv_det_;
        const double w0 = 1.0 - w1 - w2;
        // A negative weight puts the focus outside this triangle; the first triangle that accepts
        // it wins, so a focus on a shared edge takes the earlier triangle.
        if (w0 < -INSIDE_TOLERANCE || w1 < -INSIDE_TOLERANCE || w2 < -INSIDE_TOLERANCE) {
            continue;
        }
        const double w[3] = {w0, w1, w2};
        for (int k = 0; k < 3; ++k) {
            // At a sample ball one weight is 1 within rounding; copying that sample avoids the
            // small drift of the weighted sum.
            if (w[k] >= 1.0 - SNAP_TOLERANCE) {
                const Sample& s = samples_[t.v_[k]];
                out.assign(s.positions_.begin(), s.positions_.end());
                return;
            }
        }
        const Sample& a = samples_[t.v_[0]];
        const Sample& b = samples_[t.v_[1]];
        const Sample& c = samples_[t.v_[2]];
        for (int i = 0; i < PLAYER_COUNT; ++i) {
            out[i] = a.positions_[i] * w0 + b.positions_[i] * w1 + c.positions_[i] * w2;
        }
        return;
    }

    // Step 2. Outside the triangles: the nearest point of the boundary.
    if (edges_.empty()) {
        const Sample& s = samples_.front();
        out.assign(s.positions_.begin(), s.positions_.end());
        return;
    }
    // HUGE_VAL makes the first edge win the first comparison; the strict < keeps the earliest edge
    // on ties.
    double best_d2 = HUGE_VAL;
    int best = 0;
    double best_t = 0.0;
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        const Edge& edge = edges_[e];
        const Vector2D d = focus - samples_[edge.a_].ball_;
        // t is the focus's projection along the edge as a fraction of its length, clamped to the
        // segment. With balls (0, 0) and (10, 0) and focus (14, 3), t = 140/100 = 1.4 clamps to 1
        // and d2 = 4² + 3² = 25.
        double t = d.innerProduct(edge.dir_) * edge.inv_len2_;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double d2 = (d - edge.dir_ * t).r2();
        if (d2 < best_d2) {
            best_d2 = d2;
            best = static_cast<int>(e);
            best_t = t;
        }
    }
    blend2(edges_[best].a_, edges_[best].b_, best_t, out);
}

// Blends two samples linearly; t at or beyond 0 or 1 copies an end sample exactly, otherwise out
// must already hold PLAYER_COUNT entries, as getPositions() ensures.
void FormationDT::blend2(int a, int b, double t, std::vector<Vector2D>& out) const
{
    const Sample& sa = samples_[a];
    const Sample& sb = samples_[b];
    if (t <= 0.0) {
        out.assign(sa.positions_.begin(), sa.positions_.end());
    } else if (t >= 1.0) {
        out.assign(sb.positions_.begin(), sb.positions_.end());
    } else {
        for (int i = 0; i < PLAYER_COUNT; ++i) {
            out[i] = sa.positions_[i] * (1.0 - t) + sb.positions_[i] * t;
        }
    }
}

bool FormationDT::readBody(FormationParser& parser)
{
    if (!parser.expectLine("Points", 2, "'Points <count>'")) {
        return false;
    }
    int count = 0;
    // The count must parse as an integer in 1..MAX_SAMPLES, which also bounds the reserve below.
    if (!FormationParser::toInt(parser.tokens()[1], count) || count < 1 || count > MAX_SAMPLES) {
        return parser.fail("sample count '" + parser.tokens()[1] + "' not in 1.." + std::to_string(MAX_SAMPLES));
    }
    samples_.reserve(count);
    // derived marks, per sample, the players written as "- -"; lines holds each sample's file line
    // for later errors. Both stay index-aligned with samples_.
    std::vector<std::array<bool, PLAYER_COUNT>> derived;
    std::vector<int> lines;
    for (int i = 0; i < count; ++i) {
        // Running out of input or meeting End early keeps any error already recorded by next();
        // otherwise the message reports how many samples were found.
        if (!parser.next() || parser.tokens().front() == "End") {
            return parser.failed() ? false
                                   : parser.fail("only " + std::to_string(i) + " of " + std::to_string(count)
                                                 + " samples");
        }
        derived.emplace_back();
        if (!readSample(parser, derived.back())) {
            return false;
        }
        const Vector2D& ball = samples_.back().ball_;
        // Each new ball is compared with all earlier ones, so n samples cost about n²/2 distance
        // checks. A ball within MIN_SAMPLE_DISTANCE of an earlier one is rejected, naming that
        // sample's line.
        for (std::size_t j = 0; j + 1 < samples_.size(); ++j) {
            if (samples_[j].ball_.dist(ball) < MIN_SAMPLE_DISTANCE) {
                return parser.fail("sample ball " + pointText(ball) + " repeats the sample of line "
                                   + std::to_string(lines[j]));
            }
        }
        // Pushed only after the duplicate check, so lines[j] is the line of samples_[j].
        lines.push_back(parser.lineNumber());
    }
    if (!parser.expectLine("End", 1, "'End' after the samples")) {
        return false;
    }
    // Mirrors are resolved only now: the sample they copy may come later in the file.
    for (std::size_t s = 0; s < samples_.size(); ++s) {
        Sample& sample = samples_[s];
        // The source is the first sample whose ball lies within MIN_SAMPLE_DISTANCE of (bx, -by);
        // a ball on the x axis finds itself.
        const Vector2D want = mirrored(sample.ball_);
        const Sample* source = nullptr;
        for (const Sample& other : samples_) {
            if (other.ball_.dist(want) < MIN_SAMPLE_DISTANCE) {
                source = &other;
                break;
            }
        }
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            if (!derived[s][p]) {
                continue;
            }
            // The error points at the line of the sample that needed the mirror, not at the
            // current line.
            if (source == nullptr) {
                return parser.failAt(lines[s], "player " + std::to_string(p + 1) + " needs a sample at "
                                                   + pointText(want) + " to mirror");
            }
            // Player p+1 marked M<n> takes player n's position from the source sample with y
            // negated.
            sample.positions_[p] = mirrored(source->positions_[getSymmetryNumber(p + 1) - 1]);
        }
    }
    return triangulate(parser);
}

bool FormationDT::readSample(FormationParser& parser, std::array<bool, PLAYER_COUNT>& derived)
{
    const std::vector<std::string>& t = parser.tokens();
    // The line must hold exactly the ball and two values per player; any other count is one error.
    if (t.size() != SAMPLE_TOKENS) {
        return parser.fail("sample line must hold " + std::to_string(SAMPLE_TOKENS) + " values, found "
                           + std::to_string(t.size()));
    }
    Sample sample;
    if (!parser.readPoint(t[0], t[1], "sample ball", sample.ball_)) {
        return false;
    }
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const std::string& tx = t[2 + 2 * p];
        const std::string& ty = t[3 + 2 * p];
        const std::string who = "player " + std::to_string(p + 1);
        // Only a "- -" pair is a mirror request; a single "-" falls through to readPoint() and
        // fails as a bad number.
        if (tx == "-" && ty == "-") {
            if (!isSymmetryType(p + 1)) {
                return parser.fail(who + " is not a mirror and needs a position");
            }
            derived[p] = true;
            continue;
        }
        if (!parser.readPoint(tx, ty, who.c_str(), sample.positions_[p])) {
            return false;
        }
    }
    // Appended only when every field parsed.
    samples_.push_back(sample);
    return true;
}

bool FormationDT::triangulate(FormationParser& parser)
{
    std::vector<Vector2D> balls;
    balls.reserve(samples_.size());
    for (const Sample& s : samples_) {
        balls.push_back(s.ball_);
    }
    DelaunayTriangulation dt;
    // A failed build() is reported as overlapping triangles. The triangulation's vertex indices
    // equal sample indices because balls keeps sample order.
    if (!dt.build(balls)) {
        return parser.fail("sample balls give overlapping triangles");
    }
    for (const DelaunayTriangulation::Triangle& v : dt.triangles()) {
        Triangle t;
        t.v_ = {v[0], v[1], v[2]};
        t.origin_ = balls[v[0]];
        t.edge1_ = balls[v[1]] - t.origin_;
        t.edge2_ = balls[v[2]] - t.origin_;
        // inv_det_ caches 1 / (edge1 x edge2) so that each lookup multiplies instead of dividing.
        t.inv_det_ = 1.0 / t.edge1_.outerProduct(t.edge2_);
        triangles_.push_back(t);
    }
    for (const DelaunayTriangulation::Edge& v : dt.boundaryEdges()) {
        Edge e;
        e.a_ = v[0];
        e.b_ = v[1];
        e.dir_ = balls[v[1]] - balls[v[0]];
        // inv_len2_ turns the projection in getPositions() into one multiply.
        e.inv_len2_ = 1.0 / e.dir_.r2();
        edges_.push_back(e);
    }
    return true;
}

void FormationDT::clearBody()
{
    // All three vectors are emptied together because triangles and edges index into samples_.
    samples_.clear();
    triangles_.clear();
    edges_.clear();
}

}  // namespace rcsc
