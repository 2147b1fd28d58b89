/*
 * Chooses the neck angle whose next-cycle view cone covers the stalest directions and queues it.
 * execute samples dirCount at each sector centre, bestNeckAngle scores each neck angle in
 * NECK_STEP steps across the server's neck range by summing counts of sectors centred inside the
 * cone, and turn_neck_to sends the winner.
 */
#include <rcsc/action/neck_scan_field.h>

#include <rcsc/action/neck_turn_to_point.h>
#include <rcsc/param/server_param.h>
#include <rcsc/player/player_agent.h>

#include <cmath>

namespace rcsc {

namespace {

constexpr double SECTOR_WIDTH = 360.0 / Neck_ScanField::SECTORS;

// Sector 0 is centred at -177.5 degrees and sector 71 at 177.5.
double sector_center(int i) { return -180.0 + SECTOR_WIDTH * (i + 0.5); }

}  // namespace

double Neck_ScanField::bestNeckAngle(const AngleDeg& next_body, const AngleDeg& current_face, double view_width,
                                     const std::array<int, SECTORS>& counts) {
    const ServerParam& SP = ServerParam::i();
    const double half = view_width * 0.5;
    double best_angle = 0.0;
    long best_score = -1;
    double best_turn = -1.0;
    // The 1e-9 slack keeps maxNeckAngle itself in the loop despite rounding in the repeated
    // additions.
    for (double neck = SP.minNeckAngle(); neck <= SP.maxNeckAngle() + 1.0e-9; neck += NECK_STEP) {
        const AngleDeg face = next_body + neck;
        long score = 0;
        for (int i = 0; i < SECTORS; ++i) {
            // Only sectors whose centre is strictly inside the cone will be seen whole.
            if ((AngleDeg(sector_center(i)) - face).abs() < half) score += counts[i];
        }
        const double turn = (face - current_face).abs();
        // A higher score wins; on a tie the larger turn from current_face wins, and best_score
        // starting at -1 makes the first angle always taken.
        if (score > best_score || (score == best_score && turn > best_turn)) {
            best_score = score;
            best_angle = neck;
            best_turn = turn;
        }
    }
    return best_angle;
}

bool Neck_ScanField::execute(PlayerAgent* agent) {
    if (!agent) return false;
    const WorldModel& wm = agent->world();
    std::array<int, SECTORS> counts{};
    for (int i = 0; i < SECTORS; ++i) counts[i] = wm.dirCount(AngleDeg(sector_center(i)));
    const AngleDeg next_body = agent->effector().queuedNextMyBody();
    const double angle = bestNeckAngle(next_body, wm.self().face(),
                                       agent->effector().queuedNextViewWidth().width(), counts);
    return turn_neck_to(agent, angle);
}

}  // namespace rcsc
