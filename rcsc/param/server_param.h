// The server's parameters as sent in (server_param ...), with the protocol defaults of
// rcssserver 19 until the message arrives, plus the fixed field geometry and the values
// derived from both.
#ifndef RCSC_PARAM_SERVER_PARAM_H
#define RCSC_PARAM_SERVER_PARAM_H

#include <rcsc/geom/vector_2d.h>
#include <rcsc/protocol/sexp.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace rcsc {

/// Server parameters. One process-wide instance, `ServerParam::i()`, filled by the agent from
/// the first `(server_param ...)` message; other instances can be built for tests and tools.
class ServerParam {
public:
    // Fixed field geometry (not sent by the server). Metres.
    static constexpr double PITCH_LENGTH = 105.0;           ///< goal line to goal line
    static constexpr double PITCH_WIDTH = 68.0;             ///< touch line to touch line
    static constexpr double PITCH_MARGIN = 5.0;             ///< players are kept within this of the lines
    static constexpr double GOAL_DEPTH = 2.44;              ///< depth of the goal behind the line
    static constexpr double GOAL_POST_RADIUS = 0.06;        ///< radius of a goal post
    static constexpr double GOAL_AREA_LENGTH = 5.5;         ///< depth of the goal area
    static constexpr double GOAL_AREA_WIDTH = 18.32;        ///< width of the goal area
    static constexpr double PENALTY_AREA_LENGTH = 16.5;     ///< depth of the penalty area
    static constexpr double PENALTY_AREA_WIDTH = 40.32;     ///< width of the penalty area
    static constexpr double PENALTY_SPOT_DIST = 11.0;       ///< penalty spot from the goal line
    static constexpr double CENTER_CIRCLE_R = 9.15;         ///< centre circle and set-play distance
    static constexpr double CORNER_ARC_R = 1.0;             ///< corner arc radius
    /// Ball speed the team uses for shots from the area (metres/cycle); a fixed number, not
    /// the server's ball_speed_max.
    static constexpr double DEFAULT_BALL_SPEED_MAX = 2.7;

    /// Protocol defaults of rcssserver 19.
    ServerParam() = default;

    /// The process-wide parameters, read-only.
    static const ServerParam& i() { return instance(); }
    /// The process-wide parameters, writable: for the message parser and for tests.
    static ServerParam& instance();

    /// Reads a `(server_param (name value)...)` message. Unknown names are ignored; a malformed
    /// or non-finite value, or a number outside the parameter's meaningful range (a decay in
    /// [0, 1), a size above 0, a step of at least 1 ms...), keeps the previous value and is
    /// reported in one line on standard error.
    /// Returns false (and changes nothing) when `msg` is not a server_param message.
    bool parse(const SExp& msg);
    /// The same from the message text; false when the text is not a readable server_param message.
    bool parse(std::string_view text);
    /// Back to the protocol defaults (for tests).
    void setDefaults() {
        const int next = revision_ + 1;
        *this = ServerParam();
        revision_ = next;
    }
    /// Counts the changes of this instance (messages read, resets); never goes back, so a
    /// cache of derived values can tell whether it is stale.
    int revision() const { return revision_; }

