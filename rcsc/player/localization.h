// Self-localisation from the landmarks of one sight.
#ifndef RCSC_PLAYER_LOCALIZATION_H
#define RCSC_PLAYER_LOCALIZATION_H

#include <rcsc/geom/angle_deg.h>
#include <rcsc/geom/vector_2d.h>
#include <rcsc/protocol/player_messages.h>
#include <rcsc/types.h>

#include <optional>
#include <string>

namespace rcsc {

/// Estimates the player's position and head direction from the flags, goals and lines of a
/// see message. The server rounds every direction to 1 degree and quantises distances on a
/// logarithmic grid (step quantize_step_l for landmarks) before rounding them to 0.1 m; each
/// observation is therefore an interval, and the estimate is the weighted least-squares fit
/// of position and head direction to the interval centres, each weighted by its interval
/// width, optionally joined with a prior (the prediction from our own commands).
class Localization {
public:
    /// A prior or a result: own-frame position and absolute head direction with their
    /// one-sigma errors (metres, degrees).
    struct Estimate {
        Vector2D pos;
        AngleDeg head;
        double pos_error = 0.0;
        double head_error = 0.0;
        int landmarks_used = 0;  ///< flags and goals that entered the fit (results only)
    };

    /// Landmark quantisation step (quantize_step_l); the server default is 0.01.
    explicit Localization(double landmark_quantize_step = 0.01);

    /// Position and head from `see` for a player of side `our_side` (a right-side player's own
    /// frame is the absolute frame turned by 180 degrees). Without any identified landmark,
    /// or with a single one and neither a line nor a prior head, returns nothing.
    std::optional<Estimate> localize(const VisualSensor& see, SideID our_side,
                                     const std::optional<Estimate>& prior) const;

    /// Absolute position of a flag or goal given by its name as in the see message
    /// ("f c", "g l", "f p r t"); nothing for an unknown or unidentified ("F") name.
    static std::optional<Vector2D> landmark_position(const std::string& name);

    /// The interval of true distances that the server reports as `seen` with logarithmic
    /// step `q` followed by rounding to 0.1. Falls back to seen +- 0.05 when no grid value
    /// rounds to `seen` (another noise model).
    static void distance_range(double seen, double q, double* min_dist, double* max_dist);

    /// Absolute head direction from a line seen at `dir`, for a line whose perpendicular
    /// from the player points in `normal_dir`.
    static AngleDeg head_from_line(double dir, double normal_dir);

private:
    double land_quantize_step_;
};

}  // namespace rcsc

#endif
