// Formations: the eleven home positions of a team as a function of a focus point.
#ifndef RCSC_FORMATION_FORMATION_H
#define RCSC_FORMATION_FORMATION_H

#include <rcsc/geom/vector_2d.h>

#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace rcsc {

class FormationParser;

/// A formation model read from one plain-text file (format in formations/README.md).
/// The common part, kept here, is the role table: every uniform number 1..11 has a role
/// name and a symmetry mark (centre, side, or mirror of another number). The kinds derive
/// from this class and add the body that maps a focus point to positions.
/// A formation that was never read, or whose last read failed, is empty: it has no roles
/// and getPositions() gives eleven (0, 0).
class Formation {
public:
    /// Number of players a formation places (index = uniform number - 1).
    static constexpr int PLAYER_COUNT = 11;

    /// Largest |x| accepted for any point of a file (metres): the pitch plus a margin.
    static constexpr double FIELD_LIMIT_X = 57.5;
    /// Largest |y| accepted for any point of a file (metres): the pitch plus a margin.
    static constexpr double FIELD_LIMIT_Y = 39.0;

    /// Symmetry mark of a side player (has a mirror partner or stands on one side).
    static constexpr int SYMMETRY_SIDE = -1;
    /// Symmetry mark of a centre player.
    static constexpr int SYMMETRY_CENTER = 0;

    virtual ~Formation() = default;

    /// Kind name of this model, the second word of the first line of its files.
    virtual std::string methodName() const = 0;

    /// Parses a whole formation file from the current position of `is` (the caller rewinds).
    /// On any error writes one line "SOURCE:LINE: message" to standard error, keeps the
    /// message for error(), leaves the object empty and returns false. `source` names the
    /// input in that message ("formation" when empty).
    bool read(std::istream& is, const std::string& source = std::string());

    /// True after a successful read().
    bool isLoaded() const { return loaded_; }

    /// Message of the last failed read() ("SOURCE:LINE: text"); empty after a success.
    const std::string& error() const { return error_; }

    /// Fills `out` with the home positions for the focus point (usually the ball): resized to
    /// 11, index = uniform number - 1, in our frame. No allocation beyond `out` itself.
    virtual void getPositions(const Vector2D& focus, std::vector<Vector2D>& out) const = 0;

    /// Role name of the uniform number; empty for a number outside 1..11 or an empty formation.
    std::string getRoleName(int unum) const;

    /// True when the number is marked "S" (side player).
    bool isSideType(int unum) const { return symmetryOf(unum) == SYMMETRY_SIDE; }
    /// True when the number is marked "M<n>" (mirror of player n).
    bool isSymmetryType(int unum) const { return symmetryOf(unum) > 0; }
    /// True when the number is marked "C" (centre player).
    bool isCenterType(int unum) const { return loaded_ && validNumber(unum) && symmetryOf(unum) == SYMMETRY_CENTER; }

    /// The mirror partner n of an "M<n>" number; SYMMETRY_SIDE (-1) for a side player,
    /// SYMMETRY_CENTER (0) for a centre player, an unknown number or an empty formation.
    int getSymmetryNumber(int unum) const { return symmetryOf(unum); }

protected:
    Formation() = default;

    /// Reads the kind's body after the role table; reports errors through parser.fail().
    virtual bool readBody(FormationParser& parser) = 0;

    /// Drops the kind's body, leaving it as a new object's.
    virtual void clearBody() = 0;

    /// Fills `out` with eleven (0, 0): what an empty formation gives.
    static void fillEmpty(std::vector<Vector2D>& out);

    /// Mirror of a point across the x axis (y negated), as a mirrored player stands.
    static Vector2D mirrored(const Vector2D& p) { return Vector2D(p.x, -p.y); }

    /// Error wording of readPlayerRows() for one kind: the name of a row ("position"), what a
    /// "-" row of a player without a mirror lacks ("a position") and the whole error on a row
    /// of the wrong length.
    struct RowWords {
        /// Name of a row in "no ROW for player n" and "duplicate ROW for player n".
        const char* row;
        /// What is missing in "player n is not a mirror and needs NEEDS".
        const char* needs;
        /// The error on a row without exactly one number and `value_count` values.
        const char* shape;
    };

    /// Reads the body's PLAYER_COUNT rows "<unum> <value>...": checks the row count, the
    /// number, duplicates and rows of "-" only (allowed for "M<n>" players). Every other row
    /// goes to `read_row(unum, tokens)`; after the last row, `mirror(unum)` is called for
    /// each "-" row in number order. False, through parser.fail(), on the first error.
    bool readPlayerRows(FormationParser& parser, std::size_t value_count, const RowWords& words,
                        const std::function<bool(int, const std::vector<std::string>&)>& read_row,
                        const std::function<void(int)>& mirror) const;

private:
    /// One row of the role table.
    struct Role {
        std::string name_;
        int symmetry_ = SYMMETRY_CENTER;
    };

    static bool validNumber(int unum) { return 1 <= unum && unum <= PLAYER_COUNT; }
    int symmetryOf(int unum) const;
    bool readHeader(FormationParser& parser);
    bool readRoles(FormationParser& parser);
    bool readTrailer(FormationParser& parser);
    void clear();

    std::array<Role, PLAYER_COUNT> roles_{};
    bool loaded_ = false;
    std::string error_;
};

}  // namespace rcsc

#endif