    // ---- field geometry
    /// Half of the pitch length: the x of their goal line (52.5).
    double pitchHalfLength() const { return PITCH_LENGTH * 0.5; }
    /// Half of the pitch width (34).
    double pitchHalfWidth() const { return PITCH_WIDTH * 0.5; }
    /// Pitch length (105).
    double pitchLength() const { return PITCH_LENGTH; }
    /// Pitch width (68).
    double pitchWidth() const { return PITCH_WIDTH; }
    /// Distance players are kept outside the lines (5).
    double pitchMargin() const { return PITCH_MARGIN; }
    /// Half of goalWidth(): y of the posts (7.01).
    double goalHalfWidth() const { return goal_width_ * 0.5; }
    /// Depth of the goal area (5.5).
    double goalAreaLength() const { return GOAL_AREA_LENGTH; }
    /// Width of the goal area (18.32).
    double goalAreaWidth() const { return GOAL_AREA_WIDTH; }
    /// Half width of the goal area (9.16).
    double goalAreaHalfWidth() const { return GOAL_AREA_WIDTH * 0.5; }
    /// Depth of the penalty area (16.5).
    double penaltyAreaLength() const { return PENALTY_AREA_LENGTH; }
    /// Width of the penalty area (40.32).
    double penaltyAreaWidth() const { return PENALTY_AREA_WIDTH; }
    /// Half width of the penalty area (20.16).
    double penaltyAreaHalfWidth() const { return PENALTY_AREA_WIDTH * 0.5; }
    /// x of our penalty area's front line (-36).
    double ourPenaltyAreaLineX() const { return -pitchHalfLength() + PENALTY_AREA_LENGTH; }
    /// x of their penalty area's front line (36).
    double theirPenaltyAreaLineX() const { return pitchHalfLength() - PENALTY_AREA_LENGTH; }
    /// Centre circle radius, also the distance kept at set plays (9.15).
    double centerCircleR() const { return CENTER_CIRCLE_R; }
    /// Penalty spot distance from the goal line (11).
    double penaltySpotDist() const { return PENALTY_SPOT_DIST; }
    /// Goal depth (2.44).
    double goalDepth() const { return GOAL_DEPTH; }
    /// Goal post radius (0.06).
    double goalPostRadius() const { return GOAL_POST_RADIUS; }
    /// x of our goal line (-52.5).
    double ourTeamGoalLineX() const { return -pitchHalfLength(); }
    /// x of their goal line (52.5).
    double theirTeamGoalLineX() const { return pitchHalfLength(); }
    /// Centre of our goal mouth.
    Vector2D ourTeamGoalPos() const { return Vector2D(-pitchHalfLength(), 0.0); }
    /// Centre of their goal mouth.
    Vector2D theirTeamGoalPos() const { return Vector2D(pitchHalfLength(), 0.0); }

    // ---- values derived from the parameters
    /// Smallest dash power the library accepts. When the server sends a value >= 0 (server
    /// 19 sends 0) this is -maxDashPower(): a negative power keeps meaning a back dash, which
    /// the action layer sends as (dash |p| dir+180). The raw value is serverMinDashPower().
    double minDashPower() const {
        return min_dash_power_ >= 0.0 ? -max_dash_power_ : min_dash_power_;
    }
    /// Kick power clamped to [minPower, maxPower].
    double normalizePower(double power) const { return std::clamp(power, minpower_, maxpower_); }
    /// Dash power clamped to [minDashPower, maxDashPower].
    double normalizeDashPower(double power) const {
        return std::clamp(power, minDashPower(), max_dash_power_);
    }
    /// Turn moment clamped to [minMoment, maxMoment].
    double normalizeMoment(double moment) const { return std::clamp(moment, minmoment_, maxmoment_); }
    /// Neck moment clamped to [minNeckMoment, maxNeckMoment].
    double normalizeNeckMoment(double moment) const {
        return std::clamp(moment, minneckmoment_, maxneckmoment_);
    }
    /// Neck angle clamped to [minNeckAngle, maxNeckAngle].
    double normalizeNeckAngle(double angle) const {
        return std::clamp(angle, minneckang_, maxneckang_);
    }
    /// Catch direction clamped to [minCatchAngle, maxCatchAngle].
    double normalizeCatchAngle(double angle) const {
        return std::clamp(angle, min_catch_angle_, max_catch_angle_);
    }
    /// Dash direction as the server applies it: clamped to [minDashAngle, maxDashAngle] and
    /// rounded to a multiple of dashAngleStep (a step below a micro-degree means continuous).
    double discretizeDashAngle(double dir) const;
    /// Dash efficiency for a direction relative to the body (degrees): 1 straight ahead,
    /// sideDashRate at +-90, backDashRate at 180, linear in between.
    double dashDirRate(double dir) const;

    /// Kickable distance of the default type (player_size + kickable_margin + ball_size, 1.085).
    double defaultKickableArea() const { return player_size_ + kickable_margin_ + ball_size_; }
    /// Top speed the default type reaches at full power (1.0 by default).
    double defaultRealSpeedMax() const;

    /// Stamina at or below which recovery decays (recover_dec_thr * stamina_max, 2400).
    double recoverDecThrValue() const { return recover_dec_thr_ * stamina_max_; }
    /// Stamina at or below which effort decays (2400).
    double effortDecThrValue() const { return effort_dec_thr_ * stamina_max_; }
    /// Stamina at or above which effort recovers (4800).
    double effortIncThrValue() const { return effort_inc_thr_ * stamina_max_; }

