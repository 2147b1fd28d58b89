// Builds see messages the way the server does, from known absolute positions, for the
// world-model tests.
#ifndef TESTS_PLAYER_WORLD_SEE_BUILDER_H
#define TESTS_PLAYER_WORLD_SEE_BUILDER_H

#include <rcsc/player/localization.h>
#include <rcsc/protocol/player_messages.h>

#include <cmath>
#include <string>
#include <vector>

namespace world_test {

/// The server's log-grid distance quantisation followed by rounding to 0.1.
inline double quantize(double d, double q) {
    const double eps = 1.0e-10;
    const double v = std::exp(std::rint(std::log(d + eps) / q) * q);
    return std::rint(v / 0.1) * 0.1;
}

/// Direction of `p` from `from`, relative to `head` (degrees, normalised).
inline double rel_dir(const rcsc::Vector2D& from, double head, const rcsc::Vector2D& p) {
    return rcsc::AngleDeg::normalize((p - from).th().degree() - head);
}

/// All landmark names the server knows.
inline const std::vector<std::string>& landmark_names() {
    static const std::vector<std::string> names = {
        "g l", "g r", "f c", "f c t", "f c b", "f l t", "f l b", "f r t", "f r b", "f g l t", "f g l b",
        "f g r t", "f g r b", "f p l t", "f p l c", "f p l b", "f p r t", "f p r c", "f p r b", "f t 0",
        "f t l 10", "f t l 20", "f t l 30", "f t l 40", "f t l 50", "f t r 10", "f t r 20", "f t r 30",
        "f t r 40", "f t r 50", "f b 0", "f b l 10", "f b l 20", "f b l 30", "f b l 40", "f b l 50",
        "f b r 10", "f b r 20", "f b r 30", "f b r 40", "f b r 50", "f l 0", "f l t 10", "f l t 20",
        "f l t 30", "f l b 10", "f l b 20", "f l b 30", "f r 0", "f r t 10", "f r t 20", "f r t 30",
        "f r b 10", "f r b 20", "f r b 30"};
    return names;
}

/// A see of a player at absolute `pos` with absolute head direction `head` and a view
/// cone of `width` degrees: flags in the cone with quantised distance and rounded
/// direction, the line the head direction crosses, and the ball when `ball` is given.
inline rcsc::VisualSensor make_see(const rcsc::Vector2D& pos, double head, double width,
                                   const rcsc::Vector2D* ball = nullptr) {
    rcsc::VisualSensor see;
    for (const std::string& name : landmark_names()) {
        const rcsc::Vector2D f = *rcsc::Localization::landmark_position(name);
        const double dir = rel_dir(pos, head, f);
        if (std::fabs(dir) >= width * 0.5) continue;
        rcsc::SeenMarker m;
        m.name = name;
        m.dist = quantize(pos.dist(f), 0.01);
        m.dir = std::rint(dir);
        see.markers.push_back(m);
    }
    // Lines: l x=-52.5, r x=52.5, t y=-34, b y=34. As the server does, the normal taken is
    // the one pointing from the player to the line (180, 0, -90, 90 from inside the pitch,
    // the opposite from beyond the line), and a line is seen when the head ray crosses it
    // within the pitch ends; from inside the pitch only the first of l, r, t, b so seen,
    // from outside two at most.
    struct L { char side; double normal; bool beyond; };
    const bool inside = std::fabs(pos.x) < 52.5 && std::fabs(pos.y) < 34.0;
    const int max_lines = inside ? 1 : 2;
    for (const L& l : {L{'l', 180.0, pos.x < -52.5}, L{'r', 0.0, pos.x > 52.5}, L{'t', -90.0, pos.y < -34.0},
                       L{'b', 90.0, pos.y > 34.0}}) {
        if (static_cast<int>(see.lines.size()) >= max_lines) break;
        const double normal = l.beyond ? l.normal + 180.0 : l.normal;
        const double s = rcsc::AngleDeg::normalize(normal - head);
        if (std::fabs(s) >= 90.0) continue;
        const rcsc::Vector2D u = rcsc::Vector2D::polar2vector(1.0, rcsc::AngleDeg(head));
        double t = 0.0;
        if (l.side == 'l') t = (-52.5 - pos.x) / u.x;
        if (l.side == 'r') t = (52.5 - pos.x) / u.x;
        if (l.side == 't') t = (-34.0 - pos.y) / u.y;
        if (l.side == 'b') t = (34.0 - pos.y) / u.y;
        const rcsc::Vector2D hit = pos + u * t;
        if (t <= 0.0 || std::fabs(hit.x) > 52.5 + 1e-6 || std::fabs(hit.y) > 34.0 + 1e-6) continue;
        rcsc::SeenLine line;
        line.side = l.side;
        line.dist = quantize(t, 0.01);
        line.dir = std::rint(s > 0.0 ? s - 90.0 : s + 90.0);
        see.lines.push_back(line);
    }
    if (ball) {
        const double dir = rel_dir(pos, head, *ball);
        const double d = pos.dist(*ball);
        if (std::fabs(dir) < width * 0.5 || d < 3.0) {
            rcsc::SeenBall b;
            b.close_form = std::fabs(dir) >= width * 0.5;
            b.dist = quantize(d, 0.1);
            b.dir = std::rint(dir);
            see.ball = b;
        }
    }
    return see;
}

}  // namespace world_test

#endif
