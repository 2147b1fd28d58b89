/*
 * Loads an XPM image, from a C source file or an in-memory string array, validates it and cuts it
 * into 8x8 XpmTile objects for the server's team_graphic command. readXpmFile and createXpmTiles
 * each gather the image's strings (header, colour lines, rows) and pass them to build. build
 * checks everything before swapping in the new width, height, colour list and tile map. Every
 * error path leaves the graphic empty and writes one stderr line naming the source. Each tile
 * keeps only the colour lines its pixels use and prints itself as the quoted XPM strings the
 * server takes.
 */
#include <rcsc/common/team_graphic.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

namespace rcsc {

namespace {

// Header "W H N CPP" (an optional hot spot "X Y" may follow). Empty string when good, else
// the reason.
std::string parse_header(const std::string& line, int* w, int* h, int* n, int* cpp)
{
    // Each token must be plain digits: strtol must consume it fully and its first character must
    // be a digit, which rejects "-8" and "+8". Example: "16 8 3 1" gives w=16, h=8, n=3, cpp=1;
    // with six values the hot spot is checked as digits but not kept.
    std::istringstream is(line);
    std::vector<long> values;
    std::string tok;
    while (is >> tok) {
        char* end = nullptr;
        const long v = std::strtol(tok.c_str(), &end, 10);
        if (*end != '\0' || !std::isdigit(static_cast<unsigned char>(tok[0]))) {
            return "bad header \"" + line + "\"";
        }
        values.push_back(v);
    }
    if (values.size() != 4 && values.size() != 6) {
        return "bad header \"" + line + "\"";
    }
    // Both sides must be positive multiples of 8 so the image splits into whole tiles: a width of
    // 24 passes, 20 fails.
    if (values[0] <= 0 || values[0] > TeamGraphic::MAX_WIDTH || values[0] % XpmTile::SIZE != 0) {
        return "width " + std::to_string(values[0]) + " is not a multiple of 8 in 8..256";
    }
    if (values[1] <= 0 || values[1] > TeamGraphic::MAX_HEIGHT || values[1] % XpmTile::SIZE != 0) {
        return "height " + std::to_string(values[1]) + " is not a multiple of 8 in 8..64";
    }
    if (values[2] < 1 || values[2] > TeamGraphic::MAX_COLORS) {
        return "colour count " + std::to_string(values[2]) + " not in 1..256";
    }
    if (values[3] < 1 || values[3] > 2) {
        return "characters per pixel " + std::to_string(values[3]) + " not in 1..2";
    }
    *w = static_cast<int>(values[0]);
    *h = static_cast<int>(values[1]);
    *n = static_cast<int>(values[2]);
    *cpp = static_cast<int>(values[3]);
    // The outputs are written only on success.
    return std::string();
}

// Colour line "<key> c <colour>" (other contexts such as "m" or "s" may sit around the "c"
// pair). Fills key and colour; empty string when good, else the reason.
std::string parse_color(const std::string& line, int cpp, std::string* key, std::string* color)
{
    // The key is the first cpp characters and must be followed by whitespace; with cpp=2, "ab c
    // #FF0000" gives key "ab" and colour "#FF0000". The first "c" token that has a successor wins,
    // so "ab m white c red" gives "red".
    const std::size_t k = static_cast<std::size_t>(cpp);
    if (line.size() <= k || !std::isspace(static_cast<unsigned char>(line[k]))) {
        return "bad colour line \"" + line + "\"";
    }
    std::istringstream is(line.substr(k));
    std::vector<std::string> tokens;
    std::string tok;
    while (is >> tok) {
        tokens.push_back(tok);
    }
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i] == "c") {
            *key = line.substr(0, k);
            *color = tokens[i + 1];
            return std::string();
        }
    }
    return "colour line without \"c <colour>\": \"" + line + "\"";
}

