#include <rcsc/player/localization.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace rcsc {

namespace {

struct Landmark {
    const char* name;
    double x;
    double y;
};

// Absolute positions of the 55 identified landmarks (metres).
constexpr std::array<Landmark, 55> LANDMARKS = {{
    {"g l", -52.5, 0.0},       {"g r", 52.5, 0.0},        {"f c", 0.0, 0.0},
    {"f c t", 0.0, -34.0},     {"f c b", 0.0, 34.0},      {"f l t", -52.5, -34.0},
    {"f l b", -52.5, 34.0},    {"f r t", 52.5, -34.0},    {"f r b", 52.5, 34.0},
    {"f g l t", -52.5, -7.01}, {"f g l b", -52.5, 7.01},  {"f g r t", 52.5, -7.01},
    {"f g r b", 52.5, 7.01},   {"f p l t", -36.0, -20.16}, {"f p l c", -36.0, 0.0},
    {"f p l b", -36.0, 20.16}, {"f p r t", 36.0, -20.16}, {"f p r c", 36.0, 0.0},
    {"f p r b", 36.0, 20.16},  {"f t 0", 0.0, -39.0},     {"f t l 10", -10.0, -39.0},
    {"f t l 20", -20.0, -39.0}, {"f t l 30", -30.0, -39.0}, {"f t l 40", -40.0, -39.0},
    {"f t l 50", -50.0, -39.0}, {"f t r 10", 10.0, -39.0}, {"f t r 20", 20.0, -39.0},
    {"f t r 30", 30.0, -39.0}, {"f t r 40", 40.0, -39.0}, {"f t r 50", 50.0, -39.0},
    {"f b 0", 0.0, 39.0},      {"f b l 10", -10.0, 39.0}, {"f b l 20", -20.0, 39.0},
    {"f b l 30", -30.0, 39.0}, {"f b l 40", -40.0, 39.0}, {"f b l 50", -50.0, 39.0},
    {"f b r 10", 10.0, 39.0},  {"f b r 20", 20.0, 39.0},  {"f b r 30", 30.0, 39.0},
    {"f b r 40", 40.0, 39.0},  {"f b r 50", 50.0, 39.0},  {"f l 0", -57.5, 0.0},
    {"f l t 10", -57.5, -10.0}, {"f l t 20", -57.5, -20.0}, {"f l t 30", -57.5, -30.0},
    {"f l b 10", -57.5, 10.0}, {"f l b 20", -57.5, 20.0}, {"f l b 30", -57.5, 30.0},
    {"f r 0", 57.5, 0.0},      {"f r t 10", 57.5, -10.0}, {"f r t 20", 57.5, -20.0},
    {"f r t 30", 57.5, -30.0}, {"f r b 10", 57.5, 10.0},  {"f r b 20", 57.5, 20.0},
    {"f r b 30", 57.5, 30.0},
}};

constexpr double PITCH_HALF_LENGTH = 52.5;  // metres
constexpr double PITCH_HALF_WIDTH = 34.0;   // metres
// One-sigma error of a direction rounded to whole degrees (uniform over +-0.5 deg).
constexpr double DIR_SIGMA_DEG = 0.2887;
// Lower bound of a distance sigma, so that a zero-width interval cannot dominate the fit.
constexpr double MIN_DIST_SIGMA = 0.01;
// Landmarks whose normalised residual exceeds this after a fit are dropped as outliers
// (a uniform error never exceeds sqrt(3) sigma).
constexpr double OUTLIER_THRESHOLD = 4.0;
constexpr int GAUSS_NEWTON_ITERATIONS = 6;
// A prior farther than this many sigmas from the landmark fit is not trusted.
constexpr double PRIOR_OUTLIER_THRESHOLD = 5.0;
// Floors of the prior's errors (m, deg). Successive sights from nearly the same place share
// their quantisation errors, so the fused estimate is never as certain as independent
// sights would make it; without the floors a bias gets locked in.
constexpr double PRIOR_MIN_POS_ERROR = 0.2;
constexpr double PRIOR_MIN_HEAD_ERROR = 0.5;

struct Observation {
    Vector2D flag;      // own-frame landmark position
    double dist_mid;    // centre of the distance interval
    double dist_sigma;
    double dir;         // seen direction relative to the head (deg)
    double seen_dist;
    bool active = true;
};

struct LineObservation {
    double head;        // absolute head direction it implies (deg)
};

double wrap_deg(double d) { return AngleDeg::normalize(d); }

bool finite_all(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Solves the symmetric 3x3 system A x = b; false when singular.
bool solve3(const double A[3][3], const double b[3], double x[3]) {
    const double det = A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1])
                       - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0])
                       + A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    for (int c = 0; c < 3; ++c) {
        double M[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) M[r][k] = (k == c) ? b[r] : A[r][k];
        x[c] = (M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1])
                - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0])
                + M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0])) / det;
    }
    return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]);
}

