// A small helper object of the shoot-out dribble.
#ifndef PLAYER_DEFENCE_WORLD_MODEL_HIGH_LEVEL_H
#define PLAYER_DEFENCE_WORLD_MODEL_HIGH_LEVEL_H

/// Sign helper used by the shoot-out dribble; its other members are unused.
class WorldModelHighLevel {
public:
    /// All members zero or false.
    WorldModelHighLevel() : first_(0), second_(0), value_(0.0), flag_(false) {}

    /// 1 for v > 0, else -1 (zero counts as negative).
    int sign(double v) const { return v > 0.0 ? 1 : -1; }

private:
    int first_;
    int second_;
    double value_;
    bool flag_;
};

#endif
