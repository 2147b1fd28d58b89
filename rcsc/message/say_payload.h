// The payload of each say-message kind and its layout: the one place where the fields, their
// order and their precision are fixed. The same layout function packs (encoder) and unpacks
// (parser), so the two ends cannot drift apart. Internal to rcsc/message.
#ifndef RCSC_MESSAGE_SAY_PAYLOAD_H
#define RCSC_MESSAGE_SAY_PAYLOAD_H

#include <rcsc/message/say_codec.h>
#include <rcsc/types.h>

namespace rcsc {
namespace say_payload {

using say_codec::GBOX20;
using say_codec::POS10;
using say_codec::POS20;
using say_codec::POS25;
using say_codec::POS50;
using say_codec::VEL02;
using say_codec::VEL04;
using say_codec::VEL06;
using say_codec::X10;

/// Largest intercept cycle a message carries; larger values are clamped by the encoder.
constexpr int MAX_INTERCEPT_CYCLE = 228;
/// Range of a dribble's queued-action count; the encoder clamps into it.
constexpr int MIN_DRIBBLE_COUNT = 1;
/// Upper end of the dribble count.
constexpr int MAX_DRIBBLE_COUNT = 10;
/// Player numbers 1..11 are teammates of the sender, 12..22 opponents 1..11.
constexpr int MAX_PLAYER_CODE = 2 * MAX_PLAYER;

/// Ball: position 0.1 m (error <= 0.05), velocity 0.02 (<= 0.01 per axis).
/// 1101*741*301*301 = 7.4e10 values, 6 digits (71^6 = 1.28e11).
struct Ball {
    Vector2D pos_;  ///< ball position
    Vector2D vel_;  ///< ball velocity
};
/// Layout of Ball.
template <class C> bool layout(C& c, Ball& p) { return c.point(p.pos_, POS10) && c.point(p.vel_, VEL02); }

/// Pass: receiver 1..11, receive point 0.25 m, ball position 0.2 m, ball velocity 0.04.
/// 11*130977*204421*22801 = 6.7e15 values, 9 digits (71^9 = 4.58e16).
struct Pass {
    int receiver_ = 0;         ///< receiver's uniform number
    Vector2D receive_point_;  ///< where the ball is to be received
    Vector2D ball_pos_;       ///< ball position
    Vector2D ball_vel_;       ///< ball velocity
};
/// Layout of Pass.
template <class C> bool layout(C& c, Pass& p)
{
    return c.integer(p.receiver_, 1, MAX_PLAYER) && c.point(p.receive_point_, POS25)
        && c.point(p.ball_pos_, POS20) && c.point(p.ball_vel_, VEL04);
}

/// Intercept: side flag, unum 1..11, cycle 0..228 exactly. 2*11*229 = 5038 values, 2 digits (5041).
struct Intercept {
    bool our_ = true;  ///< the interceptor is a teammate
    int unum_ = 0;     ///< its uniform number
    int cycle_ = 0;    ///< cycles it needs to reach the ball
};
/// Layout of Intercept.
template <class C> bool layout(C& c, Intercept& p)
{
    return c.flag(p.our_) && c.integer(p.unum_, 1, MAX_PLAYER) && c.integer(p.cycle_, 0, MAX_INTERCEPT_CYCLE);
}

/// Goalie: unum 1..11, position 0.1 m, body 2 deg (error <= 1).
/// 11*815841*180 = 1.6e9 values, 5 digits (71^5 = 1.8e9).
struct Goalie {
    int unum_ = 0;   ///< goalie's uniform number
    Vector2D pos_;  ///< position
    AngleDeg body_;  ///< body direction
};
/// Layout of Goalie.
template <class C> bool layout(C& c, Goalie& p)
{
    return c.integer(p.unum_, 1, MAX_PLAYER) && c.point(p.pos_, POS10) && c.angle(p.body_, 2);
}

/// A line's x: 0.1 m in [-55, 55]. 1101 values, 2 digits.
struct Line {
    double x_ = 0.0;  ///< x coordinate of the line
};
/// Layout of Line.
template <class C> bool layout(C& c, Line& p) { return c.scalar(p.x_, X10); }

/// Wait request: no payload.
struct Empty {};
/// Layout of Empty.
template <class C> bool layout(C&, Empty&) { return true; }

/// Pass request: point 0.2 m. 204421 values, 3 digits (357911).
struct Point {
    Vector2D pos_;  ///< requested point
};
/// Layout of Point.
template <class C> bool layout(C& c, Point& p) { return c.point(p.pos_, POS20); }

/// Dribble: target 0.1 m, queued count 1..10. 8158410 values, 4 digits (71^4 = 2.5e7).
struct Dribble {
    Vector2D target_;     ///< dribble target
    int queue_count_ = 1;  ///< number of queued dribble actions
};
/// Layout of Dribble.
template <class C> bool layout(C& c, Dribble& p)
{
    return c.point(p.target_, POS10) && c.integer(p.queue_count_, MIN_DRIBBLE_COUNT, MAX_DRIBBLE_COUNT);
}

/// Ball and opponent goalie: ball 0.2 m, velocity 0.04, goalie 0.2 m inside the goal box
/// (x in [35.8, 53], y in [-21, 21], clamped), body 2 deg.
/// 204421*22801*(87*211)*180 = 1.54e16 values, 9 digits.
struct BallGoalie {
    Vector2D ball_pos_;    ///< ball position
    Vector2D ball_vel_;    ///< ball velocity
    Vector2D goalie_pos_;  ///< goalie position
    AngleDeg goalie_body_;  ///< goalie body direction
};
/// Layout of BallGoalie.
template <class C> bool layout(C& c, BallGoalie& p)
{
    return c.point(p.ball_pos_, POS20) && c.point(p.ball_vel_, VEL04) && c.point(p.goalie_pos_, GBOX20)
        && c.angle(p.goalie_body_, 2);
}

/// One player: number 1..22 (12..22 = opponents), position 0.1 m. 22*815841 = 1.8e7, 4 digits.
struct OnePlayer {
    int unum_ = 0;   ///< player code 1..22
    Vector2D pos_;  ///< position
};
/// Layout of OnePlayer.
template <class C> bool layout(C& c, OnePlayer& p)
{
    return c.integer(p.unum_, 1, MAX_PLAYER_CODE) && c.point(p.pos_, POS10);
}

/// Ball and one player: ball 0.25 m, velocity 0.06, player code 1..22, position 0.5 m,
/// body 8 deg (error <= 4). 130977*10201*22*32929*45 = 4.36e16 values, 9 digits (4.58e16).
struct BallPlayer {
    Vector2D ball_pos_;  ///< ball position
    Vector2D ball_vel_;  ///< ball velocity
    int unum_ = 0;       ///< player code 1..22
    Vector2D pos_;      ///< player position
    AngleDeg body_;      ///< player body direction
};
/// Layout of BallPlayer.
template <class C> bool layout(C& c, BallPlayer& p)
{
    return c.point(p.ball_pos_, POS25) && c.point(p.ball_vel_, VEL06) && c.integer(p.unum_, 1, MAX_PLAYER_CODE)
        && c.point(p.pos_, POS50) && c.angle(p.body_, 8);
}

}  // namespace say_payload
}  // namespace rcsc

#endif