// Head direction from pairs of landmarks: the rotation that maps the observed relative
// vectors between two flags onto their true difference, averaged over pairs weighted by
// their separation (wide pairs are insensitive to distance errors).
std::optional<double> head_from_flags(const std::vector<Observation>& obs) {
    std::vector<const Observation*> near;
    for (const auto& o : obs) near.push_back(&o);
    std::sort(near.begin(), near.end(),
              [](const Observation* a, const Observation* b) { return a->seen_dist < b->seen_dist; });
    if (near.size() > 8) near.resize(8);
    double sx = 0.0, sy = 0.0;
    for (size_t i = 0; i < near.size(); ++i) {
        for (size_t j = i + 1; j < near.size(); ++j) {
            const Vector2D oi = Vector2D::polar2vector(near[i]->dist_mid, AngleDeg(near[i]->dir));
            const Vector2D oj = Vector2D::polar2vector(near[j]->dist_mid, AngleDeg(near[j]->dir));
            const Vector2D true_diff = near[j]->flag - near[i]->flag;
            const Vector2D seen_diff = oj - oi;
            if (true_diff.r2() < 1.0 || seen_diff.r2() < 1.0) continue;
            const double rot = wrap_deg(true_diff.th().degree() - seen_diff.th().degree());
            const double w = true_diff.r2() / (1.0 + near[i]->seen_dist * near[i]->seen_dist
                                               + near[j]->seen_dist * near[j]->seen_dist);
            sx += w * AngleDeg::cos_deg(rot);
            sy += w * AngleDeg::sin_deg(rot);
        }
    }
    if (sx == 0.0 && sy == 0.0) return std::nullopt;
    return AngleDeg::atan2_deg(sy, sx);
}

// Position as the weighted mean of the single-flag candidates, those far from the median
// dropped.
std::optional<Vector2D> position_from_flags(const std::vector<Observation>& obs, double head) {
    std::vector<Vector2D> cand;
    std::vector<double> weight;
    for (const auto& o : obs) {
        if (!o.active) continue;
        cand.push_back(o.flag - Vector2D::polar2vector(o.dist_mid, AngleDeg(head + o.dir)));
        weight.push_back(1.0 / (1.0 + o.seen_dist * o.seen_dist));
    }
    if (cand.empty()) return std::nullopt;
    std::vector<double> xs, ys;
    for (const auto& c : cand) { xs.push_back(c.x); ys.push_back(c.y); }
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    std::nth_element(ys.begin(), ys.begin() + ys.size() / 2, ys.end());
    const Vector2D median(xs[xs.size() / 2], ys[ys.size() / 2]);
    Vector2D sum;
    double wsum = 0.0;
    for (size_t i = 0; i < cand.size(); ++i) {
        if (cand[i].dist(median) > 3.0) continue;
        sum += cand[i] * weight[i];
        wsum += weight[i];
    }
    if (wsum <= 0.0) return median;
    return sum / wsum;
}