// The double-quoted strings of an XPM source file between '{' and '}'. Between strings only
// blanks, commas and comments may appear. Empty string when good, else the reason.
std::string extract_strings(const std::string& text, std::vector<std::string>* out)
{
    // Scanning starts just after the first '{', so the C declaration before it is ignored.
    std::size_t i = text.find('{');
    if (i == std::string::npos) {
        return "no '{' (not an XPM file)";
    }
    ++i;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) {
                return "unterminated comment (truncated)";
            }
            i = end + 2;
        } else if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                i = n;
            }
        } else if (c == '"') {
            std::string s;
            ++i;
            while (i < n && text[i] != '"') {
                // Strings are taken byte for byte, so line breaks and backslash escapes are
                // refused rather than interpreted; the 1-based number in the message is the
                // offending string's position.
                if (text[i] == '\n' || text[i] == '\\') {
                    return "string " + std::to_string(out->size() + 1) + " holds a line break or an escape";
                }
                s += text[i++];
            }
            if (i >= n) {
                return "unterminated string (truncated)";
            }
            ++i;
            out->push_back(s);
        } else if (c == '}') {
            return std::string();
        } else {
            return "unexpected character '" + std::string(1, c) + "' after string " + std::to_string(out->size());
        }
    }
    return "no closing '}' (truncated)";
}

}  // namespace

std::ostream& XpmTile::print(std::ostream& os) const
{
    // The header always gives 8x8 and the tile's own colour count, e.g. "8 8 2 1" for a two-colour
    // tile with one character per pixel.
    os << '"' << SIZE << ' ' << SIZE << ' ' << colors_.size() << ' ' << cpp_ << '"';
    for (const std::string& c : colors_) {
        os << " \"" << c << '"';
    }
    for (const std::string& r : rows_) {
        os << " \"" << r << '"';
    }
    return os;
}

std::string XpmTile::toServerArgument(int x, int y) const
{
    std::ostringstream os;
    // Example: tile column 3, row 0 gives (3 0 "8 8 2 1" "a c red" ... ) with the eight row
    // strings last.
    os << '(' << x << ' ' << y << ' ';
    print(os);
    os << ')';
    return os.str();
}

void TeamGraphic::clear()
{
    width_ = height_ = 0;
    colors_.clear();
    tiles_.clear();
}

TeamGraphic::Ptr TeamGraphic::tile(int x, int y) const
{
    // A missing index gives an empty Ptr.
    const auto it = tiles_.find(Index(x, y));
    return it == tiles_.end() ? Ptr() : it->second;
}

bool TeamGraphic::createXpmTiles(const char* const* xpm)
{
    const std::string source = "team graphic (built-in image)";
    if (!xpm || !xpm[0]) {
        clear();
        std::cerr << source << ": no image" << std::endl;
        return false;
    }
    // The array has no terminator: its length comes from the header.
    int w = 0, h = 0, n = 0, cpp = 0;
    // The header is parsed first to learn how many strings to copy: a 16x8 image with 3 colours
    // needs 1 + 3 + 8 = 12. build parses the header again from the copy.
    const std::string err = parse_header(xpm[0], &w, &h, &n, &cpp);
    if (!err.empty()) {
        clear();
        std::cerr << source << ": " << err << std::endl;
        return false;
    }
    std::vector<std::string> lines;
    const int count = 1 + n + h;
    for (int i = 0; i < count; ++i) {
        if (!xpm[i]) {
            clear();
            std::cerr << source << ": truncated after " << i << " strings of " << count << std::endl;
            return false;
        }
        lines.emplace_back(xpm[i]);
    }
    return build(lines, source);
}

bool TeamGraphic::readXpmFile(const char* path)
{
    const std::string source = std::string("team graphic ") + (path ? path : "(null)");
    // A null path opens "", which fails, so it ends in the "cannot open" line with "(null)" as the
    // name.
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) {
        clear();
        std::cerr << source << ": cannot open" << std::endl;
        return false;
    }
    // Read at most one byte over the cap, so a huge file is neither slurped nor accepted.
    std::string text(static_cast<std::size_t>(MAX_FILE_SIZE) + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // gcount is the number of bytes actually read, so text shrinks to the file's real size; a full
    // MAX_FILE_SIZE + 1 bytes means the file is over the cap.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<long>(text.size()) > MAX_FILE_SIZE) {
        clear();
        std::cerr << source << ": larger than " << MAX_FILE_SIZE << " bytes" << std::endl;
        return false;
    }
    std::vector<std::string> lines;
    const std::string err = extract_strings(text, &lines);
    if (!err.empty()) {
        clear();
        std::cerr << source << ": " << err << std::endl;
        return false;
    }
    return build(lines, source);
}

