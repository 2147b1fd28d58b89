// Copying a see_global entry into the coach's player object.
#include <rcsc/coach/global_player_object.h>

namespace rcsc {

// pointing_ records only whether see_global gave a pointing direction; without one, pointto_dir_
// is set to 0 degrees, so it means something only while isPointing() is true.
void GlobalPlayerObject::update(SideID side, const GlobalSeenPlayer& seen, int type)
{
    side_ = side;
    unum_ = seen.unum;
    goalie_ = seen.goalie;
    pos_ = seen.pos;
    vel_ = seen.vel;
    body_ = AngleDeg(seen.body);
    neck_ = AngleDeg(seen.neck);
    pointing_ = seen.pointto_dir.has_value();
    pointto_dir_ = AngleDeg(seen.pointto_dir.value_or(0.0));
    kicking_ = seen.kicking;
    tackling_ = seen.tackling;
    fouled_ = seen.fouled;
    card_ = seen.card;
    // The world model passes heteroID() here, so this is -1 for an opponent whose announced change
    // is not yet worked out.
    type_ = type;
}

}  // namespace rcsc