// Weighted least squares of (x, y, head) from the start (pos0, head0) by Gauss-Newton;
// the worst landmark beyond OUTLIER_THRESHOLD is dropped and the fit repeated, twice at
// most. Writes the solution and its covariance (x, y in m, head in deg); false when the
// system is singular.
bool fit(std::vector<Observation>& obs, const std::vector<LineObservation>& lines,
         const Localization::Estimate* prior, const Vector2D& pos0, double head0, double* px, double* py,
         double* pth, double cov[3][3]) {
    double x = pos0.x, y = pos0.y, th = head0;
    const double dir_sigma_rad = DIR_SIGMA_DEG * AngleDeg::DEG2RAD;
    bool solved = false;
    for (int pass = 0; pass < 3; ++pass) {
        for (int it = 0; it < GAUSS_NEWTON_ITERATIONS; ++it) {
            double A[3][3] = {{0}};
            double b[3] = {0};
            auto add = [&](const double J[3], double r, double sigma) {
                const double w = 1.0 / (sigma * sigma);
                for (int i = 0; i < 3; ++i) {
                    b[i] -= J[i] * r * w;
                    for (int k = 0; k < 3; ++k) A[i][k] += J[i] * J[k] * w;
                }
            };
            for (const auto& o : obs) {
                if (!o.active) continue;
                const double dx = o.flag.x - x, dy = o.flag.y - y;
                const double r2 = std::max(dx * dx + dy * dy, 1e-6);
                const double r = std::sqrt(r2);
                const double Jd[3] = {-dx / r, -dy / r, 0.0};
                add(Jd, r - o.dist_mid, o.dist_sigma);
                const double bearing = wrap_deg(AngleDeg::atan2_deg(dy, dx) - th - o.dir) * AngleDeg::DEG2RAD;
                const double Ja[3] = {dy / r2, -dx / r2, -AngleDeg::DEG2RAD};
                add(Ja, bearing, dir_sigma_rad);
            }
            for (const auto& l : lines) {
                const double J[3] = {0.0, 0.0, AngleDeg::DEG2RAD};
                add(J, wrap_deg(th - l.head) * AngleDeg::DEG2RAD, dir_sigma_rad);
            }
            if (prior) {
                const double ps = std::max(PRIOR_MIN_POS_ERROR, prior->pos_error);
                const double Jx[3] = {1.0, 0.0, 0.0};
                const double Jy[3] = {0.0, 1.0, 0.0};
                add(Jx, x - prior->pos.x, ps);
                add(Jy, y - prior->pos.y, ps);
                const double hs = std::max(PRIOR_MIN_HEAD_ERROR, prior->head_error) * AngleDeg::DEG2RAD;
                const double Jh[3] = {0.0, 0.0, AngleDeg::DEG2RAD};
                add(Jh, wrap_deg(th - prior->head.degree()) * AngleDeg::DEG2RAD, hs);
            }
            double delta[3];
            if (!solve3(A, b, delta)) { solved = false; break; }
            // Keep steps sane when the start was far off.
            delta[0] = std::clamp(delta[0], -10.0, 10.0);
            delta[1] = std::clamp(delta[1], -10.0, 10.0);
            delta[2] = std::clamp(delta[2], -20.0, 20.0);
            x += delta[0];
            y += delta[1];
            th = wrap_deg(th + delta[2]);
            solved = true;
            // Covariance of the last linearisation.
            const double I3[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            for (int c = 0; c < 3; ++c) {
                double col[3];
                if (solve3(A, I3[c], col)) {
                    for (int r = 0; r < 3; ++r) cov[r][c] = col[r];
                }
            }
            if (std::fabs(delta[0]) + std::fabs(delta[1]) < 1e-4 && std::fabs(delta[2]) < 1e-4) break;
        }
        if (!solved) break;
        // Step 4. Drop the worst outlier, if any, and fit again.
        double worst = OUTLIER_THRESHOLD;
        Observation* worst_obs = nullptr;
        int active = 0;
        for (auto& o : obs) {
            if (!o.active) continue;
            ++active;
            const double dx = o.flag.x - x, dy = o.flag.y - y;
            const double rd = std::fabs(std::sqrt(dx * dx + dy * dy) - o.dist_mid) / o.dist_sigma;
            const double ra = std::fabs(wrap_deg(AngleDeg::atan2_deg(dy, dx) - th - o.dir)) / DIR_SIGMA_DEG;
            const double r = std::max(rd, ra);
            if (r > worst) { worst = r; worst_obs = &o; }
        }
        if (!worst_obs || active <= 2) break;
        worst_obs->active = false;
    }

    *px = x;
    *py = y;
    *pth = th;
    return solved;
}

}  // namespace

Localization::Localization(double landmark_quantize_step)
    : land_quantize_step_(std::isfinite(landmark_quantize_step) && landmark_quantize_step > 0.0
                              ? landmark_quantize_step
                              : 0.01) {}

std::optional<Vector2D> Localization::landmark_position(const std::string& name) {
    for (const auto& l : LANDMARKS) {
        if (name == l.name) return Vector2D(l.x, l.y);
    }
    return std::nullopt;
}

void Localization::distance_range(double seen, double q, double* min_dist, double* max_dist) {
    double lo = std::max(0.0, seen - 0.05);
    double hi = seen + 0.05;
    if (q > 0.0 && seen > 0.0) {
        const double kmin = std::ceil(std::log(std::max(lo, 1e-6)) / q);
        const double kmax = std::floor(std::log(hi) / q);
        if (kmin <= kmax) {
            lo = std::exp((kmin - 0.5) * q);
            hi = std::exp((kmax + 0.5) * q);
        }
    }
    *min_dist = lo;
    *max_dist = hi;
}

AngleDeg Localization::head_from_line(double dir, double normal_dir) {
    const double s = dir < 0.0 ? dir + 90.0 : dir - 90.0;
    return AngleDeg(normal_dir - s);
}