    /// Length of the catch rectangle (catchable_area_l, 1.2).
    double catchAreaLength() const { return catchable_area_l_; }
    /// Radius that covers the default catch rectangle: hypot(l, w/2) (1.30).
    double catchableArea() const { return std::hypot(catchable_area_l_, catchable_area_w_ * 0.5); }

    /// Length of a normal half in cycles (half_time seconds * 1000 / simulator_step; 3000).
    /// A negative half_time (no halves) is returned unchanged.
    int halfTime() const { return secondsToCycles(half_time_); }
    /// Length of an extra half in cycles (1000).
    int extraHalfTime() const { return secondsToCycles(extra_half_time_); }

    // ---- values as sent by the server
    /// Goal width between the posts' centres (metres).
    double goalWidth() const { return goal_width_; }
    /// Distance from the corner at which a corner kick is taken (metres).
    double cornerKickMargin() const { return ckick_margin_; }
    /// Legacy control radius (metres).
    double controlRadius() const { return control_radius_; }
    /// Radius within which a ball counts as stuck for drop_ball_time (metres).
    double ballStuckArea() const { return ball_stuck_area_; }
    /// Largest kick power.
    double maxPower() const { return maxpower_; }
    /// Smallest kick power.
    double minPower() const { return minpower_; }
    /// Largest dash power.
    double maxDashPower() const { return max_dash_power_; }
    /// Smallest dash power as the server sends it (0 on server 19: no back dash by power).
    double serverMinDashPower() const { return min_dash_power_; }
    /// Largest dash direction (degrees).
    double maxDashAngle() const { return max_dash_angle_; }
    /// Smallest dash direction (degrees).
    double minDashAngle() const { return min_dash_angle_; }
    /// Granularity of dash directions (degrees).
    double dashAngleStep() const { return dash_angle_step_; }
    /// Dash efficiency at +-90 degrees.
    double sideDashRate() const { return side_dash_rate_; }
    /// Dash efficiency at 180 degrees.
    double backDashRate() const { return back_dash_rate_; }
    /// Largest turn moment (degrees).
    double maxMoment() const { return maxmoment_; }
    /// Smallest turn moment (degrees).
    double minMoment() const { return minmoment_; }
    /// Largest turn_neck moment (degrees).
    double maxNeckMoment() const { return maxneckmoment_; }
    /// Smallest turn_neck moment (degrees).
    double minNeckMoment() const { return minneckmoment_; }
    /// Largest neck angle relative to the body (degrees).
    double maxNeckAngle() const { return maxneckang_; }
    /// Smallest neck angle relative to the body (degrees).
    double minNeckAngle() const { return minneckang_; }
    /// Ball radius (metres).
    double ballSize() const { return ball_size_; }
    /// Ball velocity kept per cycle.
    double ballDecay() const { return ball_decay_; }
    /// Ball movement noise factor.
    double ballRand() const { return ball_rand_; }
    /// Largest ball speed (metres/cycle).
    double ballSpeedMax() const { return ball_speed_max_; }
    /// Largest ball acceleration per cycle (metres/cycle^2).
    double ballAccelMax() const { return ball_accel_max_; }
    /// Ball weight, used by the wind only.
    double ballWeight() const { return ball_weight_; }
    /// Speed below which the referee treats the ball as stopped (metres/cycle).
    double stoppedBallVel() const { return stopped_ball_vel_; }
    /// Player radius of the default type (metres).
    double defaultPlayerSize() const { return player_size_; }
    /// Player velocity kept per cycle, default type.
    double defaultPlayerDecay() const { return player_decay_; }
    /// Top player speed of the default type (metres/cycle).
    double defaultPlayerSpeedMax() const { return player_speed_max_; }
    /// Acceleration per dash power, default type.
    double defaultDashPowerRate() const { return dash_power_rate_; }
    /// Kickable distance beyond both radii, default type (metres).
    double defaultKickableMargin() const { return kickable_margin_; }
    /// Turn reduction with speed, default type.
    double defaultInertiaMoment() const { return inertia_moment_; }
    /// Largest player acceleration per cycle (metres/cycle^2).
    double playerAccelMax() const { return player_accel_max_; }
    /// Player movement and turn noise factor.
    double playerRand() const { return player_rand_; }
    /// Player weight, used by the wind only.
    double playerWeight() const { return player_weight_; }
    /// Lower bound of the heterogeneous types' real top speed.
    double playerSpeedMaxMin() const { return player_speed_max_min_; }
    /// Ball acceleration per kick power, default type.
    double kickPowerRate() const { return kick_power_rate_; }
    /// Kick noise factor, default type.
    double kickRand() const { return kick_rand_; }
    /// Kick noise multiplier of the left team.
    double kickRandFactorLeft() const { return kick_rand_factor_l_; }
    /// Kick noise multiplier of the right team.
    double kickRandFactorRight() const { return kick_rand_factor_r_; }
    /// Movement noise multiplier of the left team.
    double playerRandFactorLeft() const { return prand_factor_l_; }
    /// Movement noise multiplier of the right team.
    double playerRandFactorRight() const { return prand_factor_r_; }
    /// Speed divisor for left players on y < 0.
    double slownessOnTopForLeftTeam() const { return slowness_on_top_for_left_team_; }
    /// Speed divisor for right players on y < 0.
    double slownessOnTopForRightTeam() const { return slowness_on_top_for_right_team_; }
    /// Stamina when fully rested.
    double staminaMax() const { return stamina_max_; }
    /// Stamina recovered per cycle at recovery 1, default type.
    double staminaIncMax() const { return stamina_inc_max_; }
    /// Stamina that can be recovered per half; negative means unlimited.
    double staminaCapacity() const { return stamina_capacity_; }
    /// Stamina a dash may use beyond the current stamina, default type.
    double extraStamina() const { return extra_stamina_; }
    /// Recovery rate at a full restore.
    double recoverInit() const { return recover_init_; }
    /// Fraction of staminaMax at or below which recovery decays.
    double recoverDecThr() const { return recover_dec_thr_; }
    /// Recovery lost per tired cycle.
    double recoverDec() const { return recover_dec_; }
    /// Smallest recovery rate.
    double recoverMin() const { return recover_min_; }
    /// Effort at a full restore.
    double effortInit() const { return effort_init_; }
    /// Fraction of staminaMax at or below which effort decays.
    double effortDecThr() const { return effort_dec_thr_; }
    /// Effort lost per tired cycle.
    double effortDec() const { return effort_dec_; }
    /// Fraction of staminaMax at or above which effort recovers.
    double effortIncThr() const { return effort_inc_thr_; }
    /// Effort regained per rested cycle.
    double effortInc() const { return effort_inc_; }
    /// Smallest effort, default type.
    double effortMin() const { return effort_min_; }
    /// Tackle reach in front of the player (metres).
    double tackleDist() const { return tackle_dist_; }
    /// Tackle reach behind the player (metres); 0 means never.
    double tackleBackDist() const { return tackle_back_dist_; }
    /// Half width of the tackle area (metres).
    double tackleWidth() const { return tackle_width_; }
    /// Exponent of the tackle failure probability.
    double tackleExponent() const { return tackle_exponent_; }
    /// Cycles a tackler is frozen.
    int tackleCycles() const { return tackle_cycles_; }
    /// Ball acceleration per tackle power.
    double tacklePowerRate() const { return tackle_power_rate_; }
    /// Tackle noise as a multiple of kick_rand.
    double tackleRandFactor() const { return tackle_rand_factor_; }
    /// Tackle power straight ahead.
    double maxTacklePower() const { return max_tackle_power_; }
    /// Tackle power straight back.
    double maxBackTacklePower() const { return max_back_tackle_power_; }
    /// Tackle exponent of an intentional foul.
    double foulExponent() const { return foul_exponent_; }
    /// Cycles a fouled player lies down.
    int foulCycles() const { return foul_cycles_; }
    /// Chance that the referee sees a foul, default type.
    double foulDetectProbability() const { return foul_detect_probability_; }
    /// Chance that a detected foul gives a red card.
    double redCardProbability() const { return red_card_probability_; }
    /// Length of the catch rectangle (metres).
    double catchableAreaL() const { return catchable_area_l_; }
    /// Width of the catch rectangle (metres).
    double catchableAreaW() const { return catchable_area_w_; }
    /// Chance of a catch inside the sure area.
    double catchProbability() const { return catch_probability_; }
    /// Cycles between two catch attempts.
    int catchBanCycle() const { return catch_ban_cycle_; }
    /// Moves allowed while the goalie holds the ball.
    int goalieMaxMoves() const { return goalie_max_moves_; }
    /// Largest catch direction (degrees).
    double maxCatchAngle() const { return max_catch_angle_; }
    /// Smallest catch direction (degrees).
    double minCatchAngle() const { return min_catch_angle_; }
    /// Width of the normal view cone (degrees).
    double visibleAngle() const { return visible_angle_; }
    /// Range within which objects are sensed outside the view cone (metres).
    double visibleDistance() const { return visible_distance_; }
    /// Distance quantisation of ball and players.
    double quantizeStep() const { return quantize_step_; }
    /// Distance quantisation of flags, goals and lines.
    double landmarkQuantizeStep() const { return quantize_step_l_; }
    /// Distance noise rate of ball and players.
    double distNoiseRate() const { return dist_noise_rate_; }
    /// Distance noise rate of the focused player.
    double focusDistNoiseRate() const { return focus_dist_noise_rate_; }
    /// Distance noise rate of landmarks.
    double landDistNoiseRate() const { return land_dist_noise_rate_; }
    /// Distance noise rate of a focused landmark.
    double landFocusDistNoiseRate() const { return land_focus_dist_noise_rate_; }
    /// Longest player say message (characters).
    int playerSayMsgSize() const { return say_msg_size_; }
    /// Farthest hearing distance (metres).
    double audioCutDist() const { return audio_cut_dist_; }
    /// Hearing capacity per team.
    int hearMax() const { return hear_max_; }
    /// Hearing capacity regained per cycle.
    int hearInc() const { return hear_inc_; }
    /// Hearing capacity used per message.
    int hearDecay() const { return hear_decay_; }
    /// Longest coach free-form message (characters).
    int sayCoachMsgSize() const { return say_coach_msg_size_; }
    /// Free-form messages per game.
    int sayCoachCountMax() const { return say_coach_cnt_max_; }
    /// Cycles of play_on before a free-form window opens.
    int freeformWaitPeriod() const { return freeform_wait_period_; }
    /// Length of the free-form window (cycles).
    int freeformSendPeriod() const { return freeform_send_period_; }
    /// Window over which coach messages are counted (cycles).
    int clangWinSize() const { return clang_win_size_; }
    /// define messages per window.
    int clangDefineWin() const { return clang_define_win_; }
    /// meta messages per window.
    int clangMetaWin() const { return clang_meta_win_; }
    /// advice messages per window.
    int clangAdviceWin() const { return clang_advice_win_; }
    /// info messages per window.
    int clangInfoWin() const { return clang_info_win_; }
    /// del messages per window.
    int clangDelWin() const { return clang_del_win_; }
    /// rule messages per window.
    int clangRuleWin() const { return clang_rule_win_; }
    /// Cycles before a coach message reaches the players in play_on.
    int clangMessDelay() const { return clang_mess_delay_; }
    /// Coach messages delivered per cycle.
    int clangMessPerCycle() const { return clang_mess_per_cycle_; }
    /// Cycles before the arm may point again.
    int pointToBan() const { return point_to_ban_; }
    /// Cycles the arm keeps pointing.
    int pointToDuration() const { return point_to_duration_; }
    /// Offside is called.
    bool useOffside() const { return use_offside_; }
    /// Players are pushed back into their half at kick-off.
    bool forbidKickOffOffside() const { return forbid_kick_off_offside_; }
    /// Distance to the ball within which an offside player is called (metres).
    double offsideActiveAreaSize() const { return offside_active_area_size_; }
    /// Distance opponents keep from a free kick after offside (metres).
    double offsideKickMargin() const { return offside_kick_margin_; }
    /// The goalie may not catch a back pass.
    bool backPasses() const { return back_passes_; }
    /// Kicking one's own free kick twice is a fault.
    bool freeKickFaults() const { return free_kick_faults_; }
    /// The ball must leave the penalty area on a goal kick.
    bool properGoalKicks() const { return proper_goal_kicks_; }
    /// Failed goal kicks before a corner.
    int maxGoalKicks() const { return max_goal_kicks_; }
    /// Defenders in the area that make illegal defence (0 = off).
    int illegalDefenseNumber() const { return illegal_defense_number_; }
    /// Cycles of illegal defence before it is called.
    int illegalDefenseDuration() const { return illegal_defense_duration_; }
    /// Depth of the illegal-defence area (metres).
    double illegalDefenseDistX() const { return illegal_defense_dist_x_; }
    /// Width of the illegal-defence area (metres).
    double illegalDefenseWidth() const { return illegal_defense_width_; }
    /// Cycles before an untaken set play becomes a drop ball.
    int dropBallTime() const { return drop_ball_time_; }
    /// Length of a normal half as sent (seconds; negative: no halves).
    int halfTimeSeconds() const { return half_time_; }
    /// Length of an extra half as sent (seconds).
    int extraHalfTimeSeconds() const { return extra_half_time_; }
    /// Number of normal halves.
    int nrNormalHalfs() const { return nr_normal_halfs_; }
    /// Number of extra halves.
    int nrExtraHalfs() const { return nr_extra_halfs_; }
    /// A draw goes to penalties.
    bool penaltyShootOuts() const { return penalty_shoot_outs_; }
    /// Extra time ends at the first goal.
    bool goldenGoal() const { return golden_goal_; }
    /// Length of a cycle (milliseconds).
    int simulatorStep() const { return simulator_step_; }
    /// Interval of sense_body (milliseconds).
    int senseBodyStep() const { return sense_body_step_; }
    /// Interval of see in normal view (milliseconds).
    int sendStep() const { return send_step_; }
    /// Interval of the coach's see_global (milliseconds).
    int sendViStep() const { return send_vi_step_; }
    /// Server receive poll interval (milliseconds).
    int recvStep() const { return recv_step_; }
    /// Lock-step mode with think/done.
    bool synchMode() const { return synch_mode_; }
    /// Time into the cycle at which think is sent (milliseconds).
    int synchOffset() const { return synch_offset_; }
    /// Time into the cycle at which synch-see visuals go out (milliseconds).
    int synchSeeOffset() const { return synch_see_offset_; }
    /// Poll interval while waiting for done (microseconds).
    int synchMicroSleep() const { return synch_micro_sleep_; }
    /// Factor by which the server slows its clock.
    int slowDownFactor() const { return slow_down_factor_; }
    /// The server kicks off and ends the game by itself.
    bool autoMode() const { return auto_mode_; }
    /// Cycles before the automatic kick-off.
    int kickOffWait() const { return kick_off_wait_; }
    /// Cycles the automatic mode waits for players.
    int connectWait() const { return connect_wait_; }
    /// Cycles before the automatic shutdown.
    int gameOverWait() const { return game_over_wait_; }
    /// Cycles before a penalty set-up.
    int penBeforeSetupWait() const { return pen_before_setup_wait_; }
    /// Cycles of a penalty set-up.
    int penSetupWait() const { return pen_setup_wait_; }
    /// Cycles of the penalty ready state.
    int penReadyWait() const { return pen_ready_wait_; }
    /// Cycles allowed for a penalty to be taken.
    int penTakenWait() const { return pen_taken_wait_; }
    /// Penalties per team.
    int penNrKicks() const { return pen_nr_kicks_; }
    /// Extra penalties per team.
    int penMaxExtraKicks() const { return pen_max_extra_kicks_; }
    /// Distance of the penalty spot from the centre line (metres).
    double penDistX() const { return pen_dist_x_; }
    /// Farthest the goalie may stand from the goal line (metres).
    double penMaxGoalieDistX() const { return pen_max_goalie_dist_x_; }
    /// The penalty taker may kick more than once.
    bool penAllowMultKicks() const { return pen_allow_mult_kicks_; }
    /// A draw after penalties is decided at random.
    bool penRandomWinner() const { return pen_random_winner_; }
    /// The server places players for penalties.
    bool penCoachMovesPlayers() const { return pen_coach_moves_players_; }
    /// The left team gets fullstate messages.
    bool fullstateLeft() const { return fullstate_l_; }
    /// The right team gets fullstate messages.
    bool fullstateRight() const { return fullstate_r_; }
    /// The trainer mode is on.
    bool coachMode() const { return coach_; }
    /// The trainer mode with the referee is on.
    bool coachWithRefereeMode() const { return coach_w_referee_; }
    /// The online coach hears in the old format.
    bool oldCoachHear() const { return old_coach_hear_; }
    /// Score of the left team at start.
    int startGoalLeft() const { return start_goal_l_; }
    /// Score of the right team at start.
    int startGoalRight() const { return start_goal_r_; }
    /// The per-team noise factors are in use.
    bool teamActuatorNoise() const { return team_actuator_noise_; }
    /// UDP port of the players.
    int playerPort() const { return port_; }
    /// UDP port of the trainer.
    int trainerPort() const { return coach_port_; }
    /// UDP port of the online coaches.
    int onlineCoachPort() const { return olcoach_port_; }
    /// Wind strength.
    double windForce() const { return wind_force_; }
    /// Wind direction (degrees).
    double windDir() const { return wind_dir_; }
    /// Wind noise factor.
    double windRand() const { return wind_rand_; }
    /// Wind angle noise (degrees).
    double windAngle() const { return wind_ang_; }
    /// Wind switched off.
    bool windNone() const { return wind_none_; }
    /// Wind drawn at random.
    bool windRandom() const { return wind_random_; }

private:
    int secondsToCycles(int seconds) const {
        if (seconds <= 0 || simulator_step_ <= 0) return seconds;
        // In 64 bits: the parser bounds both, but the product must not overflow regardless.
        const long long cycles = static_cast<long long>(seconds) * 1000 / simulator_step_;
        return static_cast<int>(std::min<long long>(cycles, std::numeric_limits<int>::max()));
    }