bool TeamGraphic::build(const std::vector<std::string>& lines, const std::string& source)
{
    // Everything is checked before anything is replaced: a bad image leaves no tiles rather
    // than some of them.
    clear();
    // fail only reports; clear() has already run, so every failure leaves the graphic empty.
    auto fail = [&source](const std::string& why) {
        std::cerr << source << ": " << why << std::endl;
        return false;
    };
    if (lines.empty()) {
        return fail("no header");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A quote inside a string would end it early in print's quoted output.
        if (lines[i].find('"') != std::string::npos) {
            return fail("string " + std::to_string(i + 1) + " holds a double quote");
        }
    }
    int w = 0, h = 0, n = 0, cpp = 0;
    std::string err = parse_header(lines[0], &w, &h, &n, &cpp);
    if (!err.empty()) {
        return fail(err);
    }
    const std::size_t expected = 1 + static_cast<std::size_t>(n) + static_cast<std::size_t>(h);
    if (lines.size() != expected) {
        return fail(std::to_string(lines.size()) + " strings, expected " + std::to_string(expected) + " (header, "
                    + std::to_string(n) + " colours, " + std::to_string(h) + " rows)");
    }

    std::map<std::string, std::size_t> key_index;  // key -> position in `colors`
    std::vector<std::string> colors;
    for (int i = 0; i < n; ++i) {
        std::string key, color;
        err = parse_color(lines[1 + i], cpp, &key, &color);
        if (!err.empty()) {
            return fail(err);
        }
        // key_index maps each key to its position in colors; a second definition of the same key
        // is rejected.
        if (!key_index.emplace(key, colors.size()).second) {
            return fail("colour key \"" + key + "\" defined twice");
        }
        // Colour lines are rewritten as "<key> c <colour>", dropping any other contexts.
        colors.push_back(key + " c " + color);
    }

    // Each row must be exactly w * cpp characters, e.g. 32 for width 16 with cpp 2. Every key must
    // be defined, so the tile loop's key_index[] lookups below only find existing entries.
    const std::size_t row_len = static_cast<std::size_t>(w) * static_cast<std::size_t>(cpp);
    const std::size_t k = static_cast<std::size_t>(cpp);
    for (int r = 0; r < h; ++r) {
        const std::string& row = lines[1 + n + r];
        if (row.size() != row_len) {
            return fail("row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) + " characters, expected "
                        + std::to_string(row_len));
        }
        for (std::size_t p = 0; p < row_len; p += k) {
            if (!key_index.count(row.substr(p, k))) {
                return fail("row " + std::to_string(r + 1) + " uses undefined key \"" + row.substr(p, k) + "\"");
            }
        }
    }

    // Tile (tx, ty) takes rows ty*8 to ty*8+7, starting at character tx*8*cpp; with cpp=2, tile
    // (1, 0) takes characters 16 to 31 of rows 0 to 7. The ordered set of colour indices gives
    // each colour once, in image order.
    const std::size_t tile_len = XpmTile::SIZE * k;
    Map tiles;
    for (int tx = 0; tx < w / XpmTile::SIZE; ++tx) {
        for (int ty = 0; ty < h / XpmTile::SIZE; ++ty) {
            std::vector<std::string> rows;
            std::set<std::size_t> used;  // ordered like the image's colour lines
            for (int r = 0; r < XpmTile::SIZE; ++r) {
                rows.push_back(lines[1 + n + ty * XpmTile::SIZE + r].substr(tx * tile_len, tile_len));
                for (std::size_t p = 0; p < tile_len; p += k) {
                    used.insert(key_index[rows.back().substr(p, k)]);
                }
            }
            std::vector<std::string> tile_colors;
            for (std::size_t idx : used) {
                tile_colors.push_back(colors[idx]);
            }
            tiles[Index(tx, ty)] = Ptr(new XpmTile(cpp, tile_colors, rows));
        }
    }

    // Members change only here, after every check has passed; the swaps move the built data in.
    width_ = w;
    height_ = h;
    colors_.swap(colors);
    tiles_.swap(tiles);
    return true;
}

}  // namespace rcsc