std::optional<Localization::Estimate> Localization::localize(const VisualSensor& see, SideID our_side,
                                                             const std::optional<Estimate>& prior) const {
    const double mirror = (our_side == RIGHT) ? -1.0 : 1.0;

    // Step 1. Identified landmarks in our own frame, with their distance intervals.
    std::vector<Observation> obs;
    obs.reserve(see.markers.size());
    for (const auto& m : see.markers) {
        if (!finite_all(m.dist, m.dir) || m.dist <= 0.0 || m.dist > 200.0 || std::fabs(m.dir) > 180.0) continue;
        const auto abs_pos = landmark_position(m.name);
        if (!abs_pos) continue;
        Observation o;
        o.flag = Vector2D(abs_pos->x * mirror, abs_pos->y * mirror);
        double lo = 0.0, hi = 0.0;
        distance_range(m.dist, land_quantize_step_, &lo, &hi);
        o.dist_mid = 0.5 * (lo + hi);
        o.dist_sigma = std::max(MIN_DIST_SIGMA, (hi - lo) / std::sqrt(12.0));
        o.dir = m.dir;
        o.seen_dist = m.dist;
        obs.push_back(o);
    }
    if (obs.empty()) return std::nullopt;

    // Step 2. Initial head: flag pairs, then the line (the side of the line is chosen to
    // agree with the flags or the prior), then the prior.
    std::optional<double> head0 = head_from_flags(obs);
    std::vector<LineObservation> lines;
    for (const auto& l : see.lines) {
        if (!finite_all(l.dist, l.dir) || std::fabs(l.dir) > 90.0) continue;
        double normal = 0.0;
        switch (l.side) {
            case 'l': normal = 180.0; break;
            case 'r': normal = 0.0; break;
            case 't': normal = -90.0; break;
            case 'b': normal = 90.0; break;
            default: continue;
        }
        if (our_side == RIGHT) normal += 180.0;
        const AngleDeg inside = head_from_line(l.dir, normal);
        const AngleDeg beyond = head_from_line(l.dir, normal + 180.0);
        std::optional<double> ref = head0;
        if (!ref && prior) ref = prior->head.degree();
        double h = inside.degree();
        if (ref && (beyond - AngleDeg(*ref)).abs() < (inside - AngleDeg(*ref)).abs()) h = beyond.degree();
        lines.push_back({h});
    }
    if (!lines.empty()) {
        // The line's rounding error is far smaller than the pair estimate's.
        head0 = lines.front().head;
    }
    if (!head0 && prior) head0 = prior->head.degree();
    if (!head0) return std::nullopt;

    std::optional<Vector2D> pos0 = position_from_flags(obs, *head0);
    if (!pos0) return std::nullopt;

    // Step 3. Gauss-Newton on (x, y, head) over every landmark, line and the prior. A prior
    // that disagrees with the landmarks (a teleport, a collision, a turn we did not know
    // of) is dropped and the fit repeated without it.
    double x = 0.0, y = 0.0, th = 0.0;
    double cov[3][3] = {{0}};
    bool solved = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool use_prior = prior.has_value() && attempt == 0;
        for (auto& o : obs) o.active = true;
        solved = fit(obs, lines, use_prior ? &*prior : nullptr, *pos0, *head0, &x, &y, &th, cov);
        if (!solved || !use_prior) break;
        const double ps = std::max(PRIOR_MIN_POS_ERROR, prior->pos_error);
        const double hs = std::max(PRIOR_MIN_HEAD_ERROR, prior->head_error);
        const double pos_dev = Vector2D(x, y).dist(prior->pos) / ps;
        const double head_dev = std::fabs(wrap_deg(th - prior->head.degree())) / hs;
        if (pos_dev < PRIOR_OUTLIER_THRESHOLD && head_dev < PRIOR_OUTLIER_THRESHOLD) break;
    }

    Estimate est;
    int used = 0;
    for (const auto& o : obs) used += o.active ? 1 : 0;
    if (solved && std::isfinite(x) && std::isfinite(y) && std::isfinite(th)) {
        est.pos = Vector2D(x, y);
        est.head = AngleDeg(th);
        est.pos_error = std::sqrt(std::max(0.0, 0.5 * (cov[0][0] + cov[1][1])));
        est.head_error = std::sqrt(std::max(0.0, cov[2][2]));
    } else {
        // Too few constraints for the fit (e.g. one flag and a line): the direct estimate.
        est.pos = *pos0;
        est.head = AngleDeg(*head0);
        est.pos_error = 0.05 + 0.01 * obs.front().seen_dist;
        est.head_error = 1.0;
    }
    if (!std::isfinite(est.pos_error) || est.pos_error > 50.0) est.pos_error = 5.0;
    if (!std::isfinite(est.head_error) || est.head_error > 90.0) est.head_error = 5.0;
    est.landmarks_used = used;
    // A fix far off the pitch means the data were garbage.
    if (std::fabs(est.pos.x) > PITCH_HALF_LENGTH + 20.0 || std::fabs(est.pos.y) > PITCH_HALF_WIDTH + 20.0) {
        return std::nullopt;
    }
    return est;
}

}  // namespace rcsc
