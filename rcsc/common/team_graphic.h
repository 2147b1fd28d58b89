// The team graphic (an XPM image) cut into the 8x8 tiles the server accepts.
#ifndef RCSC_COMMON_TEAM_GRAPHIC_H
#define RCSC_COMMON_TEAM_GRAPHIC_H

#include <boost/shared_ptr.hpp>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace rcsc {

/// One 8x8 tile of the team graphic, an XPM image of its own: 8 rows of 8 pixel keys and
/// the colour lines of only the keys it uses.
class XpmTile {
public:
    /// Tile side in pixels.
    static constexpr int SIZE = 8;

    /// A tile of `cpp` characters per pixel; `colors` are "<key> c <colour>" lines and
    /// `rows` 8 strings of 8 * cpp characters (not checked here: TeamGraphic builds tiles).
    XpmTile(int cpp, const std::vector<std::string>& colors, const std::vector<std::string>& rows)
        : cpp_(cpp), colors_(colors), rows_(rows) {}

    /// Width in pixels (8).
    int width() const { return SIZE; }
    /// Height in pixels (8).
    int height() const { return SIZE; }
    /// Characters per pixel key.
    int cpp() const { return cpp_; }
    /// Colour lines "<key> c <colour>" of the keys this tile uses, in the image's order.
    const std::vector<std::string>& colors() const { return colors_; }
    /// The 8 pixel rows.
    const std::vector<std::string>& rows() const { return rows_; }

    /// Writes the tile's XPM strings, each in double quotes, blank separated:
    /// "8 8 N CPP" "<key> c <colour>"... "<row>"x8.
    std::ostream& print(std::ostream& os) const;
    /// The argument of the server's team_graphic command for this tile placed at column
    /// `x`, row `y`: `(X Y "8 8 N CPP" "<key> c <colour>" ... "<row>"x8)`.
    std::string toServerArgument(int x, int y) const;

private:
    int cpp_;
    std::vector<std::string> colors_;
    std::vector<std::string> rows_;
};

/// A team graphic: an XPM image of at most 256x64 pixels (both multiples of 8) cut into
/// tiles indexed by (column / 8, row / 8). Loading is all or nothing: any error in the image
/// leaves no tiles and is reported in one stderr line.
class TeamGraphic {
public:
    /// Tile index: (x, y) = (column / 8, row / 8).
    typedef std::pair<int, int> Index;
    /// Shared, immutable tile.
    typedef boost::shared_ptr<const XpmTile> Ptr;
    /// Tiles in ascending (x, y).
    typedef std::map<Index, Ptr> Map;

    /// Largest accepted width in pixels.
    static constexpr int MAX_WIDTH = 256;
    /// Largest accepted height in pixels.
    static constexpr int MAX_HEIGHT = 64;
    /// Largest accepted number of colours.
    static constexpr int MAX_COLORS = 256;
    /// Largest accepted XPM file, in bytes.
    static constexpr long MAX_FILE_SIZE = 1024 * 1024;

    /// An empty graphic (no tiles).
    TeamGraphic() = default;

    /// Cuts an in-memory XPM image (header, colour lines, rows, as in an XPM source file's
    /// string array) into tiles. A null entry before the last row counts as truncation.
    /// False on any error; then there are no tiles.
    bool createXpmTiles(const char* const* xpm);
    /// Reads an XPM file (C source form: the strings between '{' and '}') and cuts it into
    /// tiles. False on any error (unreadable, over 1 MB, malformed); then there are no tiles.
    bool readXpmFile(const char* path);
    /// Drops the image and its tiles.
    void clear();

    /// Image width in pixels (0 when empty).
    int width() const { return width_; }
    /// Image height in pixels (0 when empty).
    int height() const { return height_; }
    /// Colour lines "<key> c <colour>" of the whole image.
    const std::vector<std::string>& colors() const { return colors_; }
    /// The tiles, ascending in (x, y).
    const Map& tiles() const { return tiles_; }
    /// The tile at (x, y), or null.
    Ptr tile(int x, int y) const;

private:
    // Validates the image strings and, when they are good, replaces the content; `source`
    // names the image in the error line.
    bool build(const std::vector<std::string>& lines, const std::string& source);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> colors_;
    Map tiles_;
};

}  // namespace rcsc

#endif
