// Width of the player's view cone, as the team and the effector name it.
#ifndef RCSC_PLAYER_VIEW_WIDTH_H
#define RCSC_PLAYER_VIEW_WIDTH_H

#include <rcsc/protocol/player_messages.h>

namespace rcsc {

/// narrow / normal / wide, with the cone widths and see intervals of synchronous vision.
class ViewWidth {
public:
    /// The three widths; ILLEGAL for an unknown text.
    enum Type { NARROW, NORMAL, WIDE, ILLEGAL };

    /// A width (default normal, the server's initial view).
    ViewWidth(Type type = NORMAL) : type_(type) {}
    /// From the sensor's kind.
    ViewWidth(ViewWidthKind kind)
        : type_(kind == ViewWidthKind::Narrow ? NARROW : kind == ViewWidthKind::Wide ? WIDE : NORMAL) {}

    /// The width.
    Type type() const { return type_; }
    /// The sensor's kind (ILLEGAL maps to normal).
    ViewWidthKind kind() const {
        return type_ == NARROW ? ViewWidthKind::Narrow : type_ == WIDE ? ViewWidthKind::Wide : ViewWidthKind::Normal;
    }
    /// Cone width in degrees under synchronous vision: 60 / 120 / 180 (0 when ILLEGAL).
    double width() const { return type_ == NARROW ? 60.0 : type_ == NORMAL ? 120.0 : type_ == WIDE ? 180.0 : 0.0; }
    /// Cycles between two sees under synchronous vision: 1 / 2 / 3.
    int seeInterval() const { return type_ == NARROW ? 1 : type_ == WIDE ? 3 : 2; }
    /// The protocol word: "narrow", "normal", "wide" (empty when ILLEGAL).
    const char* str() const {
        return type_ == NARROW ? "narrow" : type_ == NORMAL ? "normal" : type_ == WIDE ? "wide" : "";
    }
    /// Equal widths.
    bool operator==(const ViewWidth& o) const { return type_ == o.type_; }
    /// Different widths.
    bool operator!=(const ViewWidth& o) const { return type_ != o.type_; }

private:
    Type type_;
};

}  // namespace rcsc

#endif