    int revision_ = 0;
    double goal_width_ = 14.02;
    double ckick_margin_ = 1.0;
    double control_radius_ = 2.0;
    double ball_stuck_area_ = 3.0;
    double maxpower_ = 100.0;
    double minpower_ = -100.0;
    double max_dash_power_ = 100.0;
    double min_dash_power_ = 0.0;
    double max_dash_angle_ = 180.0;
    double min_dash_angle_ = -180.0;
    double dash_angle_step_ = 1.0;
    double side_dash_rate_ = 0.4;
    double back_dash_rate_ = 0.7;
    double maxmoment_ = 180.0;
    double minmoment_ = -180.0;
    double maxneckmoment_ = 180.0;
    double minneckmoment_ = -180.0;
    double maxneckang_ = 90.0;
    double minneckang_ = -90.0;
    double ball_size_ = 0.085;
    double ball_decay_ = 0.94;
    double ball_rand_ = 0.05;
    double ball_speed_max_ = 3.0;
    double ball_accel_max_ = 2.7;
    double ball_weight_ = 0.2;
    double stopped_ball_vel_ = 0.01;
    double player_size_ = 0.3;
    double player_decay_ = 0.4;
    double player_speed_max_ = 1.05;
    double dash_power_rate_ = 0.006;
    double kickable_margin_ = 0.7;
    double inertia_moment_ = 5.0;
    double player_accel_max_ = 1.0;
    double player_rand_ = 0.1;
    double player_weight_ = 60.0;
    double player_speed_max_min_ = 0.75;
    double kick_power_rate_ = 0.027;
    double kick_rand_ = 0.1;
    double kick_rand_factor_l_ = 1.0;
    double kick_rand_factor_r_ = 1.0;
    double prand_factor_l_ = 1.0;
    double prand_factor_r_ = 1.0;
    double slowness_on_top_for_left_team_ = 1.0;
    double slowness_on_top_for_right_team_ = 1.0;
    double stamina_max_ = 8000.0;
    double stamina_inc_max_ = 45.0;
    double stamina_capacity_ = 130600.0;
    double extra_stamina_ = 50.0;
    double recover_init_ = 1.0;
    double recover_dec_thr_ = 0.3;
    double recover_dec_ = 0.002;
    double recover_min_ = 0.5;
    double effort_init_ = 1.0;
    double effort_dec_thr_ = 0.3;
    double effort_dec_ = 0.005;
    double effort_inc_thr_ = 0.6;
    double effort_inc_ = 0.01;
    double effort_min_ = 0.6;
    double tackle_dist_ = 2.0;
    double tackle_back_dist_ = 0.0;
    double tackle_width_ = 1.25;
    double tackle_exponent_ = 6.0;
    int tackle_cycles_ = 10;
    double tackle_power_rate_ = 0.027;
    double tackle_rand_factor_ = 2.0;
    double max_tackle_power_ = 100.0;
    double max_back_tackle_power_ = 0.0;
    double foul_exponent_ = 10.0;
    int foul_cycles_ = 5;
    double foul_detect_probability_ = 0.5;
    double red_card_probability_ = 0.0;
    double catchable_area_l_ = 1.2;
    double catchable_area_w_ = 1.0;
    double catch_probability_ = 1.0;
    int catch_ban_cycle_ = 5;
    int goalie_max_moves_ = 2;
    double max_catch_angle_ = 90.0;
    double min_catch_angle_ = -90.0;
    double visible_angle_ = 90.0;
    double visible_distance_ = 3.0;
    double quantize_step_ = 0.1;
    double quantize_step_l_ = 0.01;
    double dist_noise_rate_ = 0.0125;
    double focus_dist_noise_rate_ = 0.0125;
    double land_dist_noise_rate_ = 0.00125;
    double land_focus_dist_noise_rate_ = 0.00125;
    int say_msg_size_ = 10;
    double audio_cut_dist_ = 50.0;
    int hear_max_ = 1;
    int hear_inc_ = 1;
    int hear_decay_ = 1;
    int say_coach_msg_size_ = 128;
    int say_coach_cnt_max_ = 128;
    int freeform_wait_period_ = 600;
    int freeform_send_period_ = 20;
    int clang_win_size_ = 300;
    int clang_define_win_ = 1;
    int clang_meta_win_ = 1;
    int clang_advice_win_ = 1;
    int clang_info_win_ = 1;
    int clang_del_win_ = 1;
    int clang_rule_win_ = 1;
    int clang_mess_delay_ = 50;
    int clang_mess_per_cycle_ = 1;
    int point_to_ban_ = 5;
    int point_to_duration_ = 20;
    bool use_offside_ = true;
    bool forbid_kick_off_offside_ = true;
    double offside_active_area_size_ = 2.5;
    double offside_kick_margin_ = 9.15;
    bool back_passes_ = true;
    bool free_kick_faults_ = true;
    bool proper_goal_kicks_ = false;
    int max_goal_kicks_ = 3;
    int illegal_defense_number_ = 0;
    int illegal_defense_duration_ = 20;
    double illegal_defense_dist_x_ = 16.5;
    double illegal_defense_width_ = 40.32;
    int drop_ball_time_ = 100;
    int half_time_ = 300;
    int extra_half_time_ = 100;
    int nr_normal_halfs_ = 2;
    int nr_extra_halfs_ = 2;
    bool penalty_shoot_outs_ = true;
    bool golden_goal_ = false;
    int simulator_step_ = 100;
    int sense_body_step_ = 100;
    int send_step_ = 150;
    int send_vi_step_ = 100;
    int recv_step_ = 10;
    bool synch_mode_ = false;
    int synch_offset_ = 60;
    int synch_see_offset_ = 0;
    int synch_micro_sleep_ = 1;
    int slow_down_factor_ = 1;
    bool auto_mode_ = false;
    int kick_off_wait_ = 100;
    int connect_wait_ = 300;
    int game_over_wait_ = 100;
    int pen_before_setup_wait_ = 10;
    int pen_setup_wait_ = 70;
    int pen_ready_wait_ = 10;
    int pen_taken_wait_ = 150;
    int pen_nr_kicks_ = 5;
    int pen_max_extra_kicks_ = 5;
    double pen_dist_x_ = 42.5;
    double pen_max_goalie_dist_x_ = 14.0;
    bool pen_allow_mult_kicks_ = true;
    bool pen_random_winner_ = false;
    bool pen_coach_moves_players_ = true;
    bool fullstate_l_ = false;
    bool fullstate_r_ = false;
    bool coach_ = false;
    bool coach_w_referee_ = false;
    bool old_coach_hear_ = false;
    int start_goal_l_ = 0;
    int start_goal_r_ = 0;
    bool team_actuator_noise_ = false;
    int port_ = 6000;
    int coach_port_ = 6001;
    int olcoach_port_ = 6002;
    double wind_force_ = 0.0;
    double wind_dir_ = 0.0;
    double wind_rand_ = 0.0;
    double wind_ang_ = 0.0;
    bool wind_none_ = false;
    bool wind_random_ = false;
};

}  // namespace rcsc

#endif
